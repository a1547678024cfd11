// TextUsageDialog ("Show text usage"): the article numbers of the products that share a
// description; only "OK".
#pragma once

#include "catalogue/dmlum.h"

#include <QDialog>

class QListWidget;

namespace brisel {

class TextUsageDialog : public QDialog {
    Q_OBJECT
public:
    TextUsageDialog(TDMLUM &dm, int textKey, QWidget *parent = nullptr);
    QListWidget *List() const { return mList; }

private:
    QListWidget *mList;
};

void ShowTextUsage(TDMLUM &dm, int textKey, QWidget *parent = nullptr);

}  // namespace brisel
