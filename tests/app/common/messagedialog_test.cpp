#include "app/guitest.h"

#include "translation/ui/messagedialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace brisel {
namespace {

enum class Box { Info, Error, Confirm, ConfirmAll };

MsgButton Show(Box box, const QString &text)
{
    switch (box) {
    case Box::Info: InfoMessage(text); return MsgButton::Ok;
    case Box::Error: ErrorMessage(text); return MsgButton::Ok;
    case Box::Confirm: return ConfirmMessage(text);
    case Box::ConfirmAll: return ConfirmAllMessage(text);
    }
    return MsgButton::Ok;
}

struct BoxCase {
    Box Kind;
    const char *Press;  // a button's name, or "Return" / "Escape"
    MsgButton Expected;
    const char *Buttons;  // captions of the buttons, in order
};

TEST(MessageFormTest, EachBoxAnswersWithTheButtonPressed)
{
    const BoxCase cases[] = {
        {Box::Info, "Return", MsgButton::Ok, "OK"},
        {Box::Error, "Escape", MsgButton::Ok, "OK"},
        {Box::Confirm, "Return", MsgButton::Yes, "&Yes &No Cancel"},  // Yes is the default
        {Box::Confirm, "No", MsgButton::No, "&Yes &No Cancel"},
        {Box::Confirm, "Cancel", MsgButton::Cancel, "&Yes &No Cancel"},
        {Box::Confirm, "Escape", MsgButton::Cancel, "&Yes &No Cancel"},
        {Box::ConfirmAll, "All", MsgButton::All, "&Yes &No Cancel &All"},
        {Box::ConfirmAll, "Escape", MsgButton::Cancel, "&Yes &No Cancel &All"},
    };
    LanguageFolder english(1);
    for (const BoxCase &c : cases) {
        QStringList captions;
        WhenModal<MessageDialog>([&](MessageDialog *box) {
            for (QPushButton *button : box->findChildren<QPushButton *>())
                captions << button->text();
            const QString press = QLatin1String(c.Press);
            if (press == "Return" || press == "Escape")
                QTest::keyClick(box, press == "Return" ? Qt::Key_Return : Qt::Key_Escape);
            else
                box->findChild<QPushButton *>(press)->click();
        });
        const MsgButton result = Show(c.Kind, "text");
        SCOPED_TRACE(c.Press);
        EXPECT_EQ(result, c.Expected);
        EXPECT_EQ(captions.join(' '), c.Buttons);
    }
}

TEST(MessageFormTest, TheTextIsPlainAndTheBoxSpeaksTheProgramLanguage)
{
    LanguageFolder german(0);
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QStringList captions;
    WhenModal<MessageDialog>([&](MessageDialog *box) {
        title = box->windowTitle();
        const auto *label = box->findChild<QLabel *>("Message");
        text = label->text();
        format = label->textFormat();
        for (QPushButton *button : box->findChildren<QPushButton *>())
            captions << button->text();
        box->findChild<QPushButton *>("No")->click();
    });
    EXPECT_EQ(ConfirmMessage("<b>delete</b> 3 products ?"), MsgButton::No);
    EXPECT_EQ(title, QString::fromUtf8("Bestätigen"));
    EXPECT_EQ(text, "<b>delete</b> 3 products ?");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(captions.join(' '), "&Ja &Nein Abbrechen");
}

// A button's letter presses it without Alt too, as the platform's own boxes do; in German the
// letters follow the German captions.
TEST(MessageFormTest, APlainLetterPressesItsButton)
{
    struct LetterCase {
        int Language;
        Box Kind;
        const char *Keys;  // typed one after the other; the first letter with a button answers
        MsgButton Expected;
    };
    const LetterCase cases[] = {
        {1, Box::Confirm, "y", MsgButton::Yes},      {1, Box::Confirm, "N", MsgButton::No},
        {1, Box::Confirm, "c", MsgButton::Cancel},   {1, Box::ConfirmAll, "a", MsgButton::All},
        {1, Box::Confirm, "xqy", MsgButton::Yes},    // letters without a button are ignored
        {0, Box::Confirm, "j", MsgButton::Yes},      {0, Box::ConfirmAll, "n", MsgButton::No},
        {0, Box::ConfirmAll, "a", MsgButton::All},   // "&Alle" keeps its mnemonic before "Abbrechen"
        {0, Box::Confirm, "y", MsgButton::Cancel},   // nothing pressed: closing gives the cancel button
    };
    for (const LetterCase &c : cases) {
        LanguageFolder language(c.Language);
        WhenModal<MessageDialog>([&](MessageDialog *box) {
            QTest::keyClicks(box, QLatin1String(c.Keys));
            if (box->isVisible())
                box->close();
        });
        SCOPED_TRACE(c.Keys);
        EXPECT_EQ(Show(c.Kind, "text"), c.Expected);
    }
}

}  // namespace
}  // namespace brisel
