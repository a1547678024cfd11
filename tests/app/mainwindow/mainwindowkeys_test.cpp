// The main window's keyboard in every language: the menus' mnemonics and the keys the
// navigator's tool tips name.
#include "app/everywindow.h"

#include "app/common/menumnemonics.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace brisel {
namespace {

using MainWindowKeysTest = EveryWindowTest;

// The mnemonic letter of each entry, lower case; a blank for an entry without one.
QString Mnemonics(const QList<QAction *> &actions)
{
    QString letters;
    for (const QAction *action : actions) {
        if (action->isSeparator())
            continue;
        const QString shown = WithoutMnemonic(action->text());
        const qsizetype mark = action->text().indexOf(u'&');
        letters += mark >= 0 && shown != action->text() ? action->text()[mark + 1].toLower() : QChar(u' ');
    }
    return letters;
}

// No letter twice; with every, no entry without one either.
bool Unique(const QString &letters, bool every)
{
    for (qsizetype i = 0; i < letters.size(); ++i)
        if (letters[i] == u' ' ? every : letters.indexOf(letters[i], i + 1) >= 0)
            return false;
    return true;
}

// A menu of many entries may leave one without a letter when none is free.
TEST_F(MainWindowKeysTest, EveryCommandIsInAMenuAndEveryMenuHasItsOwnMnemonicInEveryLanguage)
{
    for (const int language : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(language);
        ASSERT_NO_FATAL_FAILURE(UseLanguage(language));
        Open();
        const QList<QAction *> bar = window->menuBar()->actions();
        QStringList bare;
        for (const QAction *entry : bar)
            if (!entry->menu())
                bare << entry->text();
        EXPECT_EQ(bare, QStringList());
        EXPECT_TRUE(Unique(Mnemonics(bar), true)) << Mnemonics(bar).toStdString();
        for (const QAction *entry : bar) {
            if (!entry->menu())
                continue;
            const QString letters = Mnemonics(entry->menu()->actions());
            EXPECT_TRUE(Unique(letters, false)) << entry->text().toStdString() << ": " << letters.toStdString();
        }
        // "setup" sits in the options menu, beside the printer's.
        const QMenu *options = window->menuBar()->findChild<QAction *>("Options1")->menu();
        ASSERT_NE(options, nullptr);
        EXPECT_NE(options->findChild<QAction *>("Setup1"), nullptr);
        EXPECT_TRUE(options->actions().contains(window->findChild<QAction *>("Setup1")));
        EXPECT_TRUE(options->actions().contains(window->findChild<QAction *>("PrinterSetup1")));
        window.reset();
    }
}

TEST_F(MainWindowKeysTest, TheNavigatorsToolTipsNameTheListsKeysInTheToolkitsWords)
{
    const struct {
        int language;
        const char *insert, *remove;
    } cases[] = {{0, "Einfg", "Entf"}, {1, "Ins", "Del"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NO_FATAL_FAILURE(UseLanguage(c.language));
        Open();
        window->show();
        QToolBar *navigator = window->findChild<QToolBar *>("Navi");
        ASSERT_NE(navigator, nullptr);
        const QList<QAction *> actions = navigator->actions();
        ASSERT_GT(actions.size(), 5);
        for (const auto &[action, key] : {std::pair{actions[4], c.insert}, std::pair{actions[5], c.remove}}) {
            QWidget *button = navigator->widgetForAction(action);
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(button, &help);
            EXPECT_EQ(QToolTip::text(), action->toolTip() + " (" + key + ")");
            QToolTip::hideText();
        }
        window.reset();
    }
}

}  // namespace
}  // namespace brisel
