/*
 * Edits a copy of the setup for data sheet printing: a check outline over diagram and page kinds,
 * and check boxes for the checks note and the TM5 table, each writing into mData as it changes.
 * The one-PDF-per-product box is not part of the setup and is read through OnePdfPerProduct after
 * the dialog closes. EditPrintSettings copies mData back only on OK.
 */
#include "app/dialogs/printsettingsdialog.h"

#include "app/dialogs/choiceoutline.h"
#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace brisel {

namespace {

// Each entry is a depth, two strings and the choice flag it drives; entries with a null flag (the
// root, street lighting and glare) carry no choice of their own and only group the deeper entries
// after them.
const ChoiceNode kNodes[] = {
    {0, "GENERAL", "Diagramme", nullptr},
    {1, "GRP1", "Polardiagramm", &DiagramChoice::POLAR},
    {1, "GRP2", "Lichtst\u00e4rketabelle", &DiagramChoice::LVTable},
    {1, "GRP2a", "Kegeldiagramm", &DiagramChoice::Kegel},
    {1, "GRP2b", "kartesisches Diagramm", &DiagramChoice::kartes},
    {1, "GRP3", "Isoluxdiagramm", &DiagramChoice::ISO1},
    {1, "GRP4", "Bodenbeleuchtungskurve", &DiagramChoice::BBK},
    {1, "GRP5", "Stra\u00dfenbeleuchtung", nullptr},
    {2, "GRP5a", "Stra\u00dfenberechnung E", &DiagramChoice::EAvGrf},
    {2, "GRP5b", "Stra\u00dfenberechnung L", &DiagramChoice::LAvGrf},
    {2, "GRP5c", "Planungshilfe E", &DiagramChoice::PLANAID},
    {2, "GRP5d", "Planungshilfe L", &DiagramChoice::PLANAIDL},
    {2, "GRP5e", "Planungshilfe Tabelle", &DiagramChoice::PLANTAB},
    {1, "GRP7", "Beleuchtungswirkungsgrade", &DiagramChoice::UTIFACT},
    {1, "GRP8", "Blendungsbewertung", nullptr},
    {2, "GRP8a", "S\u00f6llner", &DiagramChoice::SOELLNER},
    {2, "GRP8b", "UGR", &DiagramChoice::UGR},
    {2, "GRP8c", "luminance diagram", &DiagramChoice::LUMDIAG},
    {1, "GRP0", "\u00dcbersichtsseite", &DiagramChoice::SUMMARY},
    {1, "GRP0a", "Produktdatenblatt", &DiagramChoice::PRODINFO},
};

}  // namespace

PrintSettingsDialog::PrintSettingsDialog(const SetupData &setup, QWidget *parent) : QDialog(parent), mData(setup)
{
    setObjectName(QStringLiteral("TbrpsetForm"));
    setWindowTitle(QStringLiteral("printout"));
    auto *layout = new QVBoxLayout(this);
    mOutline = AddChoiceOutline(layout, QStringLiteral("diagrams"), kNodes, mData.dataSheetChoice, this);
    auto *checks = new QCheckBox(QString::fromUtf8("Datenprüfung als Anmerkung drucken"), this);
    checks->setObjectName(QStringLiteral("ChecksCheck"));
    checks->setChecked(mData.print.checksNote);
    // Toggles change only the copy; the caller sees them through Data() after OK.
    connect(checks, &QCheckBox::toggled, this, [this](bool on) { mData.print.checksNote = on; });
    layout->addWidget(checks);
    auto *tm5 = new QCheckBox(QStringLiteral("TM5-Tabelle neben der LiTG-Tabelle"), this);
    tm5->setObjectName(QStringLiteral("Tm5Check"));
    tm5->setChecked(mData.print.tm5Table);
    connect(tm5, &QCheckBox::toggled, this, [this](bool on) { mData.print.tm5Table = on; });
    layout->addWidget(tm5);
    // Starts unchecked on every opening, as no setting holds it.
    mOnePdf = new QCheckBox(QStringLiteral("one PDF per product, in a folder"), this);
    mOnePdf->setObjectName(QStringLiteral("OnePdfCheck"));
    layout->addWidget(mOnePdf);
    layout->addLayout(OkAbortButtons(this));
    resize(360, 460);

    InstallFormTranslation(this);
}

bool PrintSettingsDialog::OnePdfPerProduct() const
{
    return mOnePdf->isChecked();
}

// Cancel leaves data as it was, so PreviewDataSheets returns without storing settings then.
bool EditPrintSettings(SetupData &data, QWidget *parent)
{
    PrintSettingsDialog dialog(data, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data = dialog.Data();
    return true;
}

}  // namespace brisel
