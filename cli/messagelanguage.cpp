#include "cli/messagelanguage.h"

#include <QCoreApplication>

#include <string>

#include "cli/cliparser.h"
#include "cli/clisupport.h"
#include "cli/settingsfile.h"
#include "output/diagrams/diagramtext.h"
#include "translation/languagefiles.h"

namespace brisel::cli {

namespace {

constexpr const char *kLanguageNames[LanguageCount] = {"de", "en", "fr", "nl", "es"};

}  // namespace

LanguageOption LanguageOf(const CliCall &call)
{
    const std::optional<std::string> name = call.Value("--language");
    if (!name)
        return {};
    for (int i = 0; i < LanguageCount; ++i)
        if (*name == kLanguageNames[i])
            return {i, true};
    return {std::nullopt, false};
}

int DrawnLanguage(const std::optional<int> &option, const std::optional<int> &settingsLanguage)
{
    const int language = option.value_or(settingsLanguage.value_or(1));
    return language >= 0 && language < LanguageCount ? language : 1;
}

DrawingLanguage::DrawingLanguage(int language)
    : mMessages(MessageFileName(DeliveredDataFolder(QCoreApplication::applicationDirPath()), language))
{
    if (!mMessages.Exists())
        StderrMessageSink::Instance().Information(mMessages.FileName().toStdString()
                                                  + ": no message file, the texts are the built-in ones");
    SetDiagramMessageLookup([this](const QString &section, const QString &key, const QString &fallback) {
        const QString text = mMessages.ReadString(section, key, fallback);
        return text.isEmpty() ? fallback : text;
    });
}

DrawingLanguage::~DrawingLanguage()
{
    SetDiagramMessageLookup({});
}

std::unique_ptr<MessageLanguage> StartMessageLanguage(const CliCall &call)
{
    auto start = std::make_unique<MessageLanguage>();
    const LanguageOption option = LanguageOf(call);
    if (!option.valid) {
        start->exitCode = call.UsageError(kLanguageUsage);
        return start;
    }
    if (!option.language)
        return start;
    if (!QCoreApplication::instance())
        start->app = StartDrawingApplication();
    start->language = std::make_unique<DrawingLanguage>(*option.language);
    return start;
}

}  // namespace brisel::cli
