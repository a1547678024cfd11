// The language of the titles and captions a command draws: --language de|en|fr|nl|es, else the
// language of --settings, else English. The texts come from that language's message file next
// to the program (installed: in ../share/brisel), which is read and never changed.
#pragma once

#include <QCoreApplication>

#include <memory>
#include <optional>

#include "translation/languagefile.h"

namespace brisel::cli {

class CliCall;

// The --language option of a call: the language number when given; valid is false for a value
// other than de, en, fr, nl and es (a usage error, kLanguageUsage).
struct LanguageOption {
    std::optional<int> language;
    bool valid = true;
};
LanguageOption LanguageOf(const CliCall &call);
inline constexpr const char *kLanguageUsage = "--language takes de, en, fr, nl or es";
// The language drawn: the --language value when given, else that of the settings file when one
// was read, else English.
int DrawnLanguage(const std::optional<int> &option, const std::optional<int> &settingsLanguage);

// Installs the chosen language's message file as the lookup of the diagram texts while it lives;
// a missing file is reported on stderr (the built-in texts are drawn then).
class DrawingLanguage {
public:
    explicit DrawingLanguage(int language);
    ~DrawingLanguage();
    DrawingLanguage(const DrawingLanguage &) = delete;
    DrawingLanguage &operator=(const DrawingLanguage &) = delete;

private:
    LanguageFile mMessages;
};

// The language of a command that draws nothing (the readers' refusals of info): with --language
// that language's message file installed, with the application object of cli/settingsfile.h;
// English without it. exitCode is set for a wrong --language.
struct MessageLanguage {
    std::optional<int> exitCode;
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<DrawingLanguage> language;
};
std::unique_ptr<MessageLanguage> StartMessageLanguage(const CliCall &call);

}  // namespace brisel::cli
