#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "framework/delay_scheduler.h"
#include "utils/clog.h"
#include "utils/step_timeout.h"

// How long a desktop card waits for its data before it shows the retry view.
inline constexpr int kDesktopLoadLimitSeconds = 12;

// Numbers the loads of each card of a desktop data holder so that only the newest load of a card
// may apply its reply: a reply overtaken by a newer load of its card is dropped, so an old tab or
// page never overwrites a newer one.
template <class Card>
class DesktopLoadGuard {
public:
    struct Ticket {
        Card card;
        uint64_t generation = 0;
    };

    Ticket begin(Card card) { return {card, ++generations_[card]}; }
    bool isCurrent(const Ticket& ticket) const {
        const auto found = generations_.find(ticket.card);
        return found != generations_.end() && found->second == ticket.generation;
    }
    // No load in flight may apply its reply any more (the learner left).
    void dropAll() {
        for (auto& [card, generation] : generations_) {
            ++generation;
        }
    }

private:
    std::map<Card, uint64_t> generations_;
};

// The request's value when it came within the desktop limit, else nothing (the failure is
// logged under `label`). A reply that comes after the limit is dropped.
template <class T>
QCoro::Task<std::optional<T>> desktopLoadWithinLimit(QString label, QCoro::Task<T> request) {
    QString failure;
    try {
        auto pending = withStepTimeout(DelayScheduler::system(), label, kDesktopLoadLimitSeconds,
                                       std::move(request));
        co_return co_await std::move(pending);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    clog(label + QStringLiteral(" failed: ") + failure);
    co_return std::nullopt;
}
