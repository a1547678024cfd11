/*
 * Hashes stored distribution files: StoredFormHash decodes an LVK_DATA text to its bytes and
 * passes them to StoredFileHash.
 */
#include "catalogue/schema/storedfilehash.h"

#include "photometry/common/storedform.h"

#include <QCryptographicHash>

namespace brisel {

QString StoredFileHash(std::string_view bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha256)
            .toHex());
}

QVariant StoredFormHash(const QString &storedForm)
{
    const std::optional<std::string> bytes = DecodeStoredForm(storedForm.toStdString());
    // Damaged text yields a null QVariant typed as QString, not an invalid one.
    return bytes ? QVariant(StoredFileHash(*bytes)) : QVariant(QMetaType::fromType<QString>());
}

}  // namespace brisel
