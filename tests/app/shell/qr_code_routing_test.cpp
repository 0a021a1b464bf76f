/*
 * Checks what QrCodeUtils does with a scanned address or practice chapter, and how the page
 * lifecycle channel keeps its lists. The routes are replaced by handlers that write into a Shown,
 * so a test sees which dialog or page was asked for. Addresses are judged by a whitelist in
 * OnlineParamModel and a login kept in the preferences. The routes, the pending address and the
 * practice index are shared state that outlasts a single call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/page_lifecycle_callback.h"
#include "entity/online_param_model.h"
#include "framework/service_locator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "platform_channel/page_life_cycle_platform_channel.h"
#include "platform_channel/qr_code_utils.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/fake_speech_host.h"
#include "support/test_app_context.h"
#include "utils/toast_utils.h"

namespace {

OnlineParamModel& onlineParamModel() {
    setupServiceLocator(getIt());
    return getIt().get<OnlineParamModel>();
}

struct Shown {
    QStringList loginDialogs;
    int unsupportedDialogs = 0;
    QList<int> practicePages;
};

// The handlers keep a reference to shown, so it must outlive the calls made through them, and a
// new Shown needs a new call of this function.
void recordRoutes(Shown& shown) {
    QrCodeRoutes& routes = QrCodeUtils::routes();
    routes.showLoginDialog = [&shown](const QString& text) { shown.loginDialogs << text; };
    routes.showUnsupportedQrcodeDialog = [&shown] { ++shown.unsupportedDialogs; };
    routes.openChapterPractice = [&shown](int chapter) { shown.practicePages << chapter; };
}

struct H5Case {
    const char* name;
    QString path;  // on the stand-in; empty: a look-alike host
    bool loggedIn;
    int loginDialogs;
    int unsupportedDialogs;
    bool titleFetched;
    bool stillPending;
};

TEST(QrCodeH5Routing, OpensOnlyWhitelistedPagesAndWaitsForALogin) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QString base = server.baseUrl().toString();
    const H5Case cases[] = {
        {"allowedAndLoggedIn", "h5/lesson", true, 0, 0, true, false},
        {"allowedWaitsForALogin", "h5/lesson", false, 1, 0, true, true},
        {"offTheList", "other/page", true, 0, 1, false, false},
        {"lookAlikeHost", "", true, 0, 1, false, false},
    };
    FakeMediaScheduler scheduler;
    for (const H5Case& c : cases) {
        // The first two cases ask for the same path, so requests from one must not count for the
        // next.
        ASSERT_TRUE(server.reset());
        // The list is a JSON array of address prefixes, here the base followed by h5/, which
        // covers h5/lesson and leaves out other/page.
        onlineParamModel().qrcode_h5_whitelist = QStringLiteral("[\"%1h5/\"]").arg(base);
        if (c.loggedIn) {
            testPreferences().putObject(PreferenceKeys::userInfo,
                                        nlohmann::ordered_json{{"userId", "7"}});
        } else {
            testPreferences().remove(PreferenceKeys::userInfo);
        }
        // The look-alike starts with the local address but runs on into another domain, with the
        // same port and path, so the host alone must get it refused.
        const QString address =
            c.path.isEmpty()
                ? QStringLiteral("http://127.0.0.1.example.com:%1/h5/lesson").arg(server.port())
                : base + c.path;
        // goH5Page clears this address once it has opened or refused the page and keeps it while a
        // login is awaited.
        QrCodeUtils::setPendingH5Address(address);
        Shown shown;
        recordRoutes(shown);
        ASSERT_TRUE(driveTask(QrCodeUtils::goH5Page(address), scheduler)) << c.name;
        EXPECT_EQ(shown.loginDialogs.size(), c.loginDialogs) << c.name;
        if (c.loginDialogs > 0) {
            EXPECT_EQ(shown.loginDialogs.front(), QStringLiteral("登录后跳转学习"));
        }
        EXPECT_EQ(shown.unsupportedDialogs, c.unsupportedDialogs) << c.name;
        // The title is fetched even when the login is missing. The test on the path keeps the
        // look-alike case false, since its empty path would otherwise ask about the server's root.
        EXPECT_EQ(!server.requests("/" + c.path).isEmpty() && !c.path.isEmpty(), c.titleFetched)
            << c.name;
        EXPECT_EQ(QrCodeUtils::pendingH5Address().isEmpty(), !c.stillPending) << c.name;
    }
}

TEST(QrCodeH5Routing, AnUnreadableWhitelistAllowsNothing) {
    // Text that does not parse, an object in place of an array and an empty array each end in one
    // refusal.
    const QString lists[] = {QStringLiteral("not json"), QStringLiteral("{}"),
                             QStringLiteral("[]")};
    FakeMediaScheduler scheduler;
    for (const QString& list : lists) {
        onlineParamModel().qrcode_h5_whitelist = list;
        Shown shown;
        recordRoutes(shown);
        ASSERT_TRUE(driveTask(QrCodeUtils::goH5Page("https://h5.kavro.example/a"), scheduler));
        EXPECT_EQ(shown.unsupportedDialogs, 1) << list.toStdString();
    }
}

TEST(QrCodePracticeRouting, OpensTheChapterOnceAndAlwaysClearsIt) {
    Shown shown;
    recordRoutes(shown);
    QrCodeUtils::setPracticeIndex(3);
    QrCodeUtils::goPracticePage();
    EXPECT_EQ(shown.practicePages, QList<int>{3});
    EXPECT_EQ(QrCodeUtils::practiceIndex(), QrCodeUtils::kNoPractice);

    // goPracticePage has to catch this, show the toast and still clear the index, or chapter 5
    // would be left waiting.
    QrCodeUtils::routes().openChapterPractice = [](int) {
        throw std::runtime_error("the page cannot be built");
    };
    QrCodeUtils::setPracticeIndex(5);
    QrCodeUtils::goPracticePage();
    ASSERT_TRUE(toastUtils().current().has_value());
    EXPECT_EQ(toastUtils().current()->message, QStringLiteral("未知异常"));
    EXPECT_EQ(QrCodeUtils::practiceIndex(), QrCodeUtils::kNoPractice);
}

class ListedPage : public PageLifecycleCallback {
public:
    void didPageLifecycleChanged(AppLifecycleState) override {}
};

TEST(PageLifeCycleLists, HoldEachPageOnceInOrderUntilItGoes) {
    PageLifeCyclePlatformChannel& channel = PageLifeCyclePlatformChannel::instance();
    ListedPage first;
    ListedPage second;
    channel.registerLifecycleCallback(&first);
    channel.registerLifecycleCallback(&second);
    // Registering first again adds nothing and keeps its place at the front. Later
    // unregisterCallbacks takes second out of both lists in one call.
    channel.registerLifecycleCallback(&first);
    channel.registerBackPressCallback(&second);
    channel.registerBackPressCallback(&second);
    // The extra parentheses keep the macro from splitting its arguments at the comma in the
    // braces.
    EXPECT_EQ(channel.lifecycleCallbacks(), (QList<PageLifecycleCallback*>{&first, &second}));
    EXPECT_EQ(channel.backPressCallbacks(), QList<PageLifecycleCallback*>{&second});
    channel.unregisterCallbacks(&second);
    EXPECT_EQ(channel.lifecycleCallbacks(), QList<PageLifecycleCallback*>{&first});
    EXPECT_TRUE(channel.backPressCallbacks().isEmpty());
}

}  // namespace
