/*
 * Builds the conversion dialog on private copies of the conversion and file settings. Every check
 * box and list writes its field of the copy at once, but the destination folder is read from the
 * text field only on "OK". Clicking a format stores it and loads that format's stored folder into
 * the field. accept then writes the trimmed text both to DEST and back to that format's folder.
 * RunConversionDialog copies both settings back to the caller only after acceptance, so "abort"
 * leaves them unchanged.
 */
#include "app/dialogs/conversiondialog.h"

#include "app/common/browsefolder.h"
#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brisel {

namespace {

// By the stored choice (ConvSettings::FMT).
const char *const kFormatNames[] = {"EULUM-DAT", "TM14",     "IES / 86",       "IES / 91",
                                    "IES / 95",  "Calculux", "IES LM-63-2002", "IES LM-63-2019"};
// The position of an item in each list is the stored index: cStepIndex, gammaStepIndex and
// symmetry hold the chosen row, and row 0 is "leave as is".
const char *const kCSteps[] = {"leave as is",        "change to   2.5 \u00b0", "change to    5.0 \u00b0",
                               "change to  15.0 \u00b0", "change to  22.5 \u00b0", "change to  30.0 \u00b0",
                               "change to  45.0 \u00b0", "change to  90.0 \u00b0"};
const char *const kGammaSteps[] = {"leave as is", "change to   1.0 \u00b0", "change to   2.5 \u00b0",
                                   "change to   5.0 \u00b0", "change to 10.0 \u00b0"};
const char *const kSymmetries[] = {"leave as is",
                                   "change to asymmetric",
                                   "change to rotational symmetry",
                                   "change to symmetry  C0-C180",
                                   "change to symmetry  C90-C270",
                                   "change to symmetry  C0-C90"};

// Puts a caption label in column 0 and a combo box in column 1 of the grid row, both owned by the
// grid's widget. Their object names are derived from name, for example CStepLabel and CStepCombo.
// Count comes from the array, so the item list and the clamp bound always agree.
template <size_t Count>
QComboBox *List(QGridLayout *grid, int row, const char *name, const char *caption, const char *const (&items)[Count],
                int index)
{
    QWidget *box = grid->parentWidget();
    auto *label = new QLabel(QString::fromUtf8(caption), box);
    label->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    auto *combo = new QComboBox(box);
    combo->setObjectName(QLatin1String(name) + QStringLiteral("Combo"));
    for (const char *item : items)
        combo->addItem(QString::fromUtf8(item));
    // A stored index outside the list shows the nearest item; for example, 9 for the eight C steps
    // selects index 7. The handler is connected only after List returns, so this writes nothing
    // back.
    combo->setCurrentIndex(std::clamp(index, 0, int(Count) - 1));
    grid->addWidget(label, row, 0);
    grid->addWidget(combo, row, 1);
    return combo;
}

QCheckBox *Check(const char *name, const char *caption, bool on, QWidget *parent)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(on);
    return box;
}

}  // namespace

