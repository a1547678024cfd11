// The print settings dialog ("printout") and the diagram page's page-preview mode.
#include "app/guitest.h"

#include "app/common/diagramview.h"
#include "app/dialogs/printsettingsdialog.h"
#include "app/mainwindow/diagrampanel.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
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
    ASSERT_EQ(nodes.size(), 20u);
    EXPECT_EQ(nodes[4]->text(0), "kartesisches Diagramm");
    EXPECT_EQ(nodes[7]->text(0), QString::fromUtf8("Straßenbeleuchtung"));
    EXPECT_EQ(nodes[17]->text(0), "luminance diagram");
    EXPECT_EQ(nodes[16]->checkState(0), Qt::Checked);

    for (int i : {0, 1, 4, 8, 9, 10, 11, 12, 14, 16, 17, 18, 19})
        ClickOutlineNode(outline, nodes[i]);
    EXPECT_EQ(form.findChild<QLabel *>("NodeNumber")->text(), "20");
    const DiagramChoice &chosen = form.Data().dataSheetChoice;
    EXPECT_TRUE(chosen.POLAR);
    EXPECT_TRUE(chosen.kartes);
    EXPECT_TRUE(chosen.EAvGrf);   // road illuminance
    EXPECT_TRUE(chosen.LAvGrf);   // road luminance
    EXPECT_TRUE(chosen.PLANAID);  // planning aid
    EXPECT_TRUE(chosen.PLANAIDL);
    EXPECT_TRUE(chosen.PLANTAB);
    EXPECT_FALSE(chosen.UGR);
    EXPECT_TRUE(chosen.LUMDIAG);
    EXPECT_FALSE(chosen.LVTable);
    EXPECT_TRUE(chosen.SUMMARY);
    EXPECT_TRUE(chosen.PRODINFO);
    // The road group and the glare group have no flag.
    EXPECT_FALSE(nodes[7]->data(0, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(nodes[14]->data(0, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(data.dataSheetChoice.UGR);  // the copy only, until OK

    // The note of the data checks and the TM5 table: off by default, on in the copy once ticked.
    for (const auto &[name, flag] : {std::pair{"ChecksCheck", &PrintSettings::checksNote},
                                     std::pair{"Tm5Check", &PrintSettings::tm5Table}}) {
        SCOPED_TRACE(name);
        auto *check = form.findChild<QCheckBox *>(name);
        ASSERT_TRUE(check);
        EXPECT_FALSE(check->isChecked());
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        EXPECT_TRUE(form.Data().print.*flag);
        EXPECT_FALSE(data.print.*flag);
    }
}

TEST(PrintSettingsTest, PagePreviewShowsThePrinterPageOfTheTab)
{
    PhotometricRecord record =
        test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float g) { return g < 90 ? 300.0f : 0.0f; });
    ComputeFlux(record);
    record.FindMaximum();
    SetupData setup;
    DiagramPanel page(record, setup);
    page.resize(600, 400);
    page.show();
    page.RecordChanged();
    EXPECT_FALSE(page.ShowsSheetPreview());

    setup.misc.viewMode = 2;
    page.RecordChanged();
    EXPECT_TRUE(page.ShowsSheetPreview());
    const Size paper = page.Area()->PageSize();
    EXPECT_GT(paper.cx, paper.cy);  // landscape
    EXPECT_GT(paper.cx, 15000);     // a paper width in twips, not the window's
    // The planning aid's page and a road tab's page.
    for (const DiagramKind kind : {DiagramKind::PlanningAidIlluminance, DiagramKind::RoadIlluminance}) {
        page.Tabs()->setCurrentIndex(DiagramTabOf(kind));
        EXPECT_TRUE(page.ShowsSheetPreview());
        EXPECT_EQ(page.Area()->PageSize(), paper);
    }
    // Tabs without a data sheet page show their diagram as before.
    page.Tabs()->setCurrentIndex(DiagramTabOf(DiagramKind::CatalogPolar));
    EXPECT_FALSE(page.ShowsSheetPreview());
    EXPECT_NE(page.Area()->PageSize(), paper);
}

}  // namespace
}  // namespace brisel
