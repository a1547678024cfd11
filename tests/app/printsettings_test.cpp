// The print settings dialog ("printout") and the diagram page's page-preview mode.
#include "guitest.h"

#include "app/common/diagramview.h"
#include "app/dialogs/printsettingsdialog.h"
#include "app/mainwindow/diagrampage.h"
#include "photometry/evaluation.h"
#include "photometry/lum32.h"
#include "support/recordbuilder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(PrintSettingsTest, NodesToggleTheDataSheetFlagsOfTheCopy)
{
    LanguageFolder folder;
    SetupData data;
    data.dataSheetChoice.UGR = true;
    PrintSettingsDialog form(data);
    form.show();
    EXPECT_EQ(form.windowTitle(), "printout");
    QTreeWidget *outline = form.Outline();
    const std::vector<QTreeWidgetItem *> nodes = OutlineNodes(outline);
    ASSERT_EQ(nodes.size(), 14u);
    EXPECT_EQ(nodes[4]->text(0), "kartesisches Diagramm");
    EXPECT_EQ(nodes[11]->text(0), "luminance diagram");
    EXPECT_EQ(nodes[10]->checkState(0), Qt::Checked);

    for (int i : {0, 1, 4, 8, 10, 11, 12})
        ClickOutlineNode(outline, nodes[i]);
    EXPECT_EQ(form.findChild<QLabel *>("NodeNumber")->text(), "13");
    const DiagramChoice &chosen = form.Data().dataSheetChoice;
    EXPECT_TRUE(chosen.POLAR);
    EXPECT_TRUE(chosen.kartes);
    EXPECT_FALSE(chosen.UGR);
    EXPECT_TRUE(chosen.LUMDIAG);
    EXPECT_FALSE(chosen.LVTable);
    EXPECT_TRUE(chosen.SUMMARY);
    EXPECT_FALSE(nodes[8]->data(0, Qt::CheckStateRole).isValid());  // the glare group has no flag
    EXPECT_TRUE(data.dataSheetChoice.UGR);                                   // the copy only, until OK

    // The note of the data checks: off by default, on in the copy once ticked.
    auto *checks = form.findChild<QCheckBox *>("ChecksCheck");
    ASSERT_TRUE(checks);
    EXPECT_FALSE(checks->isChecked());
    QTest::mouseClick(checks, Qt::LeftButton, {}, QPoint(5, checks->height() / 2));
    EXPECT_TRUE(form.Data().print.checksNote);
    EXPECT_FALSE(data.print.checksNote);
}

TEST(PrintSettingsTest, PagePreviewShowsThePrinterPageOfTheTab)
{
    TLUM32 record =
        test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float g) { return g < 90 ? 300.0f : 0.0f; });
    ComputeFlux(record);
    record.FindMaximum();
    SetupData setup;
    TDiagramPage page(record, setup);
    page.resize(600, 400);
    page.show();
    page.RecordChanged();
    EXPECT_FALSE(page.ShowsSheetPreview());

    setup.misc.viewMode = 2;
    page.RecordChanged();
    EXPECT_TRUE(page.ShowsSheetPreview());
    const TSize paper = page.Area()->PageSize();
    EXPECT_GT(paper.cx, paper.cy);  // landscape
    EXPECT_GT(paper.cx, 15000);     // a paper width in twips, not the window's
    // The road tabs' further kinds have pages in the preview only.
    for (const TDiagramKind kind : {TDiagramKind::PlanningAidIlluminance, TDiagramKind::Blank}) {
        page.Tabs()->setCurrentIndex(DiagramTabOf(kind));
        EXPECT_TRUE(page.ShowsSheetPreview());
        EXPECT_EQ(page.Area()->PageSize(), paper);
    }
    // Tabs without a data sheet page show their diagram as before.
    page.Tabs()->setCurrentIndex(DiagramTabOf(TDiagramKind::CatalogPolar));
    EXPECT_FALSE(page.ShowsSheetPreview());
    EXPECT_NE(page.Area()->PageSize(), paper);
}

}  // namespace
}  // namespace brisel
