// The main window's keyboard in every language: the keys the navigator's tool tips name.
#include "everywindow.h"

#include <QAction>
#include <QHelpEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace brisel {
namespace {

using MainWindowKeysTest = EveryWindowTest;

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
