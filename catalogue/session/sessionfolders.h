// The folders of a desktop session. Run from the build folder, the program folder holds the
// catalogue and the language files, and the data folders (GRAFIK, IMAGES, SKETCHES) are made in
// the working folder. Installed (languagefiles.h), both are the user's data folder, which every
// start completes from the delivered files: a language file or the demo catalogue missing there
// is copied in; a file there is never replaced (the user's catalogue, language files changed by
// the translation editors).
#pragma once

#include "catalogue/session/programsession.h"

namespace brisel {

class MessageSink;

// A copy that fails is reported to sink; the session goes on (and says what it misses).
SessionFolders DesktopSessionFolders(const QString &programFolder, const QString &workingFolder,
                                     const QString &userDataFolder, const QString &settingsFile, MessageSink &sink);

// The user's data folder of an installed program: XDG_DATA_HOME/brisel (~/.local/share/brisel).
QString UserDataFolder();

}  // namespace brisel
