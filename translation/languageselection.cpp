/*
 * Maps the two languages of the selection onto file names in Folder through the naming rules of
 * languagefiles.h.
 */
#include "translation/languageselection.h"

#include "translation/languagefiles.h"

namespace brisel {

QString LanguageSelection::FormTextFile() const
{
    return FormTextFileName(Folder, Program);
}

QString LanguageSelection::MessageFile() const
{
    return MessageFileName(Folder, Program);
}

QString LanguageSelection::TranslationFormTextFile() const
{
    return FormTextFileName(Folder, Translation);
}

QString LanguageSelection::TranslationMessageFile() const
{
    return MessageFileName(Folder, Translation);
}

LanguageSelection &Languages()
{
    // One selection per process, built on the first call and shared by every caller.
    static LanguageSelection selection;
    return selection;
}

}  // namespace brisel
