#include "app/mainwindow/accesscataloguestart.h"
#include "catalogue/catalogueconnection.h"
#include "catalogue/sqlrun.h"
#include "guitest.h"
#include "support/accesscatalogue.h"
#include "support/fixturefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brisel {
namespace {

QString WriteAccessCatalogue(const QTemporaryDir &dir)
{
    test::AccessCatalogueOptions options;
    options.distribution = test::ReadBytes(test::FixturePath("ldt/isotropic_10000lm.ldt"));
    const std::string bytes = test::WriteJet4(test::AccessCatalogueTables(options));
    const QString path = dir.filePath(QStringLiteral("BRSL32.MDB"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), qint64(bytes.size()));
    return path;
}

// The question names the proposed new catalogue beside the old one; yes moves it and shows the
// report, and the old file stays as it was.
TEST(AccessCatalogueStart, AsksThenMigratesAndReports)
{
    QTemporaryDir dir;
    const QString source = WriteAccessCatalogue(dir);
    const QByteArray before = FileBytes(source);
    const QString proposed = dir.filePath(QStringLiteral("BRSL32-brisel.MDB"));

    QString question, report;
    Answer("Yes", &question, [&report] { Answer("OK", &report); });
    EXPECT_EQ(MigrateAccessCatalogueAtStart(source), proposed);
    EXPECT_TRUE(question.contains(QStringLiteral("migrate this catalogue to\n") + proposed)) << question.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("tProdukt: 12 / 12 / 0"))) << report.toStdString();
    EXPECT_EQ(FileBytes(source), before);
    EXPECT_EQ(ScalarSql(CatalogueConnection(proposed).db(), QStringLiteral("SELECT count(*) FROM tProdukt")).toInt(), 12);

    Answer("No");
    EXPECT_EQ(MigrateAccessCatalogueAtStart(source), std::nullopt);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

}  // namespace
}  // namespace brisel
