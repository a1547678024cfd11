// ConversionDialog ("conversion"): the destination format, the IES options, the coordinate system
// and the folder of the conversion of catalogue products. It edits a copy of the settings
// (section CONV and the format folders of FILES) and hands it back on "OK".
//
// The folder field shows the folder of the chosen format and is where the files go: on "OK" its
// text becomes DEST and the format's folder, typed or chosen with "...".
#pragma once

#include "catalogue/settings/setupdata.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace brisel {

class ConversionDialog : public QDialog {
    Q_OBJECT
public:
    ConversionDialog(const ConvSettings &conversion, const FilesSettings &files, QWidget *parent = nullptr);

    const ConvSettings &Conversion() const { return mConversion; }
    const FilesSettings &Files() const { return mFiles; }

    void accept() override;

protected:
    // The folder browser of "..."; empty when cancelled.
    virtual QString ChooseFolder(const QString &start);

private:
    // The settings folder of a destination format.
    QString &FormatFolder(int format);
    void ChooseFormat(int format);

    ConvSettings mConversion;
    FilesSettings mFiles;
    QButtonGroup *mFormats;
    QCheckBox *mTurn, *mUnformatted, *mCPlaneDoubled;
    QComboBox *mCStep, *mGammaStep, *mSymmetry;
    QLineEdit *mFolder;
};

// Shows the dialog on copies of the settings; on "OK" copies them back and returns true.
bool RunConversionDialog(ConvSettings &conversion, FilesSettings &files, QWidget *parent);

}  // namespace brisel
