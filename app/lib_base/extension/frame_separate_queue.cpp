/*
 * Builds queued views one per zero-delay timer turn; enqueue starts the chain and buildNext keeps
 * it going while entries wait.
 */
#include "lib_base/extension/frame_separate_queue.h"

#include <QTimer>
#include <utility>

FrameSeparateQueue::FrameSeparateQueue(QObject* window) : QObject(window) {}

void FrameSeparateQueue::enqueue(QObject* view, std::function<void()> build) {
    waiting_.push_back({view, std::move(build)});
    scheduleNext();
}

void FrameSeparateQueue::scheduleNext() {
    if (scheduled_ || waiting_.empty()) {
        return;
    }
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] { buildNext(); });
}

void FrameSeparateQueue::buildNext() {
    // Cleared before the build, so a build that enqueues another view can schedule the next turn
    // itself; the call at the end then finds it scheduled and adds no second timer.
    scheduled_ = false;
    while (!waiting_.empty()) {
        const Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        if (next.view) {
            next.build();
            break;
        }
    }
    scheduleNext();
}
