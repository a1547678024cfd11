/*
 * Edits one catalogue product across eight tab pages. Each data field is tied to a column through
 * Bind, and mBindings is the shared list that ShowRow, Edited, FillLists and StoreInput all walk.
 * Load reads the row, its description and the choice lists, shows them, then loads the
 * distributions, all under mLoading so that the fields' change signals do not count as edits. The
 * four description texts are not bound: they live in mText, and only a change to them sets
 * mTextEdited. StoreInput sends the enabled columns that differ from the loaded row, together with
 * the key and loaded revision, as one ProductEdit; a conflict goes to ResolveConflict, and both
 * paths reload the product.
 */
#include "app/editors/producteditor.h"

#include "app/common/commandguard.h"
#include "app/common/optionalvalueedit.h"
#include "app/editors/lampeditor.h"
#include "app/editors/manufacturereditor.h"
#include "app/editors/producttexteditor.h"
#include "app/editors/textusagedialog.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/products/productedit.h"
#include "catalogue/products/referencerecords.h"
#include "catalogue/settings/setupdata.h"
#include "photometry/record/photometricrecord.h"
#include "translation/languageselection.h"
#include "translation/ui/dialogtool.h"
#include "translation/ui/messagedialog.h"
#include "translation/ui/textslots.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brisel {

