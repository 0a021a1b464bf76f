#pragma once

#include <chrono>

#include <QCoroTask>

class QObject;

// Waits on the context's delay scheduler. When `context` goes first the wait ends at once, so
// the caller checks that what it works on is still there.
QCoro::Task<void> machineTestDelay(std::chrono::milliseconds delay, QObject* context);
