// DiagramSettingsDialog: the diagram settings dialog. It edits the diagram sections of the settings in
// place: every control writes its setting at once when the user changes it (shared settings into
// every section that holds them, sharedsettings.h; the curve mode, curve colours and mounting
// heights into the shown diagram's section alone), filling it writes nothing, and "abort" puts
// back the copy taken at opening. The kind of diagram
// chooses the page (the settings page of its row in the table of diagram kinds) and, for the
// polar kinds, which polar controls are shown.
//
// Unlike the fields of the old dialog, every length, height, width, spacing, distance, factor
// and q0 field has a lower limit above 0 and an upper limit, so no 0 reaches a calculation.
#pragma once

#include "output/diagrams/diagramkinds.h"

#include <QColor>
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidgetItem;
class QListWidget;
class QSpinBox;
class QStackedWidget;
class QWidget;

namespace brisel {

struct PlanningAidSettings;
struct SetupData;
enum class SharedSetting;

class DiagramSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // The settings outlive the dialog. kind: a kind whose settings page is not None.
    DiagramSettingsDialog(SetupData &setup, DiagramKind kind, QWidget *parent = nullptr);
    ~DiagramSettingsDialog() override;

    DiagramSettingsPage Page() const { return mPage; }

    // "abort": the settings as they were at opening.
    void reject() override;

    // Upper limit of the isolux length printed to scale 1 : scale on availableCm centimetres:
    // trunc(scale * availableCm / 100), made even.
    static int ScaledLengthLimit(int scale, double availableCm);

protected:
    virtual std::optional<QColor> ChooseColor(const QColor &initial);
    // The length in cm the printer's landscape page offers an isolux diagram at scale.
    virtual double AvailablePrintLengthCm() const;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The rows of the road pages that the planning aid and the road calculation share.
    struct RoadRows {
        QButtonGroup *Arrangement = nullptr;
        QGroupBox *ArrangementBox = nullptr;
        QComboBox *Surface = nullptr, *Standard = nullptr;
        QDoubleSpinBox *Q0 = nullptr, *Overhang = nullptr, *TwinDistance = nullptr, *Lanes = nullptr;
        QCheckBox *Centred = nullptr, *Twin = nullptr;
    };
    // The factor, the three angles and the file-tilt check of a page.
    struct AimingRows {
        QDoubleSpinBox *Factor = nullptr, *Tilt = nullptr, *Swivel = nullptr, *Orientation = nullptr;
        QCheckBox *FileTilt = nullptr;
    };
    struct AimingCaptions {
        const char *Factor, *Tilt, *Swivel, *Orientation, *FileTilt;
    };

    // Builders (diagramsettingsdialog.cpp). A field or list writes only once the dialog is ready; a check
    // box or choice reacts also while it is filled, as a user's change would.
    QWidget *CommonPage();
    QDoubleSpinBox *Number(QGridLayout *grid, int row, const QString &name, const QString &caption, const QString &unit,
                           double min, double max, int decimals, std::function<void(double)> write);
    void Show(QDoubleSpinBox *field, double value);
    QButtonGroup *Choice(QGroupBox *box, const QStringList &items, std::function<void(int)> react);
    QComboBox *List(QGridLayout *grid, int row, const QString &name, const QString &caption, const QStringList &items,
                    std::function<void(int)> write);
    QCheckBox *Check(const QString &name, const QString &caption, QWidget *parent, std::function<void(bool)> react);
    QFrame *ColourRow(QGridLayout *grid, int row, const QString &name, const QString &caption, uint32_t &setting);
    QFrame *ColourButton(QGridLayout *grid, int row, const QString &name, std::function<uint32_t()> read,
                         std::function<void(uint32_t)> write);
    void Shared(SharedSetting setting, double value);
    uint8_t *CurveStyle();
    uint32_t &CurveColour(int curve);
    AimingRows Aiming(QGridLayout *grid, int row, const QString &prefix, const AimingCaptions &captions);
    void FillAiming(const AimingRows &rows, double factor, double tilt, double swivel, double orientation,
                    bool fileTilt);

