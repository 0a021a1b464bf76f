#include <chrono>
#include <memory>
#include <optional>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "home/login_window_fixture.h"
#include "lib_base/widgets/tap_target.h"
#include "motion_wait.h"
#include "new/pages/login/qr_code_box.h"
#include "new/pages/login/qr_code_login_area.h"
#include "new/pages/login/qr_code_symbol.h"
#include "new/utils/user_util.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/idle_tasks.h"

namespace {

using namespace std::chrono_literals;
using QrTestJson = nlohmann::ordered_json;

// Goes under `data.user` in a confirming check answer. It has to be an object there: the poll
// cases below show that a bare id text fails the login.
const QrTestJson kQrUser = {{"userId", "20001"}, {"nickName", "练习者"}, {"phone", "13900000001"}};

// The default lifetime of 150 seconds is far beyond the few seconds the tests advance, so a code
// runs out only where a shorter `expSec` is passed.
QByteArray qrCodeAnswer(const QString& token, const QrTestJson& expSec = 150) {
    return loginJsonBytes(
        {{"code", 200}, {"data", {{"token", token.toStdString()}, {"expSec", expSec}}}});
}

// The token a code's address carries.
QString tokenIn(const QString& address) {
    // An empty address, or one without a token, gives an empty string. Tests therefore check the
    // result for emptiness before they compare it or search for it.
    return QUrlQuery(QUrl(address)).queryItemValue(QStringLiteral("token"));
}

class QrCodeLoginTest : public LoginWindowTest {
protected:
    // What a person playing the phone does on the stand-in's page: posts the form, follows the
    // answer back to the page and reads it.
    static QString postPhoneForm(const QString& path, const QByteArray& form) {
        // The manager is declared before the reply and so outlives it. Qt makes a reply the child
        // of its manager, and a manager destroyed first would delete the reply that the unique_ptr
        // still holds.
        QNetworkAccessManager network;
        QNetworkRequest request(server().url(path));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        std::unique_ptr<QNetworkReply> reply(network.post(request, form));
        // Waiting spins the event loop, without which the request would not move on. Qt also
        // reports an HTTP status of 400 or above as an error, so a refused form, a timeout and a
        // broken connection all end as the empty string.
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 3000) ||
            reply->error() != QNetworkReply::NoError) {
            return {};
        }
        return QString::fromUtf8(reply->readAll());
    }

    // The body once, or a connection closed without an answer (Qt tries three times).
    static void scriptAnswer(const QString& path, const std::optional<QByteArray>& body) {
        StandinServer::Script script(path);
        if (body) {
            script.body(*body);
        } else {
            // The closes have to cover Qt's repeated attempts. With fewer, a later attempt would
            // reach the server's own answer and the case would turn into a success.
            script.closeWithoutReply().times(3);
        }
        server().script(script);
    }

    std::unique_ptr<QrCodeLoginArea> openPanel() {
        auto area = std::make_unique<QrCodeLoginArea>(appContext().tasks(), [this] { ++backs; });
        area->resize(desktopLength(412), desktopLength(441));
        // The panel fills its own background, here in white, so a grab of the panel alone does not
        // depend on a window behind it.
        area->setAutoFillBackground(true);
        QPalette white = area->palette();
        white.setColor(QPalette::Window, Qt::white);
        area->setPalette(white);
        area->show();
        (void)QTest::qWaitForWindowExposed(area.get());
        return area;
    }
    // The status alone cannot tell a code that has arrived from one still being fetched, as it is
    // `normal` in both cases. Hence the wait ends on address data or on `fetchFailed`, whichever
    // comes first.
    static bool waitForCodeAnswer(QrCodeLoginArea& area) {
        return QTest::qWaitFor(
            [&] {
                return !area.qrData().isEmpty() || area.qrStatus() == QrLoginStatus::fetchFailed;
            },
            3000);
    }
    // One interval on, and the poll it sent answered.
    bool pollOnce(QrCodeLoginArea& area, int pollsBefore) {
        // `pollsBefore` is the number of check requests the server has counted so far, not the
        // number since the last call: the first poll passes 0, the second 1, until
        // server().reset() starts the count again.
        scheduler->advance(1s);
        // The request is awaited before the end of the check because isChecking() is also false
        // between polls. Asked first, it could end the wait before the poll had gone out.
        return waitForRequests(kQrCheckPath, pollsBefore + 1) &&
               QTest::qWaitFor([&] { return !area.isChecking(); }, 3000);
    }

    int backs = 0;
};

