// NumberDialog: the body of the dialogs that edit one real number in a numeric field with fixed limits and
// decimals, preset with the caller's value ("OK" and "abort").
#pragma once

#include <QDialog>

class QDoubleSpinBox;

namespace brisel {

struct NumberField {
    const char *caption;  // window caption
    const char *label;    // the field's label
    double minimum, maximum;
    int decimals;
};

class NumberDialog : public QDialog {
    Q_OBJECT
public:
    NumberDialog(const NumberField &field, double value, QWidget *parent = nullptr);
    double Value() const;

private:
    QDoubleSpinBox *mValue;
};

// Runs the dialog; on "OK" true with value set to the field's value, else false with value
// unchanged.
bool RunNumberForm(NumberDialog &form, double &value);

}  // namespace brisel
