// GraphicFilesDialog ("Brisel WMF-Generation"): chooses the diagram kinds of the graphic file generation
// in a check outline, the output folder and the file type (WMF, JPG, PNG, SVG, PDF; the JPG box is
// the JPG entry of the list). Works on a copy of the settings.
#pragma once

#include "catalogue/settings/setupdata.h"

#include <QDialog>

class QLineEdit;
class QTreeWidget;

namespace brisel {

class GraphicFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit GraphicFilesDialog(const SetupData &setup, QWidget *parent = nullptr);

    const SetupData &Data() const { return mData; }

protected:
    virtual QString ChooseFolder(const QString &start);

private:
    SetupData mData;
    QTreeWidget *mOutline;
    QLineEdit *mFolder;
};

// Runs the dialog; on OK its copy replaces data. Returns whether OK was pressed.
bool WmfSettingsDialog(SetupData &data, QWidget *parent = nullptr);

}  // namespace brisel
