#include "app/common/optionalvalueedit.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegularExpressionValidator>

namespace brisel {

OptionalValueEdit::OptionalValueEdit(const ValueRule &rule, QWidget *parent) : QLineEdit(parent), mRule(rule)
{
    switch (rule.kind) {
    case ValueRule::Whole:
        setValidator(new QIntValidator(int(rule.lowest), int(rule.highest), this));
        break;
    case ValueRule::Real: {
        // '.' as in the catalogue's other number fields, whatever the program language.
        auto *real = new QDoubleValidator(rule.lowest, rule.highest, 3, this);
        real->setNotation(QDoubleValidator::StandardNotation);
        real->setLocale(QLocale::c());
        setValidator(real);
        break;
    }
    case ValueRule::Digits:
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        break;
    }
    connect(this, &QLineEdit::textEdited, this, &OptionalValueEdit::Take);
}

void OptionalValueEdit::SetValue(const QVariant &value)
{
    mValue = value.isNull() || value.toString().isEmpty() ? QVariant() : value;
    setText(mValue.toString());
}

void OptionalValueEdit::Take(const QString &text)
{
    if (!text.isEmpty() && !hasAcceptableInput())
        return;
    QVariant value;
    if (!text.isEmpty())
        value = mRule.kind == ValueRule::Whole  ? QVariant(text.toInt())
                : mRule.kind == ValueRule::Real ? QVariant(QLocale::c().toDouble(text))
                                                : QVariant(text);
    if (value == mValue)
        return;
    mValue = value;
    emit ValueEdited(mValue);
}

void OptionalValueEdit::focusOutEvent(QFocusEvent *event)
{
    if (!text().isEmpty() && !hasAcceptableInput())
        setText(mValue.toString());
    QLineEdit::focusOutEvent(event);
}

}  // namespace brisel
