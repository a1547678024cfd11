// ProductEditor ("edit product"): the product editor on the main window's edit page. It edits one
// product: master data, dimensions, 3D model, remarks and the shared multilingual description,
// and its distribution (grid, turn and tilt, symmetry, light output ratio, single intensities).
//
// Nothing is written until StoreInput: the product's fields, its description and its changed
// distribution are then stored in one transaction (productedit.h). The measured distribution
// stays as it was measured; the first change of the distribution is stored as the product's
// private copy. The main window asks "save changes ?" when the page or the product is left
// with IsModified().
#pragma once

#include "calc/records/distributionedit.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productedit.h"

#include <QWidget>
#include <limits>
#include <memory>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace brisel {

class EditConflict;
class DiagramView;
class MeasuredDataPage;
class PhotometricRecord;
struct SetupData;

class ProductEditor : public QWidget {
    Q_OBJECT
public:
    // The item of a drop-down that stands for an empty (NULL) column.
    static constexpr int kEmptyChoice = std::numeric_limits<int>::min();
    enum PageIndex {
        CommonPage,
        DimensionsPage,
        RemarksPage,
        MeasuredPage,
        ChangedPage,
        IntensityPage,
        LuminancePage,
        LightSourcePage
    };

    ProductEditor(Catalogue &dm, SetupData &setup, QWidget *parent = nullptr);
    ~ProductEditor() override;

    // Reads the product and its distributions; false when the product does not exist. Clears
    // the modified flag.
    bool Load(int key);
    int Key() const;
    QString Article() const;

    bool IsModified() const { return mModified; }
    void SetModified(bool modified);
    void ClearModified() { mModified = false; }
    // Stores the edit (see above). When someone else saved or deleted the product since it was
    // loaded, the user chooses: reload it, or keep the edit as a copy of it (the editor then
    // shows the copy).
    void StoreInput();

    // The parts the tests and the main window reach.
    QTabWidget *Pages() const { return mPages; }
    const PhotometricRecord &Working() const { return *mWorking; }
    QTableWidget *IntensityTable() const { return mIntensity; }
    QTableWidget *LuminanceTable() const { return mLuminance; }
    QLabel *Ratings() const { return mRatings; }
    // The distribution commands of the changed-distribution page.
    void ApplyGridFields();
    void RestoreFromOriginal();
    void ChangeLor();

private:
    struct Binding {
        QString column;
        QWidget *widget;
    };

    QWidget *BuildCommonPage();
    QWidget *BuildDimensionsPage();
    QWidget *BuildRemarksPage();
    QWidget *BuildMeasuredPage();
    QWidget *BuildChangedPage();
    // A table page: columns of columnWidth pixels, corner the caption above the row titles.
    QWidget *BuildTablePage(QTableWidget *&table, const char *name, int columnWidth, const char *corner);
    QWidget *BuildIntensityPage();
    // The light-source data of the product's own, and whether it is directional and mains-operated.
    QWidget *BuildLightSourcePage();
    // The lamp type's light-source data as the placeholders of the page's empty fields.
    void ShowLampLightSource(const QVariant &lampKey);
    QLineEdit *AddText(QFormLayout *form, const char *name, const char *label, const char *column, int maxLength);
    QSpinBox *AddInteger(QFormLayout *form, const char *name, const char *label, const char *column, int maximum);
    QDoubleSpinBox *AddReal(QFormLayout *form, const char *name, const char *label, const char *column);
    QComboBox *AddChoice(QFormLayout *form, const char *name, const char *label, const char *column,
                         const QStringList &items);
    void AddRow(QFormLayout *form, const char *name, const char *label, QWidget *field);
    void Bind(const char *column, QWidget *field);
    void FillLists();
    void ShowRow(const CatalogueRow &row);
    // The product row with the fields' values.
    CatalogueRow Edited() const;
    void LoadDistributions();
    void ShowMeasured();
    void ShowWorking();
    void WorkingChanged();
    void GridFieldLeft(GridField field);
    // Shows a grid field's error once and puts the focus back into the field it names.
    void ReportGridError(int error);
    // A change other than a turn is made on the turned distribution: the turn stays applied
    // and the fields keep it; a later turn starts from this distribution turned back.
    void KeepTurn();
    // The turn the fields show; puts a turn into them.
    EditTurn ShownTurn() const;
    void ShowTurn(const EditTurn &turn);
    void SymmetryChosen(int isym);
    void ShowIntensityTable();
    void IntensityEdited(int row, int column);
    bool ShowLuminanceTable();
    void PageChosen(int page);
    void EditReference(const char *column, int (*select)(Catalogue &, int, QWidget *));
    void ChooseModel();
    void ShowTexts();
    void CreateUniqueUsage();
    void SelectDescription();
    // The product's changed columns with the description and distribution when they changed.
    ProductEdit PendingEdit(const CatalogueRow &changes);
    int ResolveConflict(const EditConflict &conflict, CatalogueRow changes);

    Catalogue &mDm;
    SetupData &mSetup;
    CatalogueRow mRow;
    CatalogueRow mText;  // the description as edited
    bool mTextEdited = false;
    std::unique_ptr<PhotometricRecord> mMeasured;
    std::unique_ptr<PhotometricRecord> mWorking;
    // The turn of the working distribution relative to the measured one, stored with it.
    EditTurn mApplied;
    // The working distribution before mApplied; null until a turn needs it. Every "apply" turns
    // this one, so that turns never pile up.
    std::unique_ptr<PhotometricRecord> mTurnBase;
    bool mReportingGridError = false;
    bool mDistributionChanged = false;
    EditGrid mGrid;
    bool mModified = false;
    bool mLoading = false;
    int mShownPage = CommonPage;
    std::vector<Binding> mBindings;

    QTabWidget *mPages;
    QPlainTextEdit *mTexts[4];
    QListWidget *mSharing;
    MeasuredDataPage *mMeasuredPage;
    QLabel *mMeasuredRatings;
    QDoubleSpinBox *mGridFields[6];  // C start, C step, C end, gamma start, step, end
    QDoubleSpinBox *mOrientation;
    QDoubleSpinBox *mTilt;
    QDoubleSpinBox *mInclination;
    QComboBox *mSymmetry;
    QLabel *mRatings;
    DiagramView *mMeasuredDiagram;
    DiagramView *mWorkingDiagram;
    QTableWidget *mIntensity = nullptr;
    DiagramView *mPlaneDiagram = nullptr;  // the C-plane of the intensity table's current column
    QTableWidget *mLuminance = nullptr;
};

}  // namespace brisel
