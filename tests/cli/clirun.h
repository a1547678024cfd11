// Runs the built brisel-cli and keeps its exit code, stdout and stderr.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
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

// A fixture of tests/data/ldt.
inline QString LdtFixture(const char *name)
{
    return QString(BRISEL_TEST_DATA) + "/ldt/" + name;
}

}  // namespace brisel::test
