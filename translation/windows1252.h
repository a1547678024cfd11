// Windows-1252, the code page of the language files and of most photometric files' texts.
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace brisel {

QString DecodeWindows1252(std::string_view bytes);
// Characters without a Windows-1252 code become '?'.
QByteArray EncodeWindows1252(const QString &text);

// Text of a photometric file: UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise.
QString DecodeFileText(std::string_view bytes);

}  // namespace brisel