TEST(QrCodeLoginRules, TheLifetimeFallsBackTo150Seconds) {
    // A positive whole number is taken, also when it comes as text: "45" gives 45. Zero, a
    // negative number, a fraction, null, unreadable text, a missing key and data that is no object
    // at all give 150.
    const std::pair<QrTestJson, int> cases[] = {
        {QrTestJson::object(), 150}, {{{"expSec", "abc"}}, 150}, {{{"expSec", 0}}, 150},
        {{{"expSec", -5}}, 150},     {{{"expSec", 2.5}}, 150},   {{{"expSec", nullptr}}, 150},
        {{{"expSec", 30}}, 30},      {{{"expSec", "45"}}, 45},   {QrTestJson("no object"), 150},
    };
    for (const auto& [data, seconds] : cases) {
        SCOPED_TRACE(data.dump());
        EXPECT_EQ(QrCodeLoginArea::lifetimeOf(data), std::chrono::seconds(seconds));
    }
}

TEST(QrCodeLoginRules, ThePollIntervalStaysWithinOneToSixtySeconds) {
    // Values outside the range move to its nearer end: -3 and 0 become 1, 90 becomes 60. The two
    // ends themselves, 1 and 60, stay as they are.
    const std::pair<int64_t, int64_t> cases[] = {{0, 1},   {1, 1},   {-3, 1},
                                                 {30, 30}, {60, 60}, {90, 60}};
    for (const auto& [remote, seconds] : cases) {
        SCOPED_TRACE(remote);
        EXPECT_EQ(QrCodeLoginArea::pollingIntervalOf(remote), std::chrono::seconds(seconds));
    }
}

TEST(QrCodeLoginRules, TheCodeCarriesTheLoginActionAndTheEncodedToken) {
    // The token holds characters that mean something in a query. Put in as it stands, its `&`
    // would end the value after "a b" and start a second parameter `c`.
    const QString address = QrCodeLoginArea::qrAddressOf(QStringLiteral("a b&c=d"));
    EXPECT_TRUE(address.startsWith("https://")) << address.toStdString();
    EXPECT_TRUE(address.endsWith("?action=desktoplogin&token=a%20b%26c%3Dd"))
        << address.toStdString();
}

TEST(QrCodeLoginRules, TheSymbolIsAtLevelHAndGrowsWithTheText) {
    const auto shortCode = QrCodeSymbol::encode(QStringLiteral("https://h5.example/?token=1"));
    const auto longCode =
        QrCodeSymbol::encode(QStringLiteral("https://h5.example/?token=") + QString(120, u'x'));
    ASSERT_TRUE(shortCode && longCode);
    // A QR symbol of version v has 17 + 4v modules on a side, so version 1 has 21 and version 2
    // has 25. Width and version have to agree by this formula.
    EXPECT_EQ(shortCode->width(), 17 + 4 * shortCode->version());
    EXPECT_GT(longCode->version(), shortCode->version());
    // Level H holds at most 1273 bytes; a text beyond it has no symbol.
    EXPECT_FALSE(QrCodeSymbol::encode(QString(1300, u'x')).has_value());
}

// One answer to the request for a code. `showsCode` picks which half of the loop body checks the
// case: a code that is polled, or an overlay that offers another try.
struct QrRequestCase {
    const char* name;
    std::optional<QByteArray> body;  // none: the connection closes without an answer
    bool showsCode;
};

