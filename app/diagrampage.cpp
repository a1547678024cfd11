#include "app/diagrampage.h"

#include "app/drwwin.h"
#include "catalogue/productgraphicfiles.h"
#include "photometry/lum32.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace brisel {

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
    for (const TDiagramKindRow &row : DiagramKindRows())
        if (row.tabCaption)
            mTabs->addTab(QLatin1String(row.tabCaption));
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
    const std::optional<TDiagramKind> kind = DiagramKindOfTab(tab);
    return kind && DiagramKindRow(*kind).settingsPage != TDiagramSettingsPage::None;
}

std::optional<TDiagramKind> TDiagramPage::FileKind(int tab)
{
    const std::optional<TDiagramKind> kind = DiagramKindOfTab(tab);
    if (!kind || !DiagramKindRow(*kind).tabSuffix)
        return std::nullopt;
    return kind;
}

void TDiagramPage::RecordChanged()
{
    for (int tab = 0; tab < mTabs->count(); ++tab) {
        const TDiagramAvailability availability = DiagramAvailability(*DiagramKindOfTab(tab), mRecord);
        mTabs->setTabEnabled(tab, availability != TDiagramAvailability::Disabled);
        mTabs->setTabTextColor(tab, availability == TDiagramAvailability::Grey ? QColor(Qt::gray) : QColor(Qt::black));
    }
    if (!mTabs->isTabEnabled(CurrentTab()))
        mTabs->setCurrentIndex(0);
    mArea->update();
}

void TDiagramPage::Paint(TDeviceContext &dc, const TRect &page)
{
    const std::optional<TDiagramKind> kind = DiagramKindOfTab(CurrentTab());
    if (!mRecord.Valid || !kind)
        return;
    const TDiagramDrawer draw = DiagramKindRow(*kind).draw;
    if (!draw)
        return;  // the kind's routine does not exist yet
    TDiagramSettings settings = DiagramSettings(mSetup);
    TRect frame = page;
    draw(mRecord, dc, page, false, false, settings, frame);
}

}  // namespace brisel