namespace {

// The description columns, in the order of the four text fields on the remarks page: mTexts[i] is
// kept in mText under kTextColumns[i], both when typed and when shown.
const char *const kTextColumns[4] = {"TXT_LUM09", "TXT_LUM07", "TXT_LUM12", "TXT_LUM16"};

// A push button that is named so the tests and the window-text files can find it, with
// auto-default turned off.
QPushButton *SmallButton(const char *name, const char *text, QWidget *parent)
{
    auto *button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// mMeasured and mWorking exist before the pages are built, because the polar thumbnails of the two
// distribution pages are created on them.
ProductEditor::ProductEditor(Catalogue &dm, SetupData &setup, QWidget *parent)
    : QWidget(parent), mDm(dm), mSetup(setup), mMeasured(std::make_unique<PhotometricRecord>()),
      mWorking(std::make_unique<PhotometricRecord>())
{
    setObjectName(QStringLiteral("TprEdForm"));
    setWindowTitle(QStringLiteral("edit product"));
    mPages = new QTabWidget(this);
    mPages->setObjectName(QStringLiteral("Pages"));
    mPages->setTabPosition(QTabWidget::South);
    // Named, so that the window-text files caption the pages in the program language.
    const struct {
        QWidget *page;
        const char *name;
        const char *caption;
    } pages[] = {
        {BuildCommonPage(), "CommonSheet", "&common data"},
        {BuildDimensionsPage(), "DimensionsSheet", "&dimensions"},
        {BuildRemarksPage(), "RemarksSheet", "&remarks"},
        {BuildMeasuredPage(), "MeasuredSheet", "intensity distribution &original"},
        {BuildChangedPage(), "ChangedSheet", "intensity distribution &modified"},
        {BuildIntensityPage(), "IntensitySheet", "&intensity table"},
        {BuildTablePage(mLuminance, "LuminanceGrid", 75, "C / gamma"), "LuminanceSheet", "&luminance table"},
        {BuildLightSourcePage(), "LightSheet", "light &source"},
    };
    // Tabs are added in array order, which has to match the PageIndex enum: PageChosen and
    // LoadDistributions compare the current tab index with IntensityPage and LuminancePage.
    for (const auto &page : pages) {
        page.page->setObjectName(QLatin1String(page.name));
        mPages->addTab(page.page, QLatin1String(page.caption));
    }
    connect(mPages, &QTabWidget::currentChanged, this, &ProductEditor::PageChosen);
    // This can only be connected once the pages are built, because BuildIntensityPage creates
    // mIntensity through BuildTablePage's reference parameter.
    connect(mIntensity, &QTableWidget::cellChanged, this, &ProductEditor::IntensityEdited);
    // The luminance table is computed from the working distribution, so it is read-only.
    mLuminance->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mPages);
    // Runs last, after every page and field has been built and named.
    TranslateForm(Languages().FormTextFile(), this);
}

ProductEditor::~ProductEditor() = default;

// The label is named after the field with "Label" added, e.g. "QVNOEdit" gives "QVNOEditLabel". It
// is made the field's buddy, so its mnemonic moves the focus into the field.
void ProductEditor::AddRow(QFormLayout *form, const char *name, const char *label, QWidget *field)
{
    auto *text = new QLabel(QString::fromUtf8(label), field->parentWidget());
    text->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    text->setBuddy(field);
    form->addRow(text, field);
}

// Bindings are kept in creation order. ShowRow, Edited and StoreInput process them in that order,
// and FillLists finds its combo boxes among them by column name.
void ProductEditor::Bind(const char *column, QWidget *field)
{
    mBindings.push_back({QLatin1String(column), field});
}

// Without a column the field is display-only (insert date, last change): it gets no binding and no
// modified signal, and ShowRow fills it through findChild. Only textEdited, which fires when the
// user types, marks the product as modified.
QLineEdit *ProductEditor::AddText(QFormLayout *form, const char *name, const char *label, const char *column, int maxLength)
{
    auto *edit = new QLineEdit(form->parentWidget());
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    AddRow(form, name, label, edit);
    if (column) {
        Bind(column, edit);
        connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    }
    return edit;
}

// The range is 0 to maximum. valueChanged also fires when ShowRow sets a value, which is why
// SetModified ignores calls made while mLoading is set.
QSpinBox *ProductEditor::AddInteger(QFormLayout *form, const char *name, const char *label, const char *column, int maximum)
{
    auto *edit = new QSpinBox(form->parentWidget());
    edit->setObjectName(QLatin1String(name));
    edit->setRange(0, maximum);
    AddRow(form, name, label, edit);
    Bind(column, edit);
    connect(edit, &QSpinBox::valueChanged, this, [this] { SetModified(true); });
    return edit;
}

// Range 0 to 99999 with two decimals; a loaded value outside that range is clamped by the spin
// box.
QDoubleSpinBox *ProductEditor::AddReal(QFormLayout *form, const char *name, const char *label, const char *column)
{
    auto *edit = new QDoubleSpinBox(form->parentWidget());
    edit->setObjectName(QLatin1String(name));
    edit->setRange(0, 99999);
    edit->setDecimals(2);
    AddRow(form, name, label, edit);
    Bind(column, edit);
    connect(edit, &QDoubleSpinBox::valueChanged, this, [this] { SetModified(true); });
    return edit;
}

// A drop-down: with items, the item index is the value; without, the lists of FillLists with
// their keys.
QComboBox *ProductEditor::AddChoice(QFormLayout *form, const char *name, const char *label, const char *column,
                                const QStringList &items)
{
    auto *box = new QComboBox(form->parentWidget());
    box->setObjectName(QLatin1String(name));
    if (items.isEmpty())
        MarkItemsAsData(box);
    // Fixed items carry their index as data, so the stored value is the position: for the
    // luminaire type, "exterior" stores 2.
    for (qsizetype i = 0; i < items.size(); ++i)
        box->addItem(items[i], int(i));
    AddRow(form, name, label, box);
    Bind(column, box);
    // activated is only emitted for a choice the user makes, so setting the index during ShowRow
    // does not mark the product as modified.
    connect(box, &QComboBox::activated, this, [this] { SetModified(true); });
    return box;
}

QWidget *ProductEditor::BuildCommonPage()
{
    auto *page = new QWidget(this);
    auto *columns = new QHBoxLayout(page);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    // Replaces the field of the form's last row with the box and a button on one line. It must be
    // called straight after the AddChoice that added the box, because it uses rowCount() - 1.
    const auto withButton = [this](QFormLayout *form, QComboBox *box, QPushButton *button) {
        const int row = form->rowCount() - 1;
        auto *line = new QHBoxLayout;
        form->removeWidget(box);
        line->addWidget(box, 1);
        line->addWidget(button);
        form->setLayout(row, QFormLayout::FieldRole, line);
    };
    AddText(left, "QVNOEdit", "article number", "PR_QVNO", 50);
    AddText(left, "NameEdit", "name ", "PR_NAME", 100);
    // Disabled, so Edited and StoreInput skip it: the loaded revision is sent separately as
    // PR_VERSION.
    AddInteger(left, "VersionEdit", "revision", "PR_VERSION", 999999)->setEnabled(false);
    // No column, so this field and the next are read-only displays that ShowRow fills from PR_DATE
    // and PR_LASTCHANGE.
    AddText(left, "DateEdit", "insert date", nullptr, 30)->setReadOnly(true);
    AddText(left, "LastChangeEdit", "last change", nullptr, 30)->setReadOnly(true);
    QComboBox *manufacturer = AddChoice(left, "ManuCombo", "manufacturer", "ID_MANU", {});
    QPushButton *editManufacturer = SmallButton("ManuBtn", "...", page);
    editManufacturer->setToolTip(QStringLiteral("edit manufacturer"));
    // EditReference reads the current manufacturer from the fields, opens the selector on it, and
    // shows the key it returns.
    connect(editManufacturer, &QPushButton::clicked, this, [this] { EditReference("ID_MANU", &SelectManufacturer); });
    withButton(left, manufacturer, editManufacturer);
    AddChoice(left, "TypeCombo", "type of luminaire", "ID_TYPE",
              {QStringLiteral("undefined"), QStringLiteral("interior"), QStringLiteral("exterior")});
    AddText(left, "FNameEdit", "filename for export", "PR_FNAME", 255);
    AddText(left, "ReflEdit", "reflector", "PR_LREFL", 255);
    AddText(left, "LabdEdit", "louvre", "PR_LABD", 255);
    AddText(right, "AusfEdit", "make", "PR_AUSF", 255);
    AddText(right, "MeaNoEdit", "meas. id", "PR_MEANO", 255);
    AddInteger(right, "LampNoEdit", "lamp no", "PR_LAMPNO", 99);
    QComboBox *lamp = AddChoice(right, "LampCombo", "lamp type", "ID_LAMP", {});
    QPushButton *editLamp = SmallButton("LampBtn", "...", page);
    editLamp->setToolTip(QStringLiteral("edit lamp"));
    connect(editLamp, &QPushButton::clicked, this, [this] { EditReference("ID_LAMP", &SelectLamp); });
    withButton(right, lamp, editLamp);
    AddText(right, "BeaEdit", "operator", "PR_BEA", 255);
    AddChoice(right, "GroupCombo", "group (english)", "ID_GRP", {});
    AddChoice(right, "BallastCombo", "Ballast", "ID_VG", {});
    AddText(right, "InhArtEdit", "inherits from article", "PR_INHART", 50);
    AddInteger(right, "PowerEdit", "system power", "PR_SYSPOWER", 999999);
    AddChoice(right, "LTypCombo", "type of distribution", "PR_LTYP",
              {QStringLiteral("Indirect"), QStringLiteral("Indirect/Direct"), QStringLiteral("Direct"),
               QStringLiteral("Adjustable")});
    return page;
}

QWidget *ProductEditor::BuildDimensionsPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    // Each entry is object name, label and column; every one becomes an integer field from 0 to
    // 60000.
    const char *const dims[][3] = {
        {"LenEdit", "length / diameter / mm", "PR_LEN"}, {"WidEdit", "width / mm", "PR_WID"},
        {"HgtEdit", "height / mm", "PR_HGT"},          {"LLenEdit", "length / diameter / mm", "PR_LLEN"},
        {"LWidEdit", "width / mm", "PR_LWID"},         {"LH0Edit", "height C0 /mm", "PR_LH0"},
        {"LH90Edit", "height C90 /mm", "PR_LH90"},     {"LH180Edit", "height C180 /mm", "PR_LH180"},
        {"LH270Edit", "height C270 /mm", "PR_LH270"},
    };
    for (const auto &dim : dims)
        AddInteger(form, dim[0], dim[1], dim[2], 60000);
    AddReal(form, "MhEdit", "mounting height /mm", "PR_MH");
    QComboBox *model = AddChoice(form, "ModelCombo", "file of the 3D model", "ID_M3D", {});
    QPushButton *chooseModel = SmallButton("ModelBtn", "...", page);
    connect(chooseModel, &QPushButton::clicked, this, &ProductEditor::ChooseModel);
    auto *line = new QHBoxLayout;
    // Same layout step as withButton on the common page: the model box shares the last row's field
    // cell with its "..." button.
    const int row = form->rowCount() - 1;
    form->removeWidget(model);
    line->addWidget(model, 1);
    line->addWidget(chooseModel);
    form->setLayout(row, QFormLayout::FieldRole, line);
    AddChoice(form, "DxplCombo", "DIALux reference plane", "PR_DXPL",
              {QStringLiteral("ceiling"), QStringLiteral("floor"), QStringLiteral("wall")});
    AddReal(form, "PlDistEdit", "default distance [m]", "PR_PLDIST");
    return page;
}

