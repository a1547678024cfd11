// Settings files whose numbers lie far outside what the dialogs allow, through every diagram and
// the data sheet: each such value is named on stderr and its default drawn instead, so that the
// files come out as with the defaults, in the same number of pages and without eating memory.
#include "clirun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace brisel::test {
namespace {

const QString kLdt = QString(BRISEL_TEST_DATA) + "/diagrams/direct_indirect_isym4.ldt";

// The modes both hostile files set, so that the hostile values are read where they count.
const QByteArray kModes = "[LVTAB]\ntMode=1\n[ISOL1]\nMODE=1\n[POLAR]\nSMODE=3\n[PLDIAG]\nDISTIX=4\n";

const char *const kDiagrams[] = {"polar", "polar-catalogue", "isolux",  "table",          "floor",    "cartesian",
                                 "cone",  "uf",              "soellner", "ugr",           "luminance", "road-l1",
                                 "road-e", "planning-aid",   "thumbnail", "planning-table", "road-l2"};

QByteArray Bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// "[SECTION] KEY=" of every value of the file that is not one of kModes.
QStringList HostileKeys(const QString &ini)
{
    QStringList keys;
    QString section;
    for (const QByteArray &line : Bytes(ini).split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith('['))
            section = text;
        else if (text.contains('=') && !kModes.split('\n').contains(line.trimmed()))
            keys << section + ' ' + text.left(text.indexOf('=') + 1);
    }
    return keys;
}

// The files a render wrote: OUT, then OUT_2, ... for the further pages.
QList<QByteArray> Pages(const QString &out)
{
    QList<QByteArray> pages;
    for (int page = 1;; ++page) {
        const QString file = page == 1 ? out : QString(out).replace(".wmf", QStringLiteral("_%1.wmf").arg(page));
        if (!QFile::exists(file))
            return pages;
        pages << Bytes(file);
        QFile::remove(file);
    }
}

int DatasheetPages(const CliRun &run)
{
    const QRegularExpressionMatch m = QRegularExpression("(\\d+) pages").match(QString::fromUtf8(run.err));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TEST(HostileSettings, ValuesOutsideTheirRangesAreNamedAndReplacedByTheirDefaults)
{
    QTemporaryDir dir;
    const QString modes = dir.filePath("modes.ini");
    {
        QFile f(modes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kModes);
    }
    const QString out = dir.filePath("d.wmf");
    const auto render = [&](const char *diagram, const QString &ini) {
        return Cli({"render", kLdt, "--diagram", diagram, "-o", out, "--settings", ini, "--force"});
    };
    const auto datasheet = [&](const QString &ini) {
        return Cli({"datasheet", kLdt, "-o", dir.filePath("d.pdf"), "--pages", "all", "--settings", ini, "--force"});
    };
    QMap<QString, QList<QByteArray>> expected;
    for (const char *diagram : kDiagrams) {
        const CliRun run = render(diagram, modes);
        ASSERT_EQ(run.code, 0) << diagram << ": " << run.err.toStdString();
        expected[diagram] = Pages(out);
    }
    const int expectedPages = DatasheetPages(datasheet(modes));
    ASSERT_GT(expectedPages, 10);

    for (const char *name : {"hostile_huge.ini", "hostile_tiny.ini"}) {
        const QString ini = QString(BRISEL_TEST_DATA) + "/settings/" + name;
        const QStringList keys = HostileKeys(ini);
        ASSERT_GT(keys.size(), 20) << name;
        for (const char *diagram : kDiagrams) {
            const CliRun run = render(diagram, ini);
            ASSERT_EQ(run.code, 0) << name << " " << diagram << ": " << run.err.toStdString();
            for (const QString &key : keys)
                EXPECT_TRUE(run.err.contains((ini + ": " + key).toUtf8())) << key.toStdString() << "\n" << run.err.toStdString();
            EXPECT_EQ(Pages(out), expected[diagram]) << name << " " << diagram;
        }
        const CliRun sheet = datasheet(ini);
        ASSERT_EQ(sheet.code, 0) << name << ": " << sheet.err.toStdString();
        EXPECT_EQ(DatasheetPages(sheet), expectedPages) << name;
    }

    // No run came near a gigabyte.
    rusage usage {};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 1024L * 1024) << "KB";
}

}  // namespace
}  // namespace brisel::test
