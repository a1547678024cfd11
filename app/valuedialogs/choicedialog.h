// ChoiceDialog: the body of the dialogs that choose one item of a radio group, preset with the caller's item
// index ("OK" and "abort").
#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;

namespace brisel {

struct RadioChoice {
    const char *caption;  // window caption
    const char *title;    // the group's title
    QStringList items;    // item i stands for index i
};

class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    ChoiceDialog(const RadioChoice &choice, int index, QWidget *parent = nullptr);
    int Index() const;

private:
    QButtonGroup *mItems;
};

// Runs the dialog; on "OK" true with index set to the chosen item (-1 when none is chosen),
// else false with index unchanged.
bool RunRadioForm(ChoiceDialog &form, int &index);

}  // namespace brisel
