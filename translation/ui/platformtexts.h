// The toolkit's own texts of the message boxes (button captions and box titles): German when
// the program language is German, English for every other language.
#pragma once

#include <QString>

namespace brisel {

enum class PlatformText { Ok, Yes, No, Cancel, All, Information, Error, Confirm };

QString PlatformTextOf(PlatformText text);

}  // namespace brisel
