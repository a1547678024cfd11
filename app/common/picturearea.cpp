#include "app/common/picturearea.h"

#include "output/sheets/picturefile.h"
#include "output/surface/paintercontext.h"

#include <QPainter>

namespace brisel {

PictureArea::PictureArea(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(120, 90);
}

void PictureArea::SetFile(const QString &file)
{
    mFile = file;
    mCache = QImage();
    update();
}

void PictureArea::paintEvent(QPaintEvent *)
{
    if (mCache.size() != size()) {
        mCache = QImage(size(), QImage::Format_RGB32);
        mCache.fill(Qt::white);
        QPainter painter(&mCache);
        if (!mFile.isEmpty()) {
            PainterContext dc(painter);
            Rect area{1, 1, width() - 1, height() - 1};
            DrawPictureFile(mFile, area, dc, 4);
        }
        // The device context leaves its own pen and brush selected.
        painter.setPen(palette().color(QPalette::Mid));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QPainter(this).drawImage(0, 0, mCache);
}

}  // namespace brisel
