// brisel-cli render: every diagram in every format, checked by the readers of those formats.
#include "clirun.h"
#include "support/finegrid.h"

#include <algorithm>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace brisel::test {
namespace {

const QString kFixture = QString(BRISEL_TEST_DATA) + "/diagrams/direct_indirect_isym4.ldt";

struct Tool {
    int code = -1;
    QByteArray out;
};

Tool RunTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

QByteArray ReadAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// libwmf's SVG of a metafile, beside it.
QByteArray Svg(const QString &wmf)
{
    RunTool("wmf2svg", {"-o", wmf + ".svg", wmf});
    return ReadAll(wmf + ".svg");
}

CliRun Render(const QString &diagram, const QString &out, QStringList more = {})
{
    return Cli(QStringList{"render", kFixture, "--diagram", diagram, "-o", out} + more);
}

TEST(RenderCommand, EveryDiagramInEveryFormat)
{
    QTemporaryDir dir;
    for (const char *diagram : {"polar", "polar-catalogue", "cartesian", "table", "thumbnail"}) {
        for (const char *extension : {"wmf", "jpg", "png", "svg", "pdf"}) {
            const QString out = dir.filePath(QString("%1.%2").arg(diagram, extension));
            const CliRun run = Render(diagram, out);
            ASSERT_EQ(run.code, 0) << diagram << " " << extension << run.err.toStdString();
            ASSERT_TRUE(QFile::exists(out)) << out.toStdString();
        }
        const QString base = dir.filePath(diagram);
        const Tool svg = RunTool("wmf2svg", {"-o", base + ".wmf.svg", base + ".wmf"});
        EXPECT_EQ(svg.code, 0) << diagram;
        EXPECT_TRUE(svg.out.isEmpty()) << diagram << svg.out.toStdString();
        EXPECT_TRUE(QImageReader(base + ".png").canRead()) << diagram;
        EXPECT_EQ(QImageReader(base + ".jpg").format(), "jpeg") << diagram;
        EXPECT_TRUE(ReadAll(base + ".svg").contains("<svg")) << diagram;
        EXPECT_EQ(RunTool("pdfinfo", {base + ".pdf"}).code, 0) << diagram;
    }

    // Frames of the graphic-file table (8640 x 6194 twips), at 300 dpi or --dpi for PNG and JPEG.
    EXPECT_EQ(QImageReader(dir.filePath("polar.jpg")).size(), QSize(1800, 1290));
    EXPECT_EQ(QImageReader(dir.filePath("polar.png")).size(), QSize(1800, 1290));
    ASSERT_EQ(Render("polar", dir.filePath("polar150.jpg"), {"--dpi", "150"}).code, 0);
    EXPECT_EQ(QImageReader(dir.filePath("polar150.jpg")).size(), QSize(900, 645));
    EXPECT_EQ(QImageReader(dir.filePath("polar-catalogue.png")).size(), QSize(473, 564));
    const QByteArray wmf = ReadAll(dir.filePath("polar-catalogue.wmf"));
    ASSERT_GT(wmf.size(), 22);
    const auto *p = reinterpret_cast<const uchar *>(wmf.constData());
    EXPECT_EQ(qFromLittleEndian<uint32_t>(p), 0x9AC6CDD7u);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(p + 10), 2268);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(p + 12), 2709);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(p + 14), 1440);

    // Texts in the vector formats.
    const Tool pdf = RunTool("pdftotext", {dir.filePath("cartesian.pdf"), "-"});
    EXPECT_TRUE(pdf.out.contains("beam angle")) << pdf.out.toStdString();
    EXPECT_TRUE(pdf.out.contains("C90"));
    const Tool size = RunTool("pdfinfo", {dir.filePath("polar.pdf")});
    EXPECT_TRUE(size.out.contains("432 x 310 pts")) << size.out.toStdString();
    EXPECT_TRUE(QString::fromUtf8(ReadAll(dir.filePath("polar.svg"))).contains("C0-C180"));
    EXPECT_TRUE(ReadAll(dir.filePath("table.wmf.svg")).contains("C 165"));
    EXPECT_TRUE(ReadAll(dir.filePath("polar.wmf.svg")).contains("> cd/klm <"));
}

// A table of more pages than the limit is refused whole, saying how many; a higher limit writes
// every page.
TEST(RenderCommand, TablePagesAboveTheLimitAreRefused)
{
    QTemporaryDir dir;
    const QString grid = WriteFineGrid(dir), out = dir.filePath("out/table.svg");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("out")));
    CliRun run = Cli({"render", grid, "--diagram", "table", "-o", out, "--max-pages", "9"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("fine.ldt: the intensity table has 10 pages, more than 9; nothing written "
                                 "(--max-pages 10 writes them)"))
        << run.err.toStdString();
    EXPECT_TRUE(QDir(dir.filePath("out")).isEmpty());
    run = Cli({"render", grid, "--diagram", "table", "-o", out, "--max-pages", "10"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files).size(), 10);
    EXPECT_EQ(Cli({"render", grid, "--diagram", "table", "-o", out, "--max-pages", "0"}).code, 2);
}

