// The planning-aid pages of the diagram page: the computation runs beside the window with a
// progress bar and a Cancel button, and the table is drawn once it is done.
#include "app/diagrampage.h"

#include "app/drwwin.h"

#include "catalogue/setupdata.h"
#include "output/diagramkinds.h"
#include "photometry/lum32.h"
#include "support/recordbuilder.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace brisel {
namespace {

TLUM32 Street()
{
    return test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 5, 180),
                            [](float c, float g) { return g < 80 ? 300.0f + c / 10 : 10.0f; });
}

struct PlanningPage : testing::Test {
    TLUM32 record = Street();
    SetupData setup;
    TDiagramPage page{record, setup};

    void ShowPlanning(TDiagramKind kind)
    {
        page.show();
        page.Tabs()->setCurrentIndex(DiagramTabOf(kind));
    }
    QProgressBar *Progress() { return page.findChild<QProgressBar *>(QStringLiteral("PlanningProgress")); }
    QPushButton *Cancel() { return page.findChild<QPushButton *>(QStringLiteral("PlanningCancel")); }
};

TEST_F(PlanningPage, RunsBesideTheWindowAndKeepsItsTable)
{
    page.RecordChanged();
    EXPECT_FALSE(page.PlanningAidRunning());  // not on a planning-aid tab
    ShowPlanning(TDiagramKind::PlanningAidLuminance);
    ASSERT_TRUE(page.PlanningAidRunning());
    EXPECT_TRUE(Progress()->isVisibleTo(&page));
    EXPECT_TRUE(Cancel()->isVisibleTo(&page));
    EXPECT_EQ(page.Area()->cursor().shape(), Qt::BusyCursor);
    // The window's event loop keeps running while the table is computed.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    QTRY_VERIFY_WITH_TIMEOUT(!page.PlanningAidRunning(), 20000);
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(page.PlanningAid().valid);
    EXPECT_EQ(Progress()->value(), kPlanningRuns);
    EXPECT_FALSE(Progress()->isVisibleTo(&page));
    EXPECT_EQ(page.Area()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_GT(page.PlanningAid().results[1][1][0].Eav, 0.0f);

    // Switching between the planning-aid tabs keeps the table; a new record makes it stale.
    ShowPlanning(TDiagramKind::PlanningAidIlluminance);
    EXPECT_FALSE(page.PlanningAidRunning());
    page.RecordChanged();
    EXPECT_TRUE(page.PlanningAidRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!page.PlanningAidRunning(), 20000);
}

TEST_F(PlanningPage, CancelStopsTheRunAndTheNextVisitComputesAgain)
{
    ShowPlanning(TDiagramKind::PlanningAidIlluminance);
    ASSERT_TRUE(page.PlanningAidRunning());
    QTest::mouseClick(Cancel(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page.PlanningAidRunning(), 5000);
    EXPECT_FALSE(page.PlanningAid().valid);
    EXPECT_LT(Progress()->value(), kPlanningRuns);
    ShowPlanning(TDiagramKind::Polar);
    ShowPlanning(TDiagramKind::PlanningAidIlluminance);
    EXPECT_TRUE(page.PlanningAidRunning());
    QTRY_VERIFY_WITH_TIMEOUT(page.PlanningAid().valid, 20000);
}

}  // namespace
}  // namespace brisel
