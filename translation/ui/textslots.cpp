/*
 * Walks a window's widget tree or a menu's actions and turns each translatable text or hint into a
 * TextSlot, a record of editor row name, language-file keys and getter and setter closures.
 * FormSlots starts with the window title, then ChildSlots recurses depth first and ControlSlots
 * picks a builder by widget kind. MenuSlots covers actions one submenu level deep. Hints are kept
 * unescaped in a dynamic property and shown through ShownHint, so HintOf reads back the text as
 * given. The closures capture raw widget and action pointers, so slots can be used only while
 * those objects live.
 */
#include "translation/ui/textslots.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace brisel {

namespace {

// Dynamic property names: the first holds a hint as given before escaping, the second marks a
// combo box whose items are data.
constexpr char kHintProperty[] = "briselHint";
constexpr char kDataItemsProperty[] = "briselDataItems";

QString ShownHint(const QString &hint)
{
    // Text that Qt would not take for markup is shown as is; anything else is escaped and wrapped
    // in a pre-wrap paragraph, so "<b>x</b>" displays those characters with their spacing kept
    // instead of a bold x.
    if (!Qt::mightBeRichText(hint))
        return hint;
    return QStringLiteral("<p style='white-space:pre-wrap'>") + hint.toHtmlEscaped() + QStringLiteral("</p>");
}

// Keeps the hint on its holder and shows it through show().
void PutHint(QObject *holder, const QString &hint, const std::function<void(const QString &)> &show)
{
    // The raw hint is stored before the shown form is set, so HintOf later returns "<b>x</b>"
    // rather than the escaped paragraph.
    holder->setProperty(kHintProperty, hint);
    show(ShownHint(hint));
}

std::function<void(const QString &)> ToolTipSetter(QWidget *widget)
{
    return [widget](const QString &hint) { SetPlainToolTip(widget, hint); };
}

std::function<QString()> ToolTipGetter(QWidget *widget)
{
    // Returns the hint stored by PutHint when there is one, otherwise the tool tip as it stands.
    return [widget] { return HintOf(widget, widget->toolTip()); };
}

// The slot of a control's own text and hint.
TextSlot ControlSlot(QWidget *widget, std::function<QString()> text, std::function<void(const QString &)> setText)
{
    const QString name = widget->objectName();
    // The row name and the text key are both the object name, and the hint key appends "Hint", so
    // a widget named okButton gets keys "okButton" and "okButtonHint"; the hint is recorded and
    // the slot can be an editor row.
    return {name, name, name + QStringLiteral("Hint"), true, true, std::move(text), std::move(setText),
            ToolTipGetter(widget), ToolTipSetter(widget)};
}

// The slot of a hint that is read when translating but neither recorded nor edited.
TextSlot HintOnlySlot(QWidget *widget)
{
    const QString name = widget->objectName();
    // With no text key and both RecordHint and EditorRow false, only the hint key is used, for
    // reading while translating.
    return {name, {}, name + QStringLiteral("Hint"), false, false, {}, {}, ToolTipGetter(widget), ToolTipSetter(widget)};
}

// The slot of the hint of a control without a text of its own (a number or text field).
TextSlot HintSlot(QWidget *widget)
{
    const QString name = widget->objectName();
    // Unlike HintOnlySlot, RecordHint and EditorRow are true, so this hint is recorded and can be
    // edited.
    return {name, {}, name + QStringLiteral("Hint"), true, false, {}, {}, ToolTipGetter(widget), ToolTipSetter(widget)};
}

// The slot of item i of a control: key name + i, editor row "name [i + 1]".
TextSlot ItemSlot(QWidget *widget, int i, std::function<QString()> text, std::function<void(const QString &)> setText)
{
    const QString name = widget->objectName();
    // The row name counts from 1 and the key from 0, so for a widget "sizes" and i = 2 the row is
    // "sizes [3]" and the key is "sizes2". Items have no hint.
    return {name + QStringLiteral(" [") + QString::number(i + 1) + u']', name + QString::number(i), {}, false,
            true, std::move(text), std::move(setText), {}, {}};
}

void ButtonSlots(QAbstractButton *button, std::vector<TextSlot> &found)
{
    found.push_back(ControlSlot(
        button, [button] { return button->text(); }, [button](const QString &t) { button->setText(t); }));
}

void TabSheetSlots(QTabWidget *tabs, QWidget *page, std::vector<TextSlot> &found)
{
    // The tab index is looked up on every call instead of being captured, so the slot follows its
    // page when tabs are inserted, removed or moved.
    const auto index = [tabs, page] { return tabs->indexOf(page); };
    const QString name = page->objectName();
    found.push_back({name, name, name + QStringLiteral("Hint"), true, true,
                     [tabs, index] { return tabs->tabText(index()); },
                     [tabs, index](const QString &t) { tabs->setTabText(index(), t); },
                     [tabs, page, index] { return HintOf(page, tabs->tabToolTip(index())); },
                     [tabs, page, index](const QString &hint) {
                         // The raw hint is stored on the page widget, not on the tab widget, so
                         // each page keeps its own hint.
                         PutHint(page, hint, [tabs, index](const QString &shown) { tabs->setTabToolTip(index(), shown); });
                     }});
}

void GroupBoxSlots(QGroupBox *box, std::vector<TextSlot> &found)
{
    const auto text = [box] { return box->title(); };
    const auto setText = [box](const QString &t) { box->setTitle(t); };
    // Only radio buttons that are direct children count, and their child order fixes the item
    // numbers.
    const QList<QRadioButton *> items = box->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    if (items.isEmpty()) {
        found.push_back(ControlSlot(box, text, setText));
        return;
    }
    found.push_back(ControlSlot(box, text, setText));
    for (int i = 0; i < items.size(); ++i) {
        QRadioButton *item = items[i];
        found.push_back(ItemSlot(
            box, i, [item] { return item->text(); }, [item](const QString &t) { item->setText(t); }));
    }
}

void LabelSlots(QLabel *label, std::vector<TextSlot> &found)
{
    // Plain text is forced, so a translated caption that contains markup is shown literally.
    label->setTextFormat(Qt::PlainText);
    found.push_back({label->objectName(), label->objectName(), {}, false, true, [label] { return label->text(); },
                     [label](const QString &t) { label->setText(t); }, {}, {}});
}

// A tab whose data holds a number is keyed by that number rather than by its position.
void TabSetSlots(QTabBar *tabs, std::vector<TextSlot> &found)
{
    found.push_back(HintOnlySlot(tabs));
    for (int i = 0; i < tabs->count(); ++i) {
        // A tab with data is keyed by that number, while getter and setter still use its position:
        // data 5 on tab 0 gives key name + "5" and row "name [6]".
        const QVariant key = tabs->tabData(i);
        found.push_back(ItemSlot(
            tabs, key.isValid() ? key.toInt() : i, [tabs, i] { return tabs->tabText(i); },
            [tabs, i](const QString &t) { tabs->setTabText(i, t); }));
    }
}

void ComboBoxSlots(QComboBox *combo, std::vector<TextSlot> &found)
{
    found.push_back(HintOnlySlot(combo));
    // A combo box marked by MarkItemsAsData keeps only its hint slot.
    if (combo->property(kDataItemsProperty).toBool())
        return;
    for (int i = 0; i < combo->count(); ++i)
        found.push_back(ItemSlot(
            combo, i, [combo, i] { return combo->itemText(i); },
            [combo, i](const QString &t) { combo->setItemText(i, t); }));
}

void GridSlots(QAbstractItemView *grid, std::vector<TextSlot> &found)
{
    QAbstractItemModel *model = grid->model();
    // A view without a model yields no slots at all, not even a hint.
    if (!model)
        return;
    found.push_back(HintOnlySlot(grid));
    const QString name = grid->objectName();
    for (int column = 0; column < model->columnCount(); ++column) {
        // Columns with no field name under FieldNameRole are skipped; the key uses the field name,
        // so only the row name depends on the column's position.
        const QString field = model->headerData(column, Qt::Horizontal, FieldNameRole).toString();
        if (field.isEmpty())
            continue;
        found.push_back({name + QStringLiteral(" [") + QString::number(column + 1) + u']', name + field, {}, false,
                         true, [model, column] { return model->headerData(column, Qt::Horizontal).toString(); },
                         [model, column](const QString &t) { model->setHeaderData(column, Qt::Horizontal, t); }, {},
                         {}});
    }
}

void NavigatorSlots(QToolBar *bar, std::vector<TextSlot> &found)
{
    const QString name = bar->objectName();
    found.push_back({name, {}, name + QStringLiteral("Hint"), true, false, {}, {}, ToolTipGetter(bar),
                     ToolTipSetter(bar)});
    const QList<QAction *> actions = bar->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction *action = actions[i];
        // Each action gets only a hint: key name + i + "Hint" with i from 0 and row "name [i +
        // 1]", so the first action of "nav" has key "nav0Hint" and row "nav [1]".
        found.push_back({name + QStringLiteral(" [") + QString::number(i + 1) + u']', {},
                         name + QString::number(i) + QStringLiteral("Hint"), true, true, {}, {},
                         [action] { return HintOf(action, action->toolTip()); },
                         [action](const QString &hint) {
                             PutHint(action, hint, [action](const QString &shown) { action->setToolTip(shown); });
                         }});
    }
}

