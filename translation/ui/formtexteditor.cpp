/*
 * A dialog that edits one target's texts and hints for a destination file, beside those of the
 * origin file. The constructor translates the target with the origin file to collect rows, then
 * with the destination file to fill the editable values. A tab bar switches the table between
 * texts and hints. Each cell edit goes straight onto the controls; switching tabs or pressing OK
 * writes the destination section and retranslates the target from it.
 */
#include "translation/ui/formtexteditor.h"

#include "translation/ui/dialogbuttons.h"
#include "translation/ui/dialogtool.h"
#include "translation/ui/translationtable.h"
#include "translation/ui/messageboxsink.h"
#include "translation/ui/messagedialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace brisel {

namespace {

enum Column { OriginColumn, DestinationColumn, ItemColumn };

QLabel *PlainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace

FormTextEditor::FormTextEditor(QWidget *target, const QString &originFile, const QString &destinationFile)
    : QDialog(target->window()),
      mTarget(target),
      mMenu(qobject_cast<QMenuBar *>(target) || qobject_cast<QMenu *>(target)),
      mDestination(destinationFile)
{
    setWindowTitle(QStringLiteral("Translation"));
    setModal(true);

    // Rows from the texts the target shows in the origin language; the destination values are
    // read from the same controls, so origin and destination always belong together.
    Translate(originFile);
    for (TextSlot &slot : Slots()) {
        const QString text = slot.TextKey.isEmpty() ? QString() : slot.Text();
        const QString hint = slot.HintKey.isEmpty() ? QString() : slot.Hint();
        const bool hasText = !text.isEmpty() && text != QLatin1String("-");
        const bool hasHint = slot.RecordHint && !hint.isEmpty();
        // For example, a separator whose text is "-" and which has no recorded hint gets no row.
        if (!slot.EditorRow || (!hasText && !hasHint))
            continue;
        const bool textEditable = !slot.TextKey.isEmpty();
        const bool hintEditable = slot.RecordHint && !slot.HintKey.isEmpty();
        // The slot is moved into the row; the destination values stay empty until the second
        // translation below.
        mRows.push_back({std::move(slot), text, hint, {}, {}, textEditable, hintEditable});
    }
    // Translating the same controls with the destination file leaves its values in them for the
    // loop below; a key missing from that file keeps the origin text.
    Translate(destinationFile);
    for (FormTextRow &row : mRows) {
        if (row.TextEditable)
            row.Text = row.Slot.Text();
        if (row.HintEditable)
            row.Hint = row.Slot.Hint();
    }

    auto *files = new QGridLayout;
    files->addWidget(PlainLabel(QStringLiteral("origin :"), this), 0, 0);
    files->addWidget(PlainLabel(originFile, this), 0, 1);
    files->addWidget(PlainLabel(QStringLiteral("editing :"), this), 1, 0);
    const QString targetName = mMenu ? target->objectName() : FormSectionName(target);
    files->addWidget(PlainLabel(targetName + QStringLiteral("  ") + destinationFile, this), 1, 1);
    files->setColumnStretch(1, 1);

    mTabs = new QTabBar(this);
    mTabs->addTab(QStringLiteral("caption text"));
    mTabs->addTab(QStringLiteral("hint text"));
    mTabs->setDrawBase(false);

    mTable = new TranslationTable({QStringLiteral("Origin"), QStringLiteral("Destination"), QStringLiteral("Item")},
                            {166, 182, 121}, DestinationColumn, this);
    mTable->setMinimumWidth(166 + 182 + 121 + 24);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addWidget(mTabs);
    layout->addWidget(mTable, 1);
    layout->addLayout(OkAbortButtons(this));
    resize(sizeHint().width(), 440);

    ShowRows();
    // mFilling skips the itemChanged signals that ShowRows raises itself; a real edit updates the
    // rows and shows at once on the target.
    connect(mTable, &QTableWidget::itemChanged, this, [this] {
        if (mFilling)
            return;
        TakeEdits();
        ApplyRows();
    });
    // The open cell edit is committed and the file written before the view switches, so ShowRows's
    // rebuild loses no edits of the previous tab.
    connect(mTabs, &QTabBar::currentChanged, this, [this](int index) {
        mTable->FinishEdit();
        TakeEdits();
        Save();
        mHints = index == 1;
        ShowRows();
    });
}

void FormTextEditor::Translate(const QString &file)
{
    if (mMenu)
        TranslateMenu(file, mTarget);
    else
        TranslateForm(file, mTarget);
}

std::vector<TextSlot> FormTextEditor::Slots() const
{
    return mMenu ? MenuSlots(mTarget) : FormSlots(mTarget);
}

void FormTextEditor::ShowRows()
{
    const bool hints = mHints;
    mFilling = true;
    // Rows are rebuilt in mRows order, so table row i always matches mRows[i], which TakeEdits
    // relies on.
    mTable->setRowCount(0);
    for (size_t i = 0; i < mRows.size(); ++i) {
        const FormTextRow &row = mRows[i];
        mTable->SetRow(static_cast<int>(i),
                       {hints ? row.OriginHint : row.OriginText, hints ? row.Hint : row.Text, row.Slot.ItemName},
                       hints ? row.HintEditable : row.TextEditable);
    }
    mFilling = false;
}

void FormTextEditor::TakeEdits()
{
    const bool hints = mHints;
    for (size_t i = 0; i < mRows.size(); ++i) {
        FormTextRow &row = mRows[i];
        const QString cell = mTable->Cell(static_cast<int>(i), DestinationColumn);
        // Only the shown tab's field is taken, and only when editable.
        if (hints && row.HintEditable)
            row.Hint = cell;
        else if (!hints && row.TextEditable)
            row.Text = cell;
    }
}

void FormTextEditor::ApplyRows()
{
    for (const FormTextRow &row : mRows) {
        if (row.TextEditable)
            row.Slot.SetText(row.Text);
        if (row.HintEditable)
            row.Slot.SetHint(row.Hint);
    }
}

void FormTextEditor::Save()
{
    // Record writes what the controls show, so they must hold the edited values first.
    ApplyRows();
    if (mMenu)
        RecordMenuTexts(mDestination, mTarget, MessageBoxSink::Instance());
    else
        RecordFormTexts(mDestination, mTarget, MessageBoxSink::Instance());
    // Rereading the destination makes the target show the file's contents.
    Translate(mDestination);
}

void FormTextEditor::accept()
{
    mTable->FinishEdit();
    TakeEdits();
    Save();
    QDialog::accept();
}

void FormTextEditor::reject()
{
    // Abort undoes nothing already applied to the target or saved by a tab switch.
    if (ConfirmMessage(QStringLiteral("exit without saving changes ?")) == MsgButton::Yes)
        QDialog::reject();
}

void OpenTranslationEditor(QWidget *target, const QString &originFile, const QString &destinationFile)
{
    FormTextEditor editor(target, originFile, destinationFile);
    editor.exec();
}

}  // namespace brisel