    // Pages and their filling (diagramsettingspolar.cpp, diagramsettingsplanes.cpp, diagramsettingsroad.cpp)
    QWidget *PolarPage();
    QWidget *TablePage();
    QWidget *ConePage();
    QWidget *IsoluxPage();
    QWidget *FloorPage();
    QWidget *PlanningPage();
    QWidget *RoadPage();
    QWidget *UgrPage();
    void Road(QGridLayout *grid, int row, const QString &prefix, RoadRows &rows);
    void HeightRows(QGridLayout *grid, int row, const QString &prefix, const QString &caption, QComboBox *&choice,
                    QDoubleSpinBox *(&fields)[3], int32_t &heightChoice, double (&heights)[3]);
    void FillCommon();
    void FillPolar();
    void FillTable();
    void FillCone();
    void FillIsolux();
    void FillFloor();
    void FillPlanning();
    void FillRoad();
    void FillUgr();
    // The rows from the planning aid's or the road calculation's section.
    template <class Section> void FillRoadRows(const RoadRows &rows, const Section &s);
    void FillHeights(QComboBox *choice, QDoubleSpinBox *const (&fields)[3], int index, const double (&heights)[3]);

    void FillPlanes(int smode);
    void PlaneChecked(QListWidgetItem *item);
    void ApplyLengthLimit();
    void FillIsoLines();
    void IsoLineChecked(QListWidgetItem *item);
    void HeightChosen(QDoubleSpinBox *const (&fields)[3], int index, int32_t &heightChoice, double (&heights)[3]);
    void WidthChosen(int index);
    void SpacingChosen(int index);
    void CentredChanged(const RoadRows &rows, bool centred);

    SetupData &mSetup;
    const std::unique_ptr<SetupData> mCopy;
    const DiagramKind mKind;
    const DiagramSettingsPage mPage;
    bool mReady = false;
    std::map<QDoubleSpinBox *, std::function<void(double)>> mWrites;  // of every number field

    // Common page
    QCheckBox *mFramed = nullptr;
    QButtonGroup *mCurveMode = nullptr;
    QGroupBox *mCurveBox = nullptr, *mColourBox = nullptr;
    QFrame *mCurveSwatches[4] = {};

    // Polar page
    QButtonGroup *mDiagramType = nullptr, *mAngleSteps = nullptr, *mHorizontal = nullptr, *mPlanesMode = nullptr,
                 *mRangeMode = nullptr;
    QGroupBox *mDiagramTypeBox = nullptr, *mAngleStepsBox = nullptr, *mHorizontalBox = nullptr, *mRangeBox = nullptr;
    QComboBox *mMaximum = nullptr;
    QFrame *mPolarSwatches[3] = {};
    QListWidget *mPlanes = nullptr;
    QDoubleSpinBox *mEndAngle = nullptr;

    // Table page
    QCheckBox *mAutoTable = nullptr, *mLowerZeros = nullptr, *mUpperZeros = nullptr, *mCompact = nullptr;
    QComboBox *mCStep = nullptr, *mGammaStep = nullptr;
    QLineEdit *mCEnd = nullptr;
    QDoubleSpinBox *mZeroLimit = nullptr;

    // Cone page
    QFrame *mConeSwatches[3] = {};
    QDoubleSpinBox *mDistance = nullptr;

    // Isolux page
    QSpinBox *mLength = nullptr;
    QLineEdit *mWidth = nullptr;
    QDoubleSpinBox *mHeight = nullptr;
    QButtonGroup *mOrigin = nullptr, *mIsoMode = nullptr;
    QCheckBox *mScaled = nullptr, *mBold = nullptr;
    QComboBox *mScale = nullptr;
    QListWidget *mIsoLines = nullptr;
    AimingRows mIsoAiming;

    // Floor curve page
    QButtonGroup *mYScale = nullptr;
    QComboBox *mFloorHeights = nullptr, *mCurveCount = nullptr, *mXRange = nullptr;
    QDoubleSpinBox *mFloorH[3] = {};
    AimingRows mFloorAiming;

    // Planning aid page
    QButtonGroup *mPlanShows = nullptr;
    QComboBox *mPlanHeights = nullptr, *mWidths = nullptr, *mSpacing = nullptr;
    QDoubleSpinBox *mPlanH[3] = {}, *mW[3] = {};
    QSpinBox *mStart = nullptr;
    QComboBox *mPlanClass = nullptr;
    RoadRows mPlanRoad;
    AimingRows mPlanAiming;

    // UGR page
    QButtonGroup *mUgrSpacing = nullptr;

    // Road calculation page
    QDoubleSpinBox *mRoadHeight = nullptr, *mRoadWidth = nullptr, *mRoadSpacing = nullptr;
    QCheckBox *mRoadBold = nullptr;
    RoadRows mRoadRoad;
    AimingRows mRoadAiming;
};

// Runs the dialog for the diagram kind; true after "OK", false after "abort" (settings as
// before).
bool EditDiagramSettings(SetupData &setup, DiagramKind kind, QWidget *parent = nullptr);

}  // namespace brisel
