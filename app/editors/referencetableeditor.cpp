/*
 * Implements a modal dialog that lists the rows of one reference table, shows the current row in
 * entry fields below the list, and writes edits back through the catalogue. Rows are read into
 * mRows; each edit from a field or a list cell goes into both mPending and the current entry of
 * mRows, and SavePending writes it when the user leaves a field, moves to another row, navigates
 * or accepts. mShowing is set while the code itself fills the list or fields, so the signals this
 * raises are not taken as user edits. A new row carries key 0 and is marked by mNewRow until
 * saved.
 */
#include "app/editors/referencetableeditor.h"

#include "app/common/commandguard.h"
#include "translation/programmessages.h"
#include "translation/ui/dialogbuttons.h"
#include "translation/ui/messagedialog.h"
#include "translation/ui/textslots.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace brisel {

namespace {

// Button text and tooltip for each Action; NewNavigator indexes this by the action's value, so the
// rows must stay in the enum's order.
const char *const kActionTexts[ReferenceTableEditor::ActionCount][2] = {
    {"|<", "first"}, {"<", "prior"},         {">", "next"},    {">|", "last"},       {"+", "insert"},
    {"-", "delete"}, {"\u21bb", "refresh"}, {"\u2714", "post"}, {"\u2718", "cancel"},
};

// Cells edited as multi-line text.
class MultiLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A fresh plain-text editor for each edit, so a cell's text may span several lines; no length
    // limit is set here.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return new QPlainTextEdit(parent);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QPlainTextEdit *>(editor)->setPlainText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Setting the data makes the table emit itemChanged, which reaches the handler connected
        // in EditInList.
        model->setData(index, static_cast<QPlainTextEdit *>(editor)->toPlainText());
    }
};

}  // namespace

// Builds a text-only toolbar with one button per requested action, in the order given, and stores
// each QAction in made at its action's slot; slots of actions not requested are left as they were.
QToolBar *NewNavigator(QWidget *parent, std::initializer_list<ReferenceTableEditor::Action> actions,
                       const std::function<void(ReferenceTableEditor::Action)> &navigate,
                       QAction *(&made)[ReferenceTableEditor::ActionCount])
{
    auto *navigator = new QToolBar(parent);
    navigator->setObjectName(QStringLiteral("Navigator"));
    navigator->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ReferenceTableEditor::Action action : actions) {
        made[action] = navigator->addAction(QString::fromUtf8(kActionTexts[action][0]));
        made[action]->setToolTip(QString::fromUtf8(kActionTexts[action][1]));
        // The lambda holds copies of navigate and action, and parent as context ends the
        // connection when parent is destroyed.
        QObject::connect(made[action], &QAction::triggered, parent, [navigate, action] { navigate(action); });
    }
    return navigator;
}

