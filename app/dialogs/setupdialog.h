// SetupDialog: the general settings: folders and the EULUMDAT extension, the maker's address with
// telephone, fax, e-mail and web address (the data-sheet footer), the
// graphics font, the curve colours, line widths, the left print border, legend and preview,
// interpolation, the program and the translation language. Works on a copy of the settings.
#pragma once

#include "catalogue/settings/setupdata.h"

#include <QColor>
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFrame;
class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace brisel {

class SetupDialog : public QDialog {
    Q_OBJECT
public:
    SetupDialog(const SetupData &setup, int translationLanguage, QWidget *parent = nullptr);

    // The dialog's copy of the settings and the translation language chosen.
    const SetupData &Data() const { return mData; }
    int TranslationLanguage() const { return mTranslationLanguage; }
    // Whether the caller must write the settings to the store at once.
    bool Modified() const { return mModified; }

    // OK: takes the fields into the copy.
    void accept() override;

protected:
    virtual QString ChooseFolder(const QString &start);
    virtual std::optional<QColor> ChooseColor(const QColor &initial);

private:
    struct FolderField {
        QLineEdit *Edit;
        QString FilesSettings::*Folder;
    };

    QWidget *FilesPage();
    QWidget *GraphicPage();
    QWidget *LanguagePage();
    QWidget *AddressPage();
    // A check box's handler: stores the state and marks a change once the dialog is filled.
    std::function<void(bool)> Toggled(bool &setting);
    void AddFolderRow(QGridLayout *grid, int row, const QString &name, const QString &caption,
                      QString FilesSettings::*folder);
    void Fill();
    void MarkModified();
    void SetCurveColour(int curve, const QColor &colour);

    SetupData mData;
    int mTranslationLanguage;
    bool mModified = false;
    bool mReady = false;

    std::vector<FolderField> mFolders;
    QLineEdit *mExtension;
    QLineEdit *mTelephone;
    QLineEdit *mCatalogue;
    QLineEdit *mFax;
    QLineEdit *mEmail;
    QLineEdit *mWeb;
    QLineEdit *mAddress[6];
    QCheckBox *mInterpolation;
    QCheckBox *mMultiStart;
    QCheckBox *mPrintAddress;
    QFontComboBox *mFont;
    QFrame *mSwatches[4];
    QDoubleSpinBox *mBorder;
    QComboBox *mThinLines;
    QComboBox *mBoldLines;
    QCheckBox *mLegend;
    std::vector<QRadioButton *> mCurveModes;  // coloured, dotted
    QCheckBox *mPreview;
    QComboBox *mProgramLanguage;
    QComboBox *mTranslationLanguageList;
};

// Runs the dialog on data. On OK the dialog's copy replaces data and the translation language
// chosen is returned in translationLanguage. Returns whether OK was pressed.
bool RunSetupDialog(SetupData &data, int &translationLanguage, QWidget *parent = nullptr);

}  // namespace brisel