QWidget *ProductEditor::BuildRemarksPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    auto *remarks = new QPlainTextEdit(page);
    remarks->setObjectName(QStringLiteral("CmtEdit"));
    AddRow(form, "CmtEdit", "remarks", remarks);
    // The remarks are an ordinary bound column. The four description texts below are not: they go
    // into mText.
    Bind("PR_CMT", remarks);
    connect(remarks, &QPlainTextEdit::textChanged, this, [this] { SetModified(true); });
    const char *const texts[4][2] = {{"Txt09Edit", "english text"},
                                     {"Txt07Edit", "german text"},
                                     {"Txt12Edit", "french text"},
                                     {"Txt16Edit", "italian text"}};
    // The descriptions are texts of several lines; Tab moves on to the next field.
    for (int i = 0; i < 4; ++i) {
        mTexts[i] = new QPlainTextEdit(page);
        mTexts[i]->setObjectName(QLatin1String(texts[i][0]));
        mTexts[i]->setTabChangesFocus(true);
        // Sized for three lines of the field's font, plus 12 pixels for the frame.
        mTexts[i]->setFixedHeight(mTexts[i]->fontMetrics().lineSpacing() * 3 + 12);
        AddRow(form, texts[i][0], texts[i][1], mTexts[i]);
        // Every change copies the text into mText under its column and sets mTextEdited, so
        // PendingEdit sends the description. ShowTexts blocks this signal while it fills the
        // fields.
        connect(mTexts[i], &QPlainTextEdit::textChanged, this, [this, i] {
            mText.insert(QLatin1String(kTextColumns[i]), mTexts[i]->toPlainText());
            mTextEdited = true;
            SetModified(true);
        });
    }
    mSharing = new QListWidget(page);
    mSharing->setObjectName(QStringLiteral("SharingList"));
    mSharing->setMaximumHeight(90);
    AddRow(form, "SharingList", "used by", mSharing);
    auto *buttons = new QHBoxLayout;
    QPushButton *usage = SmallButton("UsageBtn", "check usage", page);
    // With a description that is not stored yet, ID_TXT is 0 and that is the key passed.
    connect(usage, &QPushButton::clicked, this,
            [this] { ShowTextUsage(mDm, mText.value(QStringLiteral("ID_TXT")).toInt(), this); });
    QPushButton *unique = SmallButton("UniqueBtn", "create unique usage", page);
    connect(unique, &QPushButton::clicked, this, &ProductEditor::CreateUniqueUsage);
    QPushButton *select = SmallButton("SelectTextBtn", "select text", page);
    connect(select, &QPushButton::clicked, this, &ProductEditor::SelectDescription);
    for (QPushButton *button : {usage, unique, select})
        buttons->addWidget(button);
    buttons->addStretch(1);
    form->addRow(buttons);
    return page;
}

