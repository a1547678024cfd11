// Texts of old DOS-era measurement files: OEM code page 850 to Windows-1252, the code page in
// which the record keeps its texts.
#pragma once

#include <string>
#include <string_view>

namespace brisel {

// Characters without a Windows-1252 form (box drawing, shades) become their nearest ASCII look.
std::string OemToAnsi(std::string_view text);

}  // namespace brisel
