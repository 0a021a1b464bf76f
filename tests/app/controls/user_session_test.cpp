#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QCoroTimer>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "constant/constant_storage.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/event_bus_util.h"
#include "framework/ui_presenter.h"
#include "http/api.h"
#include "http/http.h"
#include "http/http_manager.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "manager/idle_timeout_manager.h"
#include "manager/midnight_reload.h"
#include "new/utils/desktop_account_steps.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "support/http_test_fixture.h"
#include "support/idle_tasks.h"
#include "support/test_app_context.h"
#include "support/user_session_fakes.h"
#include "utils/desktop_device_login_guard.h"
#include "utils/user_utils.h"
#include "utils/windows_logger.h"

namespace {

using namespace std::chrono_literals;
using SessionJson = nlohmann::ordered_json;

const QString kLoginPath = QStringLiteral("/nuvoPay/Login/zelTest/v3/login.do");
const QString kRegisterPath = QStringLiteral("/nuvoPay/Login/zelTest/v3/register.do");
const QString kInfoPath = QStringLiteral("/nuvoPay/Login/zelTest/v3/getInfo.do");
const QString kDevicePath = QStringLiteral("/nuvoPay/Login/zelTest/v3/desktop/device.do");

class RecordingTip : public LoginTipPresenter {
public:
    // Finishes at once, so a login that awaits the tip is not held up. Title and text are joined
    // by '|' to compare both in one string.
    QCoro::Task<void> showTip(QString title, QString text) override {
        shown << title + '|' + text;
        co_return;
    }
    QStringList shown;
};

class RecordingConflictDialog : public DeviceConflictPresenter {
public:
    void show(std::function<void()> onClose) override {
        ++shows;
        // Kept and not called, so a test decides when the button is pressed and can press it more
        // than once.
        onClose_ = std::move(onClose);
    }
    void close() override { ++closes; }
    // Needs an earlier show(): calling an empty std::function throws.
    void press() { onClose_(); }
    int shows = 0;
    int closes = 0;

private:
    std::function<void()> onClose_;
};

QByteArray sessionJsonBytes(const SessionJson& json) {
    return QByteArray::fromStdString(json.dump());
}

// The session wired to fakes: a temporary preference store and database, hand-driven clock and
// timers, recorded routes, toasts and start-up steps; the maker's service is the stand-in.
class UserSessionTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        initializeEntityRegistry();
        store = std::make_unique<SpUtil>(folder.filePath(QStringLiteral("prefs.json")),
                                         appContext().localRecordDamageNotice());
        database =
            std::make_unique<AppDatabase>(folder.filePath(QStringLiteral("databases")),
                                          ModelReflector::instance(), WindowsLogger::instance());
        SessionServices services;
        // The services take plain pointers to objects this fixture owns, so they are valid only
        // until the fixture is torn down.
        services.store = store.get();
        services.http = &http;
        services.idle = &idle;
        services.bus = &bus;
        services.midnight = &midnight;
        services.loginTip = &tip;
        services.conflictDialog = &conflict;
        services.database = database.get();
        services.accountSteps = &accountSteps;
        services.offAllNamed = [this](const QString& route) { routes << route; };
        services.back = [this] { steps << "back"; };
        services.backToLogin = [this] { steps << "backToLogin"; };
        services.toast = [this](const QString& message, int) { shownToasts << message; };
        services.openDatabase = [this]() -> QCoro::Task<void> {
            // The lambda just hands on the task of a member coroutine. The fixture pointer and the
            // step name then live in that coroutine's frame and do not depend on the lambda's
            // captures.
            return recordStep("openDatabase");
        };
        services.initAppData = [this]() -> QCoro::Task<void> { return recordStep("initAppData"); };
        services.clearUserData = [this]() -> QCoro::Task<void> {
            return recordSlowStep("clearUserData");
        };
        services.hardwareDeviceId = []() -> QCoro::Task<QString> { return hardwareId(); };
        TestAppContext::current().useSessionServices(std::move(services));
        // The device id is remembered across tests in one process; without this, an id loaded by
        // an earlier test would be sent here.
        UserUtils::resetDeviceIdMemo();
        QCoro::waitFor(UserUtils::refreshUserProfile());
    }

    void TearDown() override {
        idle._stop();
        // A login still waiting for an answer ends here, while the store and database it saves
        // into as it ends are there: the fixture's go before the context ends its work.
        AppContext& context = appContext();
        http.abortAll();
        context.httpManager().abortAll();
        context.httpClients().abortAll();
        context.api().abortAll();
        // Delivers what the aborts have queued while the services still point at live objects.
        QCoreApplication::sendPostedEvents();
        // The fixture's members are destroyed soon after this, so no service pointer to them may
        // remain installed.
        TestAppContext::current().useSessionServices({});
        UserUtils::resetDeviceIdMemo();
        HttpStandinTest::TearDown();
    }

    static QCoro::Task<QString> hardwareId() { co_return QStringLiteral("HW-SERIAL-1"); }

    QCoro::Task<void> recordStep(QString step) {
        steps << step;
        co_return;
    }
    // A step that lets the event loop turn, as the real clearing does.
    QCoro::Task<void> recordSlowStep(QString step) {
        // Noted before the wait, so finding the step in the list means it has started, not that it
        // has ended.
        steps << step;
        co_await QCoro::sleepFor(20ms);
    }

    bool hasKey(const QString& key) const {
        try {
            // An empty string counts as absent. A value of another kind, such as an int, makes
            // getString throw, and that proves the key is there.
            return !store->getString(key).isEmpty();
        } catch (const PreferenceKindError&) {
            return true;
        }
    }

    // A delay keeps the profile answer outstanding, which gives a test time to log out or reset
    // the session in between.
    void scriptUserInfo(const SessionJson& user, int delayMs = 0) {
        server().script(StandinServer::Script(kInfoPath)
                            .body(sessionJsonBytes({{"code", 200}, {"msg", "ok"}, {"data", user}}))
                            .delayMs(delayMs));
    }

    static UserInfo loginAnswerUser() {
        UserInfo user;
        user.userId = QStringLiteral("20001");
        user.phone = QStringLiteral("13900000001");
        return user;
    }

    static QUrlQuery formOf(const QString& path) { return QUrlQuery(bodyOf(path)); }
    static QString bodyOf(const QString& path) {
        return lastRequest(path).value(QStringLiteral("body")).toString();
    }

    // Declared before the store and the database, so the directory is removed only after both have
    // been destroyed.
    QTemporaryDir folder;
    std::unique_ptr<SpUtil> store;
    std::unique_ptr<AppDatabase> database;
    HttpManager http{&serviceSettings, &networkSession, &uiPresenter, appContext().tasks()};
    ManualClock clock;
    // Filled in through the factory when idle makes its timer. It has to stand before idle, or its
    // own initializer would run later and could wipe a pointer already stored.
    ManualTimer* idleTimer = nullptr;
    IdleTimeoutManager idle{clock, ManualTimer::factory(&idleTimer)};
    EventBus bus;
    // This scheduler drops the callback and returns a dummy handle: the reload can be armed and
    // disarmed but does not fire.
    MidnightReload midnight{clock, [](std::chrono::milliseconds, std::function<void()>) {
                                return std::make_shared<int>(0);
                            }};
    RecordingTip tip;
    RecordingConflictDialog conflict;
    DesktopAccountSteps accountSteps;
    QStringList routes;
    QStringList steps;
    QStringList shownToasts;
};

