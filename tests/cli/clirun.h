// Runs the built brisel-cli and keeps its exit code, stdout and stderr; reads back what it wrote.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace brisel::test {

struct CliRun {
    int code = -1;
    QByteArray out, err;
};

// The environment is the test's own, plus what `environment` sets.
inline CliRun Cli(const QStringList &args, const QProcessEnvironment &environment = {})
{
    QProcess process;
    if (!environment.isEmpty()) {
        QProcessEnvironment merged = QProcessEnvironment::systemEnvironment();
        merged.insert(environment);
        process.setProcessEnvironment(merged);
    }
    process.start(QString(BRISEL_BIN_DIR) + "/brisel-cli", args);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// The text of a PDF document, as pdftotext lays it out.
inline QString PdfLayoutText(const QString &pdf)
{
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Runs one statement on a catalogue file, as another program would.
inline void CatalogueSql(const QString &db, const QString &statement)
{
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", "cli_test_sql");
        connection.setDatabaseName(db);
        ASSERT_TRUE(connection.open());
        QSqlQuery query(connection);
        ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase("cli_test_sql");
}

// A fixture of tests/data/ldt.
inline QString LdtFixture(const char *name)
{
    return QString(BRISEL_TEST_DATA) + "/ldt/" + name;
}

// Line 27 on of an EULUMDAT file the program wrote: ten direct ratios from the flux split, above
// 0, growing with the room index, at most 1.
inline void ExpectDirectRatios(const std::string &path)
{
    std::ifstream text(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_GT(lines.size(), 40u) << path;
    const size_t first = 26 + 6 * std::stoul(lines[25]);  // after the lamp sets
    double previous = 0;
    for (size_t k = first; k < first + 10; ++k) {
        const double ratio = std::stod(lines[k]);
        EXPECT_GT(ratio, previous) << path << ": " << lines[k];
        EXPECT_LE(ratio, 1.0) << path;
        previous = ratio;
    }
}

}  // namespace brisel::test
