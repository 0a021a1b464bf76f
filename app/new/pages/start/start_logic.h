#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "framework/delay_scheduler.h"
#include "new/pages/start/start_state.h"

// Thrown by a start step after which the program cannot go on at all, once the learner has
// been told why: the start then stays where it is and its time limit leaves for nothing.
class StartStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The background initialisation, step by step in the order it runs. A step that throws ends it.
struct BackgroundInitSteps {
    // Deletes the local database and creates it anew.
    std::function<void()> initDataBase;
    // Fetches object-storage credentials and sets up the storage client.
    std::function<QCoro::Task<void>()> initStorageClient;
    // Starts the application's services (initApp); returns once they are started.
    std::function<void()> initApp;
    // Uploads the log files of earlier starts; scheduled, not awaited.
    std::function<void()> uploadSavedLogs;
    // Fetches and registers the structured remote parameters.
    std::function<QCoro::Task<void>()> initOnlineParams;
};

// What the start controller needs from the rest of the application.
struct StartLogicServices {
    // Removes every route of the root navigator and opens `route`.
    std::function<void(const QString& route)> replaceAllRoutes;
    // Builds the page tree afresh.
    std::function<void()> triggerStartupFrameRefresh;
    // Opens the preferences and records the device facts in them; may throw.
    std::function<void()> recordDeviceFacts;
    BackgroundInitSteps backgroundInit;
    DelayScheduler* scheduler = &DelayScheduler::system();
};

// The controller of the start page: records the device facts, runs the background
// initialisation and leaves for "/main" when it is done, or when the time limit strikes first.
// It leaves once: an initialisation that finishes after the limit does not open "/main" again.
class StartLogic : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds initTimeLimit{13};
    static constexpr std::chrono::milliseconds savedLogUploadDelay{5000};

    explicit StartLogic(StartLogicServices services, QObject* parent = nullptr);

    StartState& state() { return state_; }
    bool hasLeft() const { return left_; }

    // After the first frame that follows the controller's registration.
    void onReady();

private:
    void _initPcAsync();
    void _doBackgroundInit();
    QCoro::Task<void> runBackgroundInit();
    void failBackgroundInit(const QString& error);
    void onTimeLimit();
    void _goToMain();

    StartLogicServices services_;
    StartState state_;
    bool left_ = false;
    bool stopped_ = false;
};