TEST_F(UserSessionTest, PasswordLoginStoresTheUserAndOpensTheMainWindow) {
    EXPECT_TRUE(QCoro::waitFor(UserUtils::login("secret", "13900000001")));
    // login() returning true does not yet mean the main window is open, so the route is waited for
    // separately.
    ASSERT_TRUE(QTest::qWaitFor([this] { return routes.contains("/mainWin"); }, 5000));

    // The whole body is compared, which fixes the order of the fields and keeps empty ones such as
    // oaid in the form. The password field carries a digest in place of the typed text, and
    // deviceId comes from the hardware id service.
    EXPECT_EQ(bodyOf(kLoginPath),
              "userId=123&phoneNumber=13900000001&type=0&oaid=&deviceId=HW-SERIAL-1&version=101"
              "&password=5eb65d433a752f20d1da4eb86c784c8a&verificationCode=&channelId=win");

    // The profile answer's record is the stored user.
    EXPECT_TRUE(UserUtil::isLogin());
    EXPECT_EQ(UserUtil::user().userId, "123");
    EXPECT_EQ(ConstantStorage(*store).get(PreferenceKeys::user).value("userId", ""), "123");
    EXPECT_EQ(ConstantStorage(*store).get(PreferenceKeys::phoneNumber), "13900000001");
    EXPECT_EQ(steps.indexOf("openDatabase") < steps.indexOf("initAppData"), true);
    EXPECT_EQ(routes, QStringList({"/mainWin"}));
    EXPECT_TRUE(shownToasts.contains("登录成功"));
}

