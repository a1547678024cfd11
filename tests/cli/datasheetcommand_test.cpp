// brisel-cli datasheet: real PDF documents, checked by poppler (pdfinfo, pdftotext, pdffonts,
// pdfimages); the folder run over a catalogue, its file names and its end report; Ctrl+C.
#include "clirun.h"
#include "support/finegrid.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

namespace brisel::test {
namespace {

const QString kFixture = QString(BRISEL_TEST_DATA) + "/diagrams/direct_indirect_isym4.ldt";

QString Tool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(Tool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of each page, as pdftotext gives it.
QStringList PageTexts(const QString &pdf)
{
    QStringList pages = Tool("pdftotext", {"-layout", pdf, "-"}).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The texts of page 1 in the order drawn, on one line: the layout's rows mix the lines of the
// facts column and the note with the diagram's texts beside them.
QString FirstPageAsDrawn(const QString &pdf)
{
    return Tool("pdftotext", {"-raw", "-f", "1", "-l", "1", pdf, "-"}).simplified();
}

TEST(DatasheetCommand, EveryPageKindIsAnA4LandscapePageOfTextWithEmbeddedFonts)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("sheet.pdf");
    const CliRun run = Cli({"datasheet", kFixture, "-o", out, "--pages", "all", "--language", "en"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();

    const QString info = Tool("pdfinfo", {"-f", "1", "-l", "99", out});
    const QStringList sizes = info.split('\n').filter(QRegularExpression("^Page\\s+\\d+ size:"));
    const QStringList pages = PageTexts(out);
    ASSERT_EQ(PageCount(out), pages.size());
    ASSERT_EQ(sizes.size(), pages.size());
    for (const QString &size : sizes)
        EXPECT_TRUE(size.contains(QRegularExpression("(841.89|842) x 595"))) << size.toStdString();  // A4 landscape

    // One page per kind in printing order; the intensity table over as many pages as it needs.
    const QStringList titles = {"polar diagram",
                                "cone diagram",
                                "cartesian diagram",
                                "Isolux diagram scale 1 : 100",
                                "Intensity table 1 / ",
                                "Floor illuminance",
                                "illuminance distribution",
                                "Luminance distribution",
                                "average illuminance",
                                "average luminance",
                                "average illuminance",
                                "utilization factors",
                                "glare rating / Soellner",
                                "glare rating / UGR",
                                "luminance distribution"};
    int page = 0;
    for (const QString &title : titles) {
        ASSERT_LT(page, pages.size()) << title.toStdString();
        EXPECT_TRUE(pages[page].simplified().contains(title)) << page + 1 << ": " << title.toStdString();
        if (title.startsWith("Intensity table")) {
            const int total = QRegularExpression("Intensity table 1 / (\\d+)").match(pages[page]).captured(1).toInt();
            for (int n = 2; n <= total; ++n)
                EXPECT_TRUE(pages[++page].contains(QString("Intensity table %1 / %2").arg(n).arg(total)));
        }
        ++page;
    }
    EXPECT_EQ(page, pages.size());
    for (const QString &text : pages) {
        EXPECT_TRUE(text.contains("product : Pendant direct-indirect"));
        for (const char *fact :
             {"article number", "DI-40/2.A", "lamp type", "total flux", "light output ratio", "meas. tilt", "file"})
            EXPECT_TRUE(text.contains(fact)) << fact;
    }

    // Fonts embedded; nothing drawn as a picture.
    const QStringList fonts = Tool("pdffonts", {out}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$")))
            << font.toStdString();
    EXPECT_EQ(Tool("pdfimages", {"-list", out}).split('\n', Qt::SkipEmptyParts).size(), 2);  // header lines only
}

TEST(DatasheetCommand, TitlesFollowTheLanguage)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("sheet.pdf");
    const CliRun run = Cli({"datasheet", kFixture, "-o", out, "--pages", "polar,table", "--language", "de"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList pages = PageTexts(out);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Polardiagramm"));
    EXPECT_TRUE(pages[0].contains("Produkt : Pendant direct-indirect"));
    EXPECT_TRUE(pages[1].contains(QString::fromUtf8("Lichtstärketabelle 1 / ")));
}

// Words that only the captions of one language use; a page in another language holding one
// shows an untranslated caption.
struct LanguageWords {
    const char *option;
    QStringList own;  // on every sheet of the language
};
const LanguageWords kLanguages[] = {
    {"de", {"Artikelnummer", "Lampentyp", "Gesamtlichtstrom", "Leuchtenbetriebswirkungsgrad", "Beleuchtungsstärke",
            "Blendungsbewertung", "Lichtstärketabelle"}},
    {"en", {"article number", "lamp type", "total flux", "light output ratio", "illuminance", "glare rating",
            "Intensity table"}},
    {"fr", {"référence", "type de lampe", "flux lumineux total", "rendement du luminaire", "éclairement",
            "éblouissement", "Tableau des intensités"}},
    {"nl", {"lamptype", "totale lichtstroom", "armatuurrendement", "verlichtingssterkte", "verblindingsbeoordeling",
            "Lichtsterktetabel"}},
    {"es", {"referencia", "tipo de lámpara", "flujo luminoso total", "rendimiento de la luminaria", "iluminancia",
            "deslumbramiento", "Tabla de intensidades"}},
};

// Every page kind in each language: the language's caption words, none of another language's,
// no caption left empty (a line starting with its colon), no character decoded twice, and no
// address but the one entered.
TEST(DatasheetCommand, EveryPageSpeaksTheChosenLanguageAndCarriesTheEnteredAddress)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("brsl32.ini");
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue("USER/1", "Lumen & Co");
        settings.setValue("USER/4", "1000 Brussel");
        settings.setValue("USER/TEL", "+32 2 555 01 02");
    }
    for (const LanguageWords &language : kLanguages) {
        SCOPED_TRACE(language.option);
        const QString out = dir.filePath(QString("sheet_%1.pdf").arg(language.option));
        const CliRun run = Cli({"datasheet", kFixture, "-o", out, "--pages", "all", "--language", language.option});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QStringList pages = PageTexts(out);
        ASSERT_GE(pages.size(), 12);
        const QString all = pages.join('\n');
        for (const QString &word : language.own)
            EXPECT_TRUE(all.contains(word)) << word.toStdString();
        for (const LanguageWords &other : kLanguages) {
            if (&other == &language)
                continue;
            for (const QString &word : other.own) {
                if (language.own.contains(word, Qt::CaseInsensitive))
                    continue;
                EXPECT_FALSE(all.contains(QRegularExpression("\\b" + QRegularExpression::escape(word) + "\\b",
                                                              QRegularExpression::UseUnicodePropertiesOption)))
                    << other.option << " word " << word.toStdString();
            }
        }
        EXPECT_FALSE(all.contains(QString::fromUtf8("Ã")) || all.contains(QString::fromUtf8("Â")));
        for (const QString &line : all.split('\n'))
            EXPECT_FALSE(line.trimmed().startsWith(':')) << line.toStdString();
        // No address was entered: no footer at all.
        for (const char *placeholder : {"Stuttgart", "Lichtstrasse", "GmbH", "Tel."})
            EXPECT_FALSE(all.contains(placeholder)) << placeholder;

        const CliRun addressed = Cli({"datasheet", kFixture, "-o", out, "--pages", "polar", "--language",
                                      language.option, "--settings", ini, "--force"});
        ASSERT_EQ(addressed.code, 0) << addressed.err.toStdString();
        EXPECT_TRUE(PageTexts(out).value(0).simplified().contains(
            QString::fromUtf8("Lumen & Co · 1000 Brussel · Tel. +32 2 555 01 02")))
            << PageTexts(out).value(0).toStdString();
    }
}

// The road pages with EN 13201-3 chosen in the settings name the method and the lanes and print
// the EN 13201-2 classes met, in each language, and the planning-aid page names its method; without
// the choice they name DIN 5044 and no class.
TEST(DatasheetCommand, RoadPagesNameTheMethodAndTheClassesMet)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("en13201.ini");
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue("SGLCALC/STANDARD", 1);
        settings.setValue("SGLCALC/LANES", 3);
        settings.setValue("PLDIAG/STANDARD", 1);
    }
    struct Case {
        const char *language, *method, *classes, *lanes;
    };
    const Case cases[] = {
        {"en", "calculated according to EN 13201-3", "lighting classes EN 13201-2 : M", "lanes : 3"},
        {"de", "berechnet gemäß EN 13201-3", "Beleuchtungsklassen EN 13201-2 : M", "Fahrstreifen : 3"},
        {"fr", "calculé selon EN 13201-3", "classes d'éclairage EN 13201-2 : M", "voies : 3"},
        {"nl", "berekend volgens EN 13201-3", "verlichtingsklassen EN 13201-2 : M", "rijstroken : 3"},
        {"es", "calculado según EN 13201-3", "clases de alumbrado EN 13201-2 : M", "carriles : 3"},
    };
    const QString out = dir.filePath("road.pdf");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        const CliRun run = Cli({"datasheet", kFixture, "-o", out, "--pages", "road-e,road-l1,planning-aid", "--language",
                                c.language, "--settings", ini, "--force"});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QStringList pages = PageTexts(out);
        ASSERT_EQ(pages.size(), 3);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QString text = pages[i].simplified();
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.method))) << text.toStdString();
            EXPECT_EQ(text.contains(QString::fromUtf8(c.classes)), i < 2) << text.toStdString();
            EXPECT_FALSE(text.contains("DIN 5044"));
        }
        EXPECT_TRUE(pages[0].simplified().contains(QString::fromUtf8(c.lanes))) << pages[0].toStdString();
    }
    const CliRun din = Cli({"datasheet", kFixture, "-o", out, "--pages", "road-e,planning-aid,planning-aid-l,planning-table",
                            "--language", "en", "--force"});
    ASSERT_EQ(din.code, 0) << din.err.toStdString();
    const QStringList pages = PageTexts(out);
    ASSERT_EQ(pages.size(), 4);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString text = pages[i].simplified();
        EXPECT_TRUE(text.contains("calculated according to DIN 5044")) << text.toStdString();
        EXPECT_FALSE(text.contains("EN 13201"));
    }
    // The planning aids' titles: each diagram its own kind of quantity, the table the one chosen.
    EXPECT_TRUE(pages[1].contains("average illuminance"));
    EXPECT_TRUE(pages[2].contains("average luminance"));
    EXPECT_TRUE(pages[3].contains("average illuminance"));
}

