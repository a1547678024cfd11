// Texts of the diagrams (titles, axis captions) come from the program's message table by
// section, key and German default. The drawing layer sits below the message table, so the
// program installs the lookup once at start; without one every text is its default.
#pragma once

#include <QString>

#include <functional>

namespace brisel {

class PhotometricRecord;

using MessageLookup =
    std::function<QString(const QString &section, const QString &key, const QString &defaultText)>;

// Installs the lookup (an empty function removes it).
void SetDiagramMessageLookup(MessageLookup lookup);

QString DiagramMessage(const char *section, const char *key, const QString &defaultText);

// The file name a diagram names its distribution by: the whole name of the file it was read from
// (or the product's export file), else the record's short name of 12 characters.
QString RecordFileName(const PhotometricRecord &record);

}  // namespace brisel
