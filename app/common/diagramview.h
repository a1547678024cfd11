// DiagramView: the diagram window. A page of a given size in logical units (twips) is mapped
// isotropically and centred into the window less a blank margin; the paint handler draws the
// page on a device context already set up that way. Where the drawing leaves a readout (the
// value at a point), the value under the mouse is shown in a tooltip.
#pragma once

#include "output/surface/devicecontext.h"

#include <QWidget>
#include <functional>

namespace brisel {

class DiagramView : public QWidget {
    Q_OBJECT
public:
    using PaintHandler = std::function<void(TDeviceContext &dc, const TRect &page)>;

    explicit DiagramView(QWidget *parent = nullptr);

    // Sets the logical page and repaints.
    void SetPageSize(int32_t width, int32_t height);
    TSize PageSize() const { return mPage; }
    // Blank border in pixels around the page; a negative value is ignored.
    void SetMargin(int margin);
    int Margin() const { return mMargin; }
    // The window's client size in twips at its screen resolution.
    TSize ClientTwips() const;

    void SetPaintHandler(PaintHandler handler) { mPaint = std::move(handler); }
    // The page is the client size in twips from now on, following every resize.
    void SetPageFollowsClient();
    // A page of its own size from now on (a printer page), whatever the window's size.
    void SetFixedPage(int32_t width, int32_t height);

    // What the last drawing shows at a point of the window (empty: no value there).
    QString ReadoutAt(QPointF pixel) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    TSize mPage{1440, 1440};
    int mMargin = 5;
    bool mFollowClient = false;
    PaintHandler mPaint;
    TDeviceContext::TReadout mReadout;
    TMapping mMapping;  // of the last drawing
    QString mShownReadout;
};

}  // namespace brisel
