// DimensionsDialog ("edit dimensions"): new luminaire and luminous dimensions for products. A
// "change" box beside a value is ticked when the user changes that value (the box beside
// "height C0" stands for all four luminous heights); the "don't change" boxes keep a group.
#pragma once

#include "catalogue/products/valuechanges.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace brisel {

class DimensionsDialog : public QDialog {
    Q_OBJECT
public:
    DimensionsDialog(const DimensionChange &values, QWidget *parent = nullptr);
    DimensionChange Values() const;

private:
    enum Field { Length, Width, Height, LLength, LWidth, H0, H90, H180, H270, FieldCount };
    QSpinBox *mFields[FieldCount];
    QCheckBox *mChange[6];  // length, width, height, luminous length, width, heights
    QCheckBox *mKeepLuminaire;
    QCheckBox *mKeepLuminous;
};

// True and the values, keep and change flags as shown on "OK"; false, values unchanged,
// otherwise. Every box starts clear.
bool EditDimensions(DimensionChange &values, QWidget *parent = nullptr);

}  // namespace brisel
