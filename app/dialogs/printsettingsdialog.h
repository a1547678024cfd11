// PrintSettingsDialog ("printout"): chooses the page kinds of the data sheet in a check outline
// (the road lighting pages and the planning aid in a group of their own), whether the sheets carry
// the findings of the data checks as a note, whether the utilisation page shows the TM5 table,
// and whether each product gets a PDF file of its own in a folder. Works on a copy of the settings.
#pragma once

#include "catalogue/settings/setupdata.h"

#include <QDialog>

class QCheckBox;
class QTreeWidget;

namespace brisel {

class PrintSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintSettingsDialog(const SetupData &setup, QWidget *parent = nullptr);

    const SetupData &Data() const { return mData; }
    QTreeWidget *Outline() const { return mOutline; }
    bool OnePdfPerProduct() const;

private:
    SetupData mData;
    QTreeWidget *mOutline;
    QCheckBox *mOnePdf;
};

// Runs the dialog; on OK its copy replaces data. Returns whether OK was pressed.
bool EditPrintSettings(SetupData &data, QWidget *parent = nullptr);

}  // namespace brisel
