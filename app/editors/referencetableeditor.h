// ReferenceTableEditor: the common body of the reference-table editors. A list of the table's rows,
// a navigator, entry fields bound to the current row, "OK" and "abort". The rows come from the
// data module (referencerecords.h); an edit is held as the current row's pending changes and
// written by the table's save rules (Catalogue::SaveRow) when SavePending runs: before every
// navigator action, on moving to another row, when a field is left and on "OK". A pending row
// that the editor's rule does not let save (an empty name) is dropped when the row is left.
//
// Deleting asks the data module, which refuses while a product (deleted ones too) refers to
// the row; the editor then shows its refusal text with that product's article number.
#pragma once

#include "app/common/optionalvalueedit.h"
#include "catalogue/products/referencerecords.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QAction;
class QBoxLayout;
class QLineEdit;
class QTableWidget;
class QToolBar;

namespace brisel {

class ReferenceTableEditor : public QDialog {
    Q_OBJECT
public:
    enum Action { First, Prior, Next, Last, Insert, Delete, Refresh, Save, Cancel, ActionCount };

    struct ListColumn {
        const char *caption;
        QString column;
    };
    struct EntryField {
        const char *name;  // object name of the field; its label is name + "Label"
        const char *label;
        QString column;
        int maxLength;  // characters; integer fields take digits only
        bool integer = false;
        std::optional<ValueRule> rule = {};  // a field that may stay empty (NULL), taking what the rule accepts
        bool secondColumn = false;           // shown in the fields' second column
    };

    // The row with the key becomes current (the first row for 0 or an unknown key).
    void Open(int key);
    // The current row's key; 0 when there is none.
    int CurrentKey() const;
    QTableWidget *List() const { return mList; }
    QAction *NavigatorAction(Action action) const { return mActions[action]; }
    QLineEdit *Field(const QString &column) const;

    // Runs the navigator action as a click would.
    void Navigate(Action action);
    // Saves a pending row first; a row the rules do not let save is dropped.
    void accept() override;
    // A click on a column title: the same column again turns the direction, another sorts
    // ascending; the list is read anew (ReadRows) and the current row kept.
    void SortBy(const QString &column);

protected:
    // On the first showing every column is widened to its (translated) title.
    void showEvent(QShowEvent *event) override;
    ReferenceTableEditor(Catalogue &dm, ReferenceKind kind, const char *name, const char *caption,
                   const std::vector<ListColumn> &columns, const std::vector<EntryField> &fields,
                   std::initializer_list<Action> actions, QWidget *parent);

    // The rows in the list's order.
    virtual QList<CatalogueRow> ReadRows();
    // Whether the pending row may be saved now; false keeps it pending. Base: always.
    virtual bool MaySave();
    // Saves the pending changes when there are any and MaySave allows; false when they stay.
    bool SavePending();
    // A new empty row, current and pending.
    virtual void InsertRow();
    // The usage check, a confirmation (ConfirmDelete), the delete; then the next row (the
    // previous one at the end) is current.
    virtual void DeleteRow();
    // The refusal text for a row used by the article (or distribution) number.
    virtual QString UsedText(const QString &user) const = 0;
    // A refusal text of two lines from the message table (section qMSG): the first holds %1 for
    // the number.
    static QString UsedMessage(const QString &user, const char *firstKey, const char *firstLine, const char *secondKey,
                               const char *secondLine);
    // The question before deleting an unused row; empty asks nothing.
    virtual QString DeleteQuestion() const { return {}; }
    // Called after another row became current.
    virtual void CurrentChanged() {}
    // A field was left; base: SavePending.
    virtual void FieldLeft(const EntryField &field);

    // The list's cells are edited in place as multi-line text, rows of the given height.
    void EditInList(int rowHeight);
    void Reload(int key);
    const CatalogueRow *Current() const;
    // Sets a pending value of the current row.
    void SetPending(const QString &column, const QVariant &value);
    // Drops the pending changes; an unsaved new row disappears.
    void DiscardPending();

    Catalogue &mDm;
    ReferenceKind mKind;
    QString mSortColumn;  // for ReadRows; empty: the list's own order
    bool mDescending = false;
    QBoxLayout *mBody;  // the list and fields; subclasses add their parts
    QToolBar *mNavigator;

private:
    void ShowRows(int key);
    void ShowCurrent();
    void RowChanged(int row);
    void ShowText(int row);

    std::vector<ListColumn> mColumns;
    std::vector<EntryField> mFields;
    std::vector<QLineEdit *> mEdits;
    QAction *mActions[ActionCount] = {};
    QTableWidget *mList;
    QList<CatalogueRow> mRows;
    int mCurrent = -1;
    CatalogueRow mPending;  // changed columns of the current row
    bool mNewRow = false;   // the current row is inserted and not yet saved
    bool mShowing = false;  // the list and fields are being filled by code
    bool mTitlesFitted = false;
};

// Runs the editor on the key: the current row's key on "OK", -1 otherwise.
int RunTableEditor(ReferenceTableEditor &form, int key);

// The data navigator: a tool bar "Navigator" with a button for each action (tool tips "first",
// "prior", ...), each calling navigate; the actions made are put into made.
QToolBar *NewNavigator(QWidget *parent, std::initializer_list<ReferenceTableEditor::Action> actions,
                       const std::function<void(ReferenceTableEditor::Action)> &navigate,
                       QAction *(&made)[ReferenceTableEditor::ActionCount]);

}  // namespace brisel