bool ProductEditor::Load(int key)
{
    // Everything up to the end is loading: no field signal may set mModified, and the flag is
    // cleared at the end anyway.
    mLoading = true;
    mRow = ReadProduct(mDm, key);
    // A product without a description, or one that does not exist, reads ID_TXT as 0.
    mText = ReadText(mDm, mRow.value(QStringLiteral("ID_TXT")).toInt());
    if (mText.isEmpty())
        mText.insert(QStringLiteral("ID_TXT"), 0);  // a new description, stored once it has a text
    mTextEdited = false;
    // Must come before ShowRow, because ShowRow picks each combo box item by its data and needs
    // the lists already filled.
    FillLists();
    ShowRow(mRow);
    ShowTexts();
    LoadDistributions();
    mLoading = false;
    mModified = false;
    // Even for a missing product the fields are reset from the empty row, and false is returned.
    return !mRow.isEmpty();
}

// Refills each list-type combo box from the catalogue. Every box starts with a blank item whose
// data is 0, followed by the keyed entries.
void ProductEditor::FillLists()
{
    const int language = mSetup.misc.language;
    const struct {
        const char *column;
        QList<KeyedText> choices;
    } lists[] = {{"ID_MANU", ManufacturerChoices(mDm)},
                 {"ID_LAMP", LampChoices(mDm)},
                 {"ID_GRP", GroupChoices(mDm, language)},
                 {"ID_VG", BallastChoices(mDm, language)},
                 {"ID_M3D", ModelChoices(mDm)}};
    for (const auto &list : lists) {
        for (const Binding &binding : mBindings) {
            if (binding.column != QLatin1String(list.column))
                continue;
            auto *box = static_cast<QComboBox *>(binding.widget);
            box->clear();
            box->addItem(QString(), 0);
            for (const KeyedText &choice : list.choices)
                box->addItem(choice.text, choice.key);
        }
    }
}