// A code is taken when `code` is 200, as a number or as text, and the token is not empty. A token
// that comes with code 500 is not used.
TEST_F(QrCodeLoginTest, OnlyACodeWithATokenIsShownAndPolled) {
    const QrRequestCase cases[] = {
        {"code with token", qrCodeAnswer("t-1"), true},
        {"code as text", R"({"code":"200","data":{"token":"t-1"}})", true},
        {"no token", R"({"code":200,"data":{}})", false},
        {"empty token", R"({"code":200,"data":{"token":""}})", false},
        {"refused with token", R"({"code":500,"data":{"token":"t-1"}})", false},
        {"no JSON", "busy", false},
        {"no answer", std::nullopt, false},
    };
    for (const QrRequestCase& item : cases) {
        SCOPED_TRACE(item.name);
        // The reset sets the request counts back to zero. Without it the polls of an earlier case
        // would spoil the check for no poll at all further down.
        ASSERT_TRUE(server().reset());
        scriptAnswer(kQrRequestPath, item.body);
        auto area = openPanel();
        ASSERT_TRUE(waitForCodeAnswer(*area));
        // A failed fetch leaves no timer behind, so the five seconds advanced next can bring a
        // poll only for a case that shows its code.
        EXPECT_EQ(area->hasTimers(), item.showsCode);
        scheduler->advance(5s);
        ASSERT_TRUE(waitForIdleTasks());  // a poll due would have been sent
        if (item.showsCode) {
            EXPECT_EQ(area->qrStatus(), QrLoginStatus::normal);
            EXPECT_EQ(area->qrData(), QrCodeLoginArea::qrAddressOf("t-1"));
            ASSERT_TRUE(waitForRequests(kQrCheckPath, 1));
            const QUrlQuery poll = queryOf(lastRequest(kQrCheckPath));
            EXPECT_EQ(poll.queryItemValue("token"), "t-1");
            // The device id comes from the fixture's session services, which answer "PC-1" in
            // place of the hardware's own id.
            EXPECT_EQ(poll.queryItemValue("deviceId"), "PC-1");
            continue;
        }
        EXPECT_EQ(area->qrStatus(), QrLoginStatus::fetchFailed);
        EXPECT_EQ(requestCount(kQrCheckPath), 0);
        EXPECT_EQ(area->codeBox()->overlayTitle(), "获取失败");
        saveControlGrab(*area, QStringLiteral("login_qr_fetchFailed"));
        // The overlay's button asks again.
        ASSERT_TRUE(server().reset());
        ASSERT_NE(area->codeBox()->overlayButton(), nullptr);
        static_cast<TapTarget*>(area->codeBox()->overlayButton())->tap();
        // Checked right after the tap, before an answer can arrive. Leaving `fetchFailed` at once
        // matters to the next line too: waitForCodeAnswer returns immediately while that status
        // stands.
        EXPECT_EQ(area->qrStatus(), QrLoginStatus::normal);
        ASSERT_TRUE(waitForCodeAnswer(*area));
        EXPECT_FALSE(tokenIn(area->qrData()).isEmpty()) << "the stand-in's own code";
    }
}

// One answer to a poll and the state it leaves. An empty `overlayTitle` stands for a code with no
// overlay over it.
struct QrPollCase {
    const char* name;
    std::optional<QByteArray> body;  // none: no answer
    QrLoginStatus status;
    bool keepsPolling;
    const char* overlayTitle;
};

