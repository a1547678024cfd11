// The file types of the desktop (resources/desktop/org.brisel.Brisel.xml) as a file manager sees
// them once shared-mime-info has compiled them: by extension in either case, and IES, TM14 and
// LTLI files also by their content. The thumbnailer and the menu entry name these types.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void Copy(const QString &from, const QString &to)
{
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString() << " -> " << to.toStdString();
}

TEST(DesktopFiles, FileTypesAreKnownByNameAndContent)
{
    QTemporaryDir dir;
    const QString mime = dir.filePath("share/mime");
    QDir().mkpath(mime + "/packages");
    Copy(BRISEL_SOURCE_DIR "/resources/desktop/org.brisel.Brisel.xml", mime + "/packages/org.brisel.Brisel.xml");
    // Qt reads the database once per process, from these folders; update-mime-database names
    // a folder outside them.
    qputenv("XDG_DATA_HOME", dir.filePath("home").toUtf8());
    qputenv("XDG_DATA_DIRS", (dir.filePath("share") + ":/usr/share").toUtf8());
    QProcess update;
    update.setProcessChannelMode(QProcess::MergedChannels);
    update.start("update-mime-database", {mime});
    ASSERT_TRUE(update.waitForFinished(-1)) << "update-mime-database (shared-mime-info, installed by make setup) is needed";
    ASSERT_EQ(update.exitCode(), 0);
    EXPECT_TRUE(update.readAll().isEmpty());  // it names every fault of the XML

    const QString data = BRISEL_TEST_DATA;
    const struct {
        QString fixture, name;
        const char *type;
    } cases[] = {
        {data + "/ldt/isym3_dc15.ldt", "DOWNLIGHT.LDT", "application/x-eulumdat"},
        {data + "/ldt/isym3_dc15.ldt", "downlight.eld", "application/x-eulumdat"},
        {data + "/ies/a_system.ies", "floodlight.IES", "application/x-ies-lm63"},
        {data + "/ies/a_system.ies", "floodlight", "application/x-ies-lm63"},
        {data + "/ies/spaced_2002_header.ies", "spaced", "application/x-ies-lm63"},
        {data + "/formats/downlight.cib", "downlight.tm14", "application/x-cibse-tm14"},
        {data + "/formats/downlight.cib", "downlight.CB1", "application/x-cibse-tm14"},
        {data + "/formats/downlight.cib", "downlight", "application/x-cibse-tm14"},
        {data + "/formats/full.ltl", "full.LTL", "application/x-ltli"},
        {data + "/formats/full.ltl", "full", "application/x-ltli"},
        {data + "/ldt/isym3_dc15.ldt", "unnamed", "text/plain"},  // EULUMDAT carries no mark
    };
    const QMimeDatabase types;
    for (const auto &c : cases) {
        const QString file = dir.filePath(c.name);
        Copy(c.fixture, file);
        EXPECT_EQ(types.mimeTypeForFile(file).name().toStdString(), c.type) << c.name.toStdString();
        QFile::remove(file);
    }
    EXPECT_TRUE(types.mimeTypeForName("application/x-ies-lm63").inherits("text/plain"));
}

}  // namespace
