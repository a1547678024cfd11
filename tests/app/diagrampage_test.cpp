// The planning-aid pages of the diagram page: the computation runs beside the window with a
// progress bar and a Cancel button, and the table is drawn once it is done. The intensity table
// pages through its pages.
#include "app/diagrampage.h"

#include "app/drwwin.h"

#include "catalogue/setupdata.h"
#include "output/diagramkinds.h"
#include "photometry/lum32.h"
#include "support/recordbuilder.h"

#include <QApplication>
#include <QLabel>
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.PlanningAidRunning(); }, 20000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.PlanningAidRunning(); }, 20000));
}

TEST_F(PlanningPage, CancelStopsTheRunAndTheNextVisitComputesAgain)
{
    ShowPlanning(TDiagramKind::PlanningAidIlluminance);
    ASSERT_TRUE(page.PlanningAidRunning());
    QTest::mouseClick(Cancel(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.PlanningAidRunning(); }, 5000));
    EXPECT_FALSE(page.PlanningAid().valid);
    EXPECT_LT(Progress()->value(), kPlanningRuns);
    ShowPlanning(TDiagramKind::Polar);
    ShowPlanning(TDiagramKind::PlanningAidIlluminance);
    EXPECT_TRUE(page.PlanningAidRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.PlanningAid().valid; }, 20000));
}

// A table of more pages than the area holds pages through them from the tool strip.
TEST(TablePage, TurnsThroughThePagesOfTheTable)
{
    TLUM32 record = test::MakeRecord(0, test::Angles(0, 10, 350), test::Angles(0, 5, 180),
                                     [](float c, float g) { return 10 * c + g / 10 + 100; });
    SetupData setup;
    TDiagramPage page{record, setup};
    page.resize(700, 500);
    page.show();
    page.RecordChanged();
    page.Tabs()->setCurrentIndex(DiagramTabOf(TDiagramKind::IntensityTable));
    auto *label = page.findChild<QLabel *>(QStringLiteral("TablePage"));
    ASSERT_TRUE(label);
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->isVisibleTo(&page); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QImage first = page.Area()->grab().toImage();
    QCoreApplication::processEvents();  // the count of the settled area's drawing
    const QString total = label->text().section(QLatin1Char('/'), 1).trimmed();
    EXPECT_EQ(label->text(), QStringLiteral("1 / ") + total);
    EXPECT_GT(total.toInt(), 1);

    auto *forward = page.findChild<QPushButton *>(QStringLiteral("TableNextBtn"));
    auto *back = page.findChild<QPushButton *>(QStringLiteral("TablePrevBtn"));
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("2 / ") + total);
    EXPECT_NE(page.Area()->grab().toImage(), first);
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(back, Qt::LeftButton);  // stays on the first page
    EXPECT_EQ(label->text(), QStringLiteral("1 / ") + total);
    EXPECT_EQ(page.Area()->grab().toImage(), first);

    // Another record starts on its first page; a one-page table hides the strip.
    QTest::mouseClick(forward, Qt::LeftButton);
    record = test::MakeRecord(1, {0.0f}, test::Angles(0, 10, 90), [](float, float g) { return 100 - g; });
    page.RecordChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !label->isVisibleTo(&page); }, 5000));
}

}  // namespace
}  // namespace brisel