// Builds the toolbar, the list with one column per ListColumn, and the entry fields; no rows are
// loaded until Open is called.
ReferenceTableEditor::ReferenceTableEditor(Catalogue &dm, ReferenceKind kind, const char *name, const char *caption,
                               const std::vector<ListColumn> &columns, const std::vector<EntryField> &fields,
                               std::initializer_list<Action> actions, QWidget *parent)
    : QDialog(parent), mDm(dm), mKind(kind), mColumns(columns), mFields(fields)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QString::fromUtf8(caption));
    mNavigator = NewNavigator(this, actions, [this](Action action) { Navigate(action); }, mActions);

    mList = new QTableWidget(0, int(mColumns.size()), this);
    mList->setObjectName(QStringLiteral("ListGrid"));
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list starts read-only; EditInList enables in-place editing for subclasses that edit in
    // the list.
    mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mList->verticalHeader()->setDefaultSectionSize(20);
    QStringList titles;
    for (const ListColumn &column : mColumns)
        titles << QString::fromUtf8(column.caption);
    mList->setHorizontalHeaderLabels(titles);
    // Each column title is translated under the list's name and the column's field.
    for (int column = 0; column < int(mColumns.size()); ++column)
        mList->horizontalHeaderItem(column)->setData(FieldNameRole, mColumns[size_t(column)].column);
    mList->horizontalHeader()->setStretchLastSection(true);
    // A move to another row goes through RowChanged, which saves or rereads before the fields
    // switch rows.
    connect(mList, &QTableWidget::currentCellChanged, this, [this](int row) { RowChanged(row); });

    // Each field goes into one of two form columns according to secondColumn.
    QFormLayout *forms[] = {new QFormLayout, new QFormLayout};
    for (const EntryField &field : mFields) {
        QLineEdit *edit = nullptr;
        // Fields with a rule use OptionalValueEdit, which reports its own value; plain fields
        // report their text. Either way an edit only marks the value pending.
        if (field.rule) {
            auto *optional = new OptionalValueEdit(*field.rule, this);
            connect(optional, &OptionalValueEdit::ValueEdited, this,
                    [this, field](const QVariant &value) { SetPending(field.column, value); });
            edit = optional;
        } else {
            edit = new QLineEdit(this);
            if (field.integer)
                edit->setValidator(new QIntValidator(edit));
            connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) {
                // An emptied integer field becomes 0, since toInt of empty text yields 0.
                SetPending(field.column, field.integer ? QVariant(text.toInt()) : QVariant(text));
            });
        }
        edit->setObjectName(QLatin1String(field.name));
        edit->setMaxLength(field.maxLength);
        auto *label = new QLabel(QString::fromUtf8(field.label), this);
        label->setObjectName(QLatin1String(field.name) + QStringLiteral("Label"));
        label->setBuddy(edit);
        forms[field.secondColumn ? 1 : 0]->addRow(label, edit);
        // Leaving a field saves the pending values, except while mShowing is set.
        connect(edit, &QLineEdit::editingFinished, this, [this, field] {
            if (!mShowing)
                RunGuarded([&] { FieldLeft(field); });
        });
        // mEdits stays in the same order as mFields; Field and ShowCurrent pair them by index.
        mEdits.push_back(edit);
    }

    mBody = new QVBoxLayout;
    mBody->addWidget(mList, 1);
    auto *fieldColumns = new QHBoxLayout;
    fieldColumns->addLayout(forms[0], 1);
    // The second form is deleted when empty because it was never added to a layout and has no
    // owner.
    if (forms[1]->rowCount() > 0)
        fieldColumns->addLayout(forms[1], 1);
    else
        delete forms[1];
    mBody->addLayout(fieldColumns);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mNavigator);
    layout->addLayout(mBody, 1);
    layout->addLayout(OkAbortButtons(this));
    resize(560, 420);
}

void ReferenceTableEditor::showEvent(QShowEvent *event)
{
    // Only on the first non-spontaneous show, each column is widened to at least its title's size
    // hint so titles are not cut off; later shows keep the user's widths.
    if (!event->spontaneous() && !mTitlesFitted) {
        mTitlesFitted = true;
        QHeaderView *titles = mList->horizontalHeader();
        for (int column = 0; column < mList->columnCount(); ++column)
            mList->setColumnWidth(column, std::max(mList->columnWidth(column), titles->sectionSizeHint(column)));
    }
    QDialog::showEvent(event);
}

// Turns on in-place editing with multi-line editors and taller, word-wrapped rows; a changed cell
// becomes a pending value for its column, but only on the current row and not while mShowing is
// set.
void ReferenceTableEditor::EditInList(int rowHeight)
{
    mList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    mList->setItemDelegate(new MultiLineDelegate(mList));
    mList->verticalHeader()->setDefaultSectionSize(rowHeight);
    mList->setWordWrap(true);
    connect(mList, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!mShowing && item->row() == mCurrent)
            SetPending(mColumns[size_t(item->column())].column, item->text());
    });
}

// Returns the entry widget bound to the column, or nullptr if no field has it; with duplicate
// columns the first one wins.
QLineEdit *ReferenceTableEditor::Field(const QString &column) const
{
    for (size_t i = 0; i < mFields.size(); ++i)
        if (mFields[i].column == column)
            return mEdits[i];
    return nullptr;
}

void ReferenceTableEditor::Open(int key)
{
    RunGuarded([&] { Reload(key); });
}

QList<CatalogueRow> ReferenceTableEditor::ReadRows()
{
    return ReferenceRows(mDm, mKind);
}

int ReferenceTableEditor::CurrentKey() const
{
    const CatalogueRow *row = Current();
    // 0 when there is no current row, the same key a new, unsaved row carries.
    return row ? row->value(ReferenceKeyColumn(mKind)).toInt() : 0;
}

const CatalogueRow *ReferenceTableEditor::Current() const
{
    return mCurrent >= 0 && mCurrent < mRows.size() ? &mRows[mCurrent] : nullptr;
}

// Drops unsaved edits and the new-row mark, rereads every row and reselects the row with key;
// cancel, refresh and the rereads after saving all return to a known state through here.
void ReferenceTableEditor::Reload(int key)
{
    mPending.clear();
    mNewRow = false;
    mRows = ReadRows();
    ShowRows(key);
}

