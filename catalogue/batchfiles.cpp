#include "catalogue/batchfiles.h"

#include <QFile>
#include <QFileInfo>

namespace brisel {

namespace {

constexpr size_t kFilesPerFlush = 200;

}  // namespace

BatchFiles::BatchFiles(BatchReport &report, const OverwriteQuestion &ask) : mReport(report), mAsk(ask) {}

BatchSkip BatchFiles::Claim(const QString &path, const QString &product)
{
    if (mOverwriteAll || !(QFileInfo::exists(path) || mFiles.Pending(QFile::encodeName(path).toStdString())))
        return {};
    const OverwriteAnswer answer = mAsk ? mAsk(path) : OverwriteAnswer::No;
    if (answer == OverwriteAnswer::Cancel)
        mReport.cancelled = true;
    if (answer == OverwriteAnswer::No || answer == OverwriteAnswer::Cancel)
        return product + QStringLiteral(": ") + path + QStringLiteral(" exists, kept");
    mOverwriteAll = answer == OverwriteAnswer::All;
    return {};
}

BatchSkip BatchFiles::Add(const QString &path, std::string_view bytes, const QString &product)
{
    std::string error;
    if (!mFiles.Add(QFile::encodeName(path).toStdString(), bytes, error))
        return product + QStringLiteral(": not written: ") + QString::fromLocal8Bit(error);
    if (mFiles.Size() >= kFilesPerFlush)
        Commit();
    return {};
}

void BatchFiles::Commit()
{
    const size_t pending = mFiles.Size();
    std::string error;
    const size_t placed = mFiles.Commit(error);
    if (placed < pending) {
        mReport.changed -= int(pending - placed);
        mReport.failure = QStringLiteral("cannot write ") + QString::fromLocal8Bit(error);
    }
}

}  // namespace brisel
