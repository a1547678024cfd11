/*
 * Builds named labels and colour swatches. It converts the settings' 0x00BBGGRR colours to and
 * from QColor, and provides a spin box whose steps a callback may forbid.
 */
#include "app/common/formwidgets.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace brisel {

QLabel *Label(const QString &name, const QString &text, QWidget *parent)
{
    return Named(new QLabel(text, parent), name);
}

QColor ColourOf(uint32_t bgr)
{
    // The low byte is red; 0x000000FF is pure red and 0x00FF0000 pure blue.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

uint32_t BgrOf(const QColor &colour)
{
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

QFrame *ColourSwatch(const QString &name, QWidget *parent)
{
    QFrame *swatch = Named(new QFrame(parent), name);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    swatch->setFixedSize(40, 18);
    return swatch;
}

void SetSwatchColour(QFrame *swatch, const QColor &colour)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
}

SpinButtonsBox::SpinButtonsBox(QWidget *parent, std::function<bool(int, int)> mayStep)
    : QSpinBox(parent), mMayStep(std::move(mayStep))
{
    // The text can't be typed, so the value changes only by stepping.
    lineEdit()->setReadOnly(true);
}

QAbstractSpinBox::StepEnabled SpinButtonsBox::stepEnabled() const
{
    StepEnabled steps = QSpinBox::stepEnabled();
    // The callback can disable each direction on top of the spin box's own range limits.
    if (mMayStep && !mMayStep(value(), 1))
        steps &= ~StepUpEnabled;
    if (mMayStep && !mMayStep(value(), -1))
        steps &= ~StepDownEnabled;
    return steps;
}

}  // namespace brisel