TEST(RenderCommand, EpsForThePolarDiagramOnly)
{
    QTemporaryDir dir;
    const QString eps = dir.filePath("polar.eps");
    ASSERT_EQ(Render("polar", eps).code, 0);
    const QByteArray bytes = ReadAll(eps);
    EXPECT_TRUE(bytes.startsWith("%!PS-Adobe-2.0 EPSF-1.2\r\n%%BoundingBox:0 0 107 102\r\n"));
    const Tool gs = RunTool("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                               "-sOutputFile=" + dir.filePath("eps.png"), eps});
    EXPECT_EQ(gs.code, 0) << gs.out.toStdString();
    EXPECT_FALSE(gs.out.contains("Error"));
    EXPECT_EQ(Render("cartesian", dir.filePath("cartesian.eps")).code, 2);
}

// Captions in the chosen language, the settings' language by default, else English; the EPS
// title too.
TEST(RenderCommand, CaptionsComeInTheChosenLanguage)
{
    QTemporaryDir dir;
    const QString german = dir.filePath("german.ini");
    QSettings(german, QSettings::IniFormat).setValue("MISC/LANG", "0");
    const struct {
        const char *diagram;
        QStringList more;
        const char *caption;
    } cases[] = {
        {"isolux", {}, "tilt angle : "},
        {"isolux", {"--language", "fr"}, "angle d'inclinaison : "},
        {"isolux", {"--settings", german}, "Anstellwinkel : "},
        {"isolux", {"--settings", german, "--language", "es"}, "ángulo de inclinación : "},
        {"ugr", {"--language", "nl"}, "kijkrichting dwars (C0)"},
        {"soellner", {}, "class"},
        {"planning-aid", {"--language", "en"}, "average illuminance in lx"},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString out = dir.filePath(QString("%1_%2.svg").arg(c.diagram).arg(++n));
        const CliRun run = Render(c.diagram, out, c.more);
        ASSERT_EQ(run.code, 0) << c.diagram << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(ReadAll(out)).contains(QString::fromUtf8(c.caption).toHtmlEscaped()))
            << c.diagram << " " << c.more.join(' ').toStdString() << ": " << c.caption;
    }

    const QString eps = dir.filePath("polar.eps");
    ASSERT_EQ(Render("polar", eps, {"--language", "nl"}).code, 0);
    EXPECT_TRUE(ReadAll(eps).contains("lichtsterkteverdeling"));
    ASSERT_EQ(Render("polar", eps, {"--force"}).code, 0);
    EXPECT_TRUE(ReadAll(eps).contains("luminous intensity distribution"));
    EXPECT_FALSE(ReadAll(eps).contains("Lichtst"));
}

TEST(RenderCommand, SettingsFileChoosesTheDiagramsOptions)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("brsl32.ini");
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue("FILES/OUTDIR", dir.filePath("GRAFIK"));
        settings.setValue("POLAR/LOR", "1");
        settings.setValue("POLAR/CMODE", "1");
        settings.setValue("LVTAB/tMode", "1");
        settings.setValue("LVTAB/DC", "30");
    }
    const QByteArray before = ReadAll(ini);
    const QString polar = dir.filePath("polar.wmf");
    const QString table = dir.filePath("table.wmf");
    ASSERT_EQ(Render("polar", polar, {"--settings", ini}).code, 0);
    ASSERT_EQ(Render("table", table, {"--settings", ini}).code, 0);
    ASSERT_EQ(Render("polar", dir.filePath("plain.wmf")).code, 0);

    // The light output ratio box (η in the Symbol font) and a regular 30° C grid.
    EXPECT_TRUE(Svg(polar).contains(">h</text>"));
    EXPECT_FALSE(Svg(dir.filePath("plain.wmf")).contains(">h</text>"));
    const QByteArray grid = Svg(table);
    EXPECT_TRUE(grid.contains(">C 330<"));
    EXPECT_FALSE(grid.contains(">C 345<"));
    // The settings file and the folders it names are left alone.
    EXPECT_EQ(ReadAll(ini), before);
    EXPECT_FALSE(QDir(dir.filePath("GRAFIK")).exists());
}

// Pixels of the curves: the planes are drawn in colour, the grid in black and grey.
int CurvePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 100;
        }
    return count;
}

