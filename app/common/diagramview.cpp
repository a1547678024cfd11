/*
 * A widget that draws a logical page through a paint handler. Every paint maps the page into
 * FitArea, or into the zoomed rectangle mZoomed, and keeps that mapping and the readout. Mouse
 * moves later turn a pixel back into page units and ask the readout for a tooltip. The page
 * follows the client size in twips or stays fixed. Wheel and resize events change mZoomed in
 * pixels, and both reset it when the view returns to the whole page.
 */
#include "app/common/diagramview.h"

#include "output/surface/paintercontext.h"
#include "output/surface/picturebytes.h"
#include "output/surface/viewportmapping.h"
#include "output/surface/metafile.h"

#include "translation/programmessages.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace brisel {

DiagramView::DiagramView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);  // a click on the diagram, then Ctrl+C or Ctrl+0
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void DiagramView::SetPageSize(int32_t width, int32_t height)
{
    // Each side is at least 1 twip, so a zero or negative size still gives a drawable page.
    mPage = {std::max(width, 1), std::max(height, 1)};
    update();
}

void DiagramView::SetMargin(int margin)
{
    // Nothing is repainted for a negative margin or an unchanged one.
    if (margin < 0 || margin == mMargin)
        return;
    mMargin = margin;
    update();
}

Size DiagramView::ClientTwips() const
{
    // Pixels to twips at 1440 per inch; 480 pixels at 96 dpi give 7200 twips.
    return {int32_t(std::lround(width() * 1440.0 / logicalDpiX())),
            int32_t(std::lround(height() * 1440.0 / logicalDpiY()))};
}

void DiagramView::SetPageFollowsClient()
{
    mFollowClient = true;
    const Size twips = ClientTwips();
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
    // mZoomed is in pixels of the old size, so any resize returns to the whole page.
    mZoomed = {};
    if (mFollowClient) {
        const Size twips = ClientTwips();
        SetPageSize(twips.cx, twips.cy);
    }
}

QRectF DiagramView::FitArea() const
{
    return QRectF(mMargin, mMargin, width() - 2 * mMargin, height() - 2 * mMargin);
}

double DiagramView::Zoom() const
{
    // Zoom is the width of the zoomed rectangle over the width of the fit area.
    return mZoomed.isEmpty() ? 1.0 : mZoomed.width() / FitArea().width();
}

void DiagramView::ResetZoom()
{
    mZoomed = {};
    update();
}

void DiagramView::wheelEvent(QWheelEvent *event)
{
    // A wheel notch is 120 units, so steps counts notches, with a sign.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 || FitArea().isEmpty()) {
        QWidget::wheelEvent(event);
        return;
    }
    // Enlarged about the point under the mouse, from the whole page up to 20 times.
    constexpr double kLargest = 20;
    // The absolute zoom is multiplied by 1.25 per notch, clamped to 1..20, then turned into a
    // factor relative to the current zoom. At zoom 18 one notch up gives 20/18 rather than 1.25.
    const double factor = std::clamp(Zoom() * std::pow(1.25, steps), 1.0, kLargest) / Zoom();
    const QPointF at = event->position();
    const QRectF shown = mZoomed.isEmpty() ? FitArea() : mZoomed;
    // Scaling the shown rectangle about the mouse point keeps the page point under the mouse where
    // it is.
    mZoomed = QRectF(at + (shown.topLeft() - at) * factor, shown.size() * factor);
    // At the whole page the zoom is cleared, so the fit again follows resizes and margin changes.
    if (Zoom() <= 1.0 + 1e-9)
        mZoomed = {};
    update();
    event->accept();
}

void DiagramView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        CopyToClipboard();
    else if (event->key() == Qt::Key_0 && event->modifiers() == Qt::ControlModifier)
        ResetZoom();
    else
        QWidget::keyPressEvent(event);
}

void DiagramView::mouseDoubleClickEvent(QMouseEvent *event)
{
    ResetZoom();
    event->accept();
}

void DiagramView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!mPaint)
        return;
    QMenu menu(this);
    menu.addAction(GetMessage(QStringLiteral("MISC"), QStringLiteral("COPYMSG"), QStringLiteral("copy diagram")),
                   QKeySequence::Copy, this, &DiagramView::CopyToClipboard);
    menu.addAction(GetMessage(QStringLiteral("MISC"), QStringLiteral("ZOOMMSG"), QStringLiteral("reset zoom")),
                   QKeySequence(Qt::CTRL | Qt::Key_0), this, &DiagramView::ResetZoom)
        ->setEnabled(!mZoomed.isEmpty());
    menu.exec(event->globalPos());
}

void DiagramView::CopyToClipboard()
{
    if (!mPaint)
        return;
    const Size page = mPage;
    // The lambda holds its own page and handler, so it doesn't depend on the view's later state.
    const PaintHandler paint = mPaint;
    const FrameDrawing draw = [page, paint](DeviceContext &dc, const Rect &rect) {
        MapFrameIntoRect(dc, page, rect);
        paint(dc, {0, 0, page.cx, page.cy});
    };
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"), SvgPictureBytes(page, draw));
    mime->setImageData(PictureImage(page, 2.0 * logicalDpiX(), draw));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void DiagramView::paintEvent(QPaintEvent *)
{
    const QRectF fit = mZoomed.isEmpty() ? FitArea() : mZoomed;
    // The rounded left, top, right and bottom edges of the target rectangle.
    const Rect area{int32_t(std::lround(fit.left())), int32_t(std::lround(fit.top())),
                     int32_t(std::lround(fit.right())), int32_t(std::lround(fit.bottom()))};
    // Without a handler or with an empty area nothing is drawn, and the previous mapping and
    // readout stay.
    if (!mPaint || area.Width() <= 0 || area.Height() <= 0)
        return;
    QPainter painter(this);
    // A zoomed page reaches past the window; drawing is cut at the widget's edges.
    painter.setClipRect(rect());
    PainterContext dc(painter);
    MapFrameIntoRect(dc, mPage, area);
    mMapping = dc.State().mapping;
    mPaint(dc, {0, 0, mPage.cx, mPage.cy});
    mReadout = dc.Readout();
}

QString DiagramView::ReadoutAt(QPointF pixel) const
{
    if (!mReadout)
        return {};
    // Converts the pixel through the mapping of the last paint, then rounds it to whole logical
    // units.
    const QPointF logical = DPtoLP(mMapping, pixel);
    return mReadout({int32_t(std::lround(logical.x())), int32_t(std::lround(logical.y()))});
}

void DiagramView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const QString text = ReadoutAt(event->position());
    // The tooltip is redrawn only when the text changes, not on every move.
    if (text == mShownReadout)
        return;
    mShownReadout = text;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

}  // namespace brisel
