#include "guitest.h"

#include "app/common/picturearea.h"
#include "app/mainwindow/detailpanel.h"
#include "output/diagrams/polarsettings.h"
#include "photometry/lum32.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(DetailPanelTest, APictureIsDrawnFittedIntoItsAreaAndAnUnreadableOneLeavesItEmpty)
{
    QTemporaryDir dir;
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
    EXPECT_EQ(FiguresLine(figures), "LOR : 71.3%  DN 83.3%  UP 16.7%  LFEC F7");
    EXPECT_EQ(EfficacyLine(figures), "LEF : 62  class  B");
    figures.ratings.bug = {1, 0, 1};
    figures.ratings.energy.energyClass = 'D';
    figures.ratings.energy.etaTm = 142.4;
    figures.ratings.nema = NemaBeam{60, 40, 4, 3};
    EXPECT_EQ(RatingsLine(figures), QString::fromUtf8("BUG B1-U0-G1  energy class D (ηTM 142 lm/W)  NEMA 4 × 3"));
    figures.ratings.energy.energyClass = 0;  // no wattage: no class
    figures.ratings.nema.reset();           // no floodlight
    EXPECT_EQ(RatingsLine(figures), "BUG B1-U0-G1");

    TLUM32 record;
    PolarSettings polar;
    TDetailPanel panel(record, polar);
    panel.ShowProduct(figures, {}, {});
    EXPECT_EQ(panel.FiguresText(), FiguresLine(figures));
    EXPECT_EQ(panel.RatingsText(), "BUG B1-U0-G1");
    for (const QLabel *label : panel.findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    panel.Clear();
    EXPECT_EQ(panel.FiguresText(), "");
    EXPECT_EQ(panel.RatingsText(), "");
    EXPECT_FALSE(panel.ShowsCurve());
}

TEST(DetailPanelTest, TheBadgeCountsTheFindingsAndItsMenuListsThem)
{
    TLUM32 record;
    PolarSettings polar;
    TDetailPanel panel(record, polar);
    panel.show();
    ProductFigures figures;
    figures.valid = true;
    figures.checks = {"warning lor: light output ratio: the header says 0.3 %, the intensities give 99.9 %",
                      "note stray-light: upward flux 0.25 %"};
    panel.ShowProduct(figures, {}, {});
    QToolButton *badge = panel.ChecksBadge();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), QString(QChar(0x26A0)) + " 2");
    QStringList listed;
    for (const QAction *action : badge->menu()->actions())
        listed << action->text();
    EXPECT_EQ(listed, figures.checks);

    // The next product without findings: no badge, no stale entries.
    panel.ShowProduct(ProductFigures{}, {}, {});
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(badge->menu()->actions().isEmpty());
}

}  // namespace
}  // namespace brisel
