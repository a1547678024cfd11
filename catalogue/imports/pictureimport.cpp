#include "catalogue/imports/pictureimport.h"

#include "catalogue/engine/sqlrun.h"
#include "photometry/common/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brisel {

namespace {

QByteArray ReadAll(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    return file.readAll();
}

bool SameFile(const QString &a, const QString &b)
{
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QString FreePictureName(const QString &folder, const QString &name)
{
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - suffix.size());
    for (int n = 2;; ++n) {
        const QString candidate = base + u'_' + QString::number(n) + suffix;
        if (!QFileInfo::exists(QDir(folder).filePath(candidate)))
            return candidate;
    }
}

int FindPictureByName(Catalogue &dm, PictureTable table, const QString &name)
{
    const QString sql = table == PictureTable::Image
                            ? QStringLiteral("SELECT ID_IMG FROM tImage WHERE IMG_NAME = ? ORDER BY ID_IMG")
                            : QStringLiteral("SELECT ID_SKT FROM tSketch WHERE SKT_NAME = ? ORDER BY ID_SKT");
    const QVariant key = ScalarSql(dm.MainDB(), sql, {name});
    return key.isNull() ? -1 : key.toInt();
}

PlacedPicture PlacePicture(const QString &folder, const QString &name, const QByteArray &bytes,
                           const std::function<NameClash(const QString &)> &clash)
{
    PlacedPicture placed{name, false, {}};
    QString written = QDir(folder).filePath(name);
    if (QFileInfo::exists(written)) {
        QString ignored;
        if (ReadAll(written, ignored) == bytes)
            return placed;  // the folder holds this picture already
        switch (clash(written)) {
        case NameClash::Replace: break;
        case NameClash::KeepBoth:
            placed.name = FreePictureName(folder, name);
            written = QDir(folder).filePath(placed.name);
            break;
        case NameClash::Skip: placed.name.clear(); return placed;
        }
    }
    std::string writeError;
    if (!WriteFileAtomically(QFile::encodeName(written).toStdString(),
                             std::string_view(bytes.constData(), size_t(bytes.size())), writeError)) {
        placed.name.clear();
        placed.error = QString::fromStdString(writeError);
        return placed;
    }
    placed.written = true;
    return placed;
}

int PictureRow(Catalogue &dm, PictureTable table, const QString &name, bool *added)
{
    int key = FindPictureByName(dm, table, name);
    if (added)
        *added = key < 0;
    if (key < 0) {
        const bool image = table == PictureTable::Image;
        CatalogueRow row{{image ? QStringLiteral("IMG_NAME") : QStringLiteral("SKT_NAME"), name}};
        key = dm.SaveRow(image ? CatalogueTable::Image : CatalogueTable::Sketch, row);
    }
    return key;
}

PictureImportResult ImportPictureFiles(Catalogue &dm, PictureTable table, const QString &folder, const QStringList &files,
                                       const std::function<NameClash(const QString &, const QString &)> &clash)
{
    PictureImportResult result;
    for (const QString &file : files) {
        QString name = QFileInfo(file).fileName();
        if (!SameFile(QFileInfo(file).absolutePath(), folder)) {
            QString error;
            const QByteArray bytes = ReadAll(file, error);
            if (!error.isEmpty()) {
                result.failures << error;
                continue;
            }
            const PlacedPicture placed =
                PlacePicture(folder, name, bytes, [&](const QString &existing) { return clash(file, existing); });
            if (!placed.error.isEmpty()) {
                result.failures << placed.error;
                continue;
            }
            if (placed.name.isEmpty()) {
                result.skipped << file;
                continue;
            }
            name = placed.name;
            if (placed.written)
                result.copied << name;
        }
        bool added = false;
        PictureRow(dm, table, name, &added);
        if (added)
            result.added << name;
        result.lastName = name;
    }
    return result;
}

}  // namespace brisel
