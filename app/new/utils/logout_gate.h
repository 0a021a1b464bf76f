#pragma once

#include <memory>

#include <QCoroTask>

struct LogoutGateState;

// The logout in flight. A login that succeeds meanwhile waits until it has ended, so that the
// logout's clearing does not wipe the new session.
class LogoutGate {
public:
    // Held for the length of one logout.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        // Its own share, so a logout ended after the context went touches nothing gone.
        std::shared_ptr<LogoutGateState> state_;
    };

    static bool isLogoutRunning();
    // Completes at once when no logout runs, else when the last one running has ended.
    static QCoro::Task<void> waitForLogout();
};
