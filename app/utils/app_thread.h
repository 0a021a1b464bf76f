#pragma once

#include <QCoreApplication>
#include <QThread>

// True on the application object's thread, or before there is one; background workers answer
// false, so code shared with them can leave the main thread's state alone.
inline bool runsOnAppThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