// 502 means still waiting and 503 scanned, and both go on polling. 501 ends in `expired`; the
// other answers here, among them 200 without a user object, unreadable text and a closed
// connection, end in `failed`. Neither end status polls again.
TEST_F(QrCodeLoginTest, EachPollAnswerSetsItsStatus) {
    const QrPollCase cases[] = {
        {"not scanned", R"({"code":502})", QrLoginStatus::normal, true, ""},
        {"scanned", R"({"code":503})", QrLoginStatus::scanned, true, "扫码成功"},
        {"scanned as text", R"({"code":"503"})", QrLoginStatus::scanned, true, "扫码成功"},
        {"expired", R"({"code":501})", QrLoginStatus::expired, false, "二维码失效"},
        {"refused", R"({"code":500})", QrLoginStatus::failed, false, "登录失败"},
        {"confirmed without user", R"({"code":200,"data":{}})", QrLoginStatus::failed, false,
         "登录失败"},
        {"user no object", R"({"code":200,"data":{"user":"20001"}})", QrLoginStatus::failed, false,
         "登录失败"},
        {"no JSON", "oops", QrLoginStatus::failed, false, "登录失败"},
        {"no answer", std::nullopt, QrLoginStatus::failed, false, "登录失败"},
    };
    for (const QrPollCase& item : cases) {
        SCOPED_TRACE(item.name);
        ASSERT_TRUE(server().reset());
        scriptAnswer(kQrCheckPath, item.body);
        auto area = openPanel();
        ASSERT_TRUE(waitForCodeAnswer(*area));
        ASSERT_TRUE(pollOnce(*area, 0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->qrStatus() == item.status; }, 3000));
        EXPECT_EQ(area->hasTimers(), item.keepsPolling);
        EXPECT_EQ(area->codeBox()->overlayTitle(), QString::fromUtf8(item.overlayTitle));
        // A scanned code has an overlay title but no button, since the next step is up to the
        // phone. Buttons belong to the end statuses, where the learner has to ask for a new code.
        EXPECT_EQ(area->codeBox()->overlayButton() != nullptr,
                  item.status != QrLoginStatus::normal && item.status != QrLoginStatus::scanned);
        saveControlGrab(*area, QStringLiteral("login_qr_") + QrCodeBox::statusName(item.status));
        // Read from the server instead of taken as 1, because Qt may send the unanswered poll more
        // than once.
        const int polls = requestCount(kQrCheckPath);
        scheduler->advance(3s);
        ASSERT_TRUE(waitForIdleTasks());  // a poll due would have been sent
        if (item.keepsPolling) {
            EXPECT_TRUE(waitForRequests(kQrCheckPath, polls + 1));
        } else {
            EXPECT_EQ(requestCount(kQrCheckPath), polls);
        }
        // None of these answers is a login, so no route may have been recorded.
        EXPECT_TRUE(routes.isEmpty());
    }
}

TEST_F(QrCodeLoginTest, AConfirmedCodeWithItsUserLogsInAndEndsTheSession) {
    server().script(StandinServer::Script(kQrCheckPath)
                        .body(loginJsonBytes({{"code", 200}, {"data", {{"user", kQrUser}}}})));
    auto area = openPanel();
    ASSERT_TRUE(waitForCodeAnswer(*area));
    // Read before the poll, since the login moves the session number on and the last check
    // compares the two.
    const int session = area->qrSession();
    scheduler->advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return routes.contains("/mainWin"); }, 5000));
    EXPECT_FALSE(area->hasTimers());
    EXPECT_GT(area->qrSession(), session);
}

TEST_F(QrCodeLoginTest, AScannedCodeGoesBackToWaitingAtTheNextNotScannedAnswer) {
    // Scripted for one request. The second poll gets the server's own answer, which says that the
    // code has not been scanned, as nobody posted its token.
    server().script(StandinServer::Script(kQrCheckPath).body(R"({"code":503})"));
    auto area = openPanel();
    ASSERT_TRUE(waitForCodeAnswer(*area));
    ASSERT_TRUE(pollOnce(*area, 0));
    EXPECT_EQ(area->qrStatus(), QrLoginStatus::scanned);
    ASSERT_TRUE(pollOnce(*area, 1));
    EXPECT_EQ(area->qrStatus(), QrLoginStatus::normal);
}

TEST_F(QrCodeLoginTest, TheFirstPollComesOneIntervalAfterTheCode) {
    auto area = openPanel();
    ASSERT_TRUE(waitForCodeAnswer(*area));
    // One millisecond short of the one-second interval. A poll sent as soon as the code arrived
    // would show up in the count here; the last millisecond makes the first one due.
    scheduler->advance(999ms);
    ASSERT_TRUE(waitForIdleTasks());  // a poll due would have been sent
    EXPECT_EQ(requestCount(kQrCheckPath), 0);
    scheduler->advance(1ms);
    EXPECT_TRUE(waitForRequests(kQrCheckPath, 1));
}

