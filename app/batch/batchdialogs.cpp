/*
 * Default implementations of the BatchDialogs questions, built on Qt file dialogs and the
 * application's own dialog helpers. The start folders and the edited values come from mSetup.files
 * and mSetup.conversion.
 */
#include "app/batch/batchdialogs.h"

#include "app/common/browsefolder.h"
#include "app/dialogs/conversiondialog.h"
#include "catalogue/settings/setupdata.h"
#include "translation/programmessages.h"
#include "translation/ui/messagedialog.h"

#include <QFileDialog>

namespace brisel {

QString BatchDialogs::OpenCsvFile(QWidget *parent)
{
    // Both suffix cases are listed for file systems that are case sensitive. Cancel gives an empty
    // string.
    return QFileDialog::getOpenFileName(parent, {}, mSetup.files.eulumdatFolder, QStringLiteral("csv-files (*.csv *.CSV)"));
}

QString BatchDialogs::SaveLefFile(QWidget *parent)
{
    QFileDialog dialog(parent, {}, mSetup.files.eulumdatFolder, QStringLiteral("textfiles (*.TXT *.txt);;all fils (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // When the user types a name without a suffix, Qt appends "TXT".
    dialog.setDefaultSuffix(QStringLiteral("TXT"));
    // value(0) gives an empty string when no file is selected, so a cancel and an empty selection
    // look the same to callers.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

bool BatchDialogs::EditConversion(QWidget *parent)
{
    // The dialog edits the settings in mSetup directly, so callers read them from there
    // afterwards.
    return RunConversionDialog(mSetup.conversion, mSetup.files, parent);
}

QString BatchDialogs::ChooseGldfFolder(const QString &start, QWidget *parent)
{
    return BrowseFolder(parent, start);
}

OverwriteAnswer BatchDialogs::AskOverwrite(const QString &path)
{
    // Both parts are translated messages with English fallbacks, and the path goes between them.
    const QString text = GetMessage(QStringLiteral("MSC_TXT"), QStringLiteral("FILMSG"), QStringLiteral("File")) + u' '
                         + path + u' '
                         + GetMessage(QStringLiteral("MSC_TXT"), QStringLiteral("EXSTMSG"),
                                      QStringLiteral("already exists! Overwrite existing file?"));
    switch (ConfirmAllMessage(text)) {
    case MsgButton::Yes: return OverwriteAnswer::Yes;
    case MsgButton::All: return OverwriteAnswer::All;
    case MsgButton::No: return OverwriteAnswer::No;
    // Any other button, such as closing the box, counts as Cancel.
    default: return OverwriteAnswer::Cancel;
    }
}

}  // namespace brisel
