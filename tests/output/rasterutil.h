// Small raster helpers for the drawing tests: ink bounds and a coarse comparison of two images.
#pragma once

#include <QImage>
#include <QRect>

#include <set>
#include <utility>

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

// Coarse comparison of line pixels: both images are reduced to cells of 8 pixels that hold ink,
// the second image mapped onto the first through the bounds of their ink (libwmf scales to its
// own idea of the picture's extent). Returns the share of the first image's ink cells that
// have ink within one cell in the second.
inline double InkCellsMatched(const QImage &a, const QImage &b)
{
    constexpr int kCell = 8;
    const QRect ra = InkBounds(a);
    const QRect rb = InkBounds(b);
    if (ra.isNull() || rb.isNull())
        return 0;
    std::set<std::pair<int, int>> cellsB;
    for (int y = rb.top(); y <= rb.bottom(); ++y)
        for (int x = rb.left(); x <= rb.right(); ++x)
            if (IsInk(b.pixel(x, y))) {
                const double mx = ra.left() + double(x - rb.left()) * ra.width() / rb.width();
                const double my = ra.top() + double(y - rb.top()) * ra.height() / rb.height();
                cellsB.insert({int(mx) / kCell, int(my) / kCell});
            }
    int total = 0, matched = 0;
    std::set<std::pair<int, int>> cellsA;
    for (int y = ra.top(); y <= ra.bottom(); ++y)
        for (int x = ra.left(); x <= ra.right(); ++x)
            if (IsInk(a.pixel(x, y)))
                cellsA.insert({x / kCell, y / kCell});
    for (const auto &[cx, cy] : cellsA) {
        ++total;
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx)
                found = cellsB.count({cx + dx, cy + dy}) > 0;
        matched += found;
    }
    return double(matched) / total;
}

// Share of the cells of 8 pixels holding a pixel of `a` that passes `select` which have such a
// pixel of `b` within one cell, both images in the same coordinates.
template <class Select>
double SelectedCellsMatched(const QImage &a, const QImage &b, Select select)
{
    constexpr int kCell = 8;
    auto cells = [&select](const QImage &image) {
        std::set<std::pair<int, int>> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (select(image.pixel(x, y)))
                    found.insert({x / kCell, y / kCell});
        return found;
    };
    const auto cellsA = cells(a), cellsB = cells(b);
    if (cellsA.empty())
        return 0;
    int matched = 0;
    for (const auto &[cx, cy] : cellsA) {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx)
                found = cellsB.count({cx + dx, cy + dy}) > 0;
        matched += found;
    }
    return double(matched) / double(cellsA.size());
}

// Strongly red or strongly blue: the first two curve colours of the diagrams.
inline bool IsCurveColour(QRgb p)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    return (r > 170 && g < 90 && b < 90) || (b > 170 && r < 90 && g < 90);
}

}  // namespace brisel::test
