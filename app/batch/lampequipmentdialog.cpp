/*
 * Builds in code the dialog that edits a lamp type, the lamp count, an optional system power and
 * whether counts are kept. Each widget gets an object name so the form translation can reach it.
 * The constructor loads the incoming values and fills the lamp combo from the catalogue. EditLamps
 * opens the lamp editor and refills the combo. Values reads the widgets back, and
 * EditLampEquipment copies them out only on OK.
 */
#include "app/batch/lampequipmentdialog.h"

#include "app/common/commandguard.h"
#include "app/editors/lampeditor.h"
#include "catalogue/products/referencerecords.h"
#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"
#include "translation/ui/textslots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brisel {

LampEquipmentDialog::LampEquipmentDialog(Catalogue &dm, const LampEquipmentChange &values, QWidget *parent) : QDialog(parent), mDm(dm)
{
    setObjectName(QStringLiteral("TBestEdForm"));
    setWindowTitle(QStringLiteral("edit lamp type"));
    auto *group = new QGroupBox(QStringLiteral("lamp"), this);
    group->setObjectName(QStringLiteral("LampGroup"));
    auto *grid = new QGridLayout(group);
    // Each label is the buddy of its field, so its mnemonic moves focus to that field.
    const auto label = [group, grid](const char *name, const char *text, int row, QWidget *buddy) {
        auto *item = new QLabel(QString::fromUtf8(text), group);
        item->setObjectName(QLatin1String(name));
        item->setBuddy(buddy);
        grid->addWidget(item, row, 0);
    };
    mCount = new QSpinBox(group);
    mCount->setObjectName(QStringLiteral("CountEdit"));
    // The spin box clamps a stored count outside 0 to 99 into that range.
    mCount->setRange(0, 99);
    mCount->setValue(values.lampCount);
    label("CountLabel", "no of lamps", 0, mCount);
    grid->addWidget(mCount, 0, 1);
    mLamp = new QComboBox(group);
    mLamp->setObjectName(QStringLiteral("LampCombo"));
    MarkItemsAsData(mLamp);
    label("LampLabel", "lamp type", 1, mLamp);
    grid->addWidget(mLamp, 1, 1);
    auto *edit = new QPushButton(QStringLiteral("..."), group);
    edit->setObjectName(QStringLiteral("EditLampBtn"));
    // Turning auto default off keeps Enter from opening the lamp editor while this button has
    // focus.
    edit->setAutoDefault(false);
    connect(edit, &QPushButton::clicked, this, &LampEquipmentDialog::EditLamps);
    grid->addWidget(edit, 1, 2);
    mInsertPower = new QCheckBox(QStringLiteral("insert wattage for product ?"), group);
    mInsertPower->setObjectName(QStringLiteral("InsertPowerCheck"));
    grid->addWidget(mInsertPower, 2, 0, 1, 3);
    mPower = new QSpinBox(group);
    mPower->setObjectName(QStringLiteral("PowerEdit"));
    mPower->setRange(0, 999999);
    mPower->setValue(values.systemPower);
    // The power field starts disabled and the insert box unchecked, whatever values.insertPower
    // holds. The power can only be edited after the box is ticked.
    mPower->setEnabled(false);
    label("PowerLabel", "wattage / W", 3, mPower);
    grid->addWidget(mPower, 3, 1);
    connect(mInsertPower, &QCheckBox::toggled, mPower, &QWidget::setEnabled);
    // Placed outside the lamp group, directly in the dialog.
    mKeepCount = new QCheckBox(QStringLiteral("keep number of lamps in products ?"), this);
    mKeepCount->setObjectName(QStringLiteral("KeepCountCheck"));
    mKeepCount->setChecked(values.keepCount);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(mKeepCount);
    layout->addLayout(OkAbortButtons(this));
    // Called after the combo exists, so the incoming lamp key can be selected.
    FillLamps(values.lampKey);
    InstallFormTranslation(this);
}

void LampEquipmentDialog::FillLamps(int key)
{
    RunGuarded([&] {
        // The combo is cleared before it is refilled, so a refill after the lamp editor shows the
        // catalogue's current lamps without duplicates.
        mLamp->clear();
        for (const KeyedText &lamp : LampChoices(mDm))
            mLamp->addItem(lamp.text, lamp.key);
        // findData gives -1 for a key that is not listed, which leaves the combo with no
        // selection.
        mLamp->setCurrentIndex(mLamp->findData(key));
    });
}

void LampEquipmentDialog::EditLamps()
{
    // With no selection, currentData is invalid and the editor gets key 0.
    const int key = SelectLamp(mDm, mLamp->currentData().toInt(), this);
    // Only a positive key from the editor refills the list and selects that lamp.
    if (key > 0)
        FillLamps(key);
}

LampEquipmentChange LampEquipmentDialog::Values() const
{
    LampEquipmentChange values;
    // With no lamp selected the key is 0.
    values.lampKey = mLamp->currentIndex() >= 0 ? mLamp->currentData().toInt() : 0;
    values.lampCount = mCount->value();
    values.keepCount = mKeepCount->isChecked();
    values.insertPower = mInsertPower->isChecked();
    values.systemPower = mPower->value();
    return values;
}

bool EditLampEquipment(Catalogue &dm, LampEquipmentChange &values, QWidget *parent)
{
    LampEquipmentDialog form(dm, values, parent);
    // On any result other than Accepted, values keeps what the caller passed in.
    if (form.exec() != QDialog::Accepted)
        return false;
    values = form.Values();
    return true;
}

}  // namespace brisel
