// The planning-aid pages of the diagram page: the computation runs beside the window with a
// progress bar and a Cancel button, and the table is drawn once it is done. The intensity table
// pages through its pages. The road tabs follow the calculation standard of the settings.
#include "app/mainwindow/diagrampanel.h"

#include "app/common/diagramview.h"
#include "app/everywindow.h"

#include "calc/road/roadcalcsettings.h"
#include "catalogue/settings/setupdata.h"
#include "output/diagrams/diagramkinds.h"
#include "output/diagrams/diagramtext.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "support/recordbuilder.h"
#include "translation/languagefile.h"
#include "translation/programmessages.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEngine>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace brisel {
namespace {

PhotometricRecord Street()
{
    return test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 5, 180),
                            [](float c, float g) { return g < 80 ? 300.0f + c / 10 : 10.0f; });
}

struct PlanningPage : testing::Test {
    PhotometricRecord record = Street();
    SetupData setup;
    DiagramPanel page{record, setup};

    void ShowPlanning(DiagramKind kind)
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
    ShowPlanning(DiagramKind::PlanningAidLuminance);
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
    ShowPlanning(DiagramKind::PlanningAidIlluminance);
    EXPECT_FALSE(page.PlanningAidRunning());
    page.RecordChanged();
    EXPECT_TRUE(page.PlanningAidRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.PlanningAidRunning(); }, 20000));
}

TEST_F(PlanningPage, CancelStopsTheRunAndTheNextVisitComputesAgain)
{
    ShowPlanning(DiagramKind::PlanningAidIlluminance);
    ASSERT_TRUE(page.PlanningAidRunning());
    QTest::mouseClick(Cancel(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.PlanningAidRunning(); }, 5000));
    EXPECT_FALSE(page.PlanningAid().valid);
    EXPECT_LT(Progress()->value(), kPlanningRuns);
    ShowPlanning(DiagramKind::Polar);
    ShowPlanning(DiagramKind::PlanningAidIlluminance);
    EXPECT_TRUE(page.PlanningAidRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.PlanningAid().valid; }, 20000));
}

// The table of a luminance quantity is shown for both observers, the second below the first: in
// a tall area both halves carry a table.
TEST_F(PlanningPage, TheLuminanceTableShowsBothObservers)
{
    page.resize(600, 1000);
    ShowPlanning(DiagramKind::PlanningAidIlluminance);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.PlanningAidRunning(); }, 20000));
    page.findChild<QPushButton *>(QStringLiteral("PlanTableBtn"))->click();
    ShowPlanning(DiagramKind::PlanningAidLuminance);
    const QImage image = page.Area()->grab().toImage();
    const auto inkedRows = [&image](int from, int to) {
        int rows = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100) {
                    ++rows;
                    break;
                }
        return rows;
    };
    const int h = image.height();
    EXPECT_GT(inkedRows(0, h / 2), h / 20);
    EXPECT_GT(inkedRows(h / 2, h), h / 20);
}

// A table of more pages than the area holds pages through them from the tool strip.
// The cone tab refuses an asymmetric distribution and says why in its tool tip; for a
// rotationally symmetric one it is offered without.
// The tool strip's buttons leave an average character's room on either side of their texts in
// each shipped language: the widest, "show longitudinal uniformity Ul" and its translations, too.
TEST_F(PlanningPage, ToolStripButtonsLeaveRoomAroundTheirTextsInEveryLanguage)
{
    ShowPlanning(DiagramKind::PlanningAidLuminance);
    const QStringList shipped = Shipped(QStringLiteral("KVRLANG.BR?"));
    ASSERT_EQ(shipped.size(), 5);
    for (const QString &file : shipped) {
        const LanguageFile texts(file);
        const QList<QPushButton *> buttons = page.ToolStrip()->findChildren<QPushButton *>();
        for (QPushButton *b : buttons)
            if (!b->objectName().isEmpty())
                b->setText(texts.ReadString(QStringLiteral("TQVMainForm"), b->objectName(), b->text()));
        // Each layout of the nested strip asks its parent's in turn.
        for (int level = 0; level < 4; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QPushButton *b : buttons) {
            if (!b->isVisibleTo(&page))
                continue;
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            const int contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
            EXPECT_GE(contents, b->fontMetrics().horizontalAdvance(b->text()) + 2 * b->fontMetrics().averageCharWidth())
                << file.toStdString() << ": " << b->text().toStdString();
        }
    }
}