void ProductEditor::ShowRow(const CatalogueRow &row)
{
    // The previous flag is saved and restored, so a ShowRow call inside Load or EditReference does
    // not end the loading early.
    const bool loading = mLoading;
    mLoading = true;
    for (const Binding &binding : mBindings) {
        const QVariant value = row.value(binding.column);
        if (auto *optional = qobject_cast<OptionalValueEdit *>(binding.widget))
            optional->SetValue(value);
        else if (auto *edit = qobject_cast<QLineEdit *>(binding.widget))
            edit->setText(value.toString());
        else if (auto *spin = qobject_cast<QSpinBox *>(binding.widget))
            spin->setValue(value.toInt());
        else if (auto *real = qobject_cast<QDoubleSpinBox *>(binding.widget))
            real->setValue(value.toDouble());
        else if (auto *box = qobject_cast<QComboBox *>(binding.widget))
            box->setCurrentIndex(std::max(0, box->findData(value.isNull() ? kEmptyChoice : value.toInt())));
        else if (auto *text = qobject_cast<QPlainTextEdit *>(binding.widget))
            text->setPlainText(value.toString());
    }
    // Called with the row's lamp key, including in EditReference, where that key may be the newly
    // chosen one.
    ShowLampLightSource(row.value(QStringLiteral("ID_LAMP")));
    // These two unbound fields are shown here because AddText gave them no column.
    findChild<QLineEdit *>(QStringLiteral("DateEdit"))->setText(row.value(QStringLiteral("PR_DATE")).toString());
    findChild<QLineEdit *>(QStringLiteral("LastChangeEdit"))
        ->setText(row.value(QStringLiteral("PR_LASTCHANGE")).toString());
    mLoading = loading;
}

// Starts from the loaded row, so columns without a field keep their loaded values. Disabled
// fields, such as the revision, keep the loaded value too.
CatalogueRow ProductEditor::Edited() const
{
    CatalogueRow row = mRow;
    for (const Binding &binding : mBindings) {
        if (!binding.widget->isEnabled())
            continue;
        QVariant value;
        if (auto *optional = qobject_cast<OptionalValueEdit *>(binding.widget))
            value = optional->Value();
        else if (auto *edit = qobject_cast<QLineEdit *>(binding.widget))
            value = edit->text();
        else if (auto *spin = qobject_cast<QSpinBox *>(binding.widget))
            value = spin->value();
        else if (auto *real = qobject_cast<QDoubleSpinBox *>(binding.widget))
            value = real->value();
        else if (auto *box = qobject_cast<QComboBox *>(binding.widget))
            value = box->currentIndex() < 0 ? QVariant(0)
                    : box->currentData() == kEmptyChoice ? QVariant()
                                                         : box->currentData();
        else if (auto *text = qobject_cast<QPlainTextEdit *>(binding.widget))
            value = text->toPlainText();
        if (value.isNull() && row.value(binding.column).isNull())
            continue;  // NULL stays as loaded
        row.insert(binding.column, value);
    }
    return row;
}