TEST_F(UserSessionTest, CodeLoginSendsTheCodeAndTheDigestOfNoPassword) {
    // Passing a code switches type from 0 to 1 and fills verificationCode; the password field is
    // still sent.
    EXPECT_TRUE(QCoro::waitFor(UserUtils::login("", "13900000001", QStringLiteral("4321"))));
    EXPECT_EQ(bodyOf(kLoginPath),
              "userId=123&phoneNumber=13900000001&type=1&oaid=&deviceId=HW-SERIAL-1&version=101"
              "&password=d47674ac2c7e54972b55dccb0338e717&verificationCode=4321&channelId=win");
}

TEST_F(UserSessionTest, RefusedLoginsShowTheirMessage) {
    struct Refusal {
        SessionJson reply;
        QString toast;
        QString tip;
    };
    // Codes and the popup flag count both as numbers and as strings. Codes 405 and 501 have fixed
    // texts, so the "x" sent with 405 is not shown; 500 shows the server's message, and 300
    // without one gets a general text. With popup set, the message is split at the Chinese comma
    // into title and text, and a message without a comma gets a standard text.
    const std::vector<Refusal> refusals{
        {{{"code", 405}, {"msg", "x"}}, "请输入正确的密码", {}},
        {{{"code", "501"}}, "需机构账号才可登录", {}},
        {{{"code", 500}, {"msg", "服务繁忙"}}, "服务繁忙", {}},
        {{{"code", 300}}, "登录失败", {}},
        {{{"code", 500}, {"popup", "1"}, {"msg", "设备超限，请先退出"}}, {}, "设备超限|请先退出"},
        {{{"code", 500}, {"popup", 1}, {"msg", "设备超限"}},
         {},
         "设备超限|请移除其他登录设备后重试"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.reply.dump());
        shownToasts.clear();
        tip.shown.clear();
        server().script(StandinServer::Script(kLoginPath).body(sessionJsonBytes(refusal.reply)));
        EXPECT_FALSE(QCoro::waitFor(UserUtils::login("secret", "13900000001")));
        // Toast and tip are both compared for each refusal, so a message that appeared in the two
        // places at once would fail.
        EXPECT_EQ(shownToasts,
                  refusal.toast.isEmpty() ? QStringList() : QStringList{refusal.toast});
        EXPECT_EQ(tip.shown, refusal.tip.isEmpty() ? QStringList() : QStringList{refusal.tip});
    }
    EXPECT_TRUE(routes.isEmpty());
}

