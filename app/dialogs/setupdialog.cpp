/*
 * Builds the four-page setup dialog on a copy of the settings and hands the copy back only when OK
 * is pressed. The constructor builds the pages, installs the form translation and fills the
 * controls through Fill while mReady is still false. Because of that, the signals fired by filling
 * neither write the copy nor mark a change. Text fields, check boxes, folder rows, the font, curve
 * modes and colours write into the copy as they change. The extension, border, line widths,
 * legend, languages and preview are read only in accept, and RunSetupDialog returns the copy and
 * translation language on Accepted.
 */
#include "app/dialogs/setupdialog.h"

#include "app/common/browsefolder.h"
#include "app/common/formwidgets.h"
#include "catalogue/settings/settingranges.h"
#include "catalogue/settings/sharedsettings.h"
#include "output/surface/drawstate.h"
#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace brisel {

namespace {

// The position in this list is the language number: Fill selects the entry at the stored index and
// accept stores the chosen index back, so the order must keep matching the stored numbering.
const char *const kLanguageNames[] = {"Deutsch", "English", "Fran\u00e7ais", "Nederlands", "Espa\u00f1ol"};
// Labels of the line widths 0-8 (LineWidthTwips).
const char *const kLineWidthNames[] = {"0",        "0,1   pt", "0,25 pt", "0,5   pt", "1      pt",
                                       "1,5   pt", "2      pt", "2,5   pt", "5      pt"};

// A labelled list in a row of the grid.
template <size_t Count>
QComboBox *ListRow(QGridLayout *grid, int row, const QString &name, const QString &caption,
                   const char *const (&items)[Count])
{
    // The page owning the grid parents both the label and the list; items go in array order, so
    // the list index equals the array index that Fill and accept use.
    QWidget *page = grid->parentWidget();
    grid->addWidget(Label(name + QStringLiteral("Label"), caption, page), row, 0);
    auto *combo = Named(new QComboBox(page), name + QStringLiteral("Combo"));
    for (const char *item : items)
        combo->addItem(QString::fromUtf8(item));
    grid->addWidget(combo, row, 1);
    return combo;
}

// A labelled text field in a row of the grid: NameLabel and NameEdit.
QLineEdit *EditRow(QGridLayout *grid, int row, const QString &name, const QString &caption)
{
    QWidget *page = grid->parentWidget();
    grid->addWidget(Label(name + QStringLiteral("Label"), caption, page), row, 0);
    auto *edit = Named(new QLineEdit(page), name + QStringLiteral("Edit"));
    grid->addWidget(edit, row, 1);
    return edit;
}

// Keeps a stored index within 0 to count-1, so a value out of range still selects an entry: with
// count 5, -1 gives 0, 7 gives 4 and 3 stays 3.
int Clamped(int index, int count)
{
    return index < 0 ? 0 : index >= count ? count - 1 : index;
}

// Folder part (with its separator) + file name without extension. A name without folder
// stays without one.
QString NormalisedDatabase(const QString &entry)
{
    const qsizetype cut = std::max({entry.lastIndexOf(u'/'), entry.lastIndexOf(u'\\'), entry.lastIndexOf(u':')});
    const QString folder = entry.left(cut + 1);
    QString name = entry.mid(cut + 1);
    // Only the name part is searched, so dots in folder names stay; the last dot wins, so a.b.mdb
    // becomes a.b.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return folder + name;
}

}  // namespace

