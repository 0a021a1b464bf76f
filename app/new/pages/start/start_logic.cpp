#include "new/pages/start/start_logic.h"

#include <exception>

#include <QPointer>

#include "framework/app_context.h"
#include "utils/clog.h"

StartLogic::StartLogic(StartLogicServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

void StartLogic::onReady() {
    _initPcAsync();
}

void StartLogic::_initPcAsync() {
    state_.initDone.once(this, [this](bool done) {
        if (done) {
            _goToMain();
        }
    });
    services_.scheduler->schedule(initTimeLimit, this, [this] { onTimeLimit(); });
    try {
        services_.recordDeviceFacts();
    } catch (const std::exception& error) {
        // Without the device facts nothing else starts; the time limit still leaves the page.
        clog(QStringLiteral("初始化失败: ") + QString::fromUtf8(error.what()));
        return;
    }
    _doBackgroundInit();
}

void StartLogic::_doBackgroundInit() {
    appContext().tasks().start(runBackgroundInit());
}

QCoro::Task<void> StartLogic::runBackgroundInit() {
    const BackgroundInitSteps& steps = services_.backgroundInit;
    QPointer<StartLogic> self(this);
    QString failure;
    try {
        steps.initDataBase();
        co_await steps.initStorageClient();
        if (!self) {
            co_return;
        }
        steps.initApp();
        services_.scheduler->schedule(savedLogUploadDelay, this, steps.uploadSavedLogs);
        co_await steps.initOnlineParams();
        if (!self) {
            co_return;
        }
        state_.initDone.set(true);
        state_.error.set(false);
        co_return;
    } catch (const StartStopped& error) {
        stopped_ = true;
        failure = QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (self) {
        failBackgroundInit(failure);
    }
}

void StartLogic::failBackgroundInit(const QString& error) {
    clog(QStringLiteral("初始化失败: ") + error);
    state_.errorText.set(error);
    state_.error.set(true);
}

void StartLogic::onTimeLimit() {
    if (state_.initDone.value()) {
        return;
    }
    state_.error.set(true);
    clog(QStringLiteral("PC初始化超时，强制导航"));
    _goToMain();
}

void StartLogic::_goToMain() {
    if (left_ || stopped_) {
        return;
    }
    left_ = true;
    services_.replaceAllRoutes(QStringLiteral("/main"));
    for (const auto delay : {std::chrono::milliseconds(60), std::chrono::milliseconds(180)}) {
        services_.scheduler->schedule(delay, this, services_.triggerStartupFrameRefresh);
    }
}