TEST_F(UserSessionTest, RegistrationFailuresTellTheServerCodeFromALostExchange) {
    server().script(StandinServer::Script(kRegisterPath)
                        .body(sessionJsonBytes({{"code", 406}, {"msg", "exists"}})));
    const QString stamp = QStringLiteral("1700000000000");
    // The signature is made from this stamp and phone number, so the same pair must go into the
    // request along with it.
    const QString signature = UserUtils::registerSignature(stamp, "13900000002");
    EXPECT_FALSE(QCoro::waitFor(UserUtils::userRegister("pw", "13900000002", signature, stamp)));
    EXPECT_EQ(shownToasts, QStringList({"该手机号已被注册"}));
    EXPECT_EQ(formOf(kRegisterPath).queryItemValue("signature"), signature);

    shownToasts.clear();
    // Scripted three times, so that repeated tries of the same request are cut off too and do not
    // reach a normal answer. With no server code to go by, the general failure text is expected.
    server().script(StandinServer::Script(kRegisterPath).closeWithoutReply().times(3));
    EXPECT_FALSE(QCoro::waitFor(UserUtils::userRegister("pw", "13900000002", signature, stamp)));
    EXPECT_EQ(shownToasts, QStringList({"注册失败"}));
}

TEST_F(UserSessionTest, RegistrationSendsTheCodeLoginTypeAsANumber) {
    const QString stamp = QStringLiteral("1700000000000");
    const QString signature = UserUtils::registerSignature(stamp, "13900000002");
    struct Case {
        std::optional<QString> code;
        QString typeAndCode;
    };
    // Without a code the form says type=0 and leaves verificationCode blank; with "6543" it says
    // type=1 and carries the code. The refusal scripted below ends the call after the request,
    // which is all this test needs.
    const std::vector<Case> cases{{std::nullopt, "type=0"}, {QStringLiteral("6543"), "type=1"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.typeAndCode.toStdString());
        server().script(StandinServer::Script(kRegisterPath)
                            .body(sessionJsonBytes({{"code", 406}, {"msg", "exists"}})));
        QCoro::waitFor(UserUtils::userRegister("pw", "13900000002", signature, stamp, each.code));
        EXPECT_EQ(bodyOf(kRegisterPath),
                  "userId=123&phoneNumber=13900000002&" + each.typeAndCode +
                      "&oaid=&deviceId=HW-SERIAL-1&version=101"
                      "&password=8f455db12bc0344f63fdd22900915534&verificationCode=" +
                      each.code.value_or(QString()) + "&timeStamp=1700000000000&signature=" +
                      signature + "&appType=6&appId=7&channelId=win");
    }
}

TEST_F(UserSessionTest, LogoutDuringLoginNeverOpensTheMainWindow) {
    scriptUserInfo({{"userId", "20001"}}, 300);
    // The task starts running when it is called, so the login is already waiting for the delayed
    // profile when the logout below begins and completes.
    auto login = UserUtil::loginSuccess(loginAnswerUser());
    QCoro::waitFor(UserUtils::logOut());
    // The overtaken login still has to end by itself. After it, the idle wait covers follow-up
    // work it may have started, so the absence of a route means something.
    QCoro::waitFor(std::move(login));
    ASSERT_TRUE(waitForIdleTasks());

    EXPECT_FALSE(routes.contains("/mainWin"));
    EXPECT_FALSE(UserUtil::isLogin());
    EXPECT_FALSE(steps.contains("initAppData"));
}

