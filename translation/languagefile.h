// LanguageFile: a language file held in memory.
//
// File format: lines in Windows-1252. A line starting with "[" heads a section when it yields a
// name (the first run of characters that are neither "[" nor "]"); other lines belong to the
// section above them (lines before the first header are ignored) and are entries when they hold
// "=": key before the first "=", value after it, neither trimmed. Names and keys compare without
// regard to case. A key given twice keeps its last value and its first spelling; a section given
// twice is one section holding the entries of both blocks. Lines of any length are kept whole.
//
// Writing replaces the whole file, atomically: sections in ascending order, each "[name]" and
// then "key=value" lines in ascending key order, CR LF line ends, no comments or blank lines. The
// table's own file is written only when its entries differ from those it holds.
// A file that is read-only, or that could not be read, is not written: SaveToFile returns false
// and ErrorString() says why; the table keeps its changes.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace brisel {

struct LanguageEntry {
    QString Key;
    QString Value;
    bool operator==(const LanguageEntry &) const = default;
};

struct LanguageSection {
    QString Name;
    std::vector<LanguageEntry> Entries;  // sorted by key
    bool operator==(const LanguageSection &) const = default;
};

class LanguageFile {
public:
    // Largest language file that is read.
    static constexpr qint64 kMaxFileSize = qint64(32) << 20;

    // Reads the file when it exists; an empty table otherwise. Only a regular file (or a link to
    // one) up to kMaxFileSize is read; any other is refused, unread, as a file that cannot be.
    explicit LanguageFile(const QString &fileName);

    // The stored value, also an empty one; the default when the section or the key is missing.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A non-empty key creates section and key as needed and sets the value (also an empty one).
    // An empty key erases the section when section or value is non-empty, and writes the file
    // when all three are empty.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void EraseSection(const QString &section);

    bool SaveToFile(const QString &fileName);
    bool Save() { return SaveToFile(mFileName); }
    QString ErrorString() const { return mError; }

    const QString &FileName() const { return mFileName; }
    bool Exists() const { return mExisted; }
    int SectionCount() const { return static_cast<int>(mSections.size()); }
    const LanguageSection &Section(int index) const { return mSections[static_cast<size_t>(index)]; }

private:
    std::optional<QByteArray> ReadBytes();
    void Read();
    LanguageSection &SectionNamed(const QString &name);
    void Put(LanguageSection &section, const QString &key, const QString &value);

    QString mFileName;
    std::vector<LanguageSection> mSections;  // sorted by name
    std::vector<LanguageSection> mStored;    // the entries the file holds: as read or last written
    QString mError;
    QString mReadError;  // set when the file exists but could not be read: it is then never written
    bool mExisted = false;
};

}  // namespace brisel