// The translation language is not part of SetupData, so it is kept beside the copy and handed back
// through TranslationLanguage.
SetupDialog::SetupDialog(const SetupData &setup, int translationLanguage, QWidget *parent)
    : QDialog(parent), mData(setup), mTranslationLanguage(translationLanguage)
{
    setObjectName(QStringLiteral("TSetupDlg"));
    setWindowTitle(QStringLiteral("setup"));
    // Tab i shows page i of the stack through the currentChanged connection, so the addTab order
    // must match the addWidget order below.
    auto *tabs = Named(new QTabBar(this), QStringLiteral("SetupTabs"));
    tabs->addTab(QStringLiteral("files"));
    tabs->addTab(QStringLiteral("graphic parameters"));
    tabs->addTab(QStringLiteral("language"));
    tabs->addTab(QStringLiteral("address"));
    auto *pages = Named(new QStackedWidget(this), QStringLiteral("Notebook"));
    pages->addWidget(FilesPage());
    pages->addWidget(GraphicPage());
    pages->addWidget(LanguagePage());
    pages->addWidget(AddressPage());
    connect(tabs, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(pages, 1);
    layout->addLayout(OkAbortButtons(this));
    resize(560, sizeHint().height());

    FormTranslationOptions options;
    options.RecordWhenMissing = true;
    InstallFormTranslation(this, options);
    // Fill runs before mReady is set: its setCurrentIndex, setChecked and setCurrentFont calls
    // fire signals whose handlers return early or reach a MarkModified that ignores them, and
    // setText emits no textEdited, so opening the dialog leaves it unmodified.
    Fill();
    mReady = true;
}

// The pointer to member picks the FilesSettings field the row shows; it is kept in mFolders so
// Fill can set the text, and captured by the browse handler so the same field is written.
void SetupDialog::AddFolderRow(QGridLayout *grid, int row, const QString &name, const QString &caption,
                             QString FilesSettings::*folder)
{
    QWidget *page = grid->parentWidget();
    grid->addWidget(Label(name + QStringLiteral("Label"), caption, page), row, 0);
    auto *edit = Named(new QLineEdit(page), name + QStringLiteral("Edit"));
    edit->setReadOnly(true);
    grid->addWidget(edit, row, 1);
    QPushButton *browse = BrowseButton(name + QStringLiteral("Btn"), page);
    grid->addWidget(browse, row, 2);
    mFolders.push_back({edit, folder});
    connect(browse, &QPushButton::clicked, this, [this, edit, folder] {
        const QString chosen = ChooseFolder(mData.files.*folder);
        // An empty result counts as no choice and leaves both the setting and the field unchanged.
        if (chosen.isEmpty())
            return;
        mData.files.*folder = chosen;
        edit->setText(chosen);
    });
}

QWidget *SetupDialog::FilesPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("FilesPage"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(Label(QStringLiteral("ExtLabel"), QStringLiteral("extension for EULUM-DAT"), page), 0, 0);
    mExtension = Named(new QLineEdit(page), QStringLiteral("ExtEdit"));
    mExtension->setMaxLength(3);
    // Wide enough for four W characters plus a 12-pixel margin, room for the three characters the
    // field takes.
    mExtension->setMaximumWidth(mExtension->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
    grid->addWidget(mExtension, 0, 1, Qt::AlignLeft);
    AddFolderRow(grid, 1, QStringLiteral("DataDir"), QStringLiteral("folder for EULUM-DAT"), &FilesSettings::eulumdatFolder);
    AddFolderRow(grid, 2, QStringLiteral("ImaDir"), QStringLiteral("image directory"), &FilesSettings::pictureFolder);
    AddFolderRow(grid, 3, QStringLiteral("SktDir"), QStringLiteral("sketch directory"), &FilesSettings::sketchFolder);
    AddFolderRow(grid, 4, QStringLiteral("OutDir"), QStringLiteral("output directory"), &FilesSettings::graphicFolder);
    AddFolderRow(grid, 5, QStringLiteral("M3dDir"), QStringLiteral("folder for 3D-models"), &FilesSettings::modelFolder);

    mInterpolation = Named(new QCheckBox(QStringLiteral("quadratic interpolation on"), page), QStringLiteral("IpolCheck"));
    grid->addWidget(mInterpolation, 6, 0, 1, 3);
    mMultiStart = Named(new QCheckBox(QStringLiteral("allow several running copies"), page), QStringLiteral("MultiStartCheck"));
    mMultiStart->hide();
    // The catalogue: a file, or a PostgreSQL database shared by a team; used from the next start.
    grid->addWidget(Label(QStringLiteral("CatalogueLabel"), QStringLiteral("catalogue (next start)"), page), 7, 0);
    mCatalogue = Named(new QLineEdit(page), QStringLiteral("CatalogueEdit"));
    mCatalogue->setPlaceholderText(QStringLiteral("BRSL32.MDB  |  postgresql://user@host/dbname"));
    grid->addWidget(mCatalogue, 7, 1, 1, 2);
    connect(mCatalogue, &QLineEdit::textEdited, this, [this](const QString &text) { mData.files.catalogue = text; });
    // Row 8 takes the spare height so the rows stay at the top; column 1, the fields, takes the
    // spare width.
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(1, 1);
    connect(mInterpolation, &QCheckBox::toggled, this, Toggled(mData.misc.quadraticInterpolation));
    return page;
}

// The handler keeps a reference to setting, so it may only be given members of mData, which live
// as long as the dialog. Before mReady it ignores the toggle; afterwards it marks a change only
// when the new state differs from the setting, then stores it.
std::function<void(bool)> SetupDialog::Toggled(bool &setting)
{
    return [this, &setting](bool on) {
        if (!mReady)
            return;
        if (on != setting)
            MarkModified();
        setting = on;
    };
}

QWidget *SetupDialog::AddressPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("AddressPage"));
    auto *grid = new QGridLayout(page);
    static const char *const captions[6] = {"company",         "company, second line", "street",
                                            "postcode and town", "further line",        "further line"};
    for (int i = 0; i < 6; ++i) {
        mAddress[i] = EditRow(grid, i, QStringLiteral("AdrLine%1").arg(i + 1), QString::fromUtf8(captions[i]));
        // i is captured by value, so each of the six fields writes its own address line.
        connect(mAddress[i], &QLineEdit::textEdited, this, [this, i](const QString &text) { mData.user.addressLines[i] = text; });
    }
    mTelephone = EditRow(grid, 6, QStringLiteral("Tel"), QStringLiteral("telephone"));
    mFax = EditRow(grid, 7, QStringLiteral("Fax"), QStringLiteral("FAX"));
    // Typing is limited to 30 characters, the setting holds 40.
    connect(mTelephone, &QLineEdit::textEdited, this, [this](const QString &text) { mData.user.telephone = text.left(40); });
    connect(mFax, &QLineEdit::textEdited, this, [this](const QString &text) { mData.user.fax = text.left(40); });
    mEmail = EditRow(grid, 8, QStringLiteral("EMail"), QStringLiteral("e-mail"));
    mWeb = EditRow(grid, 9, QStringLiteral("Web"), QStringLiteral("web address"));
    for (QLineEdit *edit : {mAddress[0], mAddress[1], mAddress[2], mAddress[3], mAddress[4], mAddress[5], mEmail, mWeb})
        edit->setMaxLength(255);
    connect(mEmail, &QLineEdit::textEdited, this, [this](const QString &text) { mData.user.email = text; });
    connect(mWeb, &QLineEdit::textEdited, this, [this](const QString &text) { mData.user.web = text; });
    // The footer of every data sheet; nothing is printed while the lines are empty.
    mPrintAddress = Named(new QCheckBox(QStringLiteral("print address"), page), QStringLiteral("PrintAdrCheck"));
    grid->addWidget(mPrintAddress, 10, 0, 1, 2);
    connect(mPrintAddress, &QCheckBox::toggled, this, Toggled(mData.misc.printAddress));
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *SetupDialog::GraphicPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("GraphicPage"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(Label(QStringLiteral("FontLabel"), QStringLiteral("font in graphics"), page), 0, 0);
    mFont = Named(new QFontComboBox(page), QStringLiteral("FontCombo"));
    grid->addWidget(mFont, 0, 1, 1, 2);
    // setCurrentFont in Fill also fires this signal, so the family is written only once mReady is
    // set.
    connect(mFont, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        if (mReady)
            mData.font.name = font.family();
    });

    // Curves in colours or in line styles: the curve mode of every diagram that has one.
    auto *curves = Named(new QGroupBox(QStringLiteral("curves as "), page), QStringLiteral("CurveGroup"));
    auto *curveLayout = new QVBoxLayout(curves);
    // Buttons are appended coloured first, dotted second, so the mode each one writes is its
    // position: 0 coloured, 1 dotted.
    for (const char *text : {"coloured lines", "dotted lines"}) {
        auto *choice = new QRadioButton(QString::fromUtf8(text), curves);
        curveLayout->addWidget(choice);
        mCurveModes.push_back(choice);
        // Taken after push_back: the first button sees size 1 and gets mode 0.
        const int mode = int(mCurveModes.size()) - 1;
        connect(choice, &QRadioButton::toggled, this, [this, mode](bool on) {
            // A switch fires toggled on the button turned off and on the one turned on; only the
            // latter writes, and nothing is written while Fill checks the stored mode.
            if (!on || !mReady)
                return;
            WriteShared(mData, SharedSetting::CurveMode, mode);
            MarkModified();
        });
    }
    grid->addWidget(curves, 1, 0);

    auto *colours = Named(new QGroupBox(QStringLiteral("colors for curves"), page), QStringLiteral("ColorGroup"));
    auto *colourLayout = new QGridLayout(colours);
    for (int curve = 1; curve <= 4; ++curve) {
        QFrame *swatch = ColourSwatch(QStringLiteral("ColorSwatch%1").arg(curve), colours);
        mSwatches[curve - 1] = swatch;
        QPushButton *choose = BrowseButton(QStringLiteral("ColorBtn%1").arg(curve), colours);
        colourLayout->addWidget(new QLabel(QString::number(curve), colours), curve - 1, 0);
        colourLayout->addWidget(swatch, curve - 1, 1);
        colourLayout->addWidget(choose, curve - 1, 2);
        connect(choose, &QPushButton::clicked, this, [this, curve] {
            // The colour dialog opens on the stored colour of that curve; a cancelled dialog gives
            // nullopt and changes nothing.
            if (const auto colour = ChooseColor(ColourOf(mData.polar.curveColours[curve - 1])))
                SetCurveColour(curve, *colour);
        });
    }
    grid->addWidget(colours, 1, 1, 1, 2);

    grid->addWidget(Label(QStringLiteral("BorderLabel"), QStringLiteral("left border for printouts"), page), 2, 0);
    mBorder = Named(new QDoubleSpinBox(page), QStringLiteral("BorderEdit"));
    mBorder->setRange(kPrintBorderRange.low, kPrintBorderRange.high);
    mBorder->setDecimals(2);
    grid->addWidget(mBorder, 2, 1);
    grid->addWidget(Label(QStringLiteral("CmLabel"), QStringLiteral("cm"), page), 2, 2);

    mThinLines = ListRow(grid, 3, QStringLiteral("Thin"), QStringLiteral("width of thin lines"), kLineWidthNames);
    mBoldLines = ListRow(grid, 4, QStringLiteral("Bold"), QStringLiteral("width of bold lines"), kLineWidthNames);

    mLegend = Named(new QCheckBox(QStringLiteral("print legend"), page), QStringLiteral("LegendCheck"));
    grid->addWidget(mLegend, 5, 0, 1, 3);
    mPreview = Named(new QCheckBox(QStringLiteral("print preview"), page), QStringLiteral("PreviewCheck"));
    grid->addWidget(mPreview, 6, 0, 1, 3);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);

    // These controls only mark a change; their values reach the copy in accept.
    connect(mBorder, &QDoubleSpinBox::valueChanged, this, &SetupDialog::MarkModified);
    connect(mThinLines, &QComboBox::currentIndexChanged, this, &SetupDialog::MarkModified);
    connect(mBoldLines, &QComboBox::currentIndexChanged, this, &SetupDialog::MarkModified);
    return page;
}

