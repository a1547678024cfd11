// The password dialog of a catalogue server: dots, the refusal said, Cancel gives no value.
#include "app/dialogs/logindialog.h"

#include "app/guitest.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(LoginDialog, AsksForThePasswordAndShowsDots)
{
    for (const bool refused : {false, true}) {
        WhenModal<QInputDialog>([refused](QInputDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>();
            ASSERT_TRUE(edit);
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(dialog->labelText().contains(QStringLiteral("postgresql://team@db/cat")));
            EXPECT_EQ(dialog->labelText().contains(QStringLiteral("refused")), refused);
            QTest::keyClicks(edit, QStringLiteral("s3cret"));
            dialog->accept();
        });
        EXPECT_EQ(AskCataloguePassword(nullptr, QStringLiteral("postgresql://team@db/cat"), refused),
                  std::optional<QString>(QStringLiteral("s3cret")));
    }
    WhenModal<QInputDialog>([](QInputDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(AskCataloguePassword(nullptr, QStringLiteral("postgresql://team@db/cat"), false), std::nullopt);
}

}  // namespace
}  // namespace brisel
