// brisel-cli catalogue render: one file per product and diagram, named as the window names it,
// in each format; wrong calls; Ctrl+C leaves whole files only.
#include "clirun.h"
#include "support/finegrid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

namespace brisel::test {
namespace {

const QString kFixture = QString(BRISEL_TEST_DATA) + "/diagrams/direct_indirect_isym4.ldt";

class CatalogueRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = dir.filePath("cat.mdb");
        ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
        ASSERT_EQ(Cli({"catalogue", "import", db, "--duplicates", kFixture, kFixture, kFixture}).code, 0);
        Sql("UPDATE tProdukt SET PR_QVNO = 'SP-70' WHERE ID_PROD = 1");
        Sql("UPDATE tProdukt SET PR_QVNO = 'LN-1' WHERE ID_PROD = 2");
        Sql("UPDATE tProdukt SET PR_QVNO = 'XX-0', ID_LVK = 0, ID_LVKORI = 0 WHERE ID_PROD = 3");
    }
    void Sql(const QString &statement) { CatalogueSql(db, statement); }
    QByteArray Read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString db;
};

TEST_F(CatalogueRender, EachProductGetsOneFilePerDiagramNamedAsInTheWindow)
{
    const struct {
        const char *format, *diagrams;
        QStringList files;
        QByteArray start;
    } cases[] = {
        {"svg", "polar,cone", {"LN-1_CONE.SVG", "LN-1_POLAR.SVG", "SP-70_CONE.SVG", "SP-70_POLAR.SVG"}, "<?xml"},
        {"eps", "polar", {"LN-1_POLAR.EPS", "SP-70_POLAR.EPS"}, "%!PS-Adobe"},
        {"wmf", "polar-catalogue", {"LN-1_POLAR2.WMF", "SP-70_POLAR2.WMF"}, "\xd7\xcd\xc6\x9a"},
        {"pdf", "isolux", {"LN-1_ISOLUX.PDF", "SP-70_ISOLUX.PDF"}, "%PDF"},
        {"png", "polar", {"LN-1_POLAR.PNG", "SP-70_POLAR.PNG"}, "\x89PNG"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const QString folder = dir.filePath(c.format);
        const CliRun run = Cli({"catalogue", "render", db, "--diagram", c.diagrams, "--format", c.format, "-o", folder});
        EXPECT_EQ(run.code, 1) << run.err.toStdString();  // XX-0 has no distribution
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), c.files);
        for (const QString &file : c.files)
            EXPECT_TRUE(Read(QDir(folder).filePath(file)).startsWith(c.start)) << file.toStdString();
        EXPECT_TRUE(run.err.contains("render 2/3 SP-70")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("passed over, no readable distribution: XX-0 (3)")) << run.err.toStdString();
    }

    // --keys, the language of the captions, and an existing file kept without --force.
    const QString folder = dir.filePath("keys");
    ASSERT_EQ(Cli({"catalogue", "render", db, "--keys", "2", "--diagram", "isolux", "--format", "svg", "-o", folder,
                   "--language", "de"})
                  .code,
              0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"LN-1_ISOLUX.SVG"}));
    EXPECT_TRUE(QString::fromUtf8(Read(QDir(folder).filePath("LN-1_ISOLUX.SVG"))).contains("Anstellwinkel"));
    EXPECT_EQ(Cli({"catalogue", "render", db, "--keys", "2", "--diagram", "isolux", "--format", "svg", "-o", folder})
                  .code,
              1);
}

// A product whose diagram has nothing to show gets no file for it and a message saying why; the
// other files are written and the run ends with 1.
TEST_F(CatalogueRender, NothingToDrawIsSaidAndTheOthersGoOn)
{
    ASSERT_EQ(Cli({"catalogue", "import", db, QString(BRISEL_TEST_DATA) + "/ldt/isym1_upper_half.ldt"}).code, 0);
    const QString folder = dir.filePath("ugr");
    const CliRun run =
        Cli({"catalogue", "render", db, "--keys", "1,4", "--diagram", "polar,ugr", "--format", "jpg", "-o", folder});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({"SP-70_POLAR.JPG", "SP-70_UGR.JPG", "U-1_POLAR.JPG"}));
    EXPECT_TRUE(run.err.contains("U-1_UGR.JPG: no UGR table (no downward light or no luminous area); not written"))
        << run.err.toStdString();
}