QWidget *SetupDialog::LanguagePage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("LanguagePage"));
    auto *grid = new QGridLayout(page);
    mProgramLanguage = ListRow(grid, 0, QStringLiteral("ProgLang"), QStringLiteral("program language"), kLanguageNames);
    mTranslationLanguageList =
        ListRow(grid, 1, QStringLiteral("TransLang"), QStringLiteral("language for translation"), kLanguageNames);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    connect(mProgramLanguage, &QComboBox::currentIndexChanged, this, &SetupDialog::MarkModified);
    connect(mTranslationLanguageList, &QComboBox::currentIndexChanged, this, &SetupDialog::MarkModified);
    return page;
}

void SetupDialog::Fill()
{
    constexpr int languages = int(std::size(kLanguageNames));
    constexpr int widths = int(std::size(kLineWidthNames));
    mProgramLanguage->setCurrentIndex(Clamped(mData.misc.language, languages));
    mTranslationLanguageList->setCurrentIndex(Clamped(mTranslationLanguage, languages));
    for (const FolderField &field : mFolders)
        field.Edit->setText(mData.files.*field.Folder);
    mExtension->setText(mData.files.eulumdatExtension);
    mCatalogue->setText(mData.files.catalogue);
    mBorder->setValue(mData.print.leftBorder);
    // At least 30 but never below the stored length, so a longer stored number shows whole: a
    // 35-character value gets a limit of 35, while typing into an empty field stops at 30.
    mTelephone->setMaxLength(std::max(30, int(mData.user.telephone.size())));
    mTelephone->setText(mData.user.telephone);
    mFax->setMaxLength(std::max(30, int(mData.user.fax.size())));
    mFax->setText(mData.user.fax);
    mEmail->setText(mData.user.email);
    mWeb->setText(mData.user.web);
    for (int i = 0; i < 6; ++i)
        mAddress[i]->setText(mData.user.addressLines[i]);
    mFont->setCurrentFont(QFont(mData.font.name));
    mThinLines->setCurrentIndex(Clamped(mData.print.thinLineIndex, widths));
    mBoldLines->setCurrentIndex(Clamped(mData.print.boldLineIndex, widths));
    // Only viewMode 2 shows as checked; accept writes back 2 or 0, so any other stored value
    // becomes 0 after OK.
    mPreview->setChecked(mData.misc.viewMode == 2);
    mMultiStart->setChecked(mData.misc.multipleStart);
    mPrintAddress->setChecked(mData.misc.printAddress);
    mLegend->setChecked(mData.misc.printLegend);
    // curveStyle 0 checks the coloured button and any other value the dotted one; the toggled
    // handler ignores this since mReady is false.
    mCurveModes[mData.polar.curveStyle == 0 ? 0 : 1]->setChecked(true);
    mInterpolation->setChecked(mData.misc.quadraticInterpolation);
    for (int curve = 1; curve <= 4; ++curve)
        SetSwatchColour(mSwatches[curve - 1], ColourOf(mData.polar.curveColours[curve - 1]));
}

