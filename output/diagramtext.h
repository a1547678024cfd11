// Texts of the diagrams (titles, axis captions) come from the program's message table by
// section, key and German default. The drawing layer sits below the message table, so the
// program installs the lookup once at start; without one every text is its default.
#pragma once

#include <QString>

#include <functional>

namespace brisel {

using TMessageLookup =
    std::function<QString(const QString &section, const QString &key, const QString &defaultText)>;

// Installs the lookup (an empty function removes it).
void SetDiagramMessageLookup(TMessageLookup lookup);

QString DiagramMessage(const char *section, const char *key, const QString &defaultText);

}  // namespace brisel