void ReferenceTableEditor::ShowRows(int key)
{
    const QString keyColumn = ReferenceKeyColumn(mKind);
    // Row 0 is the fallback when no row has the key, e.g. key 0 after a new row is discarded; if
    // several rows share the key, the last one wins.
    int current = 0;
    for (qsizetype i = 0; i < mRows.size(); ++i)
        if (mRows[i].value(keyColumn).toInt() == key)
            current = int(i);
    // Held while rows are refilled and the cell is selected, so currentCellChanged and itemChanged
    // are not taken as user moves or edits.
    mShowing = true;
    mList->setRowCount(int(mRows.size()));
    for (int row = 0; row < mRows.size(); ++row)
        ShowText(row);
    mCurrent = mRows.isEmpty() ? -1 : current;
    if (mCurrent >= 0)
        mList->setCurrentCell(mCurrent, std::max(mList->currentColumn(), 0));
    mShowing = false;
    ShowCurrent();
}

void ReferenceTableEditor::ShowText(int row)
{
    for (int c = 0; c < int(mColumns.size()); ++c) {
        // Items are recreated on every call; setItem deletes any item already at that cell.
        auto *item = new QTableWidgetItem(mRows[row].value(mColumns[size_t(c)].column).toString());
        mList->setItem(row, c, item);
    }
}

// Fills every field from the current row, or clears and disables them all when there is none, then
// calls CurrentChanged.
void ReferenceTableEditor::ShowCurrent()
{
    mShowing = true;
    const CatalogueRow *row = Current();
    for (size_t i = 0; i < mFields.size(); ++i) {
        const QVariant value = row ? row->value(mFields[i].column) : QVariant();
        if (auto *optional = qobject_cast<OptionalValueEdit *>(mEdits[i]))
            optional->SetValue(value);
        else
            mEdits[i]->setText(value.toString());
        mEdits[i]->setEnabled(row != nullptr);
    }
    mShowing = false;
    CurrentChanged();
}

void ReferenceTableEditor::RowChanged(int row)
{
    // Ignores moves made by the code itself and re-selection of the current row.
    if (mShowing || row == mCurrent)
        return;
    RunGuarded([&] {
        const int key = row >= 0 && row < mRows.size() ? mRows[row].value(ReferenceKeyColumn(mKind)).toInt() : 0;
        // The target key is taken before saving; after a save of a new row or pending edits, rows
        // are reread and the target is found again by that key. If MaySave refuses, this reread
        // also drops the unsaved edits.
        const bool reread = mNewRow || !mPending.isEmpty();
        SavePending();
        if (reread) {
            Reload(key);
            return;
        }
        mCurrent = row;
        ShowCurrent();
    });
}

// Records the value as pending and in the cached row, then redraws that row's cells under mShowing
// so the redraw is not taken as another edit; without a current row the value is dropped.
void ReferenceTableEditor::SetPending(const QString &column, const QVariant &value)
{
    if (mShowing || !Current())
        return;
    mPending.insert(column, value);
    mRows[mCurrent].insert(column, value);
    mShowing = true;
    ShowText(mCurrent);
    mShowing = false;
}

bool ReferenceTableEditor::MaySave()
{
    return true;
}

// Writes only the pending columns plus the row's key, where key 0 marks a new row. Returns true
// when there is nothing to save, and false only when MaySave refuses, which leaves the pending
// values in place.
bool ReferenceTableEditor::SavePending()
{
    if (!Current() || (mPending.isEmpty() && !mNewRow))
        return true;
    if (!MaySave())
        return false;
    const QString keyColumn = ReferenceKeyColumn(mKind);
    CatalogueRow row = mPending;
    row.insert(keyColumn, mRows[mCurrent].value(keyColumn).toInt());
    mDm.SaveRow(TableOf(mKind), row);
    // CurrentKey reports the key as it stands in row once SaveRow returns.
    mRows[mCurrent].insert(keyColumn, row.value(keyColumn));
    mPending.clear();
    mNewRow = false;
    return true;
}

void ReferenceTableEditor::DiscardPending()
{
    // A new row has no key, and key 0 makes ShowRows fall back to the first row.
    Reload(mNewRow ? 0 : CurrentKey());
}

void ReferenceTableEditor::FieldLeft(const EntryField &)
{
    SavePending();
}

