// How the texts of a window's controls and of a menu's items map onto language-file keys.
//
// The section of a window is its class name (without namespace); its key CAPTION holds the
// title. Every named child widget, depth first in creation order, is matched by its kind (child
// windows and their widgets are skipped, and so are Qt's inner widgets, named "qt_..."):
//   QPushButton (push button), QToolButton (speed button), QCheckBox (check box):
//       name → text, name + "Hint" → tool tip
//   a page of a QTabWidget (tab sheet): name → tab text, name + "Hint" → tab tool tip
//   a QGroupBox holding QRadioButtons (radio group): name → title, name + "Hint" → tool tip,
//       name + i → text of its i-th radio button (i from 0)
//   any other QGroupBox (group box): name → title
//   QLabel (label): name → text, always shown as plain text
//   a QTabBar outside a QTabWidget (tab set): name + "Hint" → tool tip, name + i → tab i, or
//       name + k → the tab whose data holds the number k
//   QComboBox but not QFontComboBox (combo box): name + "Hint" → tool tip, name + i → item i,
//       unless MarkItemsAsData says its items are data (then only the tool tip)
//   a QAbstractItemView whose model tells each column's field through FieldNameRole (data
//       grid): name + "Hint" → tool tip, name + field name → column title
//   QToolBar (data navigator): name + "Hint" → tool tip, name + i + "Hint" → tool tip of action i
// Other widgets keep their texts. A menu (QMenuBar or QMenu) has the section of its object name;
// each of its actions and each action of their sub-menus (one level down, no deeper) has
// name → text, name + "Hint" → status tip. A separator reads as the caption "-".
//
// Hints from language files are shown as plain text: a tool tip that looks like markup is
// escaped for display, and the hint itself is kept on the widget (HintOf).
#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <vector>

class QComboBox;
class QObject;
class QWidget;

namespace brisel {

// The header role by which a data grid's model names the field of a column.
inline constexpr int FieldNameRole = Qt::UserRole + 0x0F1E;

// One text and/or hint of a window, a control, an item of a control or a menu item.
struct TextSlot {
    QString ItemName;         // the row's name in the translation editor
    QString TextKey;          // empty when the slot has no text
    QString HintKey;          // empty when the slot has no hint
    bool RecordHint = false;  // the hint is recorded and can be edited in the translation editor
    bool EditorRow = true;    // the slot may be a row of the translation editor
    std::function<QString()> Text;
    std::function<void(const QString &)> SetText;
    std::function<QString()> Hint;
    std::function<void(const QString &)> SetHint;
};

// A window's section in the form-text files and in the placement file: its object name, which
// each form sets to its stored section name (so a class can be renamed without moving texts).
QString FormSectionName(const QWidget *window);
// A form whose section was renamed names its former section in this property: its texts are read
// from both sections (the current one wins) and recorded under the current one.
inline constexpr char kFormerSectionProperty[] = "formerSection";
QString FormerSectionName(const QWidget *window);
std::vector<TextSlot> FormSlots(QWidget *window);
std::vector<TextSlot> MenuSlots(QWidget *menu);

// The hint of a widget or action as it was set (a tool tip that is shown escaped reads back
// as given).
QString HintOf(const QObject *holder, const QString &shown);
// Sets a widget's tool tip to a hint shown as plain text.
void SetPlainToolTip(QWidget *widget, const QString &hint);
// Says that a combo box is filled from data (catalogue rows): its items are not window texts.
void MarkItemsAsData(QComboBox *combo);

}  // namespace brisel
