#include "app/mainwindow/diagrampanel.h"

#include "app/common/diagramview.h"
#include "app/mainwindow/planningaidrun.h"
#include "calc/planes/roadluminaires.h"
#include "catalogue/products/productdatasheets.h"
#include "catalogue/products/productgraphicfiles.h"
#include "catalogue/settings/setupdata.h"
#include "output/diagrams/planningaiddiagrams.h"
#include "output/diagrams/roaddiagramtext.h"
#include "output/diagrams/tm5table.h"
#include "photometry/record/photometricrecord.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

namespace brisel {

namespace {

// A button of the tool strip: as wide as its text in the program language with an average
// character's room on either side, so that no language's text meets the button's edge.
class StripButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override
    {
        const QSize hint = QPushButton::sizeHint();
        const int room = fontMetrics().horizontalAdvance(QString(text()).remove(u'&')) + 2 * fontMetrics().averageCharWidth();
        return {std::max(hint.width(), room + 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this)), hint.height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

DiagramPanel::DiagramPanel(PhotometricRecord &record, SetupData &setup, QWidget *parent)
    : QWidget(parent), mRecord(record), mSetup(setup)
{
    mArea = new DiagramView(this);
    mArea->setObjectName(QStringLiteral("DrwWin"));
    mArea->SetPageFollowsClient();
    mArea->SetPaintHandler([this](DeviceContext &dc, const Rect &page) { Paint(dc, page); });

    mTabs = new QTabBar(this);
    mTabs->setObjectName(QStringLiteral("grTabs"));
    mTabs->setShape(QTabBar::RoundedSouth);
    mTabs->setExpanding(false);
    mTabs->setUsesScrollButtons(true);
    // Each tab carries its kind's caption key, so that a form-text file names it by kind.
    for (const DiagramKindRow &row : DiagramKindRows())
        if (row.tabCaption)
            mTabs->setTabData(mTabs->addTab(QString::fromUtf8(row.tabCaption)), row.tabKey);
    connect(mTabs, &QTabBar::currentChanged, this, [this](int tab) {
        ShowToolStrip();
        StartPlanningAidIfNeeded();
        UpdatePageMode();
        mArea->update();
        emit TabChanged(tab);
    });

    mRun = new PlanningAidRun(this);
    connect(mRun, &PlanningAidRun::Progress, this, [this](int done, int total) {
        mProgress->setMaximum(total);
        mProgress->setValue(done);
    });
    connect(mRun, &PlanningAidRun::Finished, this, &DiagramPanel::PlanningAidFinished);
    BuildToolStrip();

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(mArea, 1);
    row->addWidget(mStrip);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row, 1);
    layout->addWidget(mTabs);
    ShowToolStrip();
}

void DiagramPanel::BuildToolStrip()
{
    mStrip = new QWidget(this);
    mStrip->setObjectName(QStringLiteral("ToolStrip"));
    auto *strip = new QVBoxLayout(mStrip);
    auto button = [this](QWidget *parent, const QString &name, const QString &text, auto action) {
        auto *b = new StripButton(text, parent);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, action] {
            action();
            mArea->update();
        });
        parent->layout()->addWidget(b);
        return b;
    };
    mIlluminanceButtons = new QWidget(mStrip);
    new QVBoxLayout(mIlluminanceButtons);
    button(mIlluminanceButtons, QStringLiteral("PlanDiagramBtn"), QStringLiteral("show diagram"), [this] { mPlanningTable = false; });
    button(mIlluminanceButtons, QStringLiteral("PlanTableBtn"), QStringLiteral("show table"), [this] { mPlanningTable = true; });
    button(mIlluminanceButtons, QStringLiteral("PlanAverageEBtn"), QStringLiteral("show averages"), [this] { mIlluminanceQuantity = 0; });
    button(mIlluminanceButtons, QStringLiteral("PlanG1Btn"), QStringLiteral("show uniformity g1"), [this] { mIlluminanceQuantity = 1; });
    button(mIlluminanceButtons, QStringLiteral("PlanG2Btn"), QStringLiteral("show uniformity g2"), [this] { mIlluminanceQuantity = 2; });
    mLuminanceButtons = new QWidget(mStrip);
    new QVBoxLayout(mLuminanceButtons);
    button(mLuminanceButtons, QStringLiteral("PlanAverageLBtn"), QStringLiteral("show averages"), [this] { mLuminanceQuantity = 3; });
    button(mLuminanceButtons, QStringLiteral("PlanU0Btn"), QStringLiteral("show overall uniformity Uo"), [this] { mLuminanceQuantity = 4; });
    button(mLuminanceButtons, QStringLiteral("PlanUlBtn"), QStringLiteral("show longitudinal uniformity Ul"), [this] { mLuminanceQuantity = 5; });
    mPlanningObservers[0] = button(mLuminanceButtons, QStringLiteral("O1"), QStringLiteral("O1"), [this] { mObserver = 1; });
    mPlanningObservers[1] = button(mLuminanceButtons, QStringLiteral("O2"), QStringLiteral("O2"), [this] { mObserver = 2; });
    // Under EN 13201-3 the observers are named by their lanes, in the texts of the message table
    // (unnamed buttons: no form text of their own).
    mPlanningLaneObservers[0] = button(mLuminanceButtons, QString(), QString(), [this] { mObserver = 1; });
    mPlanningLaneObservers[1] = button(mLuminanceButtons, QString(), QString(), [this] { mObserver = 2; });
    mRoadButtons = new QWidget(mStrip);
    new QVBoxLayout(mRoadButtons);
    mRoadObservers[0] = button(mRoadButtons, QStringLiteral("O1"), QStringLiteral("O1"), [this] { mRoadObserver = 1; });
    mRoadObservers[1] = button(mRoadButtons, QStringLiteral("O2"), QStringLiteral("O2"), [this] { mRoadObserver = 2; });
    for (int lane = 1; lane <= kRoadMaxLanes; ++lane)
        mRoadLaneObservers.push_back(button(mRoadButtons, QString(), QString(), [this, lane] { mRoadObserver = lane; }));
    mTableButtons = new QWidget(mStrip);
    new QVBoxLayout(mTableButtons);
    button(mTableButtons, QStringLiteral("TablePrevBtn"), QStringLiteral("previous page"), [this] { TurnTablePage(-1); });
    button(mTableButtons, QStringLiteral("TableNextBtn"), QStringLiteral("next page"), [this] { TurnTablePage(1); });
    mTablePageLabel = new QLabel(mTableButtons);
    mTablePageLabel->setObjectName(QStringLiteral("TablePage"));
    mTablePageLabel->setAlignment(Qt::AlignCenter);
    mTableButtons->layout()->addWidget(mTablePageLabel);
    for (QWidget *w : {mIlluminanceButtons, mLuminanceButtons, mRoadButtons, mTableButtons}) {
        w->layout()->setContentsMargins(0, 0, 0, 0);
        strip->addWidget(w);
    }
    strip->addStretch(1);
    mProgress = new QProgressBar(mStrip);
    mProgress->setObjectName(QStringLiteral("PlanningProgress"));
    mProgress->hide();
    strip->addWidget(mProgress);
    mCancel = new StripButton(QStringLiteral("Cancel"), mStrip);
    mCancel->setObjectName(QStringLiteral("PlanningCancel"));
    mCancel->hide();
    connect(mCancel, &QPushButton::clicked, mRun, &PlanningAidRun::Cancel);
    strip->addWidget(mCancel);
}

