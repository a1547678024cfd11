// Reference rows: who uses them, deleting only unused ones, the lamp list's order from a fixed
// list of columns, pictures added without losing a file of the same name.
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/imports/pictureimport.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/products/referencerecords.h"
#include "catalogue/engine/sqlrun.h"
#include "catalogue/cataloguetestutil.h"
#include "photometry/common/messagesink.h"
#include "support/catalogueengines.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::TestData;

// Each test gets a fresh, empty catalogue on each engine.
class ReferenceRecordsTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    QString path = test::NewCatalogueLocation(GetParam(), dir);
    CollectingMessageSink sink;
    std::unique_ptr<Catalogue> dm;

    void SetUp() override
    {
        CreateCatalogue(path);
        dm = std::make_unique<Catalogue>(path, sink);
    }

    // The value SaveRow returns is used as the new row's key throughout these tests.
    int Save(CatalogueTable table, CatalogueRow row) { return dm->SaveRow(table, row); }
    // The article number always comes from the argument and overrides any PR_QVNO in more.
    int Product(const QString &article, const CatalogueRow &more)
    {
        CatalogueRow row = more;
        row.insert("PR_QVNO", article);
        return Save(CatalogueTable::Product, row);
    }
};

TEST_P(ReferenceRecordsTest, ARowInUseIsReportedByItsFirstUserAndNotDeleted)
{
    const int lamp = Save(CatalogueTable::Lamp, {{"LAMP_NAME", "T16"}});
    const int manu = Save(CatalogueTable::Manufacturer, {{"MANU_NAME", "Acme"}});
    const int group = Save(CatalogueTable::Group, {{"GRP_NAME09", "Downlights"}});
    const int image = Save(CatalogueTable::Image, {{"IMG_NAME", "a.jpg"}});
    // This distribution names the manufacturer, so the manufacturer is used only through it.
    const int lvk = Save(CatalogueTable::Distribution, {{"LVK_NUM", "M-17"}, {"ID_MANU", manu}});
    const int measured = Save(CatalogueTable::Distribution, {{"LVK_NUM", "M-18"}});
    // ID_LVKORI is the only link to measured, which is why measured has a user and lvk has none.
    const int gone = Product("B-2", {{"ID_LAMP", lamp}, {"ID_GRP", group}, {"ID_LVKORI", measured}});
    Product("A-1", {{"ID_GRP", group}});
    DeleteProduct(*dm, gone);  // a deleted product still holds its rows

    // Each case gives the expected first user, an article or distribution number, or nullopt when
    // the row is unused. A row with a user must survive DeleteReference, which returns that same
    // user.
    const struct {
        ReferenceKind kind;
        int key;
        std::optional<QString> user;
    } cases[] = {
        {ReferenceKind::Lamp, lamp, "B-2"},
        {ReferenceKind::Group, group, "A-1"},            // the first by article number
        {ReferenceKind::Manufacturer, manu, "M-17"},     // named only by a distribution
        {ReferenceKind::Distribution, measured, "B-2"},  // only as a measured distribution
        {ReferenceKind::Distribution, lvk, std::nullopt},
        {ReferenceKind::Image, image, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ReferenceUser(*dm, c.kind, c.key), c.user) << int(c.kind);
        // The count before the call lets the delete be checked by size: it drops by one only when
        // there is no user.
        const int before = int(ReferenceRows(*dm, c.kind).size());
        EXPECT_EQ(DeleteReference(*dm, c.kind, c.key), c.user);
        EXPECT_EQ(ReferenceRows(*dm, c.kind).size(), before - (c.user ? 0 : 1)) << int(c.kind);
    }
}

TEST_P(ReferenceRecordsTest, LampsSortByAListedColumnOnlyAndOneNameByColour)
{
    // Two lamps share the name T8 and differ only by colour code, so the second sort key is
    // visible.
    for (const auto &[name, tc, flux] : {std::tuple{"T8", "840", 3350}, std::tuple{"T8", "830", 3200},
                                         std::tuple{"LED", "940", 900}, std::tuple{"T16", "830", 5000}})
        Save(CatalogueTable::Lamp, {{"LAMP_NAME", name}, {"LAMP_TC", tc}, {"LAMP_FLUX", flux}});
    // Builds a "name/colour" string for each lamp in the sorted order, so a whole order compares
    // as one string.
    const auto order = [this](const QString &column, bool descending) {
        QStringList names;
        for (const CatalogueRow &row : LampRowsSorted(*dm, column, descending))
            names << row.value("LAMP_NAME").toString() + u'/' + row.value("LAMP_TC").toString();
        return names.join(u' ');
    };
    // Descending by name puts T8, T16 and LED in text order, yet within T8 the colour stays
    // ascending, 830 before 840.
    EXPECT_EQ(order("LAMP_NAME", true), "T8/830 T8/840 T16/830 LED/940");
    // The column name is accepted in lower case, and flux sorts ascending: 900, 3200, 3350, 5000.
    EXPECT_EQ(order("lamp_flux", false), "LED/940 T8/830 T8/840 T16/830");
    // A column outside the list sorts by name; nothing of it reaches the statement.
    EXPECT_EQ(order("LAMP_NAME; DROP TABLE tLampen", false), "LED/940 T16/830 T8/830 T8/840");
    // One choice per lamp, four here.
    EXPECT_EQ(LampChoices(*dm).size(), 4);
}

