// FormTextEditor: edits the texts of a window or a menu for the destination form-text
// file, beside the texts of the origin file. The table has one row per text or hint of the
// target (textslots.h): the origin text, the destination text and the item name.
#pragma once

#include "translation/ui/textslots.h"

#include <QDialog>
#include <vector>

class QTabBar;

namespace brisel {

class TranslationTable;

// One row of the editor: a text and a hint of the target, from the origin and the destination.
struct FormTextRow {
    TextSlot Slot;  // the control or item the row belongs to
    QString OriginText;
    QString OriginHint;
    QString Text;  // destination
    QString Hint;
    bool TextEditable = false;
    bool HintEditable = false;
};
using FormTextRows = std::vector<FormTextRow>;

class FormTextEditor : public QDialog {
    Q_OBJECT
public:
    // target: a window, or a menu (QMenuBar or QMenu). Shows the target in the destination texts.
    FormTextEditor(QWidget *target, const QString &originFile, const QString &destinationFile);

    const FormTextRows &Rows() const { return mRows; }

    // OK: takes the open edit, saves and closes.
    void accept() override;
    // abort: asks "exit without saving changes ?"; only Yes closes.
    void reject() override;

private:
    void Translate(const QString &file);
    std::vector<TextSlot> Slots() const;
    void ShowRows();
    void TakeEdits();
    void ApplyRows();
    void Save();

    QWidget *mTarget;
    bool mMenu;
    QString mDestination;
    FormTextRows mRows;
    QTabBar *mTabs;
    TranslationTable *mTable;
    bool mHints = false;  // the table shows hints, not texts
    bool mFilling = false;
};

// Runs the editor modally. The target keeps the destination texts afterwards.
void OpenTranslationEditor(QWidget *target, const QString &originFile, const QString &destinationFile);

}  // namespace brisel
