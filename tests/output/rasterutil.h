// Small raster helpers for the drawing tests: ink bounds and a coarse comparison of two images.
#pragma once

#include <QImage>
#include <QRect>

namespace brisel::test {

// A pixel is ink when it is clearly darker than white.
inline bool IsInk(QRgb p)
{
    return qGray(p) < 160;
}

inline QRect InkBounds(const QImage &image, const QRect &area = QRect())
{
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    int left = r.right() + 1, top = r.bottom() + 1, right = r.left() - 1, bottom = r.top() - 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (IsInk(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

inline QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace brisel::test