TEST_P(ReferenceRecordsTest, TheGroupCodeIsTakenOnlyByAnotherGroup)
{
    const int first = Save(CatalogueTable::Group, {{"GRP_NAME09", "a"}, {"GRP_NUM", 7}});
    const int second = Save(CatalogueTable::Group, {{"GRP_NAME09", "b"}, {"GRP_NUM", 8}});
    // GroupCodeTakenBy returns the key of another group holding the code. It returns -1 when only
    // the asking group holds the code, or when no group does.
    EXPECT_EQ(GroupCodeTakenBy(*dm, 7, second), first);
    EXPECT_EQ(GroupCodeTakenBy(*dm, 7, first), -1);
    EXPECT_EQ(GroupCodeTakenBy(*dm, 9, second), -1);
}

TEST_P(ReferenceRecordsTest, PicturesAreCopiedAndAFileOfTheSameNameIsNeverLostUnasked)
{
    // pictures is the target folder; camera holds the sources.
    QDir(dir.path()).mkpath("pictures");
    QDir(dir.path()).mkpath("camera");
    const QString folder = dir.filePath("pictures");
    const auto write = [](const QString &file, const QByteArray &bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    const auto read = [](const QString &file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("missing");
    };
    // b.jpg already has a row but no file in the folder.
    Save(CatalogueTable::Image, {{"IMG_NAME", "b.jpg"}});
    // Each source file holds its own name as content, so reads show which copy ended up where.
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        write(dir.filePath(QStringLiteral("camera/") + QLatin1String(name)), name);
    write(dir.filePath("pictures/c.jpg"), "c.jpg");  // the same picture is there already
    int asked = 0;
    PictureImportResult result =
        ImportPictureFiles(*dm, PictureTable::Image, folder,
                           {dir.filePath("camera/a.jpg"), dir.filePath("camera/b.jpg"), dir.filePath("camera/c.jpg")},
                           [&](const QString &, const QString &) { return ++asked, NameClash::Skip; });
    // added lists the new rows (a and c, because b already has one), and copied lists the files
    // written (a and b, because an equal c is already there). Neither case counts as a clash, so
    // the callback is never asked.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(result.added, QStringList({"a.jpg", "c.jpg"}));
    EXPECT_EQ(result.copied, QStringList({"a.jpg", "b.jpg"}));
    EXPECT_EQ(ReferenceRows(*dm, ReferenceKind::Image).size(), 3);

    // Another picture of an existing name: each answer of the user.
    const struct {
        NameClash answer;
        QString storedAs;
        QByteArray oldFileAfter;
    } cases[] = {
        {NameClash::Skip, QString(), "a.jpg"},
        {NameClash::KeepBoth, "a_2.jpg", "a.jpg"},
        {NameClash::Replace, "a.jpg", "new a"},
    };
    // The new content differs from the stored a.jpg, so each import below meets a clash.
    write(dir.filePath("camera/a.jpg"), "new a");
    // The cases run in order on the same folder: Skip leaves a.jpg as it is, KeepBoth adds
    // a_2.jpg, and Replace then overwrites a.jpg.
    for (const auto &c : cases) {
        result = ImportPictureFiles(*dm, PictureTable::Image, folder, {dir.filePath("camera/a.jpg")},
                                    [&](const QString &, const QString &) { return c.answer; });
        EXPECT_EQ(result.lastName, c.storedAs);
        EXPECT_EQ(read(dir.filePath("pictures/a.jpg")), c.oldFileAfter);
        if (!c.storedAs.isEmpty()) {
            EXPECT_EQ(read(QDir(folder).filePath(c.storedAs)), "new a");
            EXPECT_GT(FindPictureByName(*dm, PictureTable::Image, c.storedAs), 0);
        }
    }
    // A missing source file comes back as one failure naming the file, in the returned result.
    result = ImportPictureFiles(*dm, PictureTable::Sketch, folder, {dir.filePath("camera/missing.dxf")},
                                [](const QString &, const QString &) { return NameClash::Replace; });
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_TRUE(result.failures[0].contains("missing.dxf"));
}

BRISEL_ON_BOTH_ENGINES(ReferenceRecordsTest);

}  // namespace
}  // namespace brisel