// The strip shows the buttons of the planning-aid tabs, and the progress while one runs.
void DiagramPanel::ShowToolStrip()
{
    const std::optional<DiagramKind> kind = DiagramKindOfTab(CurrentTab());
    const bool illuminance = kind == DiagramKind::PlanningAidIlluminance;
    const bool luminance = kind == DiagramKind::PlanningAidLuminance;
    mIlluminanceButtons->setVisible(illuminance);
    const bool road = kind == DiagramKind::RoadLuminance;
    mLuminanceButtons->setVisible(luminance);
    mRoadButtons->setVisible(road);
    ShowObserverButtons();
    // The intensity table pages through its pages when it has more than one.
    const bool table = kind == DiagramKind::IntensityTable && mRecord.Valid && mTablePages > 1;
    mTableButtons->setVisible(table);
    mTablePageLabel->setText(QString::number(mTablePage) + QStringLiteral(" / ") + QString::number(mTablePages));
    mProgress->setVisible(mRun->Running());
    mCancel->setVisible(mRun->Running());
    mStrip->setVisible(illuminance || luminance || road || table || mRun->Running());
}

// The road diagram's observers are those of its lanes under EN 13201-3, the planning aid's those
// of the first and the last lane; DIN 5044 has two of each.
void DiagramPanel::ShowObserverButtons()
{
    const RoadCalcSettings &road = mSetup.roadCalculation;
    const bool roadByLane = road.standard == kRoadStandardEn13201;
    for (QPushButton *b : mRoadObservers)
        b->setVisible(!roadByLane);
    for (int lane = 1; lane <= int(mRoadLaneObservers.size()); ++lane) {
        mRoadLaneObservers[size_t(lane - 1)]->setText(RoadObserverText(lane, true));
        mRoadLaneObservers[size_t(lane - 1)]->setVisible(roadByLane && lane <= road.lanes);
    }
    const PlanningAidSettings &planning = mSetup.planningAid;
    const bool planningByLane = planning.standard == kRoadStandardEn13201;
    for (int k = 0; k < 2; ++k) {
        mPlanningObservers[k]->setVisible(!planningByLane);
        mPlanningLaneObservers[k]->setVisible(planningByLane);
    }
    mPlanningLaneObservers[0]->setText(RoadObserverText(1, true));
    mPlanningLaneObservers[1]->setText(RoadObserverText(planning.lanes, true));
}