TEST_F(UserSessionTest, LogoutClearsTheSessionKeysAndNothingElse) {
    QCoro::waitFor(UserUtil::loginSuccess(loginAnswerUser()));
    ASSERT_TRUE(UserUtil::isLogin());
    // Values of other kinds are stored beside the strings, so the check after the logout covers an
    // int and a JSON object too.
    store->putInt(PreferenceKeys::paperType, 1);
    ConstantStorage(*store).save(PreferenceKeys::socialUser, SessionJson{{"userId", 9}});
    store->putString(PreferenceKeys::uuId, "uuid-1");
    store->putString(PreferenceKeys::udId, "udid-1");
    const QString deviceId = QCoro::waitFor(UserUtils::getWindowsDeviceId());
    // Armed here so that isArmed() being false later is the work of the logout. The Authorization
    // header below is set for the same reason.
    midnight.schedule([] {});
    int logoutEvents = 0;
    auto subscription =
        bus.on<EventLoginOut>([&logoutEvents](const EventLoginOut&) { ++logoutEvents; });
    httpClients().common()->setDefaultHeader("Authorization", "Bearer t");
    const uint64_t generation = DesktopDeviceLoginGuard::sessionGeneration();

    QCoro::waitFor(UserUtils::logOut());
    // Lets queued event deliveries run before the logout events are counted.
    QCoreApplication::processEvents();

    // Goes through the product's own list of keys, so a key added there is covered here without a
    // change.
    for (const QLatin1String key : PreferenceKeys::removedAtLogout) {
        EXPECT_FALSE(hasKey(key)) << key.data();
    }
    EXPECT_EQ(store->getString(PreferenceKeys::uuId), "uuid-1");
    EXPECT_EQ(store->getString(PreferenceKeys::udId), "udid-1");
    EXPECT_EQ(store->getString(PreferenceKeys::windowsStableDeviceId), deviceId);
    // The phone number survives the logout, like the device ids above.
    EXPECT_EQ(ConstantStorage(*store).get(PreferenceKeys::phoneNumber), "13900000001");
    // HTTP header names ignore case, so a differently spelled Authorization would count as left
    // behind. An empty header list passes as well.
    EXPECT_TRUE(
        httpClients().common()->defaultHeaders().empty() ||
        std::none_of(httpClients().common()->defaultHeaders().begin(),
                     httpClients().common()->defaultHeaders().end(), [](const auto& header) {
                         return header.first.compare("Authorization", Qt::CaseInsensitive) == 0;
                     }));
    EXPECT_TRUE(steps.contains("clearUserData"));
    EXPECT_FALSE(midnight.isArmed());
    EXPECT_FALSE(idle.isRunning());
    // One logout moves the generation by exactly one step.
    EXPECT_EQ(DesktopDeviceLoginGuard::sessionGeneration(), generation + 1);
    EXPECT_EQ(logoutEvents, 1);
    EXPECT_FALSE(UserUtils::userProfile().is_object());
}

TEST_F(UserSessionTest, IdleLogoutAfterTheUsersMinutes) {
    // The profile answer replaces the stored user, so the two minutes have to be in it as well as
    // in the login answer; a default profile could lose them.
    scriptUserInfo(
        {{"userId", "20001"}, {"duxueUserOrg", 5}, {"duxueParam", {{"idleTimeout", "2"}}}});
    UserInfo answer = loginAnswerUser();
    answer.duxueParam = GetInfoDataDuxueParam{};
    answer.duxueParam->idleTimeout = QStringLiteral("2");
    QCoro::waitFor(UserUtil::loginSuccess(answer));
    ASSERT_TRUE(idle.isRunning());
    ASSERT_NE(idleTimer, nullptr);

    // Two minutes are 120 seconds. Firing the timer at 119 changes nothing, because the manual
    // clock decides; five seconds more make 124, which is past the limit.
    clock.advance(119s);
    idleTimer->fire();
    EXPECT_TRUE(UserUtil::isLogin());
    clock.advance(5s);
    idleTimer->fire();

    // The timer only sets the logout going, so its effect is waited for. "/mainWin" in the routes
    // comes from the login above and "/main" from the expiry.
    ASSERT_TRUE(QTest::qWaitFor([] { return !UserUtil::isLogin(); }, 2000));
    EXPECT_EQ(routes, QStringList({"/mainWin", "/main"}));
    EXPECT_TRUE(shownToasts.contains("登录已过期，请重新登录"));
    // The logout clears the user's data after that; it ends before the test's context does.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return TestAppContext::current().context().tasks().running() == 0; }, 2000));
}

