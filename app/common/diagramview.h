// DiagramView: the diagram window. A page of a given size in logical units (twips) is mapped
// isotropically and centred into the window less a blank margin; the paint handler draws the
// page on a device context already set up that way. Where the drawing leaves a readout (the
// value at a point), the value under the mouse is shown in a tooltip. The wheel zooms about the
// mouse; Ctrl+0, a double click or the context menu go back to the whole page. Ctrl+C and the
// context menu copy the page as drawn (SVG and PNG) to the clipboard.
#pragma once

#include "output/surface/devicecontext.h"

#include <QWidget>
#include <functional>

namespace brisel {

class DiagramView : public QWidget {
    Q_OBJECT
public:
    using PaintHandler = std::function<void(DeviceContext &dc, const Rect &page)>;

    explicit DiagramView(QWidget *parent = nullptr);

    // Sets the logical page and repaints.
    void SetPageSize(int32_t width, int32_t height);
    Size PageSize() const { return mPage; }
    // Blank border in pixels around the page; a negative value is ignored.
    void SetMargin(int margin);
    int Margin() const { return mMargin; }
    // The window's client size in twips at its screen resolution.
    Size ClientTwips() const;

    void SetPaintHandler(PaintHandler handler) { mPaint = std::move(handler); }
    // The page is the client size in twips from now on, following every resize.
    void SetPageFollowsClient();
    // A page of its own size from now on (a printer page), whatever the window's size.
    void SetFixedPage(int32_t width, int32_t height);

    // What the last drawing shows at a point of the window (empty: no value there).
    QString ReadoutAt(QPointF pixel) const;

    // The page's enlargement (1: the whole page fits the window).
    double Zoom() const;
    void ResetZoom();
    // The page as SVG (image/svg+xml) and as an image at twice the screen's resolution.
    void CopyToClipboard();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The window less the margin, where the whole page fits.
    QRectF FitArea() const;

    Size mPage{1440, 1440};
    int mMargin = 5;
    bool mFollowClient = false;
    PaintHandler mPaint;
    DeviceContext::ReadoutFunction mReadout;
    Mapping mMapping;  // of the last drawing
    QString mShownReadout;
    QRectF mZoomed;  // where the page is fitted when zoomed; empty: FitArea
};

}  // namespace brisel
