#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <vector>

#include "framework/delay_scheduler.h"

// Timers whose time a test moves on by hand; a task with a context runs only while it lives.
class ManualDelayScheduler : public DelayScheduler {
public:
    using milliseconds = std::chrono::milliseconds;

    void schedule(milliseconds delay, QObject* context, std::function<void()> task) override {
        entries_.push_back(
            {now_ + delay, QPointer<QObject>(context), context != nullptr, std::move(task)});
    }

    // Runs the earliest task due by `limit`; false when there is none.
    bool runNext(milliseconds limit = milliseconds::max()) {
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->due <= limit && (next == entries_.end() || it->due < next->due)) {
                next = it;
            }
        }
        if (next == entries_.end()) {
            return false;
        }
        Entry entry = std::move(*next);
        entries_.erase(next);
        now_ = entry.due;
        if (entry.context || !entry.hasContext) {
            entry.task();
        }
        return true;
    }

    // Runs every task due within `by`, in time order, and ends at now + by.
    void advance(milliseconds by) {
        const milliseconds target = now_ + by;
        while (runNext(target)) {
        }
        now_ = target;
    }

    milliseconds now() const { return now_; }

private:
    struct Entry {
        milliseconds due;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> task;
    };
    milliseconds now_{0};
    std::vector<Entry> entries_;
};
