// OptionalValueEdit: a line edit for a column that may stay empty (NULL): a whole or real number
// within a range, or a string of digits. Only what the rule accepts is taken: a text it does
// not accept (a colour temperature of 500 K) goes back to the last value taken when the field
// is left.
#pragma once

#include <QLineEdit>
#include <QVariant>

namespace brisel {

struct ValueRule {
    enum Kind { Whole, Real, Digits };
    Kind kind;
    double lowest = 0, highest = 0;  // numbers only
};

class OptionalValueEdit : public QLineEdit {
    Q_OBJECT
public:
    OptionalValueEdit(const ValueRule &rule, QWidget *parent);

    // NULL when empty, else the number (int or double) or the digits taken last.
    QVariant Value() const { return mValue; }
    void SetValue(const QVariant &value);

signals:
    // The user changed the value taken.
    void ValueEdited(const QVariant &value);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Take(const QString &text);

    ValueRule mRule;
    QVariant mValue;
};

}  // namespace brisel
