#include "app/common/tablecorner.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

namespace brisel {

namespace {

// Paints the corner button as a header section with the button's text.
class CornerPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *corner = static_cast<QAbstractButton *>(watched);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.text = corner->text();
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }
};

}  // namespace

void SetCornerText(QTableView *table, const QString &text)
{
    auto *corner = table->findChild<QAbstractButton *>();
    if (!corner)
        return;
    corner->setText(text);
    if (!corner->property("cornerPainted").toBool()) {
        corner->installEventFilter(new CornerPainter(corner));
        corner->setProperty("cornerPainted", true);
    }
    QHeaderView *rows = table->verticalHeader();
    rows->setMinimumWidth(rows->fontMetrics().horizontalAdvance(text) + 2 * rows->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8);
}

}  // namespace brisel
