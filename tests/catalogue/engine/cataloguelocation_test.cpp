#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/cataloguelocation.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

using Keywords = QMap<QString, QString>;

TEST(CatalogueLocationTest, FilesUrisAndKeywordFormsAreTold)
{
    const struct {
        QString text;
        bool server;
        Keywords keywords;
    } cases[] = {
        {"/data/BRSL32.MDB", false, {}},
        {"BRSL32.MDB", false, {}},
        {"my host=1.mdb", false, {}},  // a keyword form starts with a libpq keyword
        {"postgresql://alice:secret@db.example:5433/catalogue?sslmode=require", true,
         {{"user", "alice"}, {"password", "secret"}, {"host", "db.example"}, {"port", "5433"},
          {"dbname", "catalogue"}, {"sslmode", "require"}}},
        {"postgres://db/catalogue?options=-csearch_path%3Dteam", true,
         {{"host", "db"}, {"dbname", "catalogue"}, {"options", "-csearch_path=team"}}},
        {"host=db port=5432 dbname='team catalogue' user=bob password='it\\'s'", true,
         {{"host", "db"}, {"port", "5432"}, {"dbname", "team catalogue"}, {"user", "bob"}, {"password", "it's"}}},
        {"service=brisel", true, {{"service", "brisel"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const CatalogueLocation location = CatalogueLocation::Parse(c.text);
        EXPECT_EQ(location.IsServer(), c.server);
        if (!c.server) {
            EXPECT_EQ(location.Path(), c.text);
            EXPECT_EQ(location.Name(), c.text);
            continue;
        }
        EXPECT_EQ(location.Keywords(), c.keywords);
        // The name never shows the password and reads back as the same location without it.
        EXPECT_FALSE(location.Name().contains("secret"));
        EXPECT_FALSE(location.Name().contains("it's"));
        Keywords withoutPassword = c.keywords;
        withoutPassword.remove("password");
        EXPECT_EQ(CatalogueLocation::Parse(location.Name()).Keywords(), withoutPassword) << location.Name().toStdString();
    }
    EXPECT_THROW(CatalogueLocation::Parse("host='db"), CatalogueError);
    EXPECT_THROW(CatalogueLocation::Parse("host=db nonsense"), CatalogueError);
}

}  // namespace
}  // namespace brisel
