// Data sheet composition: page areas, the pages a record gets, the intensity table's paging, the
// note of the data checks.
#include "output/diagramsamples.h"

#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/intensitytable.h"
#include "output/sheets/datasheet.h"
#include "output/sheets/datasheetnote.h"
#include "output/surface/paintercontext.h"
#include "output/surface/recordingcontext.h"
#include "output/surface/textmetrics.h"

#include <QHash>
#include <QLocale>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace brisel::test {
namespace {

TEST(DataSheet, HeaderKeepsItsPlaceOnThePaperWhateverThePrinterOffset)
{
    struct Case {
        int32_t pageTop, offset;
        double border;
        int32_t headerLine, headerText, diagramTop;
    };
    const Case cases[] = {
        {0, 0, 1.5, 850, 822, 1020},      // MmToTwips(15), MmToTwips(14.5), MmToTwips(18)
        {0, 240, 1.5, 610, 582, 780},     // a printer whose printable area starts 240 twips down
        {240, 240, 1.5, 850, 822, 1020},  // the preview: the printable area inside the paper
        {0, 0, 2.0, 1134, 1106, 1304},
    };
    const Rect page{0, 0, 16000, 11000};
    for (const Case &c : cases) {
        const Rect shifted{page.left, c.pageTop, page.right, page.bottom};
        const SheetAreas a = SheetAreasOf(shifted, c.offset, c.border);
        EXPECT_EQ(a.headerLine, c.headerLine) << c.offset << " " << c.border;
        EXPECT_EQ(a.headerText, c.headerText);
        EXPECT_EQ(a.diagram.top, c.diagramTop);
        EXPECT_EQ(a.facts.top, c.diagramTop);
        EXPECT_EQ(a.diagram.right, page.right - MmToTwips(55));
        EXPECT_EQ(a.facts.left, page.right - MmToTwips(50));
        EXPECT_EQ(a.footerLine, page.bottom - MmToTwips(10));
    }
}

std::vector<DiagramKind> Kinds(const std::vector<SheetPage> &pages)
{
    std::vector<DiagramKind> kinds;
    for (const SheetPage &page : pages)
        if (kinds.empty() || kinds.back() != page.kind)
            kinds.push_back(page.kind);
    return kinds;
}

TEST(DataSheet, PagesFollowThePrintingOrderAndWhatTheRecordCanShow)
{
    using K = DiagramKind;
    DiagramKindSet all{};
    for (const DiagramKind kind : SheetPageKinds())
        all[size_t(kind)] = true;
    EXPECT_EQ(SheetPageKinds(), (std::vector<K>{K::Polar, K::Cone, K::Cartesian, K::Isolux, K::IntensityTable,
                                                K::FloorIlluminance, K::RoadIlluminance, K::RoadLuminance, K::PlanningAidIlluminance,
                                                K::PlanningAidLuminance, K::PlanningAidTable, K::UtilisationFactors, K::Soellner, K::Ugr, K::Luminance}));
    const Rect area{0, 0, 13000, 9000};
    DiagramSettings settings;

    PhotometricRecord symmetric = QuadrantDirectIndirect();
    EXPECT_EQ(Kinds(SheetPages(symmetric, all, settings, area)).front(), K::Polar);
    EXPECT_EQ(Kinds(SheetPages(symmetric, all, settings, area))[1], K::Cone);

    // The cone diagram needs a symmetric distribution, the luminance diagram a luminous area.
    PhotometricRecord asymmetric = Asymmetric();
    const std::vector<K> kinds = Kinds(SheetPages(asymmetric, all, settings, area));
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), K::Cone), 0);
    EXPECT_EQ(kinds[1], K::Cartesian);

    EXPECT_TRUE(SheetPages(symmetric, DiagramKindSet{}, settings, area).empty());
}

TEST(DataSheet, IntensityTablePagesAreNumberedAsTheyAreDrawn)
{
    PhotometricRecord record = QuadrantDirectIndirect();
    DiagramSettings settings;
    settings.table.userGammaStep = 1;  // 181 rows: several pages
    DiagramKindSet table{};
    table[size_t(DiagramKind::IntensityTable)] = true;
    const Rect area{0, 0, 13000, 7000};
    const std::vector<SheetPage> pages = SheetPages(record, table, settings, area);
    ASSERT_GE(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(SheetPageTitle(pages[i], settings), QString("Intensity table %1 / %2").arg(i + 1).arg(pages.size()));
        // Each page draws from where the one before left the counter, and the last ends it.
        QImage image(8, 8, QImage::Format_RGB32);
        QPainter painter(&image);
        PainterContext dc(painter);
        settings.table.PageCounter = pages[i].tableCounter;
        Rect frame = area;
        DrawIntensityTable(record, dc, area, false, true, settings.table, frame);
        if (i + 1 < pages.size())
            EXPECT_EQ(settings.table.PageCounter, pages[i + 1].tableCounter);
        else
            EXPECT_EQ(settings.table.PageCounter, settings.table.PageTotal);
    }
}