// A lighting class chosen for the planning aid (PLDIAG/CLASS, any case) is printed on its page
// with the largest spacing that meets it for each curve, as `calc planning-aid --class` finds
// them; an M class under the DIN 5044 method is named as needing EN 13201-3.
TEST(DatasheetCommand, PlanningAidPageNamesTheLargestSpacingsOfTheChosenClass)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("class.ini");
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue("PLDIAG/CLASS", "c3");
        settings.setValue("PLDIAG/STANDARD", 1);
    }
    const CliRun calc = Cli({"calc", "planning-aid", kFixture, "--class", "C3", "--standard", "en13201", "--json"});
    ASSERT_EQ(calc.code, 0) << calc.err.toStdString();
    const QJsonArray largest = QJsonDocument::fromJson(calc.out)
                                   .object()["class"].toObject()["largest_spacings"].toArray();
    ASSERT_EQ(largest.size(), 9);
    QString expected = "C3 (EN 13201-2) met up to a spacing of";
    QStringList spacings;
    for (int k = 0; k < 3; ++k) {  // the curves are the widths at the middle height
        const QJsonObject run = largest[3 + k].toObject();
        const QJsonValue spacing = run["spacing"];
        spacings << QString::number(run["width"].toDouble(), 'f', 2) + " m: "
                        + (spacing.isNull() ? QString("-") : QString::number(spacing.toDouble(), 'f', 2) + " m");
    }
    EXPECT_TRUE(spacings.join(' ').contains(" m: -") && spacings.join(' ').contains(" m: 5.00 m"))
        << "the fixture shows both a met and a missed class";

    const QString out = dir.filePath("aid.pdf");
    CliRun run = Cli({"datasheet", kFixture, "-o", out, "--pages", "planning-aid", "--language", "en", "--settings", ini, "--force"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QString text = PageTexts(out).value(0).simplified();
    EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    EXPECT_TRUE(text.contains(spacings.join(' '))) << text.toStdString();

    QSettings(ini, QSettings::IniFormat).setValue("PLDIAG/CLASS", "M2");
    QSettings(ini, QSettings::IniFormat).setValue("PLDIAG/STANDARD", 0);
    run = Cli({"datasheet", kFixture, "-o", out, "--pages", "planning-aid", "--language", "de", "--settings", ini, "--force"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    text = PageTexts(out).value(0).simplified();
    EXPECT_TRUE(text.contains("M2: M-Klassen erfordern EN 13201-3")) << text.toStdString();

    QSettings(ini, QSettings::IniFormat).setValue("PLDIAG/CLASS", "X9");
    run = Cli({"datasheet", kFixture, "-o", out, "--pages", "planning-aid", "--language", "en", "--settings", ini, "--force"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_FALSE(PageTexts(out).value(0).contains("13201-2"));
}

// With PRINT/CHECKS set every page carries the findings of the data checks as a note, in the
// sheet's language: of the file as read, and of a catalogue product's distribution as stored.
// Off by default.
TEST(DatasheetCommand, ChecksNoteInTheSheetsLanguage)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("checks.ini");
    QSettings(ini, QSettings::IniFormat).setValue("PRINT/CHECKS", 1);
    const QString lor = QString(BRISEL_TEST_DATA) + "/checks/lor.ldt";
    const QString faint = QString(BRISEL_TEST_DATA) + "/checks/stray_light_faint.ldt";
    struct Case {
        const char *language, *heading, *lor, *faint;
    };
    const Case cases[] = {
        {"en", "data checks", "warning: light output ratio: the header says 0.3 %", "note: upward flux < 0.01 %"},
        {"de", "Datenprüfung", "Warnung: Leuchtenbetriebswirkungsgrad: der Kopf nennt 0.3 %", "Hinweis: Lichtstrom nach oben < 0.01 %"},
        {"fr", "contrôle des données", "avertissement: rendement du luminaire : l'en-tête indique 0.3 %",
         "remarque: flux vers le haut < 0.01 %"},
        {"nl", "gegevenscontrole", "waarschuwing: armatuurrendement: de kop noemt 0.3 %", "opmerking: opwaartse lichtstroom < 0.01 %"},
        {"es", "comprobación de datos", "advertencia: rendimiento de la luminaria: la cabecera indica 0.3 %",
         "nota: flujo hacia arriba < 0.01 %"},
    };
    const QString out = dir.filePath("note.pdf");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        for (const auto &[file, entry] : {std::pair{lor, c.lor}, std::pair{faint, c.faint}}) {
            const CliRun run = Cli({"datasheet", file, "-o", out, "--pages", "polar,table", "--language", c.language,
                                    "--settings", ini, "--force"});
            ASSERT_EQ(run.code, 0) << run.err.toStdString();
            const QStringList pages = PageTexts(out);
            ASSERT_GE(pages.size(), 2);
            for (const QString &page : pages)
                EXPECT_TRUE(page.contains(QString::fromUtf8(c.heading))) << page.toStdString();
            EXPECT_TRUE(FirstPageAsDrawn(out).contains(QString::fromUtf8(entry))) << pages[0].toStdString();
        }
    }
    const CliRun plain = Cli({"datasheet", lor, "-o", out, "--pages", "polar", "--language", "en", "--force"});
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    EXPECT_FALSE(PageTexts(out).value(0).contains("data checks"));

    const QString db = dir.filePath("BRSL32.MDB");
    ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
    ASSERT_EQ(Cli({"catalogue", "import", db, lor}).code, 0);
    const CliRun stored = Cli({"datasheet", "--catalogue", db, "-o", out, "--pages", "polar", "--language", "en",
                               "--settings", ini, "--force"});
    ASSERT_EQ(stored.code, 0) << stored.err.toStdString();
    EXPECT_TRUE(FirstPageAsDrawn(out).contains("warning: light output ratio: the header says 0.3 %"))
        << PageTexts(out).value(0).toStdString();
}

// The right end (pdftotext -bbox) of the first word on page 1 that is `word`; -1 when none is.
double WordRight(const QString &pdf, const QString &word)
{
    const QString html = Tool("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const QRegularExpression box("xMax=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "</word>");
    const QRegularExpressionMatch m = box.match(html);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// The longest fact caption, the German light output ratio, ends short of the border the page
// title is aligned to.
TEST(DatasheetCommand, LongCaptionsEndShortOfThePageBorder)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("sheet.pdf");
    ASSERT_EQ(Cli({"datasheet", kFixture, "-o", out, "--pages", "polar", "--language", "de"}).code, 0);
    const double caption = WordRight(out, "Leuchtenbetriebswirkungsgrad");
    const double border = WordRight(out, "Polardiagramm");
    ASSERT_GT(caption, 0);
    ASSERT_GT(border, 0);
    EXPECT_LT(caption, border - 4);  // 2 mm are 5.7 pt
}

// PRINT/TM5 puts the TM5 table beside the LiTG table on the utilisation page; without it the page
// holds the LiTG table alone.
TEST(DatasheetCommand, Tm5TableBesideTheLitgTableWhenChosen)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("tm5.ini");
    QSettings(ini, QSettings::IniFormat).setValue("PRINT/TM5", 1);
    const QString out = dir.filePath("uf.pdf");
    ASSERT_EQ(Cli({"datasheet", kFixture, "-o", out, "--pages", "uf", "--language", "en"}).code, 0);
    EXPECT_FALSE(PageTexts(out).value(0).contains("TM5"));
    ASSERT_EQ(Cli({"datasheet", kFixture, "-o", out, "--pages", "uf", "--language", "en", "--settings", ini, "--force"})
                  .code,
              0);
    ASSERT_EQ(PageCount(out), 1);
    const QString page = PageTexts(out).value(0);
    EXPECT_TRUE(page.contains("TM5 utilisation factors")) << page.toStdString();
    EXPECT_TRUE(page.contains("70/50/20"));  // a TM5 reflectance row
    // Beside, not below: the TM5 caption starts right of the LiTG table's left half.
    const double tm5 = WordRight(out, "TM5");
    ASSERT_GT(tm5, 0);
    EXPECT_GT(tm5, 842 * 0.45);
}

// "print legend" off leaves the planes' legend off the printed polar and cartesian pages.
TEST(DatasheetCommand, PrintLegendChoosesThePlanesLegend)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("brsl32.ini");
    QSettings(ini, QSettings::IniFormat).setValue("MISC/PRLEG", "0");
    for (const bool legend : {true, false}) {
        const QString out = dir.filePath(legend ? "with.pdf" : "without.pdf");
        QStringList call{"datasheet", kFixture, "-o", out, "--pages", "polar,cartesian"};
        if (!legend)
            call << "--settings" << ini;
        ASSERT_EQ(Cli(call).code, 0);
        const QStringList pages = PageTexts(out);
        ASSERT_EQ(pages.size(), 2);
        for (const QString &page : pages)
            EXPECT_EQ(page.contains("C90-C270") || page.contains("C90"), legend) << page.toStdString();
    }
}

// The intensity table's page count, as printed, against --max-pages: one page short refuses the
// sheet whole, naming the count and the option.
TEST(DatasheetCommand, TablePagesAboveTheLimitAreRefused)
{
    QTemporaryDir dir;
    const QString grid = WriteFineGrid(dir), out = dir.filePath("table.pdf");
    const CliRun all = Cli({"datasheet", grid, "-o", out, "--pages", "table", "--max-pages", "1000"});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    const int pages = PageCount(out);
    ASSERT_GT(pages, 2);
    ASSERT_TRUE(QFile::remove(out));

    const QString limit = QString::number(pages - 1), count = QString::number(pages);
    const CliRun refused = Cli({"datasheet", grid, "-o", out, "--pages", "polar,table", "--max-pages", limit});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QString("fine.ldt: the intensity table has %1 pages, more than %2; no data "
                                             "sheet written (--max-pages %1 writes them)")
                                         .arg(count, limit)
                                         .toUtf8()))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    // Without the table the same limit is no matter.
    EXPECT_EQ(Cli({"datasheet", grid, "-o", out, "--pages", "polar", "--max-pages", "1"}).code, 0);
}

class DatasheetCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = dir.filePath("cat.mdb");
        ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
        ASSERT_EQ(Cli({"catalogue", "import", db, "--duplicates", kFixture, kFixture, kFixture}).code, 0);
    }
    // Runs SQL on the catalogue file.
    void Sql(const QString &statement) { CatalogueSql(db, statement); }

    QTemporaryDir dir;
    QString db;
};

TEST_F(DatasheetCatalogue, FolderGetsOneCleanlyNamedPdfPerProductAndTheReportNamesTheSkipped)
{
    // A luminaire number with path parts and a dot, one used twice, and a product without
    // distribution.
    Sql(R"(UPDATE tProdukt SET PR_QVNO = '..\..\x:AB/12.345' WHERE ID_PROD = 1)");
    Sql("UPDATE tProdukt SET PR_QVNO = 'AB12' WHERE ID_PROD = 2");
    Sql("UPDATE tProdukt SET PR_FNAME = 'UGR_SAMPLE_01_ISYM4.LDT' WHERE ID_PROD = 2");
    Sql("UPDATE tProdukt SET PR_QVNO = 'EMPTY-1', ID_LVK = 0, ID_LVKORI = 0 WHERE ID_PROD = 3");
    const QString folder = dir.filePath("sheets");
    const CliRun run = Cli({"datasheet", "--catalogue", db, "-o", folder, "--pages", "polar,uf"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), QStringList({"AB12.345.pdf", "AB12.pdf"}));
    EXPECT_EQ(PageCount(QDir(folder).filePath("AB12.pdf")), 2);
    // The export file name whole, not its first 12 characters, in the facts and the table.
    EXPECT_EQ(PageTexts(QDir(folder).filePath("AB12.pdf")).join('\n').count("UGR_SAMPLE_01_ISYM4.LDT"), 3);
    EXPECT_TRUE(run.err.contains("passed over, no readable distribution: EMPTY-1 (3)")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("datasheet 2/3 AB12")) << run.err.toStdString();

    // An existing file is kept without --force.
    const CliRun again = Cli({"datasheet", "--catalogue", db, "--keys", "2", "-o", folder, "--pages", "polar"});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(PageCount(QDir(folder).filePath("AB12.pdf")), 2);
    EXPECT_EQ(Cli({"datasheet", "--catalogue", db, "--keys", "2", "-o", folder, "--pages", "polar", "--force"}).code,
              0);
    EXPECT_EQ(PageCount(QDir(folder).filePath("AB12.pdf")), 1);
}