TEST(ConeTab, SaysWhyItRefusesADistribution)
{
    const struct {
        int isym;
        bool enabled;
        const char *tip;
    } cases[] = {
        {0, false,
         "no cone diagram for symmetry 0; it is made for rotationally symmetric distributions (1) and those symmetric "
         "to both planes (4)"},
        {1, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.isym);
        PhotometricRecord record = test::MakeRecord(c.isym, c.isym == 1 ? std::vector<float>{0} : test::Angles(0, 15, 345),
                                         test::Angles(0, 5, 180), [](float, float g) { return g < 90 ? 200.0f : 0.0f; });
        SetupData setup;
        DiagramPanel page{record, setup};
        page.RecordChanged();
        const int tab = DiagramTabOf(DiagramKind::Cone);
        EXPECT_EQ(page.Tabs()->isTabEnabled(tab), c.enabled);
        EXPECT_EQ(page.Tabs()->tabToolTip(tab), QLatin1String(c.tip));
    }
}

// Ctrl+PgDown / Ctrl+Tab and Ctrl+PgUp / Ctrl+Shift+Tab step through the tabs that can be
// chosen, round the end; the cone tab of an asymmetric distribution is passed over.
TEST(TabKeys, StepThroughTheTabsThatCanBeChosen)
{
    PhotometricRecord record = test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 5, 180),
                                     [](float, float g) { return g < 90 ? 200.0f : 0.0f; });
    SetupData setup;
    DiagramPanel page{record, setup};
    page.RecordChanged();
    QTabBar *tabs = page.Tabs();
    const int cone = DiagramTabOf(DiagramKind::Cone);
    ASSERT_FALSE(tabs->isTabEnabled(cone));
    const auto press = [&page](Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(&page, key, modifiers); };
    tabs->setCurrentIndex(cone - 1);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), cone + 1);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), cone - 1);
    tabs->setCurrentIndex(tabs->count() - 1);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), tabs->count() - 1);
}

TEST(TablePage, TurnsThroughThePagesOfTheTable)
{
    PhotometricRecord record = test::MakeRecord(0, test::Angles(0, 10, 350), test::Angles(0, 5, 180),
                                     [](float c, float g) { return 10 * c + g / 10 + 100; });
    SetupData setup;
    DiagramPanel page{record, setup};
    page.resize(700, 500);
    page.show();
    page.RecordChanged();
    page.Tabs()->setCurrentIndex(DiagramTabOf(DiagramKind::IntensityTable));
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

// A paint device that keeps the texts painted on it.
class TextCatcher final : public QPaintDevice {
public:
    QStringList texts;

    QPaintEngine *paintEngine() const override { return &mEngine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 1200;
        case PdmHeight: return 900;
        case PdmWidthMM: return 317;
        case PdmHeightMM: return 238;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(QStringList &texts) : mTexts(texts) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { mTexts << item.text(); }
        Type type() const override { return User; }

    private:
        QStringList &mTexts;
    };
    mutable Engine mEngine{texts};
};

// The diagram page of a street light, the road calculation and the planning aid under EN 13201-3
// on three lanes.
struct RoadTabs : testing::Test {
    PhotometricRecord record = Street();
    SetupData setup;
    std::optional<DiagramPanel> page;

    RoadTabs()
    {
        setup.roadCalculation.standard = setup.planningAid.standard = kRoadStandardEn13201;
        setup.roadCalculation.lanes = setup.planningAid.lanes = 3;
        page.emplace(record, setup);
        page->resize(900, 650);
        page->show();
        page->RecordChanged();
    }
    // The texts the tab of the kind draws.
    QStringList shown(DiagramKind kind)
    {
        page->Tabs()->setCurrentIndex(DiagramTabOf(kind));
        TextCatcher catcher;
        page->Area()->render(&catcher);
        return catcher.texts;
    }
};

// Each road tab draws by the standard of the settings: EN 13201-3 names its method, the lanes
// and the EN 13201-2 classes met; DIN 5044 names its method and no class.
TEST_F(RoadTabs, FollowTheCalculationStandardOfTheSettings)
{
    const auto has = [](const QStringList &texts, const char *start) {
        return std::any_of(texts.begin(), texts.end(),
                           [start](const QString &t) { return t.startsWith(QString::fromUtf8(start)); });
    };
    for (const DiagramKind kind : {DiagramKind::RoadIlluminance, DiagramKind::RoadLuminance}) {
        const QStringList texts = shown(kind);
        EXPECT_TRUE(has(texts, "calculated according to EN 13201-3")) << texts.join(" | ").toStdString();
        EXPECT_TRUE(has(texts, "lighting classes EN 13201-2 : M"));
        EXPECT_FALSE(has(texts, "calculated according to DIN 5044"));
    }
    EXPECT_TRUE(shown(DiagramKind::RoadIlluminance).contains(QStringLiteral("lanes :  3")));

    setup.roadCalculation.standard = kRoadStandardDin5044;
    const QStringList texts = shown(DiagramKind::RoadIlluminance);
    EXPECT_TRUE(has(texts, "calculated according to DIN 5044")) << texts.join(" | ").toStdString();
    EXPECT_FALSE(has(texts, "lighting classes"));
}

// Under EN 13201-3 the road luminance tab offers the observer of each lane, named by the lane, and
// draws what the chosen one sees; the planning aid's observers are those of the first and the last
// lane. DIN 5044 keeps its two observers.
TEST_F(RoadTabs, ObserversAreNamedByTheirLanesUnderEn13201)
{
    const auto observers = [this](DiagramKind kind) {
        page->Tabs()->setCurrentIndex(DiagramTabOf(kind));
        QStringList texts;
        for (QPushButton *b : page->ToolStrip()->findChildren<QPushButton *>())
            if (b->isVisibleTo(&*page) && (b->text().startsWith(QLatin1Char('O')) || b->text().startsWith(QStringLiteral("observer"))))
                texts << b->text();
        return texts;
    };
    EXPECT_EQ(observers(DiagramKind::RoadLuminance),
              QStringList({"observer lane 1", "observer lane 2", "observer lane 3"}));
    for (QPushButton *b : page->ToolStrip()->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("observer lane 3"))
            b->click();
    const QStringList texts = shown(DiagramKind::RoadLuminance);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &t) {
        return t.contains(QStringLiteral("( observer lane 3 / 3 )"));
    })) << texts.join(" | ").toStdString();
    EXPECT_EQ(observers(DiagramKind::PlanningAidLuminance),
              QStringList({"observer lane 1", "observer lane 3"}));

    setup.roadCalculation.standard = setup.planningAid.standard = kRoadStandardDin5044;
    page->MarkPlanningAidStale();  // as the settings dialog does
    EXPECT_EQ(observers(DiagramKind::RoadLuminance), QStringList({"O1", "O2"}));
    EXPECT_EQ(observers(DiagramKind::PlanningAidLuminance), QStringList({"O1", "O2"}));
}

}  // namespace
}  // namespace brisel

