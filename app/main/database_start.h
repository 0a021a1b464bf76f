#pragma once

#include <functional>

#include <QString>

class AppDatabase;

// Tells the learner why the program cannot start and ends it with a failure status once the
// message has been seen.
using StartStopNotice = std::function<void(const QString& message)>;

// The notice as the program's own dialog over the start page; closing it ends the event loop
// with status 1.
void showStartStopNotice(const QString& message);

// The start's database step: the database deleted and created anew. When it cannot be opened
// or created, the log names the path and the error, `notice` is given a message with the path,
// and StartStopped is thrown so that the start goes no further.
void startFreshDatabaseOrStop(AppDatabase& database, const StartStopNotice& notice);
