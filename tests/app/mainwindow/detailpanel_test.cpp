/*
 * These tests check the detail panel of the main window. They cover how a picture is fitted into
 * its area, how the figure and rating lines are worded, how implausible figures are marked, and
 * the findings badge and the translated dialog it opens.
 */
#include "app/guitest.h"

#include "app/common/picturearea.h"
#include "app/mainwindow/checkfindingsdialog.h"
#include "app/mainwindow/detailpanel.h"
#include "output/diagrams/polarsettings.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "translation/programmessages.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QToolButton>
#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(DetailPanelTest, APictureIsDrawnFittedIntoItsAreaAndAnUnreadableOneLeavesItEmpty)
{
    QTemporaryDir dir;
    // A 2:1 picture in a 300 × 300 area fits as 300 × 150, so it is expected to fill rows 75 to
    // 225.
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("LUM.PNG"), "PNG"));
    WriteFile(dir.filePath("BROKEN.PNG"), "\x89PNG not really");

    PictureArea area;
    area.resize(300, 300);
    area.SetFile(dir.filePath("LUM.PNG"));
    QImage shown = area.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(150, 150)), QColor(Qt::red));
    EXPECT_EQ(QColor(shown.pixel(150, 40)), QColor(Qt::white));  // above the fitted picture

    // A broken file, a missing file and no file at all must each leave the area white.
    for (const QString &file : {dir.filePath("BROKEN.PNG"), dir.filePath("MISSING.PNG"), QString()}) {
        area.SetFile(file);
        shown = area.grab().toImage();
        EXPECT_EQ(QColor(shown.pixel(150, 150)), QColor(Qt::white)) << file.toStdString();
    }
}

TEST(DetailPanelTest, TheFigureLinesReadAsTheProgramWritesThem)
{
    ProductFigures figures;
    figures.valid = true;
    figures.lor = 71.26;
    figures.downward = 83.35;
    figures.lfecClass = 7;
    figures.efficacy = 62;
    figures.efficacyClass = u'B';
    // 83.35 % down leaves 16.65 % up, which is expected to show as 16.7, and the class 7 shows as
    // F7.
    EXPECT_EQ(FiguresLine(figures), "LOR : 71.3%  DN 83.3%  UP 16.7%  LFEC F7");
    EXPECT_EQ(EfficacyLine(figures), "LEF : 62  class  B");
    figures.ratings.bug = {1, 0, 1};
    figures.ratings.energy.energyClass = 'D';
    figures.ratings.energy.etaTm = 142.4;
    figures.ratings.nema = NemaBeam{60, 40, 4, 3};
    EXPECT_EQ(RatingsLine(figures), QString::fromUtf8("BUG B1-U0-G1  energy class D (ηTM 142 lm/W)  NEMA 4 × 3"));
    // Parts without a value are expected to drop out of the line, leaving only the BUG rating.
    figures.ratings.energy.energyClass = 0;  // no wattage: no class
    figures.ratings.nema.reset();           // no floodlight
    EXPECT_EQ(RatingsLine(figures), "BUG B1-U0-G1");

    PhotometricRecord record;
    PolarSettings polar;
    DetailPanel panel(record, polar);
    panel.ShowProduct(figures, {}, {});
    EXPECT_EQ(panel.FiguresText(), FiguresLine(figures));
    EXPECT_EQ(panel.RatingsText(), "BUG B1-U0-G1");
    // Plain text keeps a text from the catalogue from being read as markup.
    for (const QLabel *label : panel.findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    panel.Clear();
    EXPECT_EQ(panel.FiguresText(), "");
    EXPECT_EQ(panel.RatingsText(), "");
    EXPECT_FALSE(panel.ShowsCurve());
}

TEST(DetailPanelTest, FiguresNoLuminaireCanGiveAreMarkedWithTheReason)
{
    PhotometricRecord record;
    PolarSettings polar;
    DetailPanel panel(record, polar);
    // 100.04 % shows as 100.0 %, which can be; 2.5 lm/W is an incandescent lamp's low end.
    const struct {
        double lor, efficacy;
        bool lorMarked, efficacyMarked;
    } cases[] = {{71.3, 62, false, false},   {100.04, 62, false, false}, {190.0, 62, true, false},
                 {80.0, 1.0, false, true},   {80.0, 2.5, false, false},  {80.0, 700, false, true},
                 {120.0, 0.5, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lor << " % " << c.efficacy << " lm/W");
        ProductFigures figures;
        figures.valid = true;
        figures.lor = c.lor;
        figures.efficacy = c.efficacy;
        panel.ShowProduct(figures, {}, {});
        for (const auto &[label, marked] : {std::pair{panel.FiguresLabel(), c.lorMarked}, std::pair{panel.EfficacyLabel(), c.efficacyMarked}}) {
            // A marked figure carries its reason as a tooltip and is drawn in the warning colour;
            // an unmarked one has neither.
            EXPECT_EQ(label->toolTip().isEmpty(), !marked) << label->text().toStdString();
            EXPECT_EQ(label->palette().color(QPalette::WindowText) == DetailPanel::WarningColour(), marked)
                << label->text().toStdString();
        }
    }
    // Clearing must also remove the tooltip of the last marked product.
    panel.Clear();
    EXPECT_TRUE(panel.FiguresLabel()->toolTip().isEmpty());
}

TEST(DetailPanelTest, TheBadgeCountsTheFindingsAndAClickListsThemInATranslatedDialog)
{
    LanguageFolder languages;
    CollectingMessageSink sink;
    ASSERT_NO_FATAL_FAILURE(languages.OpenShippedMessages("KVRLANG.BMG", sink));
    PhotometricRecord record;
    PolarSettings polar;
    DetailPanel panel(record, polar);
    panel.show();
    ProductFigures figures;
    figures.valid = true;
    figures.checks = {"Warnung lor: Betriebswirkungsgrad: der Kopf nennt 0.3 %, die Lichtstärken ergeben 99.9 %",
                      "Hinweis stray-light: " + QString(400, u'x')};
    panel.ShowProduct(figures, {}, {});
    QToolButton *badge = panel.ChecksBadge();
    EXPECT_TRUE(badge->isVisible());
    // The badge shows a warning sign followed by the number of findings.
    EXPECT_EQ(badge->text(), QString(QChar(0x26A0)) + " 2");
    QStringList listed;
    QString title;
    int width = 0;
    // The click opens the dialog modally and blocks, so the timer is armed before it.
    WhenModal<CheckFindingsDialog>([&](CheckFindingsDialog *dialog) {
        title = dialog->windowTitle();
        width = dialog->frameGeometry().width();
        for (int row = 0; row < dialog->List()->count(); ++row)
            listed << dialog->List()->item(row)->text();
        dialog->reject();
    });
    badge->click();
    EXPECT_EQ(listed, figures.checks);
    EXPECT_EQ(title, GetMessage("CHK_TXT", "NOTEMsg", "data checks"));
    // A title different from the fallback proves it came from the message table.
    EXPECT_NE(title, "data checks");
    // A long finding wraps: the dialog stays within the screen.
    EXPECT_LE(width, panel.screen()->availableGeometry().width());
    // The table is closed before the next step, so that step runs without it.
    CloseMessageTable(false);

    // The next product without findings: no badge.
    panel.ShowProduct(ProductFigures{}, {}, {});
    EXPECT_FALSE(badge->isVisible());
}

}  // namespace
}  // namespace brisel
