/*
 * Holds an INI-style file as sections sorted by name, each with entries sorted by key. Names and
 * keys are compared without regard to case, so lookups and inserts can use binary search through
 * Find. The constructor reads the file once. ReadString, WriteString and EraseSection then work
 * only on memory, and nothing reaches the disk until SaveToFile or Save rewrites the whole file
 * from the table. A failed read is remembered and blocks writing back to that same file.
 */
#include "translation/biginifile.h"

#include "photometry/atomicfile.h"
#include "translation/windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace brisel {

namespace {

bool Less(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

bool Same(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Position of name in a list sorted by Name (or Key), and whether it is there.
template <class List, class Member>
auto Find(List &list, const QString &name, Member member) -> std::pair<decltype(list.begin()), bool>
{
    // lower_bound needs the list sorted by Less, which SectionNamed and Put keep by inserting at
    // the returned position. A hit is confirmed with Same because lower_bound only gives the first
    // item not less than the name.
    const auto it = std::lower_bound(list.begin(), list.end(), name,
                                     [member](const auto &item, const QString &n) { return Less(item.*member, n); });
    return {it, it != list.end() && Same((*it).*member, name)};
}

// The section name of a header line, empty when the line is none.
QString HeaderName(const QString &line)
{
    if (!line.startsWith(u'['))
        return {};
    qsizetype begin = 0;
    // Any run of leading brackets is skipped and the name ends at the next bracket, so "[[Main]]"
    // gives "Main" and "[A]B]" gives "A". "[]" gives an empty name, and that line is then parsed
    // like any other.
    while (begin < line.size() && (line[begin] == u'[' || line[begin] == u']'))
        ++begin;
    qsizetype end = begin;
    while (end < line.size() && line[end] != u'[' && line[end] != u']')
        ++end;
    return line.mid(begin, end - begin);
}

}  // namespace

TBigInifile::TBigInifile(const QString &fileName) : mFileName(fileName)
{
    Read();
}

void TBigInifile::Read()
{
    QFile file(mFileName);
    // A missing file leaves an empty table with mExisted false and no read error, so a later save
    // may create it.
    if (!file.exists())
        return;
    mExisted = true;
    // An oversized file is not read at all, and the read error then stops SaveToFile from
    // overwriting it.
    if (file.size() > kMaxFileSize) {
        mReadError = QStringLiteral("file too large");
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        mReadError = file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    // current stays null until the first header, so lines above it are dropped.
    tsection *current = nullptr;
    for (QByteArrayView rest(bytes); !rest.isEmpty();) {
        qsizetype end = rest.indexOf('\n');
        QByteArrayView raw = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = DecodeWindows1252(std::string_view(raw.data(), size_t(raw.size())));
        const QString header = HeaderName(line);
        if (!header.isEmpty()) {
            // A repeated header returns the existing section, so its later entries join it. Put
            // keeps a repeated key's first spelling and its last value.
            current = &SectionNamed(header);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // The key is everything before the first '=' and the value everything after it, neither
        // trimmed.
        if (current && equals >= 0)
            Put(*current, line.left(equals), line.mid(equals + 1));
    }
}

tsection &TBigInifile::SectionNamed(const QString &name)
{
    auto [it, found] = Find(mSections, name, &tsection::Name);
    if (!found)
        it = mSections.insert(it, tsection{name, {}});
    return *it;
}

void TBigInifile::Put(tsection &section, const QString &key, const QString &value)
{
    auto [it, found] = Find(section.Entries, key, &tprcstring::Key);
    if (found)
        it->Value = value;
    else
        section.Entries.insert(it, tprcstring{key, value});
}

QString TBigInifile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto [s, sectionFound] = Find(mSections, section, &tsection::Name);
    if (!sectionFound)
        return defaultValue;
    const auto [e, keyFound] = Find(s->Entries, key, &tprcstring::Key);
    return keyFound ? e->Value : defaultValue;
}

void TBigInifile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // An empty key with a non-empty section or value erases that section. All three empty writes
    // the file, and the result of Save is dropped.
    if (!key.isEmpty()) {
        Put(SectionNamed(section), key, value);
    } else if (!section.isEmpty() || !value.isEmpty()) {
        EraseSection(section);
    } else {
        Save();
    }
}

void TBigInifile::EraseSection(const QString &section)
{
    const auto [it, found] = Find(mSections, section, &tsection::Name);
    if (found)
        mSections.erase(it);
}

bool TBigInifile::SaveToFile(const QString &fileName)
{
    mError.clear();
    const QFileInfo info(fileName);
    // Saving over the own file after a read error is refused, so a table that was never fully read
    // cannot replace it.
    if (fileName == mFileName && !mReadError.isEmpty())
        mError = mReadError;
    else if (info.exists() && (!info.isWritable() || !(QFile::permissions(fileName) & QFile::WriteOwner)))
        mError = QStringLiteral("file is read-only");
    if (!mError.isEmpty())
        return false;

    QByteArray text;
    for (const tsection &section : mSections) {
        text += '[' + EncodeWindows1252(section.Name) + "]\r\n";
        for (const tprcstring &entry : section.Entries)
            text += EncodeWindows1252(entry.Key) + '=' + EncodeWindows1252(entry.Value) + "\r\n";
    }
    std::string error;
    if (WriteFileAtomically(QFile::encodeName(fileName).toStdString(),
                            std::string_view(text.constData(), size_t(text.size())), error))
        return true;
    mError = QString::fromLocal8Bit(error);
    return false;
}

}  // namespace brisel
