/*
 * Swaps Qt's own translation for that of a language code, keeping at most one installed translator
 * in a function-local static.
 */
#include "translation/ui/toolkitlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace brisel {

bool UseToolkitLanguage(const QString &code)
{
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        // The previous translator is always removed first, so a failed load leaves Qt with no
        // translation and thus its English texts.
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // English needs no file, so no translator is loaded.
    if (code == QLatin1String("en"))
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

}  // namespace brisel
