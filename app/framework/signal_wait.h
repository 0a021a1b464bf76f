#pragma once

#include <chrono>

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

namespace signal_wait_detail {
// The receiver of one wait.
class Relay : public QObject {
    Q_OBJECT

signals:
    void fired();
};
}  // namespace signal_wait_detail

// True when `signal` of `sender` came within `timeout`. QCoro hands a signal to its awaiter
// through a queued call, and a call queued just before the timeout resumed the caller would
// reach an awaiter that is gone; here the call is queued for a receiver that lives and dies with
// this wait, so it goes with the receiver.
template <class Sender>
QCoro::Task<bool> signalWithin(Sender* sender, void (Sender::*signal)(),
                               std::chrono::milliseconds timeout) {
    signal_wait_detail::Relay relay;
    QObject::connect(sender, signal, &relay, &signal_wait_detail::Relay::fired);
    const auto fired = co_await qCoro(&relay, &signal_wait_detail::Relay::fired, timeout);
    co_return fired.has_value();
}