// Numbers that meet in one name once cut ("SP-70.1", "SP-70.2") keep their own files; the same
// number twice is numbered. --force replaces a link planted at an output name, never the file it
// points to.
TEST_F(CatalogueRender, EveryProductKeepsItsOwnFileAndLinksAreReplaced)
{
    ASSERT_EQ(Cli({"catalogue", "import", db, "--duplicates", kFixture, kFixture}).code, 0);
    Sql("UPDATE tProdukt SET PR_QVNO = 'SP-70.1' WHERE ID_PROD IN (1, 4)");
    Sql("UPDATE tProdukt SET PR_QVNO = 'SP-70.2' WHERE ID_PROD = 2");
    Sql("UPDATE tProdukt SET PR_QVNO = 'C:\\SP' WHERE ID_PROD = 5");
    const QString folder = dir.filePath("out"), outside = dir.filePath("outside.txt");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
    kept.close();
    ASSERT_TRUE(QFile::link(outside, QDir(folder).filePath("SP-70.2_POLAR.SVG")));

    const QStringList files{"SP-70.1_2_POLAR.SVG", "SP-70.1_POLAR.SVG", "SP-70.2_POLAR.SVG", "SP_POLAR.SVG"};
    const QStringList call{"catalogue", "render", db, "--keys", "1,2,4,5", "--diagram", "polar", "--format", "svg", "-o", folder};
    CliRun run = Cli(call);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "3 files written\n");
    EXPECT_TRUE(run.err.contains("SP-70.2_POLAR.SVG already exists")) << run.err.toStdString();
    run = Cli(call + QStringList{"--force"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "4 files written\n");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), files);
    EXPECT_FALSE(QFileInfo(QDir(folder).filePath("SP-70.2_POLAR.SVG")).isSymLink());
    EXPECT_TRUE(Read(QDir(folder).filePath("SP-70.2_POLAR.SVG")).startsWith("<?xml"));
    EXPECT_EQ(Read(outside), "kept");
}

TEST_F(CatalogueRender, WrongCallsAreUsageErrors)
{
    const QString folder = dir.filePath("none");
    const QStringList calls[] = {
        {"catalogue", "render", db, "--diagram", "polar,cone", "--format", "eps", "-o", folder},
        {"catalogue", "render", db, "--diagram", "thumbnail", "--format", "svg", "-o", folder},
        {"catalogue", "render", db, "--diagram", "polar", "--format", "gif", "-o", folder},
        {"catalogue", "render", db, "--diagram", "polar", "--format", "svg", "-o", folder, "--keys", "1", "--filter",
         "S"},
        {"catalogue", "render", db, "--diagram", "polar", "--format", "svg", "-o", folder, "--language", "it"},
    };
    for (const QStringList &call : calls) {
        const CliRun run = Cli(call);
        EXPECT_EQ(run.code, 2) << call.join(' ').toStdString() << run.err.toStdString();
        EXPECT_FALSE(QDir(folder).exists());
    }
}

// Every page of a long intensity table gets its file, as in the window.
TEST_F(CatalogueRender, EveryPageOfTheTableIsWritten)
{
    ASSERT_EQ(Cli({"catalogue", "import", db, WriteFineGrid(dir)}).code, 0);
    const QString out = dir.filePath("table");
    const CliRun run = Cli({"catalogue", "render", db, "--keys", "4", "--diagram", "table", "--format", "svg", "-o", out});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QStringList expected{"FINE-1_TABLE.SVG"};
    for (int page = 2; page <= 10; ++page)
        expected << QStringLiteral("FINE-1_TABLE_%1.SVG").arg(page);
    QStringList files = QDir(out).entryList(QDir::Files);
    files.sort();
    expected.sort();
    EXPECT_EQ(files, expected);
    EXPECT_NE(Read(QDir(out).filePath("FINE-1_TABLE.SVG")), Read(QDir(out).filePath("FINE-1_TABLE_10.SVG")));
    EXPECT_TRUE(run.out.contains("10 files written")) << run.out.toStdString();
}

TEST_F(CatalogueRender, CtrlCKeepsOnlyWholeFiles)
{
    QStringList files;
    for (int i = 0; i < 40; ++i)
        files << kFixture;
    ASSERT_EQ(Cli(QStringList{"catalogue", "import", db, "--duplicates"} + files).code, 0);
    const QString out = dir.filePath("out");
    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    process.start(QString(BRISEL_BIN_DIR) + "/brisel-cli",
                  {"catalogue", "render", db, "--diagram", "polar,table", "--format", "png", "-o", out});
    QByteArray err;
    while (!err.contains("render 5/") && process.waitForReadyRead(20000))
        err += process.readAllStandardError();
    ::kill(pid_t(process.processId()), SIGINT);
    process.waitForFinished(-1);
    err += process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 130) << err.toStdString();
    EXPECT_TRUE(err.contains("interrupted after")) << err.toStdString();
    const QStringList written = QDir(out).entryList(QDir::Files);
    EXPECT_GE(written.size(), 2);
    EXPECT_LT(written.size(), 80);
    for (const QString &file : written)
        EXPECT_TRUE(file.endsWith(".PNG")) << file.toStdString();  // no temporary left
}

}  // namespace
}  // namespace brisel::test
