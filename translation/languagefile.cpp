#include "translation/languagefile.h"

#include "photometry/common/atomicfile.h"
#include "translation/windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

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
    while (begin < line.size() && (line[begin] == u'[' || line[begin] == u']'))
        ++begin;
    qsizetype end = begin;
    while (end < line.size() && line[end] != u'[' && line[end] != u']')
        ++end;
    return line.mid(begin, end - begin);
}

// The items sorted by name (stable: in the order read among equal names), each run of one name
// merged into its first item, which keeps its spelling: merge(first, later) in reading order.
template <class Item, class Merge>
std::vector<Item> SortedMerged(std::vector<Item> items, QString Item::*name, Merge merge)
{
    std::stable_sort(items.begin(), items.end(), [name](const Item &a, const Item &b) { return Less(a.*name, b.*name); });
    std::vector<Item> merged;
    for (Item &item : items) {
        if (!merged.empty() && Same(merged.back().*name, item.*name))
            merge(merged.back(), item);
        else
            merged.push_back(std::move(item));
    }
    return merged;
}

}  // namespace

LanguageFile::LanguageFile(const QString &fileName) : mFileName(fileName)
{
    Read();
}

// The bytes of a regular file (a link is followed) up to the size guard, counted while reading:
// a device or a FIFO is refused before it is read, and a file that grows is never read past it.
std::optional<QByteArray> LanguageFile::ReadBytes()
{
    const int fd = ::open(QFile::encodeName(mFileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        mReadError = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    QByteArray bytes;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        mReadError = QStringLiteral("not a regular file");
    } else {
        char chunk[64 * 1024];
        for (ssize_t n; mReadError.isEmpty() && (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
            if (n < 0 && errno != EINTR)
                mReadError = QString::fromLocal8Bit(std::strerror(errno));
            else if (n > 0 && bytes.size() + n > kMaxFileSize)
                mReadError = QStringLiteral("file too large");
            else if (n > 0)
                bytes.append(chunk, n);
        }
    }
    ::close(fd);
    if (!mReadError.isEmpty())
        return std::nullopt;
    return bytes;
}

void LanguageFile::Read()
{
    if (!QFileInfo::exists(mFileName))
        return;
    mExisted = true;
    const std::optional<QByteArray> bytes = ReadBytes();
    if (!bytes)
        return;
    // Every block and entry is kept in the order read, then sorted once: an insert in sorted
    // place per key would take time growing with the square of the keys.
    std::vector<LanguageSection> blocks;
    for (QByteArrayView rest(*bytes); !rest.isEmpty();) {
        qsizetype end = rest.indexOf('\n');
        QByteArrayView raw = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = DecodeWindows1252(std::string_view(raw.data(), size_t(raw.size())));
        const QString header = HeaderName(line);
        if (!header.isEmpty()) {
            blocks.push_back(LanguageSection{header, {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!blocks.empty() && equals >= 0)
            blocks.back().Entries.push_back(LanguageEntry{line.left(equals), line.mid(equals + 1)});
    }
    mSections = SortedMerged(std::move(blocks), &LanguageSection::Name, [](LanguageSection &first, LanguageSection &later) {
        std::move(later.Entries.begin(), later.Entries.end(), std::back_inserter(first.Entries));
    });
    for (LanguageSection &section : mSections)
        section.Entries = SortedMerged(std::move(section.Entries), &LanguageEntry::Key,
                                       [](LanguageEntry &first, LanguageEntry &later) { first.Value = std::move(later.Value); });
    mStored = mSections;
}

LanguageSection &LanguageFile::SectionNamed(const QString &name)
{
    auto [it, found] = Find(mSections, name, &LanguageSection::Name);
    if (!found)
        it = mSections.insert(it, LanguageSection{name, {}});
    return *it;
}

void LanguageFile::Put(LanguageSection &section, const QString &key, const QString &value)
{
    auto [it, found] = Find(section.Entries, key, &LanguageEntry::Key);
    if (found)
        it->Value = value;
    else
        section.Entries.insert(it, LanguageEntry{key, value});
}

QString LanguageFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto [s, sectionFound] = Find(mSections, section, &LanguageSection::Name);
    if (!sectionFound)
        return defaultValue;
    const auto [e, keyFound] = Find(s->Entries, key, &LanguageEntry::Key);
    return keyFound ? e->Value : defaultValue;
}

void LanguageFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    if (!key.isEmpty()) {
        Put(SectionNamed(section), key, value);
    } else if (!section.isEmpty() || !value.isEmpty()) {
        EraseSection(section);
    } else {
        Save();
    }
}

void LanguageFile::EraseSection(const QString &section)
{
    const auto [it, found] = Find(mSections, section, &LanguageSection::Name);
    if (found)
        mSections.erase(it);
}

bool LanguageFile::SaveToFile(const QString &fileName)
{
    mError.clear();
    const bool ownFile = fileName == mFileName;
    if (ownFile && mReadError.isEmpty() && mSections == mStored && QFileInfo::exists(fileName))
        return true;  // nothing added or changed: the file stays as it is
    const QFileInfo info(fileName);
    if (ownFile && !mReadError.isEmpty())
        mError = mReadError;
    else if (info.exists() && (!info.isWritable() || !(QFile::permissions(fileName) & QFile::WriteOwner)))
        mError = QStringLiteral("file is read-only");
    if (!mError.isEmpty())
        return false;

    QByteArray text;
    for (const LanguageSection &section : mSections) {
        text += '[' + EncodeWindows1252(section.Name) + "]\r\n";
        for (const LanguageEntry &entry : section.Entries)
            text += EncodeWindows1252(entry.Key) + '=' + EncodeWindows1252(entry.Value) + "\r\n";
    }
    std::string error;
    if (WriteFileAtomically(QFile::encodeName(fileName).toStdString(),
                            std::string_view(text.constData(), size_t(text.size())), error, AtLink::Follow)) {
        if (ownFile)
            mStored = mSections;
        return true;
    }
    mError = QString::fromLocal8Bit(error);
    return false;
}

}  // namespace brisel
