// Windows-1252, the 8-bit text of WMF records and EPS files.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace brisel {

// The byte of a character, or 0 when Windows-1252 has no such character.
unsigned char Windows1252Byte(QChar c);
// Characters without a Windows-1252 byte become '?'.
std::string ToWindows1252(QStringView text);
QString FromWindows1252(std::string_view bytes);

}  // namespace brisel
