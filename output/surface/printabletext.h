// Texts of records (lamp types, names) may hold any character a file had. What is drawn keeps
// only what every output can hold as text: no control characters (they make an SVG file that is
// no XML), no lone surrogates and no non-characters.
#pragma once

#include <QString>

namespace brisel {

QString PrintableText(const QString &text);

}  // namespace brisel