TEST_F(UserSessionTest, IdleTimeoutIsNotArmedWithoutUsableMinutes) {
    // Covers a missing value, zero and text that is not a number. None of them may start the
    // timer, and none may stop the login itself from ending normally.
    for (const QString& minutes : {QString(), QStringLiteral("0"), QStringLiteral("soon")}) {
        UserInfo answer = loginAnswerUser();
        answer.duxueParam = GetInfoDataDuxueParam{};
        answer.duxueParam->idleTimeout = minutes;
        QCoro::waitFor(UserUtil::loginSuccess(answer));
        EXPECT_FALSE(idle.isRunning()) << minutes.toStdString();
    }
}

TEST_F(UserSessionTest, SavingTheUserStoresTheProvinceAndFiresOnChangeOnly) {
    int regionEvents = 0;
    auto subscription =
        bus.on<EventSetRegion>([&regionEvents](const EventSetRegion&) { ++regionEvents; });
    UserInfo user = loginAnswerUser();
    // The spaces are trimmed and the pinyin is turned into the Chinese name, so this save and the
    // next one with "浙江" mean the same province. Two saves thus give one region event.
    user.region = QStringLiteral(" zhejiang ");
    QCoro::waitFor(UserUtil::saveUser(user));
    user.region = QStringLiteral("浙江");
    QCoro::waitFor(UserUtil::saveUser(user));
    QCoreApplication::processEvents();
    EXPECT_EQ(store->getString(PreferenceKeys::region), "浙江");
    EXPECT_EQ(store->getString(PreferenceKeys::regionPy), "zhejiang");
    EXPECT_EQ(regionEvents, 1);

    store->putInt(PreferenceKeys::paperType, 1);
    // A save with the region cleared resets the paper type too: the 1 stored just before reads
    // back as 0.
    user.region.clear();
    QCoro::waitFor(UserUtil::saveUser(user));
    EXPECT_EQ(store->getInt(PreferenceKeys::paperType), 0);
}

TEST_F(UserSessionTest, AStaleProfileReloadIsDropped) {
    QCoro::waitFor(UserUtil::loginSuccess(loginAnswerUser()));
    // The name "late" marks this answer, and the delay makes it arrive after the reset below.
    scriptUserInfo({{"userId", "123"}, {"studentName", "late"}}, 300);
    auto reload = UserUtil::getUserInfo();
    // Starts a new guard session without logging out. The reload began under the old one, so its
    // answer must not be written to the user.
    DesktopDeviceLoginGuard::reset(QStringLiteral("login page initialized"));
    QCoro::waitFor(std::move(reload));
    EXPECT_NE(UserUtil::studentName(), "late");
}

TEST_F(UserSessionTest, TheDeviceIdIsLoadedOnceAndSharedByEarlyCallers) {
    // Stored and hardware ids made up of just dashes and spaces count as no id, so the code has to
    // fall through to generating one.
    store->putString(PreferenceKeys::windowsStableDeviceId, " - - ");
    // Starts from a copy of the services SetUp installed, so just the hardware id changes and the
    // rest still points at the fixture.
    TestAppContext::current().useSessionServices([this] {
        SessionServices services = sessionServices();
        services.hardwareDeviceId = []() -> QCoro::Task<QString> {
            co_return QStringLiteral("--");
        };
        return services;
    }());
    // Both calls are made before either is awaited. If the second did not join the first one's
    // load, it would generate a random id of its own and the comparison below would fail.
    auto first = UserUtils::getWindowsDeviceId();
    auto second = UserUtils::getWindowsDeviceId();
    const QString id = QCoro::waitFor(std::move(first));
    EXPECT_EQ(QCoro::waitFor(std::move(second)), id);
    // The pattern is a random UUID in lower case without braces: the third group starts with the
    // version digit 4, the fourth with 8, 9, a or b.
    EXPECT_TRUE(
        QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
            .match(id)
            .hasMatch())
        << id.toStdString();
    // The new id replaces the unusable stored one, so a later start finds the same device id.
    EXPECT_EQ(store->getString(PreferenceKeys::windowsStableDeviceId), id);
}

