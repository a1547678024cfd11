#include "catalogue/pictureimport.h"

#include "catalogue/sqlrun.h"
#include "photometry/atomicfile.h"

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

int FindPictureByName(TDMLUM &dm, PictureTable table, const QString &name)
{
    const QString sql = table == PictureTable::Image
                            ? QStringLiteral("SELECT ID_IMG FROM tImage WHERE IMG_NAME = ? ORDER BY ID_IMG")
                            : QStringLiteral("SELECT ID_SKT FROM tSketch WHERE SKT_NAME = ? ORDER BY ID_SKT");
    const QVariant key = ScalarSql(dm.MainDB(), sql, {name});
    return key.isNull() ? -1 : key.toInt();
}

PictureImportResult ImportPictureFiles(TDMLUM &dm, PictureTable table, const QString &folder, const QStringList &files,
                                       const std::function<NameClash(const QString &, const QString &)> &clash)
{
    PictureImportResult result;
    for (const QString &file : files) {
        QString name = QFileInfo(file).fileName();
        const QString target = QDir(folder).filePath(name);
        if (!SameFile(QFileInfo(file).absolutePath(), folder)) {
            QString error;
            const QByteArray bytes = ReadAll(file, error);
            if (!error.isEmpty()) {
                result.failures << error;
                continue;
            }
            QString written = target;
            if (QFileInfo::exists(target)) {
                QString ignored;
                if (ReadAll(target, ignored) == bytes) {
                    written.clear();  // the folder holds this picture already
                } else {
                    switch (clash(file, target)) {
                    case NameClash::Replace: break;
                    case NameClash::KeepBoth:
                        name = FreePictureName(folder, name);
                        written = QDir(folder).filePath(name);
                        break;
                    case NameClash::Skip: result.skipped << file; continue;
                    }
                }
            }
            if (!written.isEmpty()) {
                std::string writeError;
                if (!WriteFileAtomically(QFile::encodeName(written).toStdString(),
                                         std::string_view(bytes.constData(), size_t(bytes.size())), writeError)) {
                    result.failures << QString::fromStdString(writeError);
                    continue;
                }
                result.copied << name;
            }
        }
        if (FindPictureByName(dm, table, name) < 0) {
            const bool image = table == PictureTable::Image;
            CatalogueRow row{{image ? QStringLiteral("IMG_NAME") : QStringLiteral("SKT_NAME"), name}};
            dm.SaveRow(image ? CatalogueTable::Image : CatalogueTable::Sketch, row);
            result.added << name;
        }
        result.lastName = name;
    }
    return result;
}

}  // namespace brisel
