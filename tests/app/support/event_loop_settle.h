#pragma once

#include <QCoreApplication>
#include <QEvent>

// Lets the event loop deliver what fell due, a few rounds deep, with the deferred deletions that
// pages use to drop a replaced child after the tap that replaced it.
inline void settleEventLoop() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
