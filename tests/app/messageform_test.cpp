#include "guitest.h"

#include "translation/ui/messageform.h"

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
        WhenModal<TMessageForm>([&](TMessageForm *box) {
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
    WhenModal<TMessageForm>([&](TMessageForm *box) {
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

}  // namespace
}  // namespace brisel
