// The main window's "edit" menu: save, find, refresh, the deleted products, and the list of
// every shortcut for "info".
#include "app/common/commandguard.h"
#include "app/common/menumnemonics.h"
#include "app/editors/producteditor.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/productlistmodel.h"
#include "catalogue/products/productcommands.h"
#include "translation/programmessages.h"
#include "translation/ui/messagedialog.h"
#include "translation/ui/textslots.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace brisel {

namespace {

// Every text of the edit menu comes from the INFMSG section.
QString Message(const char *key, const char *defaultText)
{
    return GetMessage(QStringLiteral("INFMSG"), QLatin1String(key), QString::fromUtf8(defaultText));
}

// "Ctrl+S<TAB>save": a key with the command it runs, mnemonic marks removed.
QString KeyLine(const QKeySequence &keys, const QString &command)
{
    return keys.toString(QKeySequence::NativeText) + u'\t' + WithoutMnemonic(command).trimmed();
}

}  // namespace

void MainWindow::BuildEditMenu()
{
    QMenu *edit = menuBar()->addMenu(QStringLiteral("edit"));
    edit->menuAction()->setObjectName(QStringLiteral("EditMenu1"));
    // item adds an action with object name, shortcut and slot. The slot may take the triggered
    // flag, as the show deleted slot does.
    const auto item = [this, edit](const char *name, const char *caption, QKeySequence keys, auto action) {
        QAction *entry = edit->addAction(QString::fromUtf8(caption));
        entry->setObjectName(QLatin1String(name));
        entry->setShortcut(keys);
        connect(entry, &QAction::triggered, this, action);
        return entry;
    };
    // Save stays disabled until EnterPage enables it on the edit page.
    mSave = item("Save1", "save", QKeySequence::Save, [this] { SaveEdit(); });
    mSave->setEnabled(false);
    item("Find1", "find", QKeySequence::Find, [this] { FocusFilter(); });
    item("Refresh1", "refresh", QKeySequence(Qt::Key_F5), [this] { Refresh(); });
    edit->addSeparator()->setObjectName(QStringLiteral("N2"));
    mShowDeleted = item("ShowDeleted1", "show deleted", {}, [this](bool on) { ShowDeleted(on); });
    mShowDeleted->setCheckable(true);
    // Restore stays disabled until ShowDeleted turns the deleted list on.
    mRestore = item("Restore1", "restore", {}, [this] { RestoreEntries(); });
    mRestore->setEnabled(false);
}

void MainWindow::SaveEdit()
{
    if (CurrentPage() != EditPage || !mEditor)
        return;
    // The status line names the article only after storing and rebuilding the list both succeed.
    if (RunGuarded([this] {
            mEditor->StoreInput();
            RebuildList();
        }))
        mStatusLabel->setText(Message("SAVEDMSG", "saved:") + u' ' + mEditor->Article());
}

void MainWindow::FocusFilter()
{
    // Moves to the list page first; if leaving the current page is refused, the focus stays where
    // it is.
    if (CurrentPage() != DatabasePage && !ChangePage(DatabasePage))
        return;
    mFilterEdit->setFocus(Qt::ShortcutFocusReason);
    mFilterEdit->selectAll();
}

void MainWindow::Refresh()
{
    if (CurrentPage() == EditPage)
        return;  // the editor holds the product being changed
    // The status line shows the row count only after a successful rebuild.
    if (RunGuarded([this] { RebuildList(); }))
        mStatusLabel->setText(Message("REFRMSG", "products listed:") + u' ' + QString::number(mModel->rowCount()));
    // The diagram page reloads its product even when the rebuild failed.
    if (CurrentPage() == DiagramPage)
        ShowDiagramProduct();
}

void MainWindow::ShowDeleted(bool deleted)
{
    if (CurrentPage() != DatabasePage && !ChangePage(DatabasePage)) {
        // The check mark is put back when the page change is refused, so the action matches the
        // list still shown.
        mShowDeleted->setChecked(!deleted);
        return;
    }
    // The list keeps its other options; only the deleted flag changes, and the list reopens at key
    // 0.
    ProductListOptions listOptions = mModel->Options();
    listOptions.deleted = deleted;
    RunGuarded([&] {
        OpenList(listOptions);
        MoveToKey(0);
    });
    mRestore->setEnabled(deleted);
    mDeletedBanner->setText(Message("DELSHOWMSG", "deleted products are shown: \"%1\" brings the selected ones back")
                                .arg(WithoutMnemonic(mRestore->text())));
    mDeletedBanner->setVisible(deleted);
    // The list commands and page buttons are disabled while deleted products are shown, so the
    // user stays on this list with restore.
    for (QAction *command : mListActions)
        command->setEnabled(!deleted);
    for (QToolButton *button : mPageButtons)
        button->setEnabled(!deleted);
    UpdateProductCommands();
}

void MainWindow::RestoreEntries()
{
    // Like printing, falls back to the current product, and does nothing unless deleted products
    // are shown.
    QList<int> products = SelectedKeys();
    if (products.isEmpty() && mCurrentKey > 0)
        products << mCurrentKey;
    if (!mModel->Options().deleted || products.isEmpty())
        return;
    const bool done = RunGuarded([&] {
        for (const int key : products)
            RestoreProduct(mDm, key);
    });
    mGrid->clearSelection();
    if (!done) {
        // After a failure, the list reopens at key 0 with the failure flag, and the deleted
        // products stay shown.
        ReopenList(0, true);
        return;
    }
    // The list of the products comes back, at the first one restored.
    mShowDeleted->setChecked(false);
    ShowDeleted(false);
    MoveToKey(products.first());
    mStatusLabel->setText(Message("RESTMSG", "products restored:") + u' ' + QString::number(products.size()));
}

void MainWindow::ShowKeys()
{
    QStringList lines;
    const auto addKeys = [&lines](const QList<QAction *> &actions) {
        for (QAction *action : actions)
            if (!action->shortcut().isEmpty())
                lines << KeyLine(action->shortcut(), action->text());
    };
    // Each action in the menu bar's top-level menus that has a shortcut gives one line.
    for (QAction *menu : menuBar()->actions())
        if (menu->menu())
            addKeys(menu->menu()->actions());
    lines << KeyLine(NextEntryKey, mNextButton->text()) << KeyLine(PreviousEntryKey, mPrevButton->text());
    // The keys of the list itself, named by the navigator's commands.
    const QList<QAction *> navigator = mNavigator->actions();
    // Insert and Delete are named by the navigator's fifth and sixth commands, and Escape by the
    // reset button's text.
    lines << KeyLine(QKeySequence(Qt::Key_Insert), HintOf(navigator.value(4), navigator.value(4)->toolTip()))
          << KeyLine(QKeySequence(Qt::Key_Delete), HintOf(navigator.value(5), navigator.value(5)->toolTip()))
          << KeyLine(QKeySequence(Qt::Key_Escape), findChild<QWidget *>(QStringLiteral("ResetBtn"))->property("text").toString());
    InfoMessage(lines.join(u'\n'));
}

}  // namespace brisel
