#include "app/common/diagramview.h"

#include "output/surface/painterdc.h"
#include "output/surface/viewportmapping.h"
#include "output/surface/xmetafile.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace brisel {

DiagramView::DiagramView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setMouseTracking(true);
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
    mMapping = dc.State().mapping;
    mPaint(dc, {0, 0, mPage.cx, mPage.cy});
    mReadout = dc.Readout();
}

QString DiagramView::ReadoutAt(QPointF pixel) const
{
    if (!mReadout)
        return {};
    const QPointF logical = DPtoLP(mMapping, pixel);
    return mReadout({int32_t(std::lround(logical.x())), int32_t(std::lround(logical.y()))});
}

void DiagramView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const QString text = ReadoutAt(event->position());
    if (text == mShownReadout)
        return;
    mShownReadout = text;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

}  // namespace brisel
