// The program's own tool-bar icons, drawn as SVG.
#pragma once

#include <QIcon>

namespace brisel {

// The icon of that name ("print", "save", "list", ...); a null icon for an unknown name.
QIcon ToolIcon(const char *name);

}  // namespace brisel
