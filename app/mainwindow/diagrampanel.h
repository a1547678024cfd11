// The diagram page of the main window: the diagram area (a DiagramView as large as the page) and the
// tab set choosing the diagram of the window's record. The tabs are the kinds of the table of
// diagram kinds that have a caption.
#pragma once

#include "calc/road/planningaid.h"
#include "output/diagrams/diagramkinds.h"
#include "output/sheets/pagegeometry.h"
#include "output/surface/drawtypes.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabBar;

namespace brisel {

class DeviceContext;
class DiagramView;
class PhotometricRecord;
class PlanningAidRun;
struct SetupData;

class DiagramPanel : public QWidget {
    Q_OBJECT
public:
    // The record and the settings outlive the page.
    DiagramPanel(PhotometricRecord &record, SetupData &setup, QWidget *parent = nullptr);

    QTabBar *Tabs() const { return mTabs; }
    DiagramView *Area() const { return mArea; }
    int CurrentTab() const;

    // After a new record (and whenever the page is entered anew): each tab enabled, grey or
    // disabled by its kind's rule (a disabled current tab gives way to the first), the planning
    // aid stale; the area is repainted.
    void RecordChanged();
    // The planning-aid table is computed again when a planning-aid tab is shown next (at once
    // when one is shown now), on a worker thread with a progress bar and a Cancel button.
    void MarkPlanningAidStale();
    bool PlanningAidRunning() const;
    const PlanningAidTable &PlanningAid() const { return mPlanning; }
    QWidget *ToolStrip() const { return mStrip; }
    // Whether the area shows the tab's data sheet page (page-preview mode, VMODE 2, on a tab
    // whose kind has a page in the preview).
    bool ShowsSheetPreview() const;
    // Whether the "settings" command belongs to the tab.
    static bool HasSettings(int tab);
    // The graphic file of the tab's diagram; none for a kind without one.
    static std::optional<DiagramKind> FileKind(int tab);

signals:
    void TabChanged(int tab);

protected:
    // Ctrl+PgDown and Ctrl+Tab choose the next tab that can be chosen, Ctrl+PgUp and
    // Ctrl+Shift+Tab the one before, round the end.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Paint(DeviceContext &dc, const Rect &page);
    void DrawPlanningAidTables(DeviceContext &dc, const Rect &page);
    void BuildToolStrip();
    void ShowToolStrip();
    void ShowObserverButtons();
    void StartPlanningAidIfNeeded();
    void PlanningAidFinished();
    void TurnTablePage(int step);
    void UpdatePageMode();

    PhotometricRecord &mRecord;
    SetupData &mSetup;
    DiagramView *mArea;
    QTabBar *mTabs;

    // Planning-aid pages: the table shown, its stale flag, the run, the tool strip's choices.
    QWidget *mStrip = nullptr;
    QWidget *mIlluminanceButtons = nullptr;
    QWidget *mLuminanceButtons = nullptr;
    QWidget *mRoadButtons = nullptr;
    QPushButton *mPlanningObservers[2] = {};        // O1, O2
    QPushButton *mPlanningLaneObservers[2] = {};    // the first and the last lane's
    QPushButton *mRoadObservers[2] = {};            // O1, O2
    std::vector<QPushButton *> mRoadLaneObservers;  // lane 1, 2, ...
    QWidget *mTableButtons = nullptr;
    QLabel *mTablePageLabel = nullptr;
    QProgressBar *mProgress = nullptr;
    QPushButton *mCancel = nullptr;
    PlanningAidRun *mRun = nullptr;
    PlanningAidTable mPlanning;
    bool mPlanningStale = true;
    bool mPlanningTable = false;
    int mIlluminanceQuantity = 0;  // 0 Eav, 1 g1, 2 g2
    int mLuminanceQuantity = 3;    // 3 Lav, 4 Uo, 5 Ul
    int mObserver = 1;
    int mRoadObserver = 1;         // of the road diagram in luminance mode; its lane under EN 13201-3
    int mTablePage = 1;            // intensity table page shown, of mTablePages
    int mTablePages = 1;
    std::optional<PrinterGeometry> mPrinterPage;  // of the preview, read once
};

}  // namespace brisel
