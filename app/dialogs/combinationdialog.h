// CombinationDialog ("combine distributions"): a new product whose distribution takes its lower
// hemisphere from one stored distribution and its upper hemisphere from another, each weighted
// by its lamp flux (photometry/transform/combination.h). Every change of a source or a flux recomputes the
// result at once. "OK" stays disabled until both sources are loaded.
#pragma once

#include "catalogue/settings/setupdata.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace brisel {

class Catalogue;
class DiagramView;
class PhotometricRecord;

class CombinationDialog : public QDialog {
    Q_OBJECT
public:
    enum Side { Upper = 0, Lower = 1 };

    CombinationDialog(Catalogue &dm, PolarSettings &polar, QWidget *parent = nullptr);
    ~CombinationDialog() override;

    // "..." of a side: loads the distribution chosen.
    void ChooseSource(Side side);
    void Swap(Side side);       // "swap 180° "
    void Recalculate();         // "recalc", and after every change
    const PhotometricRecord &Result() const { return *mResult; }
    // The product made by "OK", 0 before.
    int ProductKey() const { return mProductKey; }

    void accept() override;

protected:
    // The distribution list opened on key; the key chosen, or -1.
    virtual int ChooseDistribution(int key);

private:
    struct SourceSide {
        std::unique_ptr<PhotometricRecord> record;
        int key = 0;
        QString text;
        QLineEdit *name = nullptr;
        QLabel *lor = nullptr;
        QSpinBox *flux = nullptr;
        DiagramView *thumbnail = nullptr;
    };
    QWidget *BuildSide(Side side, const QString &caption);
    void ShowSide(Side side);

    Catalogue &mDm;
    PolarSettings &mPolar;
    SourceSide mSides[2];
    std::unique_ptr<PhotometricRecord> mResult;
    QLineEdit *mArticle;
    QLabel *mResultLor;
    DiagramView *mResultThumbnail;
    QPushButton *mOk;
    int mProductKey = 0;
};

// Shows the dialog; the new product's ID_PROD after "OK", -1 after "abort".
int RunCombinationDialog(Catalogue &dm, PolarSettings &polar, QWidget *parent);

}  // namespace brisel
