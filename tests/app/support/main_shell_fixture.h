#pragma once

#include <memory>

#include <QCoroTask>
#include <QTest>

#include <nlohmann/json.hpp>

#include "constant/constant_storage.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "lib_base/route/leave_guard.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "new/model/get_info_model.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_win_page.h"
#include "new/route/navigator_wrapper.h"
#include "new/route/route_page.h"
#include "new/utils/session_services.h"
#include "support/dialog_overlay_fixture.h"
#include "support/http_test_fixture.h"
#include "utils/user_utils.h"

// The desktop shell's screens on the stand-in: the page models and providers of start-up, no
// device check on navigation, a signed-in learner and a window with a dialog overlay.
// A page holding work, answering the leave question as told and counting the questions.
class MainWindowGuardedPage : public QWidget, public LeaveGuard {
public:
    MainWindowGuardedPage(int* asked, bool answer) : asked_(asked), answer_(answer) {}
    QCoro::Task<bool> mayLeave() override {
        ++*asked_;
        co_return answer_;
    }

private:
    int* asked_;
    bool answer_;
};

class MainShellTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        setupServiceLocator(getIt());
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        setDeviceLoginCheck({});
        signIn(signedInUser());
    }

    static UserInfo signedInUser() {
        UserInfo user;
        user.userId = QStringLiteral("123");
        user.nickName = QStringLiteral("李同学");
        user.phone = QStringLiteral("13800000000");
        user.havePhone = true;
        return user;
    }

    // Stores `user` as the session's and `hp` in the account profile ("has no password yet").
    static void signIn(const UserInfo& user, bool hp = false) {
        sessionStore().putObject(PreferenceKeys::userInfo, user.toJson());
        nlohmann::ordered_json profile = {{"userId", user.userId.toStdString()}, {"hp", hp}};
        ConstantStorage(sessionStore()).save(PreferenceKeys::user, profile);
        QCoro::waitFor(UserUtils::refreshUserProfile());
    }

    // The profile reload answers with `user`.
    static void scriptProfile(const UserInfo& user, int times = 5) {
        nlohmann::ordered_json reply = {{"code", 200}, {"msg", "ok"}, {"data", user.toJson()}};
        server().script(
            StandinServer::Script(QStringLiteral("/nuvoPay/Login/zelTest/v3/getInfo.do"))
                .body(QByteArray::fromStdString(reply.dump()))
                .times(times));
    }

    static void scriptCode(const QString& path, int code) {
        nlohmann::ordered_json reply = {{"code", code}, {"msg", "scripted"}};
        server().script(StandinServer::Script(path).body(QByteArray::fromStdString(reply.dump())));
    }

    // The main window over the overlay's window, shown, once its content stands.
    virtual MainWinPage* openMainWindow() {
        auto* page = new MainWinPage(appContext().shell(), RoutePage::tables(), &overlay.window);
        page->setGeometry(overlay.window.rect());
        page->show();
        overlay.overlay->raise();
        EXPECT_TRUE(QTest::qWaitFor([page] { return page->contentStack() != nullptr; }));
        return page;
    }

    // The controller the main window registered.
    static MainLogic* mainLogic() { return ControllerRegistry::instance().find<MainLogic>().get(); }

    OverlayWindow overlay{QSize(1229, 768)};
};