// Appends a blank row with key 0 and selects it under mShowing so RowChanged does not save;
// mNewRow is set only after ShowCurrent, and the next SavePending writes the row even if no field
// was filled.
void ReferenceTableEditor::InsertRow()
{
    mRows.append(CatalogueRow{{ReferenceKeyColumn(mKind), 0}});
    mShowing = true;
    mList->setRowCount(int(mRows.size()));
    ShowText(int(mRows.size()) - 1);
    mCurrent = int(mRows.size()) - 1;
    mList->setCurrentCell(mCurrent, 0);
    mShowing = false;
    ShowCurrent();
    mNewRow = true;
    if (!mEdits.empty())
        mEdits.front()->setFocus();
}

void ReferenceTableEditor::DeleteRow()
{
    if (!Current())
        return;
    // A row not yet saved is simply dropped by rereading.
    if (mNewRow) {
        DiscardPending();
        return;
    }
    const int key = CurrentKey();
    // A row still in use is kept, and UsedText names the user.
    if (const auto user = ReferenceUser(mDm, mKind, key)) {
        InfoMessage(UsedText(*user));
        return;
    }
    // An empty DeleteQuestion skips the confirmation.
    if (!DeleteQuestion().isEmpty() && ConfirmMessage(DeleteQuestion()) != MsgButton::Yes)
        return;
    // Reselects the row after the deleted one, or the one before when it was last: deleting index
    // 4 of 5 rows reselects index 3, and deleting the only row gives key 0, so the first row after
    // reload.
    const int next = mCurrent + 1 < mRows.size() ? mCurrent + 1 : mCurrent - 1;
    const int nextKey = next >= 0 ? mRows[next].value(ReferenceKeyColumn(mKind)).toInt() : 0;
    if (const auto user = DeleteReference(mDm, mKind, key)) {
        InfoMessage(UsedText(*user));  // a product took it meanwhile
        return;
    }
    Reload(nextKey);
}

void ReferenceTableEditor::Navigate(Action action)
{
    // Every action saves first, and the key is read after that save, so Refresh returns to the
    // same row.
    RunGuarded([&] {
        const bool saved = SavePending();
        const int key = CurrentKey();
        switch (action) {
        case First:
        case Prior:
        case Next:
        case Last: {
            if (mRows.isEmpty())
                return;
            const int last = int(mRows.size()) - 1;
            const int to = action == First  ? 0
                           : action == Last ? last
                                            : std::clamp(mCurrent + (action == Next ? 1 : -1), 0, last);
            // A refused save is discarded by rereading, which can shrink mRows; the std::min below
            // keeps the target in range.
            if (!saved)
                DiscardPending();
            // The move goes through setCurrentCell, so RowChanged switches the fields.
            mList->setCurrentCell(std::min(to, int(mRows.size()) - 1), std::max(mList->currentColumn(), 0));
            return;
        }
        case Insert:
            if (!saved)
                DiscardPending();
            InsertRow();
            return;
        case Delete: DeleteRow(); return;
        case Refresh: Reload(key); return;
        case Save: return;  // saved above
        case Cancel: DiscardPending(); return;
        case ActionCount: return;
        }
    });
}

void ReferenceTableEditor::accept()
{
    bool saved = false;
    // If RunGuarded reports failure the dialog stays open.
    if (!RunGuarded([&] { saved = SavePending(); }))
        return;
    // If MaySave refuses again the edits are discarded; once past the guard the dialog closes
    // either way.
    if (!saved && !MaySave())
        DiscardPending();
    QDialog::accept();
}

void ReferenceTableEditor::SortBy(const QString &column)
{
    RunGuarded([&] {
        SavePending();
        // Choosing the same column again flips the direction; a new column starts ascending.
        if (column == mSortColumn) {
            mDescending = !mDescending;
        } else {
            mSortColumn = column;
            mDescending = false;
        }
        Reload(CurrentKey());
    });
}

// Loads rows with key preselected and runs the dialog modally; returns -1 unless accepted, and 0
// if no row is current.
int RunTableEditor(ReferenceTableEditor &form, int key)
{
    form.Open(key);
    if (form.exec() != QDialog::Accepted)
        return -1;
    return form.CurrentKey();
}

// Looks up both lines in the qMSG section with the given English fallbacks, fills %1 of the first
// with user and joins them with CRLF.
QString ReferenceTableEditor::UsedMessage(const QString &user, const char *firstKey, const char *firstLine,
                                          const char *secondKey, const char *secondLine)
{
    const QString section = QStringLiteral("qMSG");
    return GetMessage(section, QLatin1String(firstKey), QString::fromUtf8(firstLine)).arg(user) + QStringLiteral("\r\n")
           + GetMessage(section, QLatin1String(secondKey), QString::fromUtf8(secondLine));
}

}  // namespace brisel
