// TextUsageDialog ("Show text usage"): the article numbers of the products that share a
// description, under the column title "Article number", with a navigator (first, prior, next,
// last); only "OK".
#pragma once

#include "catalogue/products/catalogue.h"

#include <QDialog>

class QTableWidget;

namespace brisel {

class TextUsageDialog : public QDialog {
    Q_OBJECT
public:
    TextUsageDialog(Catalogue &dm, int textKey, QWidget *parent = nullptr);
    QTableWidget *List() const { return mList; }

private:
    QTableWidget *mList;
};

void ShowTextUsage(Catalogue &dm, int textKey, QWidget *parent = nullptr);

}  // namespace brisel