namespace brisel {
namespace {

// A lamp of 1000 lm behind a 300 mm x 300 mm luminous area; intensities scaled by `bright`.
PhotometricRecord Panel(float bright)
{
    PhotometricRecord r = test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 5, 180),
                                [bright](float, float g) { return g < 85 ? bright * (90 - g) : 0.0f; });
    r.LuminousDims[dLength] = r.LuminousDims[dWidth] = 300;
    r.LampSets[0].TotalFlux = 1000;
    return r;
}

// The utilisation tab shows the TM5 table below the LiTG efficiencies: both headings are looked
// up while it is drawn.
TEST(UtilisationPage, ShowsTheTm5TableBelowTheLitgTable)
{
    QTemporaryDir dir;
    const QString used = dir.filePath("used.BMX");
    OpenMessageTable(used, NullMessageSink::Instance());
    SetDiagramMessageLookup(GetMessage);
    PhotometricRecord record = Panel(1);
    SetupData setup;
    DiagramPanel page{record, setup};
    page.resize(600, 800);
    page.show();
    page.RecordChanged();
    page.Tabs()->setCurrentIndex(DiagramTabOf(DiagramKind::UtilisationFactors));
    page.Area()->grab();
    SetDiagramMessageLookup({});
    CloseMessageTable(true);
    const LanguageFile texts(used);
    EXPECT_NE(texts.ReadString("ETA", "HDMSG", ""), "");
    EXPECT_EQ(texts.ReadString("ETA", "TM5MSG", ""), "TM5 utilisation factors x 100");
}

// The luminance diagram of a product is scaled by its own values, whatever was shown before.
TEST(LuminancePage, EachProductHasTheScaleOfItsOwnValues)
{
    SetupData setup;
    const auto drawn = [](DiagramPanel &page) {
        page.resize(600, 450);
        page.show();
        page.RecordChanged();
        page.Tabs()->setCurrentIndex(DiagramTabOf(DiagramKind::Luminance));
        return page.Area()->grab().toImage();
    };
    PhotometricRecord dim = Panel(1), bright = Panel(20);
    DiagramPanel fresh{dim, setup};
    const QImage dimAlone = drawn(fresh);

    PhotometricRecord shown = bright;
    DiagramPanel page{shown, setup};
    const QImage brightImage = drawn(page);
    shown = dim;
    EXPECT_NE(brightImage, dimAlone);
    EXPECT_EQ(drawn(page), dimAlone);
}

}  // namespace
}  // namespace brisel