// One PDF of several products: the manufacturers as author, the article numbers as subject, the
// language, and a bookmark per product (article number and name) with one per page kind pointing at
// its first page; the intensity table's several pages are one kind.
TEST_F(DatasheetCatalogue, OnePdfNamesItsProductsInItsMetadataAndBookmarks)
{
    Sql("UPDATE tProdukt SET PR_QVNO = 'AB-1', PR_NAME = 'Wall 1' WHERE ID_PROD = 1");
    Sql(QString::fromUtf8("UPDATE tProdukt SET PR_QVNO = 'AB-2', PR_NAME = 'Größe 2' WHERE ID_PROD = 2"));
    const QString out = dir.filePath("all.pdf");
    ASSERT_EQ(Cli({"datasheet", "--catalogue", db, "--keys", "1,2", "-o", out, "--pages", "polar,table",
                   "--language", "de"})
                  .code,
              0);
    const QString info = Tool("pdfinfo", {out});
    EXPECT_TRUE(info.contains(QRegularExpression("Subject:\\s+AB-1, AB-2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Brisel diagram tests\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+\\S"))) << info.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("/Lang (de)"));

    const int perProduct = PageCount(out) / 2;
    ASSERT_GE(perProduct, 3);  // the polar diagram and a table of two pages or more
    const QString outline = Tool("pdftohtml", {"-xml", "-i", "-stdout", "-q", out});
    QStringList items;
    auto it = QRegularExpression("<item page=\"(\\d+)\">([^<]*)</item>").globalMatch(outline);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        items << m.captured(1) + ' ' + m.captured(2);
    }
    const QString second = QString::number(perProduct + 1), table2 = QString::number(perProduct + 2);
    EXPECT_EQ(items, QStringList({"1 AB-1 Wall 1", "1 Polardiagramm", QString::fromUtf8("2 Lichtstärketabelle"),
                                  second + QString::fromUtf8(" AB-2 Größe 2"), second + " Polardiagramm",
                                  table2 + QString::fromUtf8(" Lichtstärketabelle")}))
        << outline.toStdString();
}