void SetupDialog::MarkModified()
{
    // Filling the controls is no change.
    if (mReady)
        mModified = true;
}

// curve runs 1 to 4: the colour goes through BgrOf into slot curve - 1, then the swatch is
// repainted and the change marked.
void SetupDialog::SetCurveColour(int curve, const QColor &colour)
{
    WriteSharedCurveColour(mData, curve - 1, BgrOf(colour));
    SetSwatchColour(mSwatches[curve - 1], colour);
    MarkModified();
}

QString SetupDialog::ChooseFolder(const QString &start)
{
    return BrowseFolder(this, start);
}

std::optional<QColor> SetupDialog::ChooseColor(const QColor &initial)
{
    // getColor gives an invalid colour when the dialog is cancelled, which becomes nullopt.
    const QColor colour = QColorDialog::getColor(initial, this);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

// QDialog::accept comes last, so exec returns Accepted only after the copy is complete.
void SetupDialog::accept()
{
    mData.files.eulumdatExtension = mExtension->text().left(3);
    mData.print.leftBorder = mBorder->value();
    mData.print.thinLineIndex = mThinLines->currentIndex();
    mData.print.boldLineIndex = mBoldLines->currentIndex();
    // The widths are kept both as list index and as the twips LineWidthTwips gives for that index.
    mData.print.ThinLineWidth = LineWidthTwips(mData.print.thinLineIndex);
    mData.print.BoldLineWidth = LineWidthTwips(mData.print.boldLineIndex);
    mData.misc.printLegend = mLegend->isChecked();
    mData.misc.language = mProgramLanguage->currentIndex();
    mTranslationLanguage = mTranslationLanguageList->currentIndex();
    // Stored as folder plus name without extension: C:\data\BRSL32.MDB becomes C:\data\BRSL32.
    mData.files.catalogueFolder = NormalisedDatabase(mData.files.catalogueFolder);
    mData.misc.viewMode = mPreview->isChecked() ? 2 : 0;
    QDialog::accept();
}

bool RunSetupDialog(SetupData &data, int &translationLanguage, QWidget *parent)
{
    SetupDialog dialog(data, translationLanguage, parent);
    // On cancel data and translationLanguage keep their values and the dialog's copy is dropped
    // with the dialog.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data = dialog.Data();
    translationLanguage = dialog.TranslationLanguage();
    return true;
}

}  // namespace brisel
