#include "new/utils/logout_gate.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include "framework/app_context.h"

struct LogoutGateState {
    int running = 0;
    QPromise<void> ended;
};

namespace {

struct LogoutGateShare {
    std::shared_ptr<LogoutGateState> state = std::make_shared<LogoutGateState>();
};

const std::shared_ptr<LogoutGateState>& logoutGateState() {
    return AppContext::current("The logout gate").state<LogoutGateShare>().state;
}

}  // namespace

LogoutGate::Hold::Hold() : state_(logoutGateState()) {
    if (state_->running++ == 0) {
        state_->ended = QPromise<void>();
        state_->ended.start();
    }
}

LogoutGate::Hold::~Hold() {
    if (--state_->running == 0) {
        state_->ended.finish();
    }
}

bool LogoutGate::isLogoutRunning() {
    return logoutGateState()->running > 0;
}

QCoro::Task<void> LogoutGate::waitForLogout() {
    const std::shared_ptr<LogoutGateState> state = logoutGateState();
    while (state->running > 0) {
        QFuture<void> ended = state->ended.future();
        co_await ended;
    }
}
