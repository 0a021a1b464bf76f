/*
 * Keeps failed results in a list and runs their attempts again until they succeed or are given up.
 * hold appends a job and schedules it; the timer starts retry, which either removes the job or
 * schedules the next round. Between these steps a job is known by its id, not by a pointer, since
 * the vector may move or lose it meanwhile.
 */
#include "service/unsaved_results.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QPointer>

#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "utils/clog.h"

UnsavedResults::UnsavedResults(DelayScheduler& scheduler, TaskSet& tasks,
                               std::shared_ptr<UnsavedResultsPresenter> presenter)
    : scheduler_(scheduler), tasks_(tasks), presenter_(std::move(presenter)) {}

void UnsavedResults::hold(QString label, Attempt attempt) {
    clog(QStringLiteral("unsaved result held: ") + label);
    // Moves label away, so the log line has to come first.
    jobs_.push_back({nextId_++, std::move(label), networkSession().userId(), std::move(attempt)});
    presenter_->showHeld(jobs_.back().label);
    scheduleRetry(jobs_.back());
}

void UnsavedResults::giveUp() {
    // Empties the list before logging, so a retry that fires later finds no job and stops.
    for (const Job& job : std::exchange(jobs_, {})) {
        clog(QStringLiteral("unsaved result given up: ") + job.label);
    }
}

void UnsavedResults::scheduleRetry(const Job& job) {
    scheduler_.schedule(job.wait, &lifetime_, [this, id = job.id] { tasks_.start(retry(id)); });
}

UnsavedResults::Job* UnsavedResults::find(uint64_t id) {
    const auto found = std::ranges::find_if(jobs_, [id](const Job& job) { return job.id == id; });
    return found == jobs_.end() ? nullptr : &*found;
}

QCoro::Task<void> UnsavedResults::retry(uint64_t id) {
    QPointer<QObject> alive(&lifetime_);
    const Job* held = find(id);
    if (!held) {
        co_return;  // given up
    }
    if (held->learner != networkSession().userId()) {
        // The wait is left as it was, since no attempt was made.
        scheduleRetry(*held);  // another learner's session: theirs waits for them
        co_return;
    }
    // A copy: other holds may move the jobs while the attempt runs.
    const Attempt attempt = held->attempt;
    bool done = false;
    try {
        done = co_await attempt();
    } catch (const std::exception& error) {
        clog(QStringLiteral("unsaved result attempt failed: ") + QString::fromUtf8(error.what()));
    }
    // The holder may have been destroyed during the await, so no member may be touched before this
    // check.
    if (!alive) {
        co_return;
    }
    Job* job = find(id);
    if (!job) {
        co_return;  // given up while the attempt ran
    }
    if (!done) {
        // The waits run 30, 60, 120 and 240 s, then 300 s instead of 480.
        job->wait = std::min(job->wait * 2, kLongestRetryDelay);
        scheduleRetry(*job);
        co_return;
    }
    // Copied because the erase below destroys the job.
    const QString label = job->label;
    std::erase_if(jobs_, [id](const Job& held) { return held.id == id; });
    clog(QStringLiteral("unsaved result saved: ") + label);
    presenter_->showSaved(label);
}