// The planning aid is computed for each product of a run: the second product's page shows the
// figures it shows when printed alone, not those of the first.
TEST_F(DatasheetCatalogue, EachProductGetsItsOwnPlanningAid)
{
    ASSERT_EQ(Cli({"catalogue", "import", db, QString(BRISEL_TEST_DATA) + "/checks/clean_downlight.ldt"}).code, 0);
    // The diagram area (without the header's product name and the facts column), as text.
    const auto figures = [](const QString &pdf, int page) {
        const QString number = QString::number(page);
        return Tool("pdftotext", {"-layout", "-f", number, "-l", number, "-x", "0", "-y", "60", "-W", "660", "-H", "480",
                                  pdf, "-"})
            .toStdString();
    };
    std::vector<std::string> alone;
    for (const char *key : {"1", "4"}) {
        const QString out = dir.filePath(QString("alone%1.pdf").arg(key));
        ASSERT_EQ(Cli({"datasheet", "--catalogue", db, "--keys", key, "-o", out, "--pages", "planning-aid"}).code, 0);
        alone.push_back(figures(out, 1));
    }
    ASSERT_NE(alone[0], alone[1]);  // two distributions with planning aids of their own
    const QString both = dir.filePath("both.pdf");
    ASSERT_EQ(Cli({"datasheet", "--catalogue", db, "--keys", "1,4", "-o", both, "--pages", "planning-aid"}).code, 0);
    ASSERT_EQ(PageCount(both), 2);
    EXPECT_EQ(figures(both, 1), alone[0]);
    EXPECT_EQ(figures(both, 2), alone[1]);
}

