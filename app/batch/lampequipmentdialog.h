// LampEquipmentDialog ("edit lamp type"): a lamp type, its number and, when asked for, the system
// power to give products. "..." opens the lamp editor; the lamp it returns becomes the choice.
#pragma once

#include "catalogue/products/catalogue.h"
#include "catalogue/products/valuechanges.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace brisel {

class LampEquipmentDialog : public QDialog {
    Q_OBJECT
public:
    LampEquipmentDialog(Catalogue &dm, const LampEquipmentChange &values, QWidget *parent = nullptr);
    LampEquipmentChange Values() const;

private:
    void FillLamps(int key);
    void EditLamps();

    Catalogue &mDm;
    QComboBox *mLamp;
    QSpinBox *mCount;
    QCheckBox *mInsertPower;
    QSpinBox *mPower;
    QCheckBox *mKeepCount;
};

// True and the values as shown on "OK"; false, values unchanged, otherwise. The insert-power
// box starts clear.
bool EditLampEquipment(Catalogue &dm, LampEquipmentChange &values, QWidget *parent = nullptr);

}  // namespace brisel
