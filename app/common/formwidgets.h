// Small builders shared by the dialogs: named controls (the names are their language-file
// keys), colour swatches and the settings' 0x00BBGGRR colours.
#pragma once

#include <QColor>
#include <QSpinBox>
#include <QString>
#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QWidget;

namespace brisel {

template <class Widget> Widget *Named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel *Label(const QString &name, const QString &text, QWidget *parent);

QColor ColourOf(uint32_t bgr);
uint32_t BgrOf(const QColor &colour);

// A small framed field filled with a colour.
QFrame *ColourSwatch(const QString &name, QWidget *parent);
void SetSwatchColour(QFrame *swatch, const QColor &colour);

// A whole-number field changed only with its spin buttons. mayStep(value, direction), when
// given, tells whether a step up (+1) or down (-1) from value is allowed.
class SpinButtonsBox : public QSpinBox {
public:
    explicit SpinButtonsBox(QWidget *parent, std::function<bool(int, int)> mayStep = {});

protected:
    StepEnabled stepEnabled() const override;

private:
    std::function<bool(int, int)> mMayStep;
};

}  // namespace brisel
