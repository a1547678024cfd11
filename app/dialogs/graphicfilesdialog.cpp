/*
 * Edits a copy of the setup for graphic file generation: a check outline over the diagram kinds, a
 * read-only output folder that only the browse button changes, and a file type list kept in step
 * with a JPG check box. Every control writes into mData, and WmfSettingsDialog copies mData back
 * to the caller only when the dialog is accepted.
 */
#include "app/dialogs/graphicfilesdialog.h"

#include "app/common/browsefolder.h"
#include "app/dialogs/choiceoutline.h"
#include "catalogue/products/productgraphicfiles.h"
#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brisel {

namespace {

// The outline, in order (none of the root and the glare group has a flag).
const ChoiceNode kNodes[] = {
    {0, "GENERAL", "Diagramme", nullptr},
    {1, "GRP1", "Polardiagramm", &DiagramChoice::POLAR},
    {1, "GRP1a", "Polardiagramm Katalog", &DiagramChoice::POLAR2},
    {1, "GRP2", "Lichtst\u00e4rketabelle", &DiagramChoice::LVTable},
    {1, "GRP2a", "Kegeldiagramm", &DiagramChoice::Kegel},
    {1, "GRP3", "Isoluxdiagramm", &DiagramChoice::ISO1},
    {1, "GRP4", "Bodenbeleuchtungskurve", &DiagramChoice::BBK},
    {1, "GRP7", "Beleuchtungswirkungsgrade", &DiagramChoice::UTIFACT},
    {1, "GRP8", "Blendungsbewertung", nullptr},
    {2, "GRP8a", "S\u00f6llner", &DiagramChoice::SOELLNER},
    {2, "GRP8b", "UGR", &DiagramChoice::UGR},
};

}  // namespace

GraphicFilesDialog::GraphicFilesDialog(const SetupData &setup, QWidget *parent) : QDialog(parent), mData(setup)
{
    setObjectName(QStringLiteral("TBrWSetForm"));
    setWindowTitle(QStringLiteral("Brisel WMF-Generation"));

    auto *layout = new QVBoxLayout(this);
    // The outline gets the copy's graphicFileChoice, so its edits reach the caller's setup only
    // through Data() after OK.
    mOutline = AddChoiceOutline(layout, QStringLiteral("Diagrams"), kNodes, mData.graphicFileChoice, this);

    auto *folderRow = new QHBoxLayout;
    auto *folderLabel = new QLabel(QStringLiteral("output directory (root)"), this);
    folderLabel->setObjectName(QStringLiteral("DirLabel"));
    mFolder = new QLineEdit(mData.files.graphicFolder, this);
    mFolder->setObjectName(QStringLiteral("DirEdit"));
    // Read-only so the folder can only come from ChooseFolder; a cancelled browse (empty result)
    // leaves both mData and the text unchanged.
    mFolder->setReadOnly(true);
    QPushButton *browse = BrowseButton(QStringLiteral("DirBtn"), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = ChooseFolder(mData.files.graphicFolder);
        if (chosen.isEmpty())
            return;
        mData.files.graphicFolder = chosen;
        mFolder->setText(chosen);
    });
    folderRow->addWidget(mFolder, 1);
    folderRow->addWidget(browse);

    // The file type; the JPG box of earlier releases chooses between WMF and JPG in the list.
    auto *formatRow = new QHBoxLayout;
    auto *formatLabel = new QLabel(QStringLiteral("file type"), this);
    formatLabel->setObjectName(QStringLiteral("FormatLabel"));
    auto *format = new QComboBox(this);
    format->setObjectName(QStringLiteral("FormatBox"));
    // Indices are cast straight to GraphicFormat and back, so this order must match that enum's
    // values.
    for (const char *name : {"WMF", "JPG", "PNG", "SVG", "PDF"})
        format->addItem(QLatin1String(name));
    format->setCurrentIndex(int(GraphicFormatOf(mData)));
    formatLabel->setBuddy(format);
    formatRow->addWidget(formatLabel);
    formatRow->addWidget(format, 1);
    auto *jpeg = new QCheckBox(QStringLiteral("write JPG files"), this);
    jpeg->setObjectName(QStringLiteral("JpgCheck"));
    // Set before the signals are connected, so the initial state triggers neither handler.
    jpeg->setChecked(GraphicFormatOf(mData) == GraphicFormat::Jpeg);
    connect(format, &QComboBox::currentIndexChanged, this, [this, jpeg](int index) {
        SetGraphicFormat(mData, GraphicFormat(index));
        jpeg->setChecked(index == int(GraphicFormat::Jpeg));
    });
    // The two handlers cannot loop: choosing JPG checks the box, whose handler then asks for the
    // index already current, which emits no change; choosing PNG unchecks the box, whose handler
    // sees a non-JPG index and does nothing. Unchecking the box while JPG is shown falls back to
    // WMF.
    connect(jpeg, &QCheckBox::toggled, this, [format](bool on) {
        if (on)
            format->setCurrentIndex(int(GraphicFormat::Jpeg));
        else if (format->currentIndex() == int(GraphicFormat::Jpeg))
            format->setCurrentIndex(int(GraphicFormat::Wmf));
    });

    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    layout->addLayout(formatRow);
    layout->addWidget(jpeg);
    layout->addLayout(OkAbortButtons(this));
    resize(360, 380);

    InstallFormTranslation(this);
}

// Virtual so a subclass can supply the folder without the browse dialog; the result is used only
// when not empty.
QString GraphicFilesDialog::ChooseFolder(const QString &start)
{
    return BrowseFolder(this, start);
}

bool WmfSettingsDialog(SetupData &data, QWidget *parent)
{
    GraphicFilesDialog dialog(data, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data = dialog.Data();
    return true;
}

}  // namespace brisel
