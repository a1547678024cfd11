// brisel-cli against what a hostile or unlucky user hands it: failing reads, files that are
// not catalogues, names with line ends or bytes that are not UTF-8, control characters in texts.
#include "clirun.h"

#include "output/diagrams/diagramkinds.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace brisel::test {
namespace {

// The readable file that each test pairs with a failing one, or imports and renders as the good
// case.
const QString kLdt = QString(BRISEL_TEST_DATA) + "/diagrams/direct_indirect_isym4.ldt";

// A file that cannot be opened reads as "(missing)", not as empty bytes, so it cannot match the
// bytes of an empty file saved earlier.
QByteArray Bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A failed ASSERT here returns only from Put; the calling test goes on and fails later on the
// file's contents.
void Put(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The mask keeps the permission, setuid, setgid and sticky bits, so a read-only file compares
// equal to 0444u. If stat fails, the zeroed st gives 0.
mode_t Mode(const QString &file)
{
    struct stat st {};
    ::stat(QFile::encodeName(file).constData(), &st);
    return st.st_mode & 07777;
}

// /proc/self/mem fails every read at offset 0 with EIO, as a failing disk does.
TEST(HostileInput, AReadErrorFailsThatFileAndTheOthersGoOn)
{
    // The failing name comes first, so the good file's output shows that work goes on after the
    // error. The exit code is still 1.
    const QString failing = "/proc/self/mem";
    const CliRun info = Cli({"info", failing, kLdt});
    EXPECT_EQ(info.code, 1) << info.err.toStdString();
    EXPECT_TRUE(info.err.contains("/proc/self/mem: cannot be read : Input/output error")) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains("direct_indirect_isym4.ldt")) << info.out.toStdString();

    QTemporaryDir dir;
    const QString db = dir.filePath("BRSL32.MDB");
    ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
    const CliRun import = Cli({"catalogue", "import", db, failing, kLdt});
    EXPECT_EQ(import.code, 1) << import.err.toStdString();
    // Only the good file gets a key line. The failing file adds nothing to the catalogue.
    EXPECT_EQ(import.out, "1\t" + kLdt.toUtf8() + "\n");
    EXPECT_TRUE(import.err.contains("Input/output error")) << import.err.toStdString();

    // The good file's IES must exist in the output folder even though the run as a whole fails.
    const CliRun convert = Cli({"convert", failing, kLdt, "--to", "ies95", "-o", dir.filePath("out")});
    EXPECT_EQ(convert.code, 1);
    EXPECT_TRUE(QFile::exists(dir.filePath("out/direct_indirect_isym4.IES")));
}

// What the message says is what happened.
TEST(HostileInput, MessagesSayWhatHappened)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    // A directory and a FIFO both exist but are no regular files. The message must say "not a
    // file", never "not found".
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &odd : {dir.path(), fifo}) {
        const CliRun info = Cli({"info", odd});
        EXPECT_EQ(info.code, 1);
        EXPECT_TRUE(info.err.contains((odd + ": not a file").toUtf8())) << info.err.toStdString();
        const CliRun list = Cli({"catalogue", "list", odd});
        EXPECT_EQ(list.code, 1);
        EXPECT_TRUE(list.err.contains((odd + ": not a file").toUtf8())) << list.err.toStdString();
        EXPECT_FALSE(list.err.contains("not found")) << list.err.toStdString();
    }
    const QString garbage = dir.filePath("garbage.ldt");
    Put(garbage, "no photometry here\n");
    const CliRun refused = Cli({"info", garbage});
    EXPECT_TRUE(refused.err.contains((garbage + ": not read (no reader accepts it)").toUtf8())) << refused.err.toStdString();
    if (::geteuid() != 0) {  // root reads anything
        // With mode 0 the open fails for permission, so the error must name that and not fall
        // through to the readers' refusal.
        const QString locked = dir.filePath("locked.ldt");
        QFile::copy(kLdt, locked);
        ::chmod(QFile::encodeName(locked).constData(), 0);
        const CliRun info = Cli({"info", locked});
        EXPECT_TRUE(info.err.contains("Permission denied")) << info.err.toStdString();
        EXPECT_FALSE(info.err.contains("no reader accepts it")) << info.err.toStdString();
    }
}