// A product whose table is too long fails alone: the others get their sheets, the exit code is 1.
TEST_F(DatasheetCatalogue, AProductAboveThePageLimitFailsAndTheOthersGoOn)
{
    QTemporaryDir grids;
    ASSERT_EQ(Cli({"catalogue", "import", db, WriteFineGrid(grids)}).code, 0);
    Sql("UPDATE tProdukt SET PR_QVNO = 'P' || ID_PROD");
    for (const QString &out : {dir.filePath("sheets"), dir.filePath("all.pdf")}) {
        const CliRun run = Cli({"datasheet", "--catalogue", db, "-o", out, "--pages", "table", "--max-pages", "2"});
        EXPECT_EQ(run.code, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("P4: the intensity table has ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("; 1 refused")) << run.err.toStdString();
        if (out.endsWith(".pdf"))
            EXPECT_EQ(PageTexts(out).join('\n').count("P4"), 0);
        else
            EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"P1.pdf", "P2.pdf", "P3.pdf"}));
    }
}

TEST_F(DatasheetCatalogue, CtrlCKeepsOnlyWholeFiles)
{
    QStringList files;
    for (int i = 0; i < 40; ++i)
        files << kFixture;
    ASSERT_EQ(Cli(QStringList{"catalogue", "import", db, "--duplicates"} + files).code, 0);
    for (const bool single : {false, true}) {
        const QString out = dir.filePath(single ? "all.pdf" : "folder");
        QProcess process;
        process.setReadChannel(QProcess::StandardError);
        process.start(QString(BRISEL_BIN_DIR) + "/brisel-cli",
                      {"datasheet", "--catalogue", db, "-o", out, "--pages", "polar,cartesian"});
        QByteArray err;
        while (!err.contains("datasheet 3/") && process.waitForReadyRead(20000))
            err += process.readAllStandardError();
        ::kill(pid_t(process.processId()), SIGINT);
        process.waitForFinished(-1);
        err += process.readAllStandardError();
        EXPECT_EQ(process.exitCode(), 130) << err.toStdString();
        EXPECT_TRUE(err.contains("interrupted after")) << err.toStdString();
        if (single) {
            EXPECT_FALSE(QFile::exists(out));
            continue;
        }
        const QStringList written = QDir(out).entryList(QDir::Files);
        EXPECT_GE(written.size(), 2);
        EXPECT_LT(written.size(), 43);
        for (const QString &file : written) {
            EXPECT_TRUE(file.endsWith(".pdf")) << file.toStdString();  // no temporary left
            EXPECT_EQ(PageCount(QDir(out).filePath(file)), 2) << file.toStdString();
        }
    }
}

TEST(DatasheetCommand, WrongCallsAreUsageErrors)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("x.pdf");
    const QStringList calls[] = {
        {"datasheet", "-o", out, "--pages", "all"},                                    // no input
        {"datasheet", kFixture, "--catalogue", "c.mdb", "-o", out, "--pages", "all"},  // both inputs
        {"datasheet", kFixture, "--keys", "1", "-o", out, "--pages", "all"},           // keys without catalogue
        {"datasheet", kFixture, "-o", out, "--pages", "polar,thumbnail"},              // not a page kind
        {"datasheet", kFixture, "-o", out, "--pages", "all", "--language", "xx"},
        {"datasheet", kFixture, "-o", out},  // nothing chosen
    };
    for (const QStringList &call : calls) {
        const CliRun run = Cli(call);
        EXPECT_EQ(run.code, 2) << call.join(' ').toStdString() << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

}  // namespace
}  // namespace brisel::test
