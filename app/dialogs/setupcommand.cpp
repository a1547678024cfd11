#include "app/dialogs/setupcommand.h"

#include "app/dialogs/settingsfile.h"
#include "app/dialogs/setupdialog.h"
#include "catalogue/products/languagecolumn.h"
#include "translation/languageselection.h"
#include "translation/programmessages.h"
#include "translation/ui/messageboxsink.h"
#include "translation/ui/toolkitlanguage.h"
#include "translation/ui/messagedialog.h"

#include <QFile>

namespace brisel {

bool RunSetupCommand(SetupData &data, const QString &settingsPath, const SetupCommandHooks &hooks, QWidget *parent)
{
    const int oldLanguage = data.misc.language;
    int translationLanguage = Languages().Translation;
    if (!RunSetupDialog(data, translationLanguage, parent))
        return false;
    // A translation language left at the old program language follows the new one, so that the
    // diagrams and data sheets change language with the windows.
    if (data.misc.language != oldLanguage && translationLanguage == oldLanguage)
        translationLanguage = data.misc.language;
    Languages().Translation = translationLanguage;
    StoreSettings(data, settingsPath);

    if (data.misc.language != oldLanguage) {
        // The message boxes' and the toolkit's own texts follow the program language.
        Languages().Program = data.misc.language;
        UseToolkitLanguage(ProgramLanguageCode(data.misc.language));
        data.FormTextFile = Languages().FormTextFile();
        // The message table is written back and opened on the translation language's file.
        CloseMessageTable();
        data.MessageFile = Languages().TranslationMessageFile();
        OpenMessageTable(data.MessageFile, MessageBoxSink::Instance());
        if (hooks.LanguageChanged)
            hooks.LanguageChanged(QFile::exists(data.FormTextFile));
    }
    if (hooks.Confirmed)
        hooks.Confirmed();
    return true;
}

}  // namespace brisel