void DiagramPanel::TurnTablePage(int step)
{
    mTablePage = std::clamp(mTablePage + step, 1, mTablePages);
    ShowToolStrip();
}

void DiagramPanel::MarkPlanningAidStale()
{
    ShowToolStrip();  // the settings may name other observers
    mPlanningStale = true;
    mPlanning.valid = false;
    StartPlanningAidIfNeeded();
}

bool DiagramPanel::PlanningAidRunning() const
{
    return mRun->Running();
}

void DiagramPanel::StartPlanningAidIfNeeded()
{
    const std::optional<DiagramKind> kind = DiagramKindOfTab(CurrentTab());
    const bool planningTab = kind == DiagramKind::PlanningAidIlluminance || kind == DiagramKind::PlanningAidLuminance;
    if (!planningTab || !mPlanningStale || !mRecord.Valid)
        return;
    mPlanningStale = false;
    mProgress->setValue(0);
    mArea->setCursor(Qt::BusyCursor);  // busy, yet the window takes input
    mRun->Start(mRecord, MakePlanningAid(mSetup.planningAid, LampSetFlux(mRecord, 0)));
    ShowToolStrip();
}

void DiagramPanel::PlanningAidFinished()
{
    mPlanning = mRun->Result();
    // A cancelled or refused computation is tried again when a planning-aid tab is shown next.
    mPlanningStale = !mPlanning.valid;
    mArea->unsetCursor();
    ShowToolStrip();
    mArea->update();
}

int DiagramPanel::CurrentTab() const
{
    return mTabs->currentIndex();
}

bool DiagramPanel::HasSettings(int tab)
{
    const std::optional<DiagramKind> kind = DiagramKindOfTab(tab);
    return kind && DiagramKindRowOf(*kind).settingsPage != DiagramSettingsPage::None;
}

std::optional<DiagramKind> DiagramPanel::FileKind(int tab)
{
    const std::optional<DiagramKind> kind = DiagramKindOfTab(tab);
    if (!kind || !DiagramKindRowOf(*kind).tabSuffix)
        return std::nullopt;
    return kind;
}

void DiagramPanel::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    int step = 0;
    if (control && (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Tab))
        step = 1;
    else if (control && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_Backtab))
        step = -1;
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int count = mTabs->count();
    for (int tab = mTabs->currentIndex() + step, tried = 1; tried < count; tab += step, ++tried) {
        const int next = (tab + count) % count;
        if (mTabs->isTabEnabled(next)) {
            mTabs->setCurrentIndex(next);
            break;
        }
    }
    event->accept();
}

void DiagramPanel::RecordChanged()
{
    for (int tab = 0; tab < mTabs->count(); ++tab) {
        const DiagramAvailability availability = DiagramAvailabilityOf(*DiagramKindOfTab(tab), mRecord);
        mTabs->setTabEnabled(tab, availability != DiagramAvailability::Disabled);
        // A tab that cannot be chosen says why.
        mTabs->setTabToolTip(tab, availability == DiagramAvailability::Disabled
                                      ? QString::fromStdString(NothingToDraw(*DiagramKindOfTab(tab), mRecord))
                                      : QString());
        mTabs->setTabTextColor(tab, availability == DiagramAvailability::Grey ? QColor(Qt::gray) : QColor(Qt::black));
    }
    if (!mTabs->isTabEnabled(CurrentTab()))
        mTabs->setCurrentIndex(0);
    mTablePage = mTablePages = 1;
    ShowToolStrip();
    MarkPlanningAidStale();
    UpdatePageMode();
    mArea->update();
}

bool DiagramPanel::ShowsSheetPreview() const
{
    const std::optional<DiagramKind> kind = DiagramKindOfTab(CurrentTab());
    return mSetup.misc.viewMode == 2 && kind && HasPreviewPage(*kind);
}