// A file that claims a format, by its extension or its first line, and fails is told what the
// reader expected; a file that claims none gets no reader's complaint, only the refusal.
TEST(HostileInput, RefusedFilesSayWhatTheirReaderExpected)
{
    QTemporaryDir dir;
    const struct {
        const char *name;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"cut.ies", "IESNA:LM-63-2002\r\n[TEST] x\r\n[MANUFAC] y\r\n", "cut.ies, line 3: the file ends before the TILT= line"},
        {"cut.txt", "IESNA:LM-63-2002\r\n[TEST] x\r\n", "cut.txt, line 2: the file ends before the TILT= line"},
        {"empty.ies", "", "empty.ies, line 0: the file is empty"},
        {"words.ldt", "Company\r\nlinear\r\n", "type indicator Ityp cannot be read as a number ("},
        {"short.ldt", "Company\r\n1\r\n", "unexpected end of file ("},
        {"cut.cib", "CIBSE/1\r\nreport\r\n", "cut.cib, line 2: the file ends before the 12th line of the header"},
        {"mark.cib", QByteArray(12, '\n').prepend("TM14"), "mark.cib, line 1: the first line does not start with CIBSE/1"},
        {"system.cib", "CIBSE/1\n\n\n\n\n\n\n\n1 3 0.3 0.3 0.1\n\n\n\n", "system.cib, line 9: the photometric system (second number) is neither 1 nor 2"},
        {"cut.lum", QByteArray(20, '\1'), "cut.lum: damaged LUM file (the file ends in the 25-byte header)"},
        {"tag.lum", QByteArray(40, '\1'), "tag.lum: damaged LUM file (no VARRAY tag at byte 18)"},
    };
    // The extension or the first line picks a reader (cut.txt shows the first line alone
    // suffices). Its specific complaint must appear next to the general refusal.
    for (const auto &c : cases) {
        const QString file = dir.filePath(c.name);
        Put(file, c.bytes);
        const CliRun run = Cli({"info", file});
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_TRUE(run.err.contains(c.message)) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains((file + ": not read (no reader accepts it)").toUtf8())) << run.err.toStdString();
    }
    // notes.txt claims no format, so its name appears exactly once in the errors: in the refusal,
    // with no reader's complaint.
    const QString notes = dir.filePath("notes.txt");
    Put(notes, "no photometry here\n1 2 3\n");
    const CliRun run = Cli({"info", notes});
    EXPECT_EQ(run.err.count("notes.txt"), 1) << run.err.toStdString();
}

