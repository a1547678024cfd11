/*
 * Drives a batch run. RunBatch calls the step for each index and tallies the outcome in the
 * report, and Summary renders that report as text. EachInTransaction wraps a step so that each
 * item commits on its own.
 */
#include "catalogue/products/batchrun.h"

#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/catalogueerror.h"

namespace brisel {

QString BatchReport::Summary() const
{
    QString text = QStringLiteral("%1 changed, %2 skipped").arg(changed).arg(skipped.size());
    if (cancelled)
        text += QStringLiteral(", cancelled");
    // The skipped lines come first, then the notes, each on a line of its own.
    for (const QStringList *lines : {&skipped, &notes})
        for (const QString &line : *lines)
            text += u'\n' + line;
    if (!failure.isEmpty())
        text += QStringLiteral("\nstopped: ") + failure;
    return text;
}

void RunBatch(int total, const BatchStep &step, BatchReport &report, const BatchProgress &progress)
{
    for (int i = 0; i < total; ++i) {
        // Asked before every item. A false answer, or a cancel set by the previous step, stops the
        // run before item i; earlier items stay done.
        if (progress && !progress(i, total))
            report.cancelled = true;
        if (report.cancelled)
            return;
        try {
            if (const BatchSkip skip = step(i))
                report.skipped << *skip;
            else
                ++report.changed;
            // A step may set failure without throwing; its item is still counted before the run
            // stops.
            if (!report.failure.isEmpty())
                return;
        } catch (const CatalogueError &error) {
            report.failure = error.message();
            return;
        }
    }
    // The closing call is made only when every item ran.
    if (progress)
        progress(total, total);
}

BatchStep EachInTransaction(CatalogueConnection &connection, BatchStep step)
{
    // The connection is captured by reference, so it must outlive the returned step.
    return [&connection, step = std::move(step)](int i) -> BatchSkip {
        WriteTransaction transaction(connection);
        BatchSkip skip = step(i);
        // A skipped item is not committed, and an exception leaves the lambda uncommitted on its
        // way to RunBatch.
        if (!skip)
            transaction.commit();
        return skip;
    };
}

}  // namespace brisel
