// The run of a command over many catalogue rows (products, lines of an article file): each item
// is written in a write transaction of its own, so that a cancel, an error or a killed program
// leaves every item either fully changed or untouched. The run reports what it changed, what it
// passed over and why, and the error that stopped it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace brisel {

class CatalogueConnection;

// Called before item `done` of `total` (and once more with done == total); false cancels the run
// before that item.
using BatchProgress = std::function<bool(int done, int total)>;

struct BatchReport {
    int changed = 0;
    QStringList skipped;  // one line per item passed over: which, and why
    QStringList notes;    // changed items with a remark (a value cut to the column's width)
    bool cancelled = false;
    QString failure;      // what stopped the run (a database error); the items before it are kept

    // "N changed, M skipped" and, below, the skipped items, the notes and the failure.
    QString Summary() const;
};

// What one item came to: nothing when it was done, else why it was passed over. A step that sets
// report.cancelled or report.failure ends the run after its item.
using BatchSkip = std::optional<QString>;
using BatchStep = std::function<BatchSkip(int index)>;

// Runs step(i) for i = 0 .. total-1. A CatalogueError ends the run and lands in report.failure.
void RunBatch(int total, const BatchStep &step, BatchReport &report, const BatchProgress &progress = {});

// The step inside a WriteTransaction of its own, committed when the item was done and rolled
// back when it was passed over or failed.
BatchStep EachInTransaction(CatalogueConnection &connection, BatchStep step);

}  // namespace brisel