TEST_F(QrCodeLoginTest, ACodeThatRunsOutWhileScannedIsReplacedByAFreshOne) {
    server().script(StandinServer::Script(kQrRequestPath).body(qrCodeAnswer("first", 5)));
    // Ten answers are more than the five polls that fit into the code's five seconds, so the code
    // stays scanned until it runs out and does not fall back to waiting first.
    server().script(StandinServer::Script(kQrCheckPath).body(R"({"code":503})").times(10));
    auto area = openPanel();
    ASSERT_TRUE(waitForCodeAnswer(*area));
    ASSERT_TRUE(pollOnce(*area, 0));
    ASSERT_EQ(area->qrStatus(), QrLoginStatus::scanned);

    // One second has passed in pollOnce; these four make up the lifetime of 5 seconds. The second
    // request for a code then goes out without a tap.
    scheduler->advance(4s);
    ASSERT_TRUE(waitForRequests(kQrRequestPath, 2));
    EXPECT_EQ(area->qrStatus(), QrLoginStatus::normal);
    // The old address is dropped when the new request starts, so an address that is there again
    // belongs to the new code. The script for "first" served one request; this token is the
    // server's own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area->qrData().isEmpty(); }, 3000));
    EXPECT_NE(tokenIn(area->qrData()), "first");
    EXPECT_FALSE(tokenIn(area->qrData()).isEmpty());
    EXPECT_EQ(area->codeBox()->shownKey(), "qr-code-146-normal");
}

TEST_F(QrCodeLoginTest, AnAnswerToAnEarlierCodeChangesNothing) {
    server().script(StandinServer::Script(kQrCheckPath)
                        .body(loginJsonBytes({{"code", 200}, {"data", {{"user", kQrUser}}}}))
                        .delayMs(400));
    auto area = openPanel();
    ASSERT_TRUE(waitForCodeAnswer(*area));
    scheduler->advance(1s);
    ASSERT_TRUE(waitForRequests(kQrCheckPath, 1));
    // Starts a new session while the confirmation of the first code is still held back by its 400
    // ms delay.
    area->refreshCode();
    ASSERT_TRUE(waitForRequests(kQrRequestPath, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area->qrData().isEmpty(); }, 3000));
    // The new session polls; its poll is in flight when the old answer lands.
    server().script(StandinServer::Script(kQrCheckPath).body(R"({"code":503})").delayMs(1500));
    scheduler->advance(1s);
    ASSERT_TRUE(waitForRequests(kQrCheckPath, 2));
    // After 500 ms the old confirmation has landed, as it was due 400 ms after the first poll. The
    // new poll's answer needs 1500 ms and is still open, so a change of route or status here could
    // come only from the old answer.
    QTest::qWait(500);
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_EQ(area->qrStatus(), QrLoginStatus::normal);
    // The old answer must also leave the new poll's bookkeeping alone: the check still counts as
    // running and the timers go on until the new poll has its own answer.
    EXPECT_TRUE(area->isChecking());
    EXPECT_TRUE(area->hasTimers());
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->qrStatus() == QrLoginStatus::scanned; }, 3000));
    EXPECT_FALSE(area->isChecking());
}

