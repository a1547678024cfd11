// Language file reader on any bytes: every entry read must be found again by its section and
// key.
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include "translation/languagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace brisel;
    // The reader takes a file: the input goes into one file of this process.
    static const QString path = QDir::temp().filePath(QStringLiteral("languagefile_fuzzer_%1.lng").arg(::getpid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            return 0;
    }
    const LanguageFile table(path);
    for (int s = 0; s < table.SectionCount(); ++s) {
        const LanguageSection &section = table.Section(s);
        for (const LanguageEntry &entry : section.Entries)
            if (table.ReadString(section.Name, entry.Key, QStringLiteral("\x01missing")) != entry.Value)
                __builtin_trap();
    }
    QFile::remove(path);
    return 0;
}
