#include "app/valuedialogs/dimensionsdialog.h"

#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brisel {

DimensionsDialog::DimensionsDialog(const DimensionChange &values, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDimEdForm"));
    setWindowTitle(QStringLiteral("edit dimensions"));
    struct FieldText {
        const char *name, *label;
        uint16_t value;
        int box;  // the "change" box the field ticks
    };
    const FieldText texts[FieldCount] = {
        {"Len", "length / diameterr", values.length, 0},
        {"Wid", "width", values.width, 1},
        {"Hgt", "height", values.height, 2},
        {"LLen", "length / diameter", values.luminousLength, 3},
        {"LWid", "width", values.luminousWidth, 4},
        {"LH0", "height C0", values.heightC0, 5},
        {"LH90", "height C90", values.heightC90, 5},
        {"LH180", "height C180", values.heightC180, 5},
        {"LH270", "height C270", values.heightC270, 5},
    };
    QGroupBox *groups[2] = {new QGroupBox(QStringLiteral("dimensions of luminaire / mm"), this),
                            new QGroupBox(QStringLiteral("dimensions of luminous area / mm"), this)};
    groups[0]->setObjectName(QStringLiteral("LumGroup"));
    groups[1]->setObjectName(QStringLiteral("AreaGroup"));
    QGridLayout *grids[2] = {new QGridLayout(groups[0]), new QGridLayout(groups[1])};
    int box = 0;
    for (int f = 0; f < FieldCount; ++f) {
        const int group = f < LLength ? 0 : 1;
        const int row = f < LLength ? f : f - LLength;
        auto *label = new QLabel(QString::fromUtf8(texts[f].label), groups[group]);
        label->setObjectName(QLatin1String(texts[f].name) + QStringLiteral("Label"));
        mFields[f] = new QSpinBox(groups[group]);
        mFields[f]->setObjectName(QLatin1String(texts[f].name) + QStringLiteral("Edit"));
        mFields[f]->setRange(0, 60000);
        mFields[f]->setValue(texts[f].value);
        label->setBuddy(mFields[f]);
        grids[group]->addWidget(label, row, 0);
        grids[group]->addWidget(mFields[f], row, 1);
        if (texts[f].box == box) {
            mChange[box] = new QCheckBox(QStringLiteral("change"), groups[group]);
            mChange[box]->setObjectName(QStringLiteral("Change%1").arg(box));
            grids[group]->addWidget(mChange[box], row, 2);
            ++box;
        }
        // A value the user changes is ticked for change; values set by code above are not.
        QCheckBox *tick = mChange[texts[f].box];
        connect(mFields[f], &QSpinBox::valueChanged, tick, [tick] { tick->setChecked(true); });
    }
    mKeepLuminaire = new QCheckBox(QStringLiteral("don't change"), groups[0]);
    mKeepLuminaire->setObjectName(QStringLiteral("KeepLum"));
    grids[0]->addWidget(mKeepLuminaire, 3, 0, 1, 3);
    mKeepLuminous = new QCheckBox(QStringLiteral("don't change"), groups[1]);
    mKeepLuminous->setObjectName(QStringLiteral("KeepArea"));
    grids[1]->addWidget(mKeepLuminous, 6, 0, 1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groups[0]);
    layout->addWidget(groups[1]);
    layout->addLayout(OkAbortButtons(this));
    InstallFormTranslation(this);
}

DimensionChange DimensionsDialog::Values() const
{
    const auto value = [this](Field f) { return uint16_t(mFields[f]->value()); };
    DimensionChange values;
    values.length = value(Length);
    values.width = value(Width);
    values.height = value(Height);
    values.luminousLength = value(LLength);
    values.luminousWidth = value(LWidth);
    values.heightC0 = value(H0);
    values.heightC90 = value(H90);
    values.heightC180 = value(H180);
    values.heightC270 = value(H270);
    values.keepLuminaire = mKeepLuminaire->isChecked();
    values.keepLuminous = mKeepLuminous->isChecked();
    values.changeLength = mChange[0]->isChecked();
    values.changeWidth = mChange[1]->isChecked();
    values.changeHeight = mChange[2]->isChecked();
    values.changeLuminousLength = mChange[3]->isChecked();
    values.changeLuminousWidth = mChange[4]->isChecked();
    values.changeLuminousHeights = mChange[5]->isChecked();
    return values;
}

bool EditDimensions(DimensionChange &values, QWidget *parent)
{
    DimensionsDialog form(values, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    values = form.Values();
    return true;
}

}  // namespace brisel
