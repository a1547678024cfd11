// One planning-aid computation at a time on a worker thread, so that the window stays
// responsive: progress after each of the 153 runs and a Cancel that is honoured after the run
// in progress (a few milliseconds).
//
// The worker computes on copies of the record and the planning aid; the result is read with
// Result() once Finished was emitted. Signals arrive on the thread that owns the object.
#pragma once

#include <QObject>

#include <atomic>

#include "calc/road/planningaid.h"
#include "photometry/record/photometricrecord.h"

class QThread;

namespace brisel {

class PlanningAidRun : public QObject {
    Q_OBJECT
public:
    explicit PlanningAidRun(QObject *parent = nullptr);
    ~PlanningAidRun() override;  // cancels a running computation and waits for it

    // Starts a computation (one still running is cancelled and waited for first).
    void Start(const PhotometricRecord &record, const PlanningAidTable &aid);
    void Cancel();
    bool Running() const { return mThread != nullptr; }
    // The last finished computation: valid false when it was cancelled or refused.
    const PlanningAidTable &Result() const { return mResult; }

signals:
    void Progress(int done, int total);
    void Finished();

private:
    void Stop();

    QThread *mThread = nullptr;
    int mGeneration = 0;
    std::atomic<bool> mCancel{false};
    PhotometricRecord mRecord;
    PlanningAidTable mResult;
};

}  // namespace brisel
