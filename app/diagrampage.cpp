#include "app/diagrampage.h"

#include "app/drwwin.h"
#include "catalogue/setupdata.h"
#include "output/intensitydiagrams.h"
#include "output/intensitytable.h"
#include "photometry/evaluation.h"
#include "photometry/lum32.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace brisel {

namespace {

constexpr const char *kTabCaptions[TDiagramPage::TabCount] = {
    "polar diagram",      "polar diagram catalog", "isolux diagram",    "intensity table",
    "illuminance distribution", "cartesian diagram", "cone diagram",   "utilization factors",
    "glare / Soellner",   "glare / UGR",          "luminance diagram", "road calculation E",
    "road calculation L", "road calculation E semicyl", "planning aid E", "planning aid L"};

}  // namespace

TDiagramPage::TDiagramPage(TLUM32 &record, SetupData &setup, QWidget *parent)
    : QWidget(parent), mRecord(record), mSetup(setup)
{
    mArea = new TDrwWin(this);
    mArea->setObjectName(QStringLiteral("DrwWin"));
    mArea->SetPageFollowsClient();
    mArea->SetPaintHandler([this](TDeviceContext &dc, const TRect &page) { Paint(dc, page); });

    mTabs = new QTabBar(this);
    mTabs->setObjectName(QStringLiteral("grTabs"));
    mTabs->setShape(QTabBar::RoundedSouth);
    mTabs->setExpanding(false);
    mTabs->setUsesScrollButtons(true);
    for (const char *caption : kTabCaptions)
        mTabs->addTab(QLatin1String(caption));
    connect(mTabs, &QTabBar::currentChanged, this, [this](int tab) {
        mArea->update();
        emit TabChanged(tab);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mArea, 1);
    layout->addWidget(mTabs);
}

int TDiagramPage::CurrentTab() const
{
    return mTabs->currentIndex();
}

bool TDiagramPage::HasSettings(int tab)
{
    return (tab >= Polar && tab <= Cone) || (tab >= 11 && tab <= 14);
}

std::optional<TDiagramKind> TDiagramPage::FileKind(int tab)
{
    switch (tab) {
    case Polar: return TDiagramKind::Polar;
    case CatalogPolar: return TDiagramKind::CatalogPolar;
    case Isolux: return TDiagramKind::Isolux;
    case IntensityTable: return TDiagramKind::IntensityTable;
    case Illuminance: return TDiagramKind::FloorIlluminance;
    case Cartesian: return TDiagramKind::Cartesian;
    case Cone: return TDiagramKind::Cone;
    case Utilisation: return TDiagramKind::UtilisationFactors;
    case Soellner: return TDiagramKind::Soellner;
    case Ugr: return TDiagramKind::Ugr;
    default: return std::nullopt;
    }
}

void TDiagramPage::RecordChanged()
{
    const bool coneSymmetric = mRecord.Valid && (mRecord.Isym == 1 || mRecord.Isym == 4);
    if (!coneSymmetric && CurrentTab() == Cone)
        mTabs->setCurrentIndex(Polar);
    mTabs->setTabEnabled(Cone, coneSymmetric);
    const bool luminance = mRecord.Valid && LuminanceAvailable(mRecord);
    for (const int tab : {int(Soellner), int(Ugr)})
        mTabs->setTabTextColor(tab, luminance ? QColor(Qt::black) : QColor(Qt::gray));
    mArea->update();
}

void TDiagramPage::Paint(TDeviceContext &dc, const TRect &page)
{
    if (!mRecord.Valid)
        return;
    TRect frame = page;
    switch (CurrentTab()) {
    case Polar: DrawPolarDiagram(mRecord, dc, page, false, false, mSetup.POLAR, frame); break;
    case CatalogPolar: DrawCatalogPolarDiagram(mRecord, dc, page, false, false, mSetup.POLAR, frame); break;
    case IntensityTable:
        mSetup.LVTAB.PageCounter = 0;
        DrawIntensityTable(mRecord, dc, page, false, false, mSetup.LVTAB, frame);
        break;
    case Cartesian: DrawCartesianDiagram(mRecord, dc, page, false, false, mSetup.POLAR, frame); break;
    default: break;  // the calculations' diagrams are not drawn yet
    }
}

}  // namespace brisel
