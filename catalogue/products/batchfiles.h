// The files a run over many products writes into a folder: an existing file is kept or replaced
// as the user answers, and the files go to the disk in groups with one flush each (a flush per
// file would take most of the time of a large run), each file whole or not at all.
#pragma once

#include "catalogue/products/batchrun.h"

#include "photometry/common/atomicfile.h"

#include <QHash>
#include <QString>
#include <functional>
#include <string_view>

namespace brisel {

// The answers to "file exists" during a run.
enum class OverwriteAnswer { Yes, No, Cancel, All };
using OverwriteQuestion = std::function<OverwriteAnswer(const QString &path)>;

class BatchFiles {
public:
    // Existing files go to ask (Yes writes, No skips the product, Cancel skips it and ends the
    // run, All writes this and every later file); without ask they are kept and reported.
    BatchFiles(BatchReport &report, const OverwriteQuestion &ask);
    BatchFiles(const BatchFiles &) = delete;
    BatchFiles &operator=(const BatchFiles &) = delete;

    // Whether the product (named for the report) may write path: nothing when it may.
    BatchSkip Claim(const QString &path, const QString &product);
    // Adds the file to the group; nothing when it was taken.
    BatchSkip Add(const QString &path, std::string_view bytes, const QString &product);
    // Writes the files still pending (call it at the end of the run); a file that cannot be
    // placed fails its product alone, named in report.skipped with the reason.
    void Commit();

private:
    BatchReport &mReport;
    OverwriteQuestion mAsk;
    bool mOverwriteAll = false;
    AtomicFileBatch mFiles;
    QHash<QString, QString> mPendingProducts;  // native path -> the product it holds
};

}  // namespace brisel
