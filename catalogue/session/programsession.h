// Start-up and shutdown of the program, without its main window: the settings module, the
// message table and the data module, in the order the rest of the program relies on. The
// desktop program creates one session, calls InitialiseSettings and CreateDataModule before
// its main window, and lets the session end after the window has closed.
//
// Nothing here shows a window: failures go to the message sink, which the desktop program turns
// into error boxes.
#pragma once

#include "catalogue/settings/setupdata.h"
#include "translation/programmessages.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace brisel {

class MessageSink;
class Catalogue;
class MessageTable;

struct SessionFolders {
    QString startFolder;    // the working folder at start
    QString programFolder;  // folder of the executable: catalogue and language files
    QString settingsFile;   // the per-user settings file (DefaultSettingsPath())
};

class ProgramSession {
public:
    ProgramSession(const SessionFolders &folders, MessageSink &sink);
    // Runs Shutdown when it has not run.
    ~ProgramSession();

    ProgramSession(const ProgramSession &) = delete;
    ProgramSession &operator=(const ProgramSession &) = delete;

    // Reads the settings, creates the graphic output folders, sets the languages of the run
    // (languageselection.h), opens the program's message table (messagetable.h) on the program
    // language's message file (written at once when missing) and takes the default data-sheet
    // headings from it.
    void InitialiseSettings();

    // Asked for the password of a server that wants one: the location's name (never holding a
    // password) and whether a password given before was refused. No value: the user gave up.
    using PasswordPrompt = std::function<std::optional<QString>(const QString &location, bool refused)>;

    // The catalogue at CatalogueToOpen(). Opens exactly that file or database: null after
    // reporting "Database : <path> not found !", "database is write protected ! maybe on a CD ?"
    // or the database's own error; the program must then end (Shutdown still runs). A server
    // that wants a password asks `prompt` (when given) until it takes one or the user gives up;
    // the password lives only in the open connection. upgrading (when given) is called before an
    // upgrade changes the catalogue.
    Catalogue *CreateDataModule(const PasswordPrompt &prompt = {}, const std::function<void()> &upgrading = {});

    // The catalogue chosen for this run (the command line's --catalogue), before the setting
    // FILES/CATALOGUE and the file next to the program.
    void ChooseCatalogue(const QString &location) { mChosenCatalogue = location; }
    QString CatalogueToOpen() const;

    // Closes the data module, writes the settings and closes the message table, writing it back.
    void Shutdown();

    QString DatabasePath() const;
    SetupData &Setup() { return mSetup; }
    // The program's message table (replaced by a language change and by the message editor).
    MessageTable &Messages() { return *CurrentMessageTable(); }
    Catalogue *DataModule() { return mDataModule.get(); }

private:
    SessionFolders mFolders;
    MessageSink &mSink;
    SetupData mSetup;
    QString mChosenCatalogue;
    std::unique_ptr<Catalogue> mDataModule;
    bool mInitialised = false;
    bool mShutDown = false;
};

}  // namespace brisel