// Files that are not catalogues are refused before anything is written into them, and
// read-only commands leave even a catalogue's mode alone.
TEST(HostileInput, FilesThatAreNotCataloguesAreNeverWritten)
{
    QTemporaryDir dir;
    const QString foreignDb = dir.filePath("foreign.sqlite");
    {
        // a database of another program
        QSqlDatabase foreign = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        foreign.setDatabaseName(foreignDb);
        ASSERT_TRUE(foreign.open());
        QSqlQuery(foreign).exec("CREATE TABLE notes (t TEXT)");
        foreign.close();
    }
    // The block has already destroyed the QSqlDatabase handle. Qt warns when a connection is
    // removed while a handle to it still exists.
    QSqlDatabase::removeDatabase("foreign");
    // A fixed formula fills the bytes, so each run sees the same content, which is neither empty
    // nor a database.
    QByteArray random(4096, 0);
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    Put(dir.filePath("empty.MDB"), {});
    Put(dir.filePath("random.MDB"), random);
    // Each non-catalogue is made read-only first, so any write or mode change a command makes
    // shows up in the bytes or the mode checked after it.
    for (const QString &file : {dir.filePath("empty.MDB"), dir.filePath("random.MDB"), foreignDb}) {
        ::chmod(QFile::encodeName(file).constData(), 0444);
        const QByteArray before = Bytes(file);
        for (const QStringList &command : {QStringList{"catalogue", "list", file},
                                           QStringList{"catalogue", "import", file, kLdt},
                                           QStringList{"catalogue", "export", file, "1", "-o", dir.filePath("x.ldt")}}) {
            const CliRun run = Cli(command);
            EXPECT_EQ(run.code, 1) << command.join(' ').toStdString();
            EXPECT_TRUE(run.err.contains((file + ": not a catalogue of this program").toUtf8()))
                << command.join(' ').toStdString() << run.err.toStdString();
            EXPECT_EQ(Bytes(file), before) << command.join(' ').toStdString();
            EXPECT_EQ(Mode(file), 0444u) << command.join(' ').toStdString();
        }
        // filter matches any name that contains "journal", so no leftover SQLite journal may sit
        // beside the files after the three commands.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("journal"), QStringList());
    }

    const QString db = dir.filePath("BRSL32.MDB");
    ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
    ASSERT_EQ(Cli({"catalogue", "import", db, kLdt}).code, 0);
    ::chmod(QFile::encodeName(db).constData(), 0444);
    const QByteArray before = Bytes(db);
    const CliRun list = Cli({"catalogue", "list", db});
    EXPECT_EQ(list.code, 0) << list.err.toStdString();
    EXPECT_EQ(list.out.count('\n'), 2);
    EXPECT_EQ(Cli({"catalogue", "export", db, "1", "-o", dir.filePath("y.ldt")}).code, 0);
    EXPECT_EQ(Mode(db), 0444u);
    EXPECT_EQ(Bytes(db), before);
}

// A file name is text in the EPS header: a line end in it must not start a PostScript line.
TEST(HostileInput, AFileNameCannotInjectPostScript)
{
    QTemporaryDir dir;
    // The output name holds line ends and a PostScript statement. The EPS header writes the name
    // as text.
    const QString out = dir.filePath("x\n(INJECTED) print flush\n%.eps");
    const CliRun run = Cli({"render", kLdt, "--diagram", "polar", "-o", out});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QList<QByteArray> lines = Bytes(out).split('\n');
    for (const QByteArray &line : lines)
        EXPECT_FALSE(line.trimmed().startsWith("(INJECTED)")) << line.toStdString();
    // Ghostscript runs the EPS on a device that draws nothing. If the injected line ran as code,
    // "INJECTED" would show in its output.
    QProcess gs;
    gs.setProcessChannelMode(QProcess::MergedChannels);
    gs.start("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", out});
    ASSERT_TRUE(gs.waitForFinished(60000));
    EXPECT_EQ(gs.exitCode(), 0);
    EXPECT_FALSE(gs.readAll().contains("INJECTED"));
}

// Bytes below 0x20 other than tab and line ends: no XML, and no text a reader should meet.
bool HoldsControlBytes(const QByteArray &bytes)
{
    // Tab, line feed and carriage return are allowed; every other byte below 0x20 counts, and one
    // is enough.
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
}

// Reads every token; an empty string means the bytes are well-formed XML.
std::string XmlError(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd())
        xml.readNext();
    return xml.hasError() ? xml.errorString().toStdString() : std::string();
}