// The compact table: on one page of the landscape sheet's diagram area where the usual table
// takes two, 12 planes over the whole γ range, its unit in the corner, and every γ row of a
// tilted distribution whose uplight is too faint for the usual table to show.
TEST(DataSheet, CompactTableFitsTwelvePlanesOnOnePageOverTheWholeGammaRange)
{
    // Downlight tilted towards C0: uplight of 6 cd/klm in C0 only (a mean below 1 cd/klm).
    PhotometricRecord record = Evaluated(MakeRecord(0, Angles(0, 30, 330), Angles(0, 5, 180), [](float c, float g) {
        return g <= 90 ? 300.0f - 2 * g : (c == 0 ? 6.0f : 0.0f);
    }));
    DiagramKindSet table{};
    table[size_t(DiagramKind::IntensityTable)] = true;
    const SheetAreas areas = SheetAreasOf({0, 0, 16234, 11429}, 240, 1.5);  // A4 landscape, 300 dpi printer
    DiagramSettings usual;
    DiagramSettings compact;
    compact.table.compact = true;
    {
        // Direct-indirect, symmetric to C0 and C90: 37 rows below four header rows, two pages of the
        // usual table, one of the compact.
        PhotometricRecord both = Evaluated(MakeRecord(4, Angles(0, 15, 90), Angles(0, 5, 180), [](float c, float g) {
            return g <= 90 ? 300.0f - 2 * g + c / 10 : 100.0f;
        }));
        EXPECT_EQ(SheetPages(both, table, usual, areas.diagram).size(), 2u);
        EXPECT_EQ(SheetPages(both, table, compact, areas.diagram).size(), 1u);
    }
    ASSERT_EQ(SheetPages(record, table, compact, areas.diagram).size(), 1u);
    ComputeTableGrid(record, usual.table);
    ComputeTableGrid(record, compact.table);
    EXPECT_FLOAT_EQ(usual.table.lastGamma, 90);
    EXPECT_FLOAT_EQ(compact.table.firstGamma, 0);
    EXPECT_FLOAT_EQ(compact.table.lastGamma, 180);
    EXPECT_EQ(compact.table.RowCount, 37);

    RecordingContext dc;
    Rect frame = areas.diagram;
    compact.table.PageCounter = 0;
    DrawIntensityTable(record, dc, areas.diagram, false, true, compact.table, frame);
    QStringList texts;
    for (const auto &r : dc.Records())
        if (r.kind == RecordingContext::RecordedCall::Text) {
            texts << r.text;
            EXPECT_LE(r.points.front().y, areas.diagram.bottom) << r.text.toStdString();
            EXPECT_LE(r.points.front().x, areas.diagram.right) << r.text.toStdString();
        }
    EXPECT_TRUE(texts.contains("cd/klm"));
    EXPECT_TRUE(texts.contains(QString("C 330")));
    EXPECT_TRUE(texts.contains(QLocale::system().toString(180)));
}

