#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QString>

class DelayScheduler;
class TaskSet;

// What the learner is told about the results the holder keeps; the UI implements it.
class UnsavedResultsPresenter {
public:
    virtual ~UnsavedResultsPresenter() = default;
    // The result named `label` ("模拟考试") could be neither written nor uploaded.
    virtual void showHeld(const QString& label) = 0;
    // A held result has now been written or uploaded.
    virtual void showSaved(const QString& label) = 0;
};

// Finished results (an exam, a training round) that could be neither written to this computer
// nor uploaded, kept in memory and tried again while the program runs: 30 s after the hold,
// then after twice the wait before, at most 5 min apart, and only while the learner signed in at
// the hold is signed in, so that it is written and sent as theirs. A result leaves when an attempt
// succeeds; whatever is still held when the program ends is lost, which is why closing the
// window asks first while `hasPending()`.
//
// A finish path hands its result over in one line once its write and its upload both failed:
//
//     appContext().unsavedResults().hold(QStringLiteral("模拟考试"), [paper, options] {
//         return MachineExamUploadPathUtils::saveOrUploadFinishedPaper(paper, options);
//     });
//
// The attempt writes the result again (its queue entry, its file) and else uploads it, and
// answers whether either went through; a throw counts as a failure. It runs long after the
// finish path has returned, so it is a lambda that copies what it needs and returns the task of
// a coroutine taking its arguments by value, never a capturing lambda coroutine.
class UnsavedResults {
public:
    using Attempt = std::function<QCoro::Task<bool>()>;

    static constexpr std::chrono::milliseconds kFirstRetryDelay{30'000};
    static constexpr std::chrono::milliseconds kLongestRetryDelay{300'000};

    // The retries wait on `scheduler` and run in `tasks`; both outlive the holder.
    UnsavedResults(DelayScheduler& scheduler, TaskSet& tasks,
                   std::shared_ptr<UnsavedResultsPresenter> presenter);
    UnsavedResults(const UnsavedResults&) = delete;
    UnsavedResults& operator=(const UnsavedResults&) = delete;

    // Keeps the result, tells the learner and schedules its first retry.
    void hold(QString label, Attempt attempt);
    bool hasPending() const { return !jobs_.empty(); }
    // The learner leaves without them: each is logged and dropped, its retries end.
    void giveUp();

private:
    struct Job {
        uint64_t id = 0;
        QString label;
        QString learner;
        Attempt attempt;
        std::chrono::milliseconds wait{kFirstRetryDelay};
    };

    void scheduleRetry(const Job& job);
    QCoro::Task<void> retry(uint64_t id);
    Job* find(uint64_t id);

    DelayScheduler& scheduler_;
    TaskSet& tasks_;
    std::shared_ptr<UnsavedResultsPresenter> presenter_;
    std::vector<Job> jobs_;
    uint64_t nextId_ = 1;
    // Scheduled retries and attempts under way end with the holder.
    QObject lifetime_;
};
