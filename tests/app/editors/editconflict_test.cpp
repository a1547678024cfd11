// Two users edit one product in their own sessions: the second save is seen, offered a reload
// or a copy, and nothing either of them typed is lost.
#include "app/guitest.h"

#include "app/editors/producteditor.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/settings/setupdata.h"
#include "photometry/common/messagesink.h"
#include "support/catalogueengines.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace brisel {
namespace {

// Runs once per SqlEngine.
class EditConflictTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    LanguageFolder languages;
    QTemporaryDir dir;
    QString location = test::NewCatalogueLocation(GetParam(), dir);
    CollectingMessageSink sink;
    // Two Catalogue objects on the same location stand for the two users' sessions; they share one
    // message sink.
    std::unique_ptr<Catalogue> first, second;
    SetupData setup;
    int key = 0;

    void SetUp() override
    {
        CreateCatalogue(location);
        first = std::make_unique<Catalogue>(location, sink);
        second = std::make_unique<Catalogue>(location, sink);
        // A key above 0 means the product was created; both sessions then see it.
        key = first->CreateProductFromFile(QStringLiteral(BRISEL_TEST_DATA "/catalogue/spot.ies"));
        ASSERT_GT(key, 0);
    }

    static void Type(ProductEditor &editor, const QString &name)
    {
        auto *edit = editor.findChild<QLineEdit *>(QStringLiteral("NameEdit"));
        edit->setText(name);
        // setText does not emit textEdited, so the signal is emitted by hand to act like a user's
        // typing.
        emit edit->textEdited(name);
    }

    // Saves the editor and answers the conflict box with the named button.
    static void SaveAnswering(ProductEditor &editor, const char *button, QString *shown)
    {
        // The handler is set up before StoreInput, where the conflict box appears; the box's text
        // is copied out for the checks.
        WhenModal<QMessageBox>([button, shown](QMessageBox *box) {
            *shown = box->text();
            box->findChild<QPushButton *>(QLatin1String(button))->click();
        });
        editor.StoreInput();
    }

    QString Name(int product) { return ReadProduct(*first, product).value(QStringLiteral("PR_NAME")).toString(); }
};

TEST_P(EditConflictTest, TheSecondSaveKeepsItsEditAsACopyOrReloads)
{
    ProductEditor mine(*first, setup), theirs(*second, setup);
    ASSERT_TRUE(mine.Load(key));
    ASSERT_TRUE(theirs.Load(key));
    Type(theirs, QStringLiteral("theirs"));
    // Their save comes first, so the load in mine is now stale.
    theirs.StoreInput();

    Type(mine, QStringLiteral("mine"));
    QString shown;
    SaveAnswering(mine, "KeepCopyBtn", &shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("changed by another user"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(ReadProduct(*first, key).value(QStringLiteral("PR_LASTCHANGE")).toString())) << shown.toStdString();
    EXPECT_EQ(Name(key), QStringLiteral("theirs"));
    // Keeping a copy leaves "theirs" in the stored product and puts the edit into a new product,
    // which the editor then shows unmodified.
    ASSERT_NE(mine.Key(), key);  // the editor shows the copy that holds the edit
    EXPECT_EQ(Name(mine.Key()), QStringLiteral("mine"));
    EXPECT_FALSE(mine.IsModified());

    // The other user edits again on an old load and chooses to reload: the stored product shows.
    theirs.Load(key);
    mine.Load(key);
    Type(mine, QStringLiteral("mine again"));
    mine.StoreInput();
    Type(theirs, QStringLiteral("lost on purpose"));
    // Reloading drops the pending edit: the field shows the stored "mine again".
    SaveAnswering(theirs, "ReloadBtn", &shown);
    EXPECT_EQ(theirs.findChild<QLineEdit *>(QStringLiteral("NameEdit"))->text(), QStringLiteral("mine again"));
    EXPECT_EQ(Name(key), QStringLiteral("mine again"));
}

TEST_P(EditConflictTest, AnEditOfAProductDeletedMeanwhileBecomesACopy)
{
    ProductEditor mine(*first, setup);
    ASSERT_TRUE(mine.Load(key));
    // The second session deletes the product after mine has loaded it.
    DeleteProduct(*second, key);
    Type(mine, QStringLiteral("still wanted"));
    QString shown;
    SaveAnswering(mine, "KeepCopyBtn", &shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("deleted"))) << shown.toStdString();
    // The deleted product stays in the table with PR_DELE 1, while the copy holding the edit has
    // PR_DELE 0.
    EXPECT_EQ(ReadProduct(*first, key).value(QStringLiteral("PR_DELE")).toInt(), 1);
    const CatalogueRow copy = ReadProduct(*first, mine.Key());
    EXPECT_EQ(copy.value(QStringLiteral("PR_NAME")).toString(), QStringLiteral("still wanted"));
    EXPECT_EQ(copy.value(QStringLiteral("PR_DELE")).toInt(), 0);
}

BRISEL_ON_BOTH_ENGINES(EditConflictTest);

}  // namespace
}  // namespace brisel
