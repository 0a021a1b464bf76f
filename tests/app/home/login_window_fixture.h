/*
 * Builds and takes down the surroundings the login tests share, and names the service paths they
 * script and count. SetUp makes the context and then installs session services that record routes
 * and toasts in the fixture; a test adds behaviour through `onRoute` and `holdLogout`. Routes,
 * clearings and set-up runs pile up over a test, so a check on them speaks of the whole test so
 * far.
 */
#pragma once

#include <chrono>
#include <memory>

#include <QCoroTask>
#include <QCoroTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/entity_registry.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "new/pages/login/account_form_parts.h"
#include "new/pages/login/desktop_login_page.h"
#include "new/utils/desktop_account_steps.h"
#include "new/utils/session_services.h"
#include "support/http_test_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "support/user_session_fakes.h"
#include "utils/user_utils.h"
#include "widget/desktop/desktop_box.h"
#include "widget/desktop/login_input.h"

inline const QString kLoginCheckPath =
    QStringLiteral("/nuvoPay/Login/zelTest/v3/checkRegistrations.do");
inline const QString kLoginPasswordPath = QStringLiteral("/nuvoPay/Login/zelTest/v3/login.do");
inline const QString kLoginRegisterPath = QStringLiteral("/nuvoPay/Login/zelTest/v3/register.do");
inline const QString kLoginResetPath = QStringLiteral("/nuvoPay/Login/zelTest/v2/editPassword.do");
inline const QString kLoginSmsPath = QStringLiteral("/nuvoPay/Login/zelTest/v2/sendSms.do");
inline const QString kQrRequestPath =
    QStringLiteral("/nuvoPay/Login/zelTest/v3/desktop/requestLogin.do");
inline const QString kQrCheckPath =
    QStringLiteral("/nuvoPay/Login/zelTest/v3/desktop/checkLogin.do");

inline QByteArray loginJsonBytes(const nlohmann::ordered_json& json) {
    return QByteArray::fromStdString(json.dump());
}

// The login window's world: a context whose timers the test moves by hand, the stand-in as the
// maker's service, the session's routes recorded and a logout the test can hold at its
// clearing step.
class LoginWindowTest : public HttpStandinTest {
protected:
    void SetUp() override {
        auto delays = std::make_unique<ManualDelayScheduler>();
        // The raw pointer is taken before the scheduler moves into the context, which owns it from
        // then on. It is valid for as long as `context_` lives.
        scheduler = delays.get();
        context_ = std::make_unique<TestAppContext>(std::move(delays));
        HttpStandinTest::SetUp();
        initializeEntityRegistry();
        SessionServices services;
        services.accountSteps = &accountSteps_;
        services.offAllNamed = [this](const QString& route) {
            routes << route;
            // The route is recorded before the hook runs, so `routes` already holds it when the
            // hook navigates.
            if (onRoute) {
                onRoute(route);
            }
        };
        services.toast = [this](const QString& message, int) { toasts_ << message; };
        services.hardwareDeviceId = []() -> QCoro::Task<QString> {
            co_return QStringLiteral("PC-1");
        };
        // The lambda is no coroutine itself; it passes on the member's task. The running coroutine
        // so refers to the fixture and not to the closure, which may be gone by the time it
        // resumes.
        services.clearUserData = [this]() -> QCoro::Task<void> { return heldClearing(); };
        TestAppContext::current().useSessionServices(std::move(services));
        // An id remembered from an earlier test would hide the one these services give, so it is
        // dropped here and again in TearDown.
        UserUtils::resetDeviceIdMemo();
    }

    void TearDown() override {
        // A logout still held loops on this flag. Clearing it lets the loop end when it next
        // resumes.
        holdLogout = false;
        // The services hold pointers into this fixture, so they are taken out before its members
        // are destroyed.
        TestAppContext::current().useSessionServices({});
        UserUtils::resetDeviceIdMemo();
        HttpStandinTest::TearDown();
    }

    // The steps the window opens with: a recorded set-up, the real logout, the test's clock.
    DesktopLoginSteps loginSteps() {
        DesktopLoginSteps steps;
        steps.initApp = [this] { ++initRuns; };
        // The real logout ends up in `clearUserData`, which is why `holdLogout` can keep a window
        // in its opening step.
        steps.logOut = [] { return UserUtils::logOut(); };
        steps.restoreWindowSize = DesktopLoginSteps::production().restoreWindowSize;
        steps.clock = &clock;
        return steps;
    }

    QCoro::Task<void> heldClearing() {
        // Counted before the hold: `clearings == 1` says that the logout has reached its clearing
        // step, not that it is over. The hold sleeps in real time, so the manual scheduler does
        // not release it.
        ++clearings;
        while (holdLogout) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        }
    }

    // Types as a user would, through the field's filter.
    static void typeInto(LoginInput* input, const QString& text) {
        input->field()->clear();
        QTest::keyClicks(input->field(), text);
    }

    static int requestCount(const QString& path) {
        return static_cast<int>(server().requests(path).size());
    }
    // Also true when more requests than `count` have come. To show that a request was not sent, a
    // test has to compare requestCount() itself.
    static bool waitForRequests(const QString& path, int count, int timeoutMs = 3000) {
        return QTest::qWaitFor([&] { return requestCount(path) >= count; }, timeoutMs);
    }
    // The form fields of the last request to `path` (body, or query for a GET).
    static QUrlQuery lastForm(const QString& path) {
        const QJsonObject request = lastRequest(path);
        const QString body = request.value(QStringLiteral("body")).toString();
        return QUrlQuery(body.isEmpty() ? request.value(QStringLiteral("query")).toString() : body);
    }

    ManualDelayScheduler* scheduler = nullptr;
    ManualClock clock;
    QStringList routes;
    std::function<void(const QString&)> onRoute;
    bool holdLogout = false;
    int clearings = 0;
    int initRuns = 0;

private:
    std::unique_ptr<TestAppContext> context_;
    DesktopAccountSteps accountSteps_;
};
