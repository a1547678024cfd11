// The content hash kept with every stored distribution (tLVK.LVK_HASH): it finds a file whose
// bytes the catalogue holds already, whatever the file is called.
#pragma once

#include <QString>
#include <QVariant>
#include <string_view>

namespace brisel {

// SHA-256 of the file bytes, as 64 lower-case hexadecimal digits.
QString StoredFileHash(std::string_view bytes);

// The hash of the file an LVK_DATA text holds; a null value when the text is damaged.
QVariant StoredFormHash(const QString &storedForm);

}  // namespace brisel