// In page-preview mode the area's page is the landscape printer page (of the default printer,
// or the fixed values without one).
void DiagramPanel::UpdatePageMode()
{
    if (!ShowsSheetPreview()) {
        mArea->SetPageFollowsClient();
        return;
    }
    if (!mPrinterPage) {
        PageGeometry preview({0, 0, 1, 1}, {96, 96});
        preview.SetMode(PageGeometry::PrinterPage);
        preview.SetOrientation(QPageLayout::Landscape);
        mPrinterPage = preview.Printer();
    }
    const Size size = PaperTwips(*mPrinterPage);
    mArea->SetFixedPage(size.cx, size.cy);
}

// The table of the quantity shown; a luminance quantity has one table per observer, the second
// below the first, both narrowed when the area is too low for two.
void DiagramPanel::DrawPlanningAidTables(DeviceContext &dc, const Rect &page)
{
    Rect frame = page;
    if (mPlanning.quantity < 3) {
        DrawPlanningAidTable(mRecord, dc, page, false, false, mPlanning, frame);
        return;
    }
    // A table's height follows its width.
    const int32_t half = page.Height() / 2;
    const auto tableHeight = [&dc, &page](int32_t width) {
        return std::max(1, PlanningAidTableArea(dc, {page.left, page.top, page.left + width, page.top + 100 * width}).Height());
    };
    int32_t width = page.Width();
    for (int narrowed = 0; narrowed < 3 && tableHeight(width) > half; ++narrowed)
        width = std::max(1, int32_t(int64_t(width) * half / tableHeight(width)) - 1);
    const int32_t left = page.left + (page.Width() - width) / 2;
    for (const int observer : {1, 2}) {
        mPlanning.observer = observer;
        const int32_t top = page.top + (observer - 1) * half;
        frame = {left, top, left + width, top + half};
        DrawPlanningAidTable(mRecord, dc, frame, false, false, mPlanning, frame);
    }
    mPlanning.observer = mObserver;
}

void DiagramPanel::Paint(DeviceContext &dc, const Rect &page)
{
    const std::optional<DiagramKind> kind = DiagramKindOfTab(CurrentTab());
    if (!mRecord.Valid || !kind)
        return;
    Rect frame = page;
    if (kind == DiagramKind::PlanningAidIlluminance || kind == DiagramKind::PlanningAidLuminance) {
        // Drawn from the table of the last finished computation, never computed here.
        if (!mPlanning.valid || mRun->Running())
            return;
        mPlanning.quantity = kind == DiagramKind::PlanningAidIlluminance ? mIlluminanceQuantity : mLuminanceQuantity;
        mPlanning.observer = mObserver;
        if (ShowsSheetPreview() && mPrinterPage) {
            DiagramSettings settings = DiagramSettingsOf(mSetup);
            settings.planning = mPlanning;
            DrawSheetPreview(mRecord, dc, mPlanningTable ? DiagramKind::PlanningAidTable : *kind, settings,
                             DataSheetLayout(mSetup), *mPrinterPage);
        } else if (mPlanningTable)
            DrawPlanningAidTables(dc, page);
        else
            DrawPlanningAidDiagram(mRecord, dc, page, false, false, mPlanning, frame);
        return;
    }
    DiagramKind drawn = *kind;
    DiagramSettings settings = DiagramSettingsOf(mSetup);
    if (drawn == DiagramKind::RoadLuminance) {
        if (mSetup.roadCalculation.standard == kRoadStandardEn13201)
            settings.roadLane = std::min(mRoadObserver, int(mSetup.roadCalculation.lanes));
        else if (mRoadObserver == 2)
            drawn = DiagramKind::RoadLuminanceObserver2;
    }
    if (ShowsSheetPreview() && mPrinterPage) {
        DrawSheetPreview(mRecord, dc, drawn, settings, DataSheetLayout(mSetup), *mPrinterPage);
        return;
    }
    const DiagramDrawer draw = DiagramKindRowOf(drawn).draw;
    settings.table.PageCounter = mTablePage - 1;
    if (drawn == DiagramKind::UtilisationFactors) {
        // The LiTG efficiencies above, the TM5 table below.
        const int32_t middle = page.top + page.Height() / 2;
        frame = {page.left, page.top, page.right, middle};
        draw(mRecord, dc, page, false, false, settings, frame);
        frame = {page.left, middle, page.right, page.bottom};
        DrawTm5Table(mRecord, dc, page, false, false, frame);
        return;
    }
    draw(mRecord, dc, page, false, false, settings, frame);
    if (drawn == DiagramKind::IntensityTable && settings.table.PageTotal != mTablePages) {
        // The page count follows the area's size; the strip shows it once it is known.
        mTablePages = std::max(settings.table.PageTotal, 1);
        mTablePage = std::min(mTablePage, mTablePages);
        QMetaObject::invokeMethod(this, [this] {
            ShowToolStrip();
            mArea->update();
        }, Qt::QueuedConnection);
    }
}

}  // namespace brisel
