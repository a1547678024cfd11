// The texts of the message boxes' buttons and titles, in the program language.
#pragma once

#include <QString>

namespace brisel {

enum class PlatformText { Ok, Yes, No, Cancel, All, Information, Error, Confirm };

QString PlatformTextOf(PlatformText text);

}  // namespace brisel