// The preview shows the road tabs' further kinds with their own titles: the planning aid by the
// single value it draws, the semicylindrical illuminance (which nothing computes) as a page
// without diagram; the road luminance page is titled in lower case there.
TEST(DataSheet, PreviewTitlesTheRoadTabsKinds)
{
    using K = DiagramKind;
    struct Case {
        K kind;
        int quantity;
        const char *title;
    };
    const Case cases[] = {
        {K::RoadLuminance, 0, "luminance distribution"},
        {K::RoadLuminanceObserver2, 0, "luminance distribution"},
        {K::PlanningAidIlluminance, 1, "uniformity g1"},
        {K::PlanningAidLuminance, 5, "longitudinal uniformity Ul"},
        {K::PlanningAidTable, 3, "average luminance"},
    };
    PhotometricRecord record = QuadrantDirectIndirect();
    for (const Case &c : cases) {
        DiagramSettings settings;
        settings.planning.valid = true;  // an empty table: the preview draws, never computes it
        settings.planning.quantity = c.quantity;
        RecordingContext dc;
        ASSERT_TRUE(DrawSheetPreview(record, dc, c.kind, settings, {}, PrinterGeometry{})) << c.title;
        QStringList texts;
        for (const RecordingContext::RecordedCall &r : dc.Records())
            if (r.kind == RecordingContext::RecordedCall::Text)
                texts << r.text;
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title))) << c.title;
        EXPECT_TRUE(texts.contains(QStringLiteral("article number"))) << c.title;  // the facts column
        // Their drawings are those of the tabs: a road or planning-aid diagram has many texts.
        EXPECT_GT(texts.size(), 20) << c.title;
    }
    DiagramSettings settings;
    EXPECT_EQ(SheetPageTitle({K::RoadLuminance}, settings), QStringLiteral("Luminance distribution"));
    RecordingContext dc;
    EXPECT_FALSE(DrawSheetPreview(record, dc, K::CatalogPolar, settings, {}, PrinterGeometry{}));
}

std::vector<CheckFinding> CheckedFixture(const char *name)
{
    PhotometricRecord record;
    EXPECT_TRUE(record.LoadFromFile(std::string(BRISEL_TEST_DATA "/checks/") + name + ".ldt")) << name;
    return CheckRecord(record);
}

QStringList Texts(const RecordingContext &dc)
{
    QStringList texts;
    for (const RecordingContext::RecordedCall &r : dc.Records())
        if (r.kind == RecordingContext::RecordedCall::Text)
            texts << r.text;
    return texts;
}

// The note speaks the message file's language: the severity, the message by its key with the
// values in their places, a lamp kind by its own word; an untranslated message stays English.
TEST(DataSheet, CheckNoteTakesTheWordsOfTheMessageFile)
{
    const QHash<QString, QString> german = {
        {"warning", "Warnung"},
        {"note", "Hinweis"},
        {"efficacy", "Bestückung %1: %5 lm/W, außerhalb %6 bis %7 lm/W von %8"},
        {"fluorescent", "Leuchtstofflampen"},
    };
    SetDiagramMessageLookup([&](const QString &section, const QString &key, const QString &fallback) {
        return section == "CHK_TXT" ? german.value(key, fallback) : fallback;
    });
    std::vector<CheckFinding> findings = CheckedFixture("efficacy");
    const std::vector<CheckFinding> faint = CheckedFixture("stray_light_faint");
    findings.insert(findings.end(), faint.begin(), faint.end());
    EXPECT_EQ(CheckNoteEntries(findings),
              QStringList({QString::fromUtf8("Warnung: Bestückung 1: 208.0 lm/W, außerhalb 22 bis 104 lm/W von Leuchtstofflampen"),
                           "Hinweis: upward flux < 0.01 % of the luminaire flux, below the 0.80 % of a luminaire "
                           "lighting both hemispheres: stray light?"}));
    SetDiagramMessageLookup({});
}

// A recording context that measures text as the painter back ends do.
class MeasuringContext final : public RecordingContext {
public:
    std::optional<QSizeF> MeasureText(const FontSpec &font, const QString &text) const override
    {
        return MeasureTextExtent(font, text);
    }
};

// The note below the facts: its heading, each entry wrapped to the column's width, "..." where
// the next entry does not fit; nothing for no findings.
TEST(DataSheet, CheckNoteWrapsToTheColumnAndEndsWhereItRunsOut)
{
    const std::vector<CheckFinding> findings = CheckedFixture("efficacy");
    ASSERT_EQ(findings.size(), 1u);
    MeasuringContext dc;
    DrawCheckNote(dc, {0, 0, 2800, 5000}, findings);  // a column of about 50 mm
    QStringList texts = Texts(dc);
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], "data checks");
    EXPECT_EQ(texts.mid(1).join(' '), CheckNoteEntries(findings).front());

    MeasuringContext low;
    DrawCheckNote(low, {0, 0, 2800, 450}, findings);  // room for the heading and one line
    EXPECT_EQ(Texts(low), QStringList({"data checks", "..."}));

    RecordingContext none;
    DrawCheckNote(none, {0, 0, 2800, 5000}, {});
    EXPECT_TRUE(Texts(none).isEmpty());
}

}  // namespace
}  // namespace brisel::test
