/*
 * Writes the settings through the store and shows an error box naming the file when the write
 * fails.
 */
#include "app/dialogs/settingsfile.h"

#include "catalogue/settings/settingsstore.h"
#include "translation/ui/messagedialog.h"

namespace brisel {

void StoreSettings(const SetupData &data, const QString &settingsPath)
{
    if (!WriteSetupData(data, settingsPath))
        ErrorMessage(QStringLiteral("cannot write the settings file : ") + settingsPath);
}

}  // namespace brisel
