/*
 * Keeps one process-wide lookup in a function-local static, which SetDiagramMessageLookup replaces
 * and DiagramMessage reads. It also gives the bare file name a diagram shows for a record.
 */
#include "output/diagrams/diagramtext.h"

#include "output/surface/cp1252.h"
#include "photometry/record/photometricrecord.h"

#include <QFile>

#include <algorithm>

namespace brisel {

namespace {

MessageLookup &Lookup()
{
    static MessageLookup lookup;
    return lookup;
}

}  // namespace

void SetDiagramMessageLookup(MessageLookup lookup)
{
    Lookup() = std::move(lookup);
}

QString DiagramMessage(const char *section, const char *key, const QString &defaultText)
{
    if (!Lookup())
        return defaultText;
    return Lookup()(QLatin1String(section), QLatin1String(key), defaultText);
}

QString RecordFileName(const PhotometricRecord &record)
{
    if (record.FileName.empty())
        return FromWindows1252(record.ShortFileName.View());
    const QString path = QFile::decodeName(QByteArray::fromStdString(record.FileName));
    // The name starts after whichever of '/', '\\' or ':' comes last; with none of them,
    // lastIndexOf gives -1 and mid(0) keeps the whole path.
    const qsizetype cut = std::max({path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'), path.lastIndexOf(u':')});
    return path.mid(cut + 1);
}

}  // namespace brisel
