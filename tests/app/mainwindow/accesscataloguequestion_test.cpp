#include "app/mainwindow/accesscataloguequestion.h"
#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/engine/sqlrun.h"
#include "app/guitest.h"
#include "support/accesscatalogue.h"
#include "support/fixturefile.h"
#include "photometry/common/messagesink.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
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
TEST(AccessCatalogueQuestion, AsksThenMigratesAndReports)
{
    QTemporaryDir dir;
    const QString source = WriteAccessCatalogue(dir);
    const QByteArray before = FileBytes(source);
    const QString proposed = dir.filePath(QStringLiteral("BRSL32-brisel.MDB"));

    QString question, report;
    Answer("Yes", &question, [&report] { Answer("OK", &report); });
    EXPECT_EQ(AskToMigrateAccessCatalogue(source), proposed);
    EXPECT_TRUE(question.contains(QStringLiteral("migrate this catalogue to\n") + proposed)) << question.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("tProdukt: 12 / 12 / 0"))) << report.toStdString();
    EXPECT_EQ(FileBytes(source), before);
    EXPECT_EQ(ScalarSql(CatalogueConnection(proposed).db(), QStringLiteral("SELECT count(*) FROM tProdukt")).toInt(), 12);

    Answer("No");
    EXPECT_EQ(AskToMigrateAccessCatalogue(source), std::nullopt);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// File → "open catalogue…": an Access file is asked about as at start; "No" keeps the window on
// its catalogue, "Yes" moves it, shows the report and closes the window to open it again on the
// new catalogue. Another catalogue is opened without a question. The old file is only read.
TEST(AccessCatalogueQuestion, OpeningAnAccessFileFromTheWindowMovesItFirst)
{
    LanguageFolder languages;
    QTemporaryDir dir;
    const QString source = WriteAccessCatalogue(dir);
    const QByteArray before = FileBytes(source);
    const QString current = dir.filePath(QStringLiteral("current.MDB"));
    CreateCatalogue(current);
    Catalogue dm(current, NullMessageSink::Instance());
    SetupData setup;
    TestMainWindow window(dm, setup, dir.filePath(QStringLiteral("config/BRSL32_2.ini")));
    window.show();
    QAction *open = window.menuBar()->findChild<QAction *>(QStringLiteral("OpenCatalogue1"));
    ASSERT_NE(open, nullptr);

    window.CatalogueFile = source;
    QString question;
    Answer("No", &question);
    open->trigger();
    EXPECT_TRUE(question.contains(QStringLiteral("migrate this catalogue to"))) << question.toStdString();
    EXPECT_EQ(window.NextCatalogue(), std::nullopt);
    EXPECT_TRUE(window.isVisible());

    QString report;
    Answer("Yes", nullptr, [&report] { Answer("OK", &report); });
    open->trigger();
    const QString proposed = dir.filePath(QStringLiteral("BRSL32-brisel.MDB"));
    EXPECT_EQ(window.NextCatalogue(), proposed);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(report.contains(QStringLiteral("tProdukt: 12 / 12 / 0"))) << report.toStdString();
    EXPECT_EQ(FileBytes(source), before);

    window.show();
    window.CatalogueFile = current;
    open->trigger();
    EXPECT_EQ(window.NextCatalogue(), current);

    // A file that is no catalogue is named with the reason; the window stays.
    TestMainWindow other(dm, setup, dir.filePath(QStringLiteral("config/BRSL32_2.ini")));
    other.show();
    other.CatalogueFile = dir.filePath(QStringLiteral("notes.txt"));
    QFile notes(other.CatalogueFile);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no catalogue\n");
    notes.close();
    QString refusal;
    Answer("OK", &refusal);
    other.menuBar()->findChild<QAction *>(QStringLiteral("OpenCatalogue1"))->trigger();
    EXPECT_TRUE(refusal.contains(other.CatalogueFile)) << refusal.toStdString();
    EXPECT_EQ(other.NextCatalogue(), std::nullopt);
    EXPECT_TRUE(other.isVisible());
}

}  // namespace
}  // namespace brisel