// Control characters in a record's texts (NUL, BEL, ESC, DEL, C1 codes in company, names,
// lamp type): every output that shows them is still a file of its format.
TEST(HostileInput, ControlCharactersInTextsMakeValidFiles)
{
    const QString ldt = QString(BRISEL_TEST_DATA) + "/diagrams/control_texts.ldt";
    QTemporaryDir dir;
    for (const DiagramKindRow &row : DiagramKindRows()) {
        // Rows without a CLI name cannot be asked for on the command line.
        if (!row.cliName)
            continue;
        const QString base = dir.filePath(QLatin1String(row.cliName));
        for (const char *extension : {".svg", ".wmf"}) {
            const CliRun run = Cli({"render", ldt, "--diagram", row.cliName, "-o", base + extension});
            ASSERT_EQ(run.code, 0) << row.cliName << extension << run.err.toStdString();
        }
        EXPECT_EQ(XmlError(Bytes(base + ".svg")), "") << row.cliName;
        QProcess wmf2svg;
        // WMF stores text as binary records, so the texts are checked after converting the WMF to
        // SVG.
        wmf2svg.start("wmf2svg", {"-o", base + ".wmf.svg", base + ".wmf"});
        ASSERT_TRUE(wmf2svg.waitForFinished(60000));
        EXPECT_FALSE(HoldsControlBytes(Bytes(base + ".wmf.svg"))) << row.cliName;
    }

    const QString eps = dir.filePath("polar.eps");
    ASSERT_EQ(Cli({"render", ldt, "--diagram", "polar", "-o", eps}).code, 0);
    QProcess gs;
    gs.setProcessChannelMode(QProcess::MergedChannels);
    gs.start("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", eps});
    ASSERT_TRUE(gs.waitForFinished(60000));
    EXPECT_EQ(gs.exitCode(), 0) << gs.readAll().toStdString();

    const QString pdf = dir.filePath("sheet.pdf");
    ASSERT_EQ(Cli({"datasheet", ldt, "--pages", "all", "-o", pdf}).code, 0);
    QProcess pdftotext;
    pdftotext.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    EXPECT_EQ(pdftotext.exitCode(), 0);
    // pdftotext separates pages with form feeds, which HoldsControlBytes would count, so they are
    // replaced first.
    const QByteArray sheetText = pdftotext.readAllStandardOutput().replace('\f', ' ');
    // The texts must still reach the sheet, with only the control characters gone.
    EXPECT_TRUE(sheetText.contains("Pendant")) << sheetText.toStdString();
    EXPECT_FALSE(HoldsControlBytes(sheetText)) << sheetText.toStdString();

    const QString db = dir.filePath("BRSL32.MDB");
    ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
    ASSERT_EQ(Cli({"catalogue", "import", db, ldt}).code, 0);
    // Both JSON outputs must parse and carry no raw control bytes.
    for (const QStringList &command : {QStringList{"info", ldt, "--json"}, QStringList{"catalogue", "list", db, "--json"}}) {
        const CliRun run = Cli(command);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        QJsonParseError error;
        QJsonDocument::fromJson(run.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << command.join(' ').toStdString() << error.errorString().toStdString();
        EXPECT_FALSE(HoldsControlBytes(run.out)) << run.out.toStdString();
    }
}

// Names that are bytes, not UTF-8, reach the file system as they are. QProcess passes text,
// so the shell makes the byte.
TEST(HostileInput, NamesThatAreNotUtf8AreUsedAsGiven)
{
    QTemporaryDir dir;
    // $1 is the folder, $2 the fixture, $3 the CLI binary. printf turns the octal escape into one
    // byte. set -e stops at the first failing step, and ls prints the names as stored.
    const QString script = QStringLiteral(
        "set -e; cd \"$1\"; n=$(printf 'k\\351'); cp \"$2\" \"$n.ldt\";"
        " \"$3\" catalogue init db; \"$3\" catalogue import db \"$n.ldt\";"
        " \"$3\" render \"$n.ldt\" --diagram polar -o \"$n.wmf\"; test -s \"$n.wmf\"; ls; rm \"$n\".*");
    QProcess shell;
    // The fourth argument becomes $0 of the script, so the folder, fixture and binary arrive as $1
    // to $3.
    shell.start("sh", {"-c", script, "sh", dir.path(), kLdt, QString(BRISEL_BIN_DIR) + "/brisel-cli"});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    const QByteArray out = shell.readAllStandardOutput();
    // The import line and the ls listing must show the name byte unchanged, not re-encoded as
    // UTF-8.
    EXPECT_TRUE(out.startsWith("1\tk\xe9.ldt\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("k\xe9.wmf\n")) << out.toStdString();
}

}  // namespace
}  // namespace brisel::test
