// LorFactorDialog ("change light output ratio"): a factor for the intensities of a distribution,
// typed or derived from a desired light output ratio. With a current ratio of 0 no ratio can
// be reached by a factor, so the desired ratio is disabled; the factor can still be typed.
#pragma once

#include <QDialog>
#include <optional>

class QDoubleSpinBox;

namespace brisel {

class LorFactorDialog : public QDialog {
    Q_OBJECT
public:
    LorFactorDialog(double currentLor, QWidget *parent = nullptr);
    double Factor() const;

private:
    double mCurrent;
    QDoubleSpinBox *mDesired;
    QDoubleSpinBox *mFactor;
};

// The factor on "OK"; nothing on "abort".
std::optional<double> EditLorFactor(double currentLor, QWidget *parent = nullptr);

}  // namespace brisel
