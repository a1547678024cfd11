/*
 * Runs ComputePlanningAid on a QThread over the copies in mRecord and mResult. The progress
 * callback posts Progress to this object's thread and returns false once mCancel is set. Stop sets
 * that flag and waits, so Start and the destructor never leave two workers on the same copies.
 */
#include "app/mainwindow/planningaidrun.h"

#include <QThread>

namespace brisel {

PlanningAidRun::PlanningAidRun(QObject *parent) : QObject(parent) {}

PlanningAidRun::~PlanningAidRun()
{
    Stop();
}

void PlanningAidRun::Stop()
{
    if (!mThread)
        return;
    mCancel = true;
    mThread->wait();
    delete mThread;
    mThread = nullptr;
}

void PlanningAidRun::Start(const PhotometricRecord &record, const PlanningAidTable &aid)
{
    Stop();
    mCancel = false;
    mRecord = record;
    mResult = aid;
    mResult.valid = false;
    mThread = QThread::create([this] {
        ComputePlanningAid(mRecord, mResult, [this](int done, int total) {
            QMetaObject::invokeMethod(this, [this, done, total] { emit Progress(done, total); }, Qt::QueuedConnection);
            return !mCancel.load();
        });
    });
    // Each Start gets a new generation number, and the finished handler only acts for the latest
    // one that Stop has not already cleared.
    const int generation = ++mGeneration;
    connect(mThread, &QThread::finished, this, [this, generation] {
        if (generation != mGeneration || !mThread)
            return;  // stopped, or a later Start has taken over
        delete mThread;
        mThread = nullptr;
        emit Finished();
    });
    mThread->start();
}

void PlanningAidRun::Cancel()
{
    mCancel = true;
}

}  // namespace brisel
