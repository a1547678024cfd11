/*
 * Queues the files a batch run writes in an AtomicFileBatch and asks before a path that exists on
 * disk or is already queued is overwritten. Claim is called before Add for each path. Add commits
 * the group every 200 files, and the caller commits the rest. Failures land in the BatchReport
 * that is shared with the run.
 */
#include "catalogue/products/batchfiles.h"

#include <QFile>
#include <QFileInfo>

namespace brisel {

namespace {

// The number of queued files at which Add commits the group.
constexpr size_t kFilesPerFlush = 200;

}  // namespace

BatchFiles::BatchFiles(BatchReport &report, const OverwriteQuestion &ask) : mReport(report), mAsk(ask) {}

BatchSkip BatchFiles::Claim(const QString &path, const QString &product)
{
    // A link at the name counts as a file there, wherever it points.
    if (mOverwriteAll
        || !(QFileInfo::exists(path) || QFileInfo(path).isSymLink() || mFiles.Pending(QFile::encodeName(path).toStdString())))
        return {};
    // Without a question the answer is No, so an existing file is kept and its product is reported
    // as skipped.
    const OverwriteAnswer answer = mAsk ? mAsk(path) : OverwriteAnswer::No;
    if (answer == OverwriteAnswer::Cancel)
        mReport.cancelled = true;
    // Cancel also skips this product; setting report.cancelled makes RunBatch stop before the next
    // item.
    if (answer == OverwriteAnswer::No || answer == OverwriteAnswer::Cancel)
        return product + QStringLiteral(": ") + path + QStringLiteral(" exists, kept");
    // A single Yes leaves mOverwriteAll false, so the next existing file asks again.
    mOverwriteAll = answer == OverwriteAnswer::All;
    return {};
}

BatchSkip BatchFiles::Add(const QString &path, std::string_view bytes, const QString &product)
{
    std::string error;
    const std::string nativePath = QFile::encodeName(path).toStdString();
    if (!mFiles.Add(nativePath, bytes, error))
        return product + QStringLiteral(": not written: ") + QString::fromLocal8Bit(error);
    // The key is the native path converted back the same way Commit converts failure.path, so the
    // two lookups meet.
    mPendingProducts.insert(QString::fromLocal8Bit(nativePath), product);
    if (mFiles.Size() >= kFilesPerFlush)
        Commit();
    return {};
}

void BatchFiles::Commit()
{
    for (const AtomicFileBatch::Failure &failure : mFiles.Commit()) {
        const QString path = QString::fromLocal8Bit(failure.path);
        // The product was counted as changed when its step returned nothing; a file that fails at
        // commit turns it into a skipped product.
        --mReport.changed;
        mReport.skipped << mPendingProducts.value(path) + QStringLiteral(": not written: ") + path + QStringLiteral(": ")
                               + QString::fromLocal8Bit(failure.reason);
    }
    // The group is empty after the commit, so the map of pending products is emptied with it.
    mPendingProducts.clear();
}

}  // namespace brisel