TEST_F(QrCodeLoginTest, TheHoverGuideShowsOnlyOverAWaitingCode) {
    // The delay keeps the panel in its loading state long enough to hover over it before there is
    // a code. The guide must not appear then, though the key shown is the same as for a waiting
    // code.
    server().script(StandinServer::Script(kQrRequestPath).body(qrCodeAnswer("t-1")).delayMs(300));
    auto area = openPanel();
    EXPECT_EQ(area->codeBox()->shownKey(), "qr-code-146-normal");
    saveControlGrab(*area, QStringLiteral("login_qr_loading"));
    area->setHovering(true);
    EXPECT_EQ(area->codeBox()->shownKey(), "qr-code-146-normal");
    area->setHovering(false);
    ASSERT_TRUE(waitForCodeAnswer(*area));
    area->setHovering(true);
    EXPECT_EQ(area->codeBox()->shownKey(), "qr-code-hover-guide");
    // The two cross-fade; the one that went is gone once the fade is over.
    EXPECT_EQ(area->codeBox()->findChildren<FramedQrCode*>().size(), 2);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return area->codeBox()->findChildren<FramedQrCode*>().size() == 1; }, 2000));
    saveControlGrab(*area, QStringLiteral("login_qr_hover_guide"));
    area->setHovering(false);
    EXPECT_EQ(area->codeBox()->shownKey(), "qr-code-146-normal");
    // The way back from the guide fades as well; the grab waits until nothing moves, or it would
    // catch both pictures.
    EXPECT_TRUE(waitForStill(*area));
    saveControlGrab(*area, QStringLiteral("login_qr_code"));
}

TEST_F(QrCodeLoginTest, TheTokenNeverReachesTheLog) {
    const ClogTail log;
    server().script(StandinServer::Script(kQrRequestPath)
                        .body(R"({"code":500,"data":{"token":"secret-token-1"}})"));
    server().script(StandinServer::Script(kQrCheckPath).body(R"({"code":500})"));
    auto area = openPanel();
    ASSERT_TRUE(waitForCodeAnswer(*area));
    // The whole line is compared, so nothing can be added to it unnoticed. It gives the session
    // and the code, and of the token no more than that there was one.
    EXPECT_EQ(
        log.linesWith("qr_fetch_failed"),
        QStringList{QString("[LoginFlow] qr_fetch_failed session=%1 code=500 tokenPresent=true")
                        .arg(area->qrSession())});
    static_cast<TapTarget*>(area->codeBox()->overlayButton())->tap();
    ASSERT_TRUE(waitForCodeAnswer(*area));
    ASSERT_TRUE(pollOnce(*area, 0));
    // This token has been shown and then refused in a poll, so it has passed through both steps
    // that could have logged it.
    const QString issued = tokenIn(area->qrData());
    // An empty token would turn the last check into a search for an empty text, which says nothing
    // about a token.
    ASSERT_FALSE(issued.isEmpty());
    EXPECT_TRUE(log.linesWith("secret-token-1").isEmpty());
    EXPECT_TRUE(log.linesWith(issued).isEmpty());
}

TEST_F(QrCodeLoginTest, ThePhonePageScansThenConfirmsTheCodeOnScreenAndItsLearnerLogsIn) {
    auto area = openPanel();
    ASSERT_TRUE(waitForCodeAnswer(*area));
    const QByteArray token = tokenIn(area->qrData()).toUtf8();
    ASSERT_FALSE(token.isEmpty());
    // The phone has not touched the code yet. From here on each poll reports what the phone page
    // last left at the server: waiting, then scanned, then confirmed.
    ASSERT_TRUE(pollOnce(*area, 0));
    EXPECT_EQ(area->qrStatus(), QrLoginStatus::normal);

    EXPECT_TRUE(postPhoneForm("/qr-login/scan", "token=" + token).contains("已扫码，等待确认"));
    ASSERT_TRUE(pollOnce(*area, 1));
    EXPECT_EQ(area->qrStatus(), QrLoginStatus::scanned);
    EXPECT_TRUE(postPhoneForm("/qr-login/scan", "token=" + token).isEmpty())
        << "a code is scanned once";

    EXPECT_TRUE(postPhoneForm("/qr-login/confirm", "token=" + token + "&phone=13900000001")
                    .contains("手机扫码登录"));
    scheduler->advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return routes.contains("/mainWin"); }, 5000));
    EXPECT_EQ(UserUtil::user().userId, "123") << "the seeded learner of that number";
    EXPECT_FALSE(area->hasTimers());
}

}  // namespace
