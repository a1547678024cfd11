// Progress with Cancel for a command over many products: a window-modal progress dialog that
// shows itself only when the run has more than a handful of items; the window keeps painting
// and takes the Cancel click between items.
#pragma once

#include "catalogue/products/batchrun.h"

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace brisel {

class BatchProgressDialog {
public:
    static constexpr int Handful = 5;

    BatchProgressDialog(const QString &label, QWidget *parent);
    ~BatchProgressDialog();

    BatchProgressDialog(const BatchProgressDialog &) = delete;
    BatchProgressDialog &operator=(const BatchProgressDialog &) = delete;

    // The callback for the run; valid while this object lives.
    BatchProgress Callback();

private:
    QString mLabel;
    QWidget *mParent;
    std::unique_ptr<QProgressDialog> mDialog;
};

// The report after a run: in the information box when it has more to say than the count of a
// small run, else nothing. Returns the one-line summary for the status bar.
QString ShowBatchReport(const QString &command, const BatchReport &report, int items);

}  // namespace brisel
