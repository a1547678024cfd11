// The manual page and the bash completion of brisel-cli: written from the command table, they say
// what --help says, and the build's copies are the program's current ones.
#include "clirun.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace brisel::test {
namespace {

struct Proc {
    int code = -1;
    QByteArray out, err;
};

Proc Shell(const QString &program, const QStringList &args, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(-1))
        return {};  // exit code -1: the program is missing
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// The text with its lines joined; the manual page may break a line after a '|'.
QString Simplified(const QString &text)
{
    return text.simplified().replace("| ", "|");
}

// The usage of every command, as the program's --help lists them (an entry starts at column 0,
// its usage goes on in lines indented by 8, its summary is indented by 4).
QStringList HelpUsages()
{
    QStringList usages;
    for (const QByteArray &line : Cli({"--help"}).out.split('\n')) {
        if (line.startsWith("brisel-cli ") && !line.startsWith("brisel-cli COMMAND"))
            usages << QString::fromUtf8(line);
        else if (line.startsWith("        ") && !usages.isEmpty())
            usages.last() += ' ' + QString::fromUtf8(line).trimmed();
    }
    return usages;
}

TEST(CliDocs, ManPageShowsEveryCommandsUsageWithoutWarnings)
{
    const CliRun page = Cli({"--manpage"});
    ASSERT_EQ(page.code, 0);
    const Proc check = Shell("groff", {"-man", "-ww", "-z"}, page.out);
    ASSERT_EQ(check.code, 0) << "groff (groff-base, installed by make setup) is needed";
    EXPECT_TRUE(check.err.isEmpty()) << check.err.toStdString();

    const Proc text = Shell("groff", {"-man", "-Tascii", "-P-cbou"}, page.out);
    const QString shown = Simplified(QString::fromUtf8(text.out));
    const QStringList usages = HelpUsages();
    ASSERT_GT(usages.size(), 10);
    for (const QString &usage : usages)
        EXPECT_TRUE(shown.contains(Simplified(usage))) << usage.toStdString();
    EXPECT_TRUE(shown.contains("EXIT STATUS"));
}

TEST(CliDocs, BashCompletionOffersCommandsOptionsAndValues)
{
    const CliRun script = Cli({"--bash-completion"});
    ASSERT_EQ(script.code, 0);
    const struct {
        QString words;  // the command line, the cursor in its last word
        QStringList offered;
    } cases[] = {
        {"brisel-cli ",
         {"info", "check", "convert", "combine", "render", "datasheet", "catalogue", "calc", "gldf", "--help", "--version"}},
        {"brisel-cli calc u", {"ugr", "uf"}},
        {"brisel-cli catalogue ex", {"export"}},
        {"brisel-cli render a.ldt --d", {"--diagram", "--dpi"}},
        {"brisel-cli render a.ldt --diagram th", {"thumbnail"}},
        {"brisel-cli catalogue render DB --diagram polar,is", {"polar,isolux"}},
        {"brisel-cli convert a.ies --to ies2", {"ies2002", "ies2019"}},
        {"brisel-cli datasheet --language ", {"de", "en", "fr", "nl", "es"}},
        {"brisel-cli catalogue render DB --format ", {"wmf", "jpg", "png", "svg", "pdf", "eps"}},
        {"brisel-cli calc ugr a.ldt --spacing ", {"0.25", "1"}},
        {"brisel-cli calc road a.ldt --surface ", {"R1", "R2", "R3", "R4", "C1", "C2"}},
        {"brisel-cli calc planning-aid a.ldt --class P", {"P1", "P2", "P3", "P4", "P5", "P6"}},
        {"brisel-cli convert a.ldt --symmetry ", {"0", "1", "2", "3", "4"}},
        {"brisel-cli info a.ldt --", {"--json", "--interpolation", "--quadratic", "--language", "--help"}},
        {"brisel-cli calc cone a.ldt --interpolation ", {"linear", "quadratic"}},
        {"brisel-cli render a.ldt -o ", {}},  // a file name: bash's own completion
    };
    for (const auto &c : cases) {
        const QStringList words = c.words.split(' ');
        QString array;
        for (const QString &word : words)
            array += " '" + word + "'";
        const QString call = "source /dev/stdin; COMP_WORDS=(" + array + "); COMP_CWORD=" +
                             QString::number(words.size() - 1) + "; _brisel_cli 2>/dev/null; printf '%s\\n' \"${COMPREPLY[@]}\"";
        const Proc run = Shell("bash", {"-c", call}, script.out);
        ASSERT_EQ(run.code, 0) << c.words.toStdString() << run.err.toStdString();
        QStringList offered = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(offered, c.offered) << c.words.toStdString() << ": " << offered.join(' ').toStdString();
    }
}

// The build writes both files with the program; a stale copy would install texts the program no
// longer has.
TEST(CliDocs, BuildsCopiesAreTheProgramsOwn)
{
    for (const auto &[file, call] : {std::pair<const char *, const char *>{"/../cli/brisel-cli.1", "--manpage"},
                                     {"/../cli/completion/brisel-cli", "--bash-completion"}}) {
        QFile built(QString(BRISEL_BIN_DIR) + file);
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << file;
        EXPECT_EQ(built.readAll(), Cli({call}).out) << file;
    }
}

}  // namespace
}  // namespace brisel::test