ConversionDialog::ConversionDialog(const ConvSettings &conversion, const FilesSettings &files, QWidget *parent)
    : QDialog(parent), mConversion(conversion), mFiles(files)
{
    setObjectName(QStringLiteral("TBRConvrtForm"));
    setWindowTitle(QStringLiteral("conversion"));

    auto *formatBox = new QGroupBox(QStringLiteral("destination format"), this);
    formatBox->setObjectName(QStringLiteral("FormatGroup"));
    auto *formatLayout = new QVBoxLayout(formatBox);
    // Button ids equal the indices of kFormatNames, so an id from idClicked is the stored format
    // number.
    mFormats = new QButtonGroup(this);
    for (int i = 0; i < int(std::size(kFormatNames)); ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(kFormatNames[i]), formatBox);
        button->setObjectName(QStringLiteral("Format%1").arg(i));
        mFormats->addButton(button, i);
        formatLayout->addWidget(button);
    }

    auto *iesBox = new QGroupBox(QStringLiteral("IES-options"), this);
    iesBox->setObjectName(QStringLiteral("IesGroup"));
    auto *iesLayout = new QVBoxLayout(iesBox);
    mTurn = Check("TurnCheck", "turn 90\u00b0 ", mConversion.turn90, iesBox);
    mUnformatted = Check("UnformattedCheck", "unformatted", mConversion.unformattedIes, iesBox);
    // No "mirror" box: no writer has a mirroring step, so it would change nothing. CONV/MIRR is
    // kept in the settings as it is.
    mCPlaneDoubled = Check("C360Check", "c=-plane doubled", mConversion.cPlanesDoubled, iesBox);
    // The doubled C-plane option applies only to unformatted IES output, so it starts disabled
    // unless that box is checked. The toggled handler below keeps the two in step.
    mCPlaneDoubled->setEnabled(mConversion.unformattedIes);
    for (QCheckBox *box : {mTurn, mUnformatted, mCPlaneDoubled})
        iesLayout->addWidget(box);
    connect(mTurn, &QCheckBox::toggled, this, [this](bool on) { mConversion.turn90 = on; });
    connect(mUnformatted, &QCheckBox::toggled, this, [this](bool on) {
        mConversion.unformattedIes = on;
        mCPlaneDoubled->setEnabled(on);
    });
    connect(mCPlaneDoubled, &QCheckBox::toggled, this, [this](bool on) { mConversion.cPlanesDoubled = on; });

    auto *gridBox = new QGroupBox(QStringLiteral(" coordinate system"), this);
    gridBox->setObjectName(QStringLiteral("CoordinateGroup"));
    gridBox->setToolTip(QStringLiteral("set coordinate system of destination files"));
    auto *grid = new QGridLayout(gridBox);
    mCStep = List(grid, 0, "CStep", "C-Step angle", kCSteps, mConversion.cStepIndex);
    mGammaStep = List(grid, 1, "GammaStep", " gamma-step-angle", kGammaSteps, mConversion.gammaStepIndex);
    mSymmetry = List(grid, 2, "Symmetry", " symmetry ", kSymmetries, mConversion.symmetry);
    connect(mCStep, &QComboBox::currentIndexChanged, this, [this](int index) { mConversion.cStepIndex = index; });
    connect(mGammaStep, &QComboBox::currentIndexChanged, this, [this](int index) { mConversion.gammaStepIndex = index; });
    connect(mSymmetry, &QComboBox::currentIndexChanged, this, [this](int index) { mConversion.symmetry = index; });

    auto *folderLabel = new QLabel(QStringLiteral("destination directory"), this);
    folderLabel->setObjectName(QStringLiteral("FolderLabel"));
    mFolder = new QLineEdit(mConversion.destination, this);
    mFolder->setObjectName(QStringLiteral("FolderEdit"));
    mFolder->setMaxLength(255);
    folderLabel->setBuddy(mFolder);
    QPushButton *browse = BrowseButton(QStringLiteral("FolderBtn"), this);
    // An empty result from ChooseFolder means the browser was cancelled, and the field keeps its
    // text.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = ChooseFolder(mFolder->text());
        if (!chosen.isEmpty())
            mFolder->setText(chosen);
    });

    auto *top = new QHBoxLayout;
    top->addWidget(formatBox);
    top->addWidget(iesBox);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(mFolder, 1);
    folderRow->addWidget(browse);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gridBox);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    layout->addLayout(OkAbortButtons(this));

    // Selects the stored format, clamped to 0..7, before idClicked is connected. This writes the
    // clamped value into the copy and replaces the DEST text set above with that format's folder.
    ChooseFormat(std::clamp(mConversion.format, 0, int(std::size(kFormatNames)) - 1));
    // idClicked fires only on a user's click, not on the setChecked inside ChooseFormat.
    connect(mFormats, &QButtonGroup::idClicked, this, &ConversionDialog::ChooseFormat);
    InstallFormTranslation(this);
}

QString &ConversionDialog::FormatFolder(int format)
{
    // Formats 0 and 1 have their own folders and format 5 uses the further folder. Every other
    // index (2, 3, 4, 6 and 7) shares the IES folder. A reference is returned so that accept can
    // assign through it.
    return format == 0 ? mFiles.eulumdatTargetFolder : format == 1 ? mFiles.tm14TargetFolder : format == 5 ? mFiles.furtherTargetFolder : mFiles.iesTargetFolder;
}

void ConversionDialog::ChooseFormat(int format)
{
    // Switching format replaces the field text with the new format's stored folder, so text typed
    // for the previous format is dropped.
    mConversion.format = format;
    mFormats->button(format)->setChecked(true);
    mFolder->setText(FormatFolder(format));
}

void ConversionDialog::accept()
{
    // The trimmed text becomes both DEST and the stored folder of the chosen format, so reopening
    // with that format shows it again.
    mConversion.destination = mFolder->text().trimmed();
    FormatFolder(mConversion.format) = mConversion.destination;
    QDialog::accept();
}

// Protected and virtual, so a subclass can supply the folder without showing the browser.
QString ConversionDialog::ChooseFolder(const QString &start)
{
    return BrowseFolder(this, start);
}

bool RunConversionDialog(ConvSettings &conversion, FilesSettings &files, QWidget *parent)
{
    // The constructor copies both settings; the caller's objects are assigned only when exec
    // reports acceptance.
    ConversionDialog form(conversion, files, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    conversion = form.Conversion();
    files = form.Files();
    return true;
}

}  // namespace brisel
