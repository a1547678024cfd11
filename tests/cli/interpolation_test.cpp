// One interpolation for every command: --interpolation, the settings file's choice and the
// program's default give the same figures in calc, render, datasheet, info and the stored figures.
#include "clirun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace brisel::test {
namespace {

// Coarse nodes (15° x 10°) and a batwing: linear and quadratic differ in the printed digit.
const QString kBatwing = LdtFixture("isym4_batwing_coarse.ldt");

QJsonObject Json(const QStringList &args)
{
    const CliRun run = Cli(args);
    EXPECT_EQ(run.code, 0) << args.join(' ').toStdString() << ": " << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

// The UGR of 4H x 8H, 70/50/20, crosswise, as calc ugr prints it (room 8 of the table).
double CalcUgr4x8(const QStringList &interpolation)
{
    const QJsonObject o = Json(QStringList{"calc", "ugr", kBatwing, "--json"} + interpolation);
    const QJsonArray rooms = o.value("rooms").toArray();
    for (int room = 0; room < rooms.size(); ++room)
        if (rooms.at(room).toArray() == QJsonArray{4, 8})
            return o.value("c0").toArray().at(room).toArray().at(0).toDouble();
    ADD_FAILURE() << "no room 4H x 8H";
    return 0;
}

QString PdfText(const QString &pdf)
{
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The numbers of the row 4H x 8H of the UGR table in the PDF that the command writes to pdf.
QStringList UgrRow4x8(const QStringList &command, const QString &pdf)
{
    QFile::remove(pdf);
    const CliRun run = Cli(command + QStringList{"-o", pdf, "--language", "en"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // X is printed on the first row of its group: the row 8H after the row "4H 2H".
    const QStringList lines = PdfText(pdf).split('\n');
    const auto group = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
        return QRegularExpression(R"(^\s*4H\s+2H\s)").match(line).hasMatch();
    });
    const auto row = std::find_if(group, lines.end(), [](const QString &line) {
        return QRegularExpression(R"(^\s*8H\s)").match(line).hasMatch();
    });
    EXPECT_NE(row, lines.end()) << lines.join('\n').toStdString();
    if (row == lines.end())
        return {};
    return row->split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).mid(1);
}

QStringList SheetUgrRow4x8(const QStringList &options, const QString &folder)
{
    return UgrRow4x8(QStringList{"datasheet", kBatwing, "--pages", "ugr"} + options, folder + "/ugr.pdf");
}

QStringList RenderedUgrRow4x8(const QStringList &options, const QString &folder)
{
    return UgrRow4x8(QStringList{"render", kBatwing, "--diagram", "ugr"} + options, folder + "/rendered.pdf");
}

TEST(Interpolation, CalcDatasheetAndInfoAgreeForEachChoice)
{
    QTemporaryDir dir;
    const double linear = CalcUgr4x8({"--interpolation", "linear"});
    const double quadratic = CalcUgr4x8({"--interpolation", "quadratic"});
    EXPECT_NE(linear, quadratic);  // the fixture tells the two apart
    EXPECT_EQ(CalcUgr4x8({}), quadratic);  // the program's default
    for (const auto &[choice, ugr] : {std::pair{QString("linear"), linear}, std::pair{QString("quadratic"), quadratic}}) {
        const QStringList option{"--interpolation", choice};
        const QStringList row = SheetUgrRow4x8(option, dir.path());
        ASSERT_FALSE(row.isEmpty());
        EXPECT_EQ(row.first(), QString::number(ugr, 'f', 1)) << choice.toStdString();
        EXPECT_EQ(RenderedUgrRow4x8(option, dir.path()).value(0), row.first()) << choice.toStdString();
        EXPECT_EQ(Json(QStringList{"info", kBatwing, "--json"} + option).value("interpolation").toString(), choice);
        EXPECT_EQ(Json(QStringList{"calc", "ugr", kBatwing, "--json"} + option).value("interpolation").toString(), choice);
        EXPECT_EQ(Json(QStringList{"calc", "cone", kBatwing, "--json"} + option).value("interpolation").toString(), choice);
        // The facts column names the interpolation.
        EXPECT_TRUE(PdfText(dir.path() + "/ugr.pdf").contains(choice)) << choice.toStdString();
    }
}

// A settings file's choice holds where no option is given; the option overrides it.
TEST(Interpolation, SettingsFileChoosesAndTheOptionOverrides)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("BRSL32_2.ini");
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[MISC]\r\nIPOLQ=0\r\n");
    }
    const QString linear = QString::number(CalcUgr4x8({"--interpolation", "linear"}), 'f', 1);
    const QString quadratic = QString::number(CalcUgr4x8({}), 'f', 1);
    EXPECT_EQ(SheetUgrRow4x8({"--settings", ini}, dir.path()).value(0), linear);
    EXPECT_EQ(SheetUgrRow4x8({"--settings", ini, "--interpolation", "quadratic"}, dir.path()).value(0), quadratic);
    EXPECT_EQ(RenderedUgrRow4x8({"--settings", ini}, dir.path()).value(0), linear);

    const CliRun wrong = Cli({"calc", "ugr", kBatwing, "--interpolation", "cubic"});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(wrong.err.contains("--interpolation takes linear|quadratic, not 'cubic'")) << wrong.err.toStdString();
}

// The stored figures are those of the program's default, which the commands give without options.
TEST(Interpolation, StoredFiguresAreThoseOfTheDefault)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("c.mdb");
    ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
    ASSERT_EQ(Cli({"catalogue", "import", db, kBatwing}).code, 0);
    // Found by the figure search within the printed digit of calc ugr's value.
    const double ugr = CalcUgr4x8({});
    const QString where = QString("ugr_c0 between %1 and %2").arg(ugr - 0.05).arg(ugr + 0.05);
    const CliRun list = Cli({"catalogue", "list", db, "--where", where});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    EXPECT_EQ(list.out.count('\n'), 2) /* the heading and the product */ << where.toStdString() << "\n" << list.out.toStdString();
}

}  // namespace
}  // namespace brisel::test
