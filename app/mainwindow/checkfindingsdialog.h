// The findings of the data checks of the product or file shown, one to a line of a list that
// wraps long messages, under the translated title of the checks.
#pragma once

#include <QDialog>

class QListWidget;

namespace brisel {

class CheckFindingsDialog : public QDialog {
    Q_OBJECT
public:
    CheckFindingsDialog(const QStringList &findings, QWidget *parent = nullptr);

    QListWidget *List() const { return mList; }

private:
    QListWidget *mList;
};

}  // namespace brisel