int ProductEditor::Key() const
{
    return mRow.value(QStringLiteral("ID_PROD")).toInt();
}

QString ProductEditor::Article() const
{
    return mRow.value(QStringLiteral("PR_QVNO")).toString();
}

// The flag only ever turns on: passing false leaves it unchanged, and ClearModified is the only
// way to clear it. Calls during loading are ignored.
void ProductEditor::SetModified(bool modified)
{
    if (!mLoading)
        mModified = mModified || modified;
}

void ProductEditor::StoreInput()
{
    // Without a loaded product there is nothing to store.
    if (mRow.isEmpty())
        return;
    // Only the edited columns and the revision loaded: a product saved or deleted by someone
    // else meanwhile is not overwritten.
    const CatalogueRow edited = Edited();
    // The key and the revision as loaded always go with the edit, whether or not any field
    // changed.
    CatalogueRow changes{{QStringLiteral("ID_PROD"), Key()},
                         {QStringLiteral("PR_VERSION"), mRow.value(QStringLiteral("PR_VERSION"))}};
    // An enabled field counts as changed when its value differs from the loaded value; unchanged
    // fields are not sent.
    for (const Binding &binding : mBindings)
        if (binding.widget->isEnabled() && edited.value(binding.column) != mRow.value(binding.column))
            changes.insert(binding.column, edited.value(binding.column));
    try {
        ProductEdit edit = PendingEdit(changes);
        SaveProductEdit(mDm, edit);
    } catch (const EditConflict &conflict) {
        // ResolveConflict returns either this product's key or the key of the copy it created, and
        // Load shows that one.
        Load(ResolveConflict(conflict, changes));
        return;
    }
    // Reloading after the save also resets mTextEdited, the distribution flag and mModified.
    Load(Key());
}

ProductEdit ProductEditor::PendingEdit(const CatalogueRow &changes)
{
    // edit.distribution points at mWorking and is not a copy, so the edit has to be saved before
    // the working distribution changes.
    ProductEdit edit;
    edit.product = changes;
    if (mTextEdited)
        edit.text = mText;
    if (mDistributionChanged) {
        edit.distribution = mWorking.get();
        edit.turn = mApplied;
    }
    return edit;
}

// Reload drops the edit and shows the product as now stored; the other choice (also Esc) keeps
// the edit as a copy of the product, so that nothing typed is lost. Returns the product to show.
int ProductEditor::ResolveConflict(const EditConflict &conflict, CatalogueRow changes)
{
    // A modal box: exec returns only after the user has chosen.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("product changed"), conflict.message(), QMessageBox::NoButton,
                    this);
    box.setObjectName(QStringLiteral("EditConflictBox"));
    QPushButton *reload = box.addButton(QStringLiteral("reload"), QMessageBox::DestructiveRole);
    reload->setObjectName(QStringLiteral("ReloadBtn"));
    QPushButton *copy = box.addButton(QStringLiteral("keep my edit as a copy"), QMessageBox::AcceptRole);
    copy->setObjectName(QStringLiteral("KeepCopyBtn"));
    // The copy is both the default and the Esc button, so dismissing the box never throws away the
    // edit.
    box.setDefaultButton(copy);
    box.setEscapeButton(copy);
    box.exec();
    if (box.clickedButton() == reload)
        return Key();
    // The copy takes the article number currently typed, which may differ from the loaded one.
    const int key =
        CopyProduct(mDm, Key(), ProductCopyKind::Copy, Edited().value(QStringLiteral("PR_QVNO")).toString());
    // The copy is a different row: the loaded revision is dropped, the key becomes the copy's, and
    // PR_DELE is written as 0, before the same description and distribution are stored with it.
    changes.remove(QStringLiteral("PR_VERSION"));
    changes[QStringLiteral("ID_PROD")] = key;
    changes[QStringLiteral("PR_DELE")] = 0;
    ProductEdit edit = PendingEdit(changes);
    SaveProductEdit(mDm, edit);
    return key;
}

