#include "app/common/diagramview.h"

#include "output/surface/painterdc.h"
#include "output/surface/xmetafile.h"

#include <QPainter>
#include <cmath>

namespace brisel {

DiagramView::DiagramView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void DiagramView::SetPageSize(int32_t width, int32_t height)
{
    mPage = {std::max(width, 1), std::max(height, 1)};
    update();
}

void DiagramView::SetMargin(int margin)
{
    if (margin < 0 || margin == mMargin)
        return;
    mMargin = margin;
    update();
}

TSize DiagramView::ClientTwips() const
{
    return {int32_t(std::lround(width() * 1440.0 / logicalDpiX())),
            int32_t(std::lround(height() * 1440.0 / logicalDpiY()))};
}

void DiagramView::SetPageFollowsClient()
{
    mFollowClient = true;
    const TSize twips = ClientTwips();
    SetPageSize(twips.cx, twips.cy);
}

void DiagramView::SetFixedPage(int32_t width, int32_t height)
{
    mFollowClient = false;
    SetPageSize(width, height);
}

void DiagramView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (mFollowClient) {
        const TSize twips = ClientTwips();
        SetPageSize(twips.cx, twips.cy);
    }
}

void DiagramView::paintEvent(QPaintEvent *)
{
    const TRect area{mMargin, mMargin, width() - mMargin, height() - mMargin};
    if (!mPaint || area.Width() <= 0 || area.Height() <= 0)
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    TPainterDC dc(painter);
    MapFrameIntoRect(dc, mPage, area);
    mPaint(dc, {0, 0, mPage.cx, mPage.cy});
}

}  // namespace brisel