// The device guard, against the stand-in's device check.
class DeviceGuardSessionTest : public UserSessionTest {
protected:
    void SetUp() override {
        UserSessionTest::SetUp();
        QCoro::waitFor(UserUtil::loginSuccess(loginAnswerUser()));
        // A fatal failure in SetUp keeps the test body from running, so the tests below can rely
        // on a signed-in user.
        ASSERT_TRUE(UserUtil::isLogin());
    }
};

TEST_F(DeviceGuardSessionTest, ATakenOverSessionShowsTheDialogOnceAndLogsOutOnce) {
    // The conflict code must be recognised both as a number and as a string.
    for (const SessionJson& code : {SessionJson(500), SessionJson("500")}) {
        SCOPED_TRACE(code.dump());
        // The turn before this one ended in a logout, so a fresh login is needed for the guard to
        // check anything.
        QCoro::waitFor(UserUtil::loginSuccess(loginAnswerUser()));
        conflict.shows = 0;
        // Clears the requests counted so far along with the scripts, which makes the count of one
        // below hold for this turn alone.
        server().reset();
        server().script(StandinServer::Script(kDevicePath)
                            .body(sessionJsonBytes({{"code", code}, {"msg", "other PC"}})));
        QCoro::waitFor(DesktopDeviceLoginGuard::check("main ready"));
        // After a conflict has been found, a further check sends no request and opens no second
        // dialog.
        QCoro::waitFor(DesktopDeviceLoginGuard::check("push /exam"));
        EXPECT_EQ(conflict.shows, 1);
        EXPECT_EQ(server().requests(kDevicePath).size(), 1);
        const QUrlQuery query = queryOf(lastRequest(kDevicePath));
        EXPECT_EQ(query.queryItemValue("userId"), "123");
        EXPECT_EQ(query.queryItemValue("deviceId"), "HW-SERIAL-1");

        // Emptied just before the press, so the counts below belong to this one logout.
        steps.clear();
        // Two presses stand for an impatient double click; the second must not start another
        // logout.
        conflict.press();
        conflict.press();
        ASSERT_TRUE(QTest::qWaitFor([this] { return steps.contains("backToLogin"); }, 10000));
        ASSERT_TRUE(waitForIdleTasks());
        EXPECT_EQ(steps.count("backToLogin"), 1);
        EXPECT_EQ(steps.count("clearUserData"), 1);
        EXPECT_FALSE(UserUtil::isLogin());
    }
}

TEST_F(DeviceGuardSessionTest, OtherAnswersAllowTheNextCheck) {
    QCoro::waitFor(DesktopDeviceLoginGuard::check("main ready"));
    QCoro::waitFor(DesktopDeviceLoginGuard::check("pop /exam"));
    EXPECT_EQ(server().requests(kDevicePath).size(), 2);
    EXPECT_EQ(conflict.shows, 0);
}

TEST_F(DeviceGuardSessionTest, ALogoutWhileTheCheckWaitsDropsItsAnswer) {
    server().script(
        StandinServer::Script(kDevicePath).body(sessionJsonBytes({{"code", 500}})).delayMs(300));
    auto check = DesktopDeviceLoginGuard::check("main ready");
    // Waits until the request has reached the server; a logout before that would test a check that
    // had not yet been sent.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server().requests(kDevicePath).size() == 1; }));
    QCoro::waitFor(DesktopDeviceLoginGuard::check("push /a"));  // dropped: one waits already
    QCoro::waitFor(UserUtils::logOut());
    // The conflict answer arrives after the logout and belongs to the ended session, so no dialog
    // may open.
    QCoro::waitFor(std::move(check));
    EXPECT_EQ(conflict.shows, 0);
    EXPECT_EQ(server().requests(kDevicePath).size(), 1);
    // Dropping the answer must still clear the in-progress mark, or later checks would be turned
    // away like the second one above.
    EXPECT_FALSE(DesktopDeviceLoginGuard::isCheckInProgress());
}

}  // namespace
