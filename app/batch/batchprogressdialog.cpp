/*
 * Provides progress reporting for batch runs and the report shown after them. Callback hands the
 * run a closure that creates a window-modal QProgressDialog the first time it is called with more
 * than Handful items. After that each call updates the value, processes events and reports whether
 * Cancel was clicked. ShowBatchReport decides whether the report gets a message box and returns
 * the status line.
 */
#include "app/batch/batchprogressdialog.h"

#include "translation/ui/messagedialog.h"
#include "translation/ui/platformtexts.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace brisel {

BatchProgressDialog::BatchProgressDialog(const QString &label, QWidget *parent) : mLabel(label), mParent(parent) {}

BatchProgressDialog::~BatchProgressDialog() = default;

BatchProgress BatchProgressDialog::Callback()
{
    return [this](int done, int total) {
        // A run of five items or fewer never creates the dialog and cannot be cancelled.
        if (total <= Handful)
            return true;
        if (!mDialog) {
            // The range is fixed by the total of the first call that creates the dialog.
            mDialog = std::make_unique<QProgressDialog>(mLabel, PlatformTextOf(PlatformText::Cancel), 0, total, mParent);
            mDialog->setObjectName(QStringLiteral("BatchProgress"));
            mDialog->setWindowModality(Qt::WindowModal);
            mDialog->setMinimumDuration(0);
            // With auto close and auto reset off, the dialog stays up when it reaches total, and
            // wasCanceled can still be read.
            mDialog->setAutoClose(false);
            mDialog->setAutoReset(false);
            mDialog->show();
        }
        mDialog->setValue(done);
        // Processing events here repaints the window and delivers a pending Cancel click before
        // the run goes on.
        QCoreApplication::processEvents();
        return !mDialog->wasCanceled();
    };
}

QString ShowBatchReport(const QString &command, const BatchReport &report, int items)
{
    // The status line gets only the first line of the summary.
    const QString summary = command + QStringLiteral(": ") + report.Summary().section(u'\n', 0, 0);
    // For example, a run of 3 items with no skips, notes, cancel or failure gets no box, while a
    // run of 6 items always gets one.
    const bool worthABox = items > BatchProgressDialog::Handful || !report.skipped.isEmpty() || !report.notes.isEmpty()
                           || report.cancelled || !report.failure.isEmpty();
    if (worthABox) {
        const QString text = command + QStringLiteral(": ") + report.Summary();
        // A failure selects the error box instead of the information box.
        if (report.failure.isEmpty())
            InfoMessage(text);
        else
            ErrorMessage(text);
    }
    return summary;
}

}  // namespace brisel