// The file managers' thumbnailer call: a PNG of the requested pixels showing the curves for every
// file read, a diagram that is not square with its longer side that long; for a file that cannot
// be read, exit code 1, the file named and nothing written.
TEST(RenderCommand, SizedPngsForTheThumbnailer)
{
    QTemporaryDir dir;
    const struct {
        QString file;
        const char *diagram;
        int size;
        QSize pixels;
    } cases[] = {
        {LdtFixture("isym3_dc15.ldt"), "thumbnail", 128, {128, 128}},
        {QString(BRISEL_TEST_DATA) + "/ies/spaced_2002_header.ies", "thumbnail", 256, {256, 256}},
        {kFixture, "thumbnail", 48, {48, 48}},
        {kFixture, "polar", 500, {500, 358}},  // 8641 x 6195 twips
    };
    for (const auto &c : cases) {
        const QString out = dir.filePath(QString("%1_%2.png").arg(c.diagram).arg(c.size));
        const CliRun run = Cli({"render", c.file, "--diagram", c.diagram, "--size", QString::number(c.size), "-o", out});
        ASSERT_EQ(run.code, 0) << c.file.toStdString() << run.err.toStdString();
        const QImage image(out);
        EXPECT_EQ(image.size(), c.pixels) << c.file.toStdString();
        EXPECT_GT(CurvePixels(image), c.size / 2) << c.file.toStdString();
    }

    const QString bad = QString(BRISEL_TEST_DATA) + "/ies/truncated.ies", out = dir.filePath("bad.png");
    const CliRun run = Cli({"render", bad, "--diagram", "thumbnail", "--size", "128", "-o", out, "--force"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("truncated.ies")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// A diagram with nothing to show is refused with the reason, as calc ugr and calc cone refuse
// it, in every format; no file is written.
TEST(RenderCommand, NothingToDrawIsSaidAndNothingWritten)
{
    const QString uplight = QString(BRISEL_TEST_DATA) + "/ldt/isym1_upper_half.ldt";
    const QString asymmetric = QString(BRISEL_TEST_DATA) + "/ldt/isym0_uneven.ldt";
    const struct {
        QString file;
        const char *diagram, *extension, *reason;
    } cases[] = {
        {uplight, "ugr", "svg", "no UGR table (no downward light or no luminous area)"},
        {uplight, "ugr", "jpg", "no UGR table (no downward light or no luminous area)"},
        {uplight, "luminance", "jpg", "no luminance diagram (no downward light or no luminous area)"},
        {uplight, "luminance", "wmf", "no luminance diagram (no downward light or no luminous area)"},
        {asymmetric, "cone", "png", "no cone diagram for symmetry 0; it is made for rotationally symmetric"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString out = dir.filePath(QString("%1.%2").arg(c.diagram, c.extension));
        const CliRun run = Cli({"render", c.file, "--diagram", c.diagram, "-o", out});
        EXPECT_EQ(run.code, 1) << c.diagram << " " << c.extension;
        EXPECT_TRUE(run.err.contains((c.file + ": " + c.reason).toUtf8())) << run.err.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << c.diagram << " " << c.extension;
    }
    const CliRun ugr = Cli({"calc", "ugr", uplight});
    EXPECT_EQ(ugr.code, 1);
    EXPECT_TRUE(ugr.err.contains("no UGR table (no downward light or no luminous area)")) << ugr.err.toStdString();
    ASSERT_EQ(Cli({"render", uplight, "--diagram", "polar", "-o", dir.filePath("polar.svg")}).code, 0);
}

TEST(RenderCommand, WrongCallsAreRefused)
{
    QTemporaryDir dir;
    struct Case {
        QStringList args;
        int code;
    };
    const Case cases[] = {
        {{"render", kFixture, "--diagram", "polar"}, 2},
        {{"render", kFixture, "--diagram", "polar", "-o", dir.filePath("x.gif")}, 2},
        {{"render", kFixture, "--diagram", "polar", "-o", dir.filePath("x.png"), "--dpi", "0"}, 2},
        {{"render", dir.filePath("missing.ldt"), "--diagram", "polar", "-o", dir.filePath("x.wmf")}, 1},
        {{"render", kFixture, "--diagram", "polar", "-o", dir.filePath("x.wmf"), "--settings",
          dir.filePath("none.ini")},
         1},
        {{"render", kFixture, "--diagram", "polar", "-o", "/nonexistent/dir/x.wmf"}, 1},
        {{"render", kFixture, "--diagram", "thumbnail", "-o", dir.filePath("x.svg"), "--size", "64"}, 2},
        {{"render", kFixture, "--diagram", "thumbnail", "-o", dir.filePath("x.png"), "--size", "64", "--dpi", "64"}, 2},
        {{"render", kFixture, "--diagram", "thumbnail", "-o", dir.filePath("x.png"), "--size", "8"}, 2},
    };
    for (const Case &c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace brisel::test