// The tab widget whose page this widget is, if any.
QTabWidget *TabWidgetOfPage(QWidget *widget)
{
    // A QTabWidget page's parent is the tab widget's inner QStackedWidget, whose parent is the
    // QTabWidget; indexOf confirms that the widget is a page and not some other child of a stack.
    auto *stack = qobject_cast<QStackedWidget *>(widget->parentWidget());
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(widget) >= 0 ? tabs : nullptr;
}

void ControlSlots(QWidget *widget, std::vector<TextSlot> &found)
{
    // The first match wins: a tab page is tested before QGroupBox and QLabel, so such a page
    // counts as a tab sheet. A QTabBar inside a QTabWidget and a QFontComboBox fall through to the
    // tool-tip case at the end.
    if (auto *button = qobject_cast<QPushButton *>(widget))
        ButtonSlots(button, found);
    else if (auto *toolButton = qobject_cast<QToolButton *>(widget))
        ButtonSlots(toolButton, found);
    else if (auto *checkBox = qobject_cast<QCheckBox *>(widget))
        ButtonSlots(checkBox, found);
    else if (QTabWidget *tabs = TabWidgetOfPage(widget))
        TabSheetSlots(tabs, widget, found);
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        GroupBoxSlots(box, found);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        LabelSlots(label, found);
    else if (auto *tabBar = qobject_cast<QTabBar *>(widget); tabBar && !qobject_cast<QTabWidget *>(tabBar->parentWidget()))
        TabSetSlots(tabBar, found);
    else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && !qobject_cast<QFontComboBox *>(combo))
        ComboBoxSlots(combo, found);
    else if (auto *grid = qobject_cast<QAbstractItemView *>(widget))
        GridSlots(grid, found);
    else if (auto *bar = qobject_cast<QToolBar *>(widget))
        NavigatorSlots(bar, found);
    else if (!widget->toolTip().isEmpty())
        found.push_back(HintSlot(widget));
}

