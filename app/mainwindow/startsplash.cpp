#include "app/mainwindow/startsplash.h"

#include "translation/programmessages.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace brisel {

namespace {

// The program's name over a light ground, a thin frame around.
QPixmap SplashPicture()
{
    QPixmap picture(480, 220);
    picture.fill(QColor(0xf4, 0xf6, 0xf8));
    QPainter painter(&picture);
    painter.setPen(QColor(0x30, 0x50, 0x70));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    QFont title = painter.font();
    title.setPointSize(30);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(picture.rect().adjusted(0, 30, 0, -90), Qt::AlignCenter, QStringLiteral("Brisel"));
    return picture;
}

}  // namespace

StartSplash::StartSplash() : QSplashScreen(SplashPicture())
{
    setObjectName(QStringLiteral("StartSplash"));
    show();
    Opening();
}

void StartSplash::Opening()
{
    ShowStep(GetMessage(QStringLiteral("MISC"), QStringLiteral("OPENMSG"), QString::fromUtf8("opening the catalogue…")));
}

void StartSplash::Upgrading()
{
    ShowStep(GetMessage(QStringLiteral("MISC"), QStringLiteral("UPGRMSG"), QString::fromUtf8("upgrading the catalogue…")));
}

void StartSplash::ShowStep(const QString &text)
{
    showMessage(text, Qt::AlignHCenter | Qt::AlignBottom, QColor(0x30, 0x50, 0x70));
    QApplication::processEvents();
}

}  // namespace brisel