// "..." beside the manufacturer and the lamp: the editor on the product's row; the row it
// returns becomes the product's.
void ProductEditor::EditReference(const char *column, int (*select)(Catalogue &, int, QWidget *))
{
    // The fields are read before the dialog opens, so anything typed survives the FillLists and
    // ShowRow below.
    const CatalogueRow edited = Edited();
    const int key = select(mDm, edited.value(QLatin1String(column)).toInt(), this);
    RunGuarded([&] {
        const bool loading = mLoading;
        mLoading = true;
        FillLists();
        CatalogueRow shown = edited;
        // A key of 0 or less keeps the column as it was typed.
        if (key > 0)
            shown.insert(QLatin1String(column), key);
        ShowRow(shown);
        // mLoading is restored before SetModified, so a changed key does count as an edit.
        mLoading = loading;
        // The product is marked modified only when the returned key differs from the loaded one:
        // choosing the same lamp again marks nothing.
        if (key > 0 && key != mRow.value(QLatin1String(column)).toInt())
            SetModified(true);
    });
}

void ProductEditor::ChooseModel()
{
    const QString file = QFileDialog::getOpenFileName(this, {}, mSetup.files.modelFolder,
                                                      QStringLiteral("3D model files (*.M3D *.m3d)"));
    if (file.isEmpty())
        return;
    RunGuarded([&] {
        // Only the file name is looked up, not the folder; the key found becomes the ID_M3D
        // choice.
        const int key = ModelByName(mDm, QFileInfo(file).fileName());
        CatalogueRow shown = Edited();
        shown.insert(QStringLiteral("ID_M3D"), key);
        // The lists are refilled after the lookup so that the model's entry is in the box before
        // ShowRow selects it.
        mLoading = true;
        FillLists();
        ShowRow(shown);
        mLoading = false;
        SetModified(true);
    });
}

void ProductEditor::ShowTexts()
{
    for (int i = 0; i < 4; ++i) {
        // Blocks textChanged so that filling the fields does not set mTextEdited or mark the
        // product as modified.
        const QSignalBlocker shown(mTexts[i]);
        mTexts[i]->setPlainText(mText.value(QLatin1String(kTextColumns[i])).toString());
    }
    mSharing->clear();
    const int key = mText.value(QStringLiteral("ID_TXT")).toInt();
    // Only a stored description (key > 0) can be shared, so a new one shows an empty list.
    if (key > 0)
        mSharing->addItems(ArticlesUsingText(mDm, key, Key()));
}

// The description shared with other products becomes this product's own: a new one with the
// same texts, stored with the product.
void ProductEditor::CreateUniqueUsage()
{
    // Nothing to split when the description is not stored yet or the list shows no other user.
    if (mText.value(QStringLiteral("ID_TXT")).toInt() == 0 || mSharing->count() == 0)
        return;
    // ID_TXT 0 makes the save store a new description and point this product at it. The texts are
    // copied from the fields as they stand.
    mText.insert(QStringLiteral("ID_TXT"), 0);
    for (int i = 0; i < 4; ++i)
        mText.insert(QLatin1String(kTextColumns[i]), mTexts[i]->toPlainText());
    mTextEdited = true;
    mSharing->clear();
    SetModified(true);
}

void ProductEditor::SelectDescription()
{
    const int key = SelectText(mDm, mText.value(QStringLiteral("ID_TXT")).toInt(), this);
    // A key of 0 or less means nothing was chosen, so nothing changes.
    if (key <= 0)
        return;
    RunGuarded([&] {
        // Stored with the product, which then points to it.
        mText = ReadText(mDm, key);
        mTextEdited = true;
        ShowTexts();
    });
    SetModified(true);
}

}  // namespace brisel