void ChildSlots(QWidget *parent, std::vector<TextSlot> &found)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Separate windows are skipped together with their whole subtree, because the recursion
        // below is not reached for them.
        if (!widget || widget->isWindow())
            continue;
        const QString name = widget->objectName();
        // Unnamed widgets and Qt's inner "qt_" widgets get no slot, but their children are still
        // visited, so a named widget inside an unnamed container is found.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            ControlSlots(widget, found);
        ChildSlots(widget, found);
    }
}

TextSlot MenuItemSlot(QAction *action)
{
    const QString name = action->objectName();
    return {name,
            name,
            name + QStringLiteral("Hint"),
            true,
            true,
            [action] { return action->isSeparator() ? QStringLiteral("-") : action->text(); },
            [action](const QString &t) {
                // A separator reads as "-" and its setter ignores the text, so a translation never
                // renames a separator.
                if (!action->isSeparator())
                    action->setText(t);
            },
            [action] { return action->statusTip(); },
            [action](const QString &hint) { action->setStatusTip(hint); }};
}

}  // namespace

QString HintOf(const QObject *holder, const QString &shown)
{
    const QVariant hint = holder->property(kHintProperty);
    // An invalid variant means PutHint never stored a hint, so the shown text is taken as the
    // hint.
    return hint.isValid() ? hint.toString() : shown;
}

void SetPlainToolTip(QWidget *widget, const QString &hint)
{
    PutHint(widget, hint, [widget](const QString &shown) { widget->setToolTip(shown); });
}

void MarkItemsAsData(QComboBox *combo)
{
    combo->setProperty(kDataItemsProperty, true);
}

QString FormSectionName(const QWidget *window)
{
    return window->objectName();
}

QString FormerSectionName(const QWidget *window)
{
    // An unset property converts to an empty string.
    return window->property(kFormerSectionProperty).toString();
}

std::vector<TextSlot> FormSlots(QWidget *window)
{
    std::vector<TextSlot> found;
    // The window's own slot comes first, with key "CAPTION" in the window's section, no hint, and
    // RecordHint false.
    found.push_back({FormSectionName(window), QStringLiteral("CAPTION"), {}, false, true,
                     [window] { return window->windowTitle(); },
                     [window](const QString &t) { window->setWindowTitle(t); }, {}, {}});
    ChildSlots(window, found);
    return found;
}

std::vector<TextSlot> MenuSlots(QWidget *menu)
{
    std::vector<TextSlot> found;
    const auto add = [&found](QAction *action) {
        // Actions without an object name are skipped.
        if (!action->objectName().isEmpty())
            found.push_back(MenuItemSlot(action));
    };
    for (QAction *top : menu->actions()) {
        add(top);
        // Only one level of submenus is walked, so actions of deeper menus are not listed.
        if (QMenu *sub = top->menu())
            for (QAction *item : sub->actions())
                add(item);
    }
    return found;
}

}  // namespace brisel
