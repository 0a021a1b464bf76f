/*
 * Sends requests through an HttpManager to a local scripted server and checks what the server
 * received, which callbacks ran, which toasts showed and what was logged. The fixture's options
 * collect failures, its log sink collects lines and levels, and a fixed clock makes the time in a
 * header predictable. Calls block until the coroutine ends, so a test scripts the reply first,
 * then calls, then reads the collected state. The tables that compare failures and toasts clear
 * both at the start of a round, since all rounds share one fixture.
 */
#include <stdexcept>

#include <gtest/gtest.h>
#include <QCoroTask>
#include <QTcpServer>
#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "framework/ui_presenter.h"
#include "http/http_header_value.h"
#include "http/http_manager.h"
#include "support/http_test_fixture.h"
#include "support/utils_fixed_clock.h"

using Json = nlohmann::ordered_json;
using Script = StandinServer::Script;
using namespace std::chrono_literals;

namespace {

struct Failure {
    int code = 0;
    QString message;
    // Compares member by member, which lets EXPECT_EQ take whole QList<Failure> values: a missing,
    // extra or reordered failure shows as well as a wrong one.
    friend bool operator==(const Failure&, const Failure&) = default;
};

}  // namespace

class HttpManagerTest : public HttpStandinTest {
protected:
    // The two 300 ms limits keep the time-out case short: its scripted delay of 1200 ms lies well
    // beyond them.
    HttpManager manager_{&serviceSettings,
                         &networkSession,
                         &uiPresenter,
                         appContext().tasks(),
                         QVHttpLimits{300ms, 300ms},
                         [this](int level, const QString& line) {
                             // Line and level are appended together, so entry n of levels_ belongs
                             // to entry n of log_.
                             log_ << line;
                             levels_ << level;
                         },
                         clock_};
    // Hour, minute and second have one digit each, so the expected 08:05:09 in the user agent also
    // proves the zero padding.
    FixedClock clock_{FixedClock::at(QDateTime(QDate(2026, 12, 15), QTime(8, 5, 9)))};
    QStringList log_;
    QList<int> levels_;
    QList<Failure> failures_;

    // Options whose failures are collected.
    QVRequestOptions options() {
        QVRequestOptions options;
        // Captures the fixture, so the options must not outlive it. A test changes its own copy of
        // the options and leaves this callback in place to have failures_ filled.
        options.onFail = [this](int code, const QString& message) {
            failures_ << Failure{code, message};
        };
        return options;
    }

    std::optional<JsonValue> get(const QString& path, QVRequestOptions options,
                                 QVSuccess<JsonValue> success = {}) {
        // Runs an event loop until the coroutine is done, so callbacks have already run when this
        // returns. An empty result means that the exchange itself failed, while a reply that
        // reports a failure is still returned.
        return QCoro::waitFor(manager_.request<JsonValue>(path, std::move(options), success));
    }
};

// The first put of a key wins in DataBuild. With defaults on, userId is already 123 when the
// request's data function runs, so its "mine" is dropped; with defaults off, "mine" is the first
// value and stays.
TEST_F(HttpManagerTest, DefaultParametersWinOverPutUnlessSwitchedOff) {
    const struct {
        bool addDefaultParam;
        QString userId;
    } cases[] = {{true, "123"}, {false, "mine"}};
    for (const auto& c : cases) {
        // Both rounds ask for the same path, so the server starts afresh and lastRequest cannot
        // return the request of the round before.
        ASSERT_TRUE(server().reset());
        QVRequestOptions request = options();
        request.addDefaultParam = c.addDefaultParam;
        request.data = [](DataBuild& build) { build.put(QStringLiteral("userId"), "mine"); };
        get(QStringLiteral("nuvoPay/Login/zelTest/v3/getInfo.do"), request);
        const QJsonObject seen =
            lastRequest(QStringLiteral("/nuvoPay/Login/zelTest/v3/getInfo.do"));
        EXPECT_EQ(queryOf(seen).queryItemValue(QStringLiteral("userId")), c.userId);
    }
}

TEST_F(HttpManagerTest, EmptyParametersSendNoQueryAndNoBody) {
    // Without a user id no default parameter is left, so the request has nothing to put in its
    // query.
    session_->setUserId(QString());
    get(QStringLiteral("nuvoPay/scores/pc/testMachineVersion.do"), options());
    EXPECT_EQ(lastRequest(QStringLiteral("/nuvoPay/scores/pc/testMachineVersion.do"))
                  .value("query")
                  .toString(),
              QString());
    // No options are passed, so this also covers a post with the default ones: its body has to be
    // empty, not an empty JSON object.
    QCoro::waitFor(
        manager_.postRequest<JsonValue>(QStringLiteral("nuvoPay/scores/saveScoreExtra.do")));
    EXPECT_EQ(
        lastRequest(QStringLiteral("/nuvoPay/scores/saveScoreExtra.do")).value("body").toString(),
        QString());
}

TEST_F(HttpManagerTest, SendsRefererTokenAndTheEncodedPreferenceUserAgent) {
    // The manager appends a slash and the clock's time to this preference and then encodes the
    // whole text, since a header cannot carry the Chinese characters as they are.
    session_->setPreference(QStringLiteral("userAgent"),
                            QStringLiteral("ZELTest/pc/王的电脑/王的电脑"));
    get(QStringLiteral("nuvoPay/scores/pc/testMachineVersion.do"), options());
    const QJsonObject seen =
        lastRequest(QStringLiteral("/nuvoPay/scores/pc/testMachineVersion.do"));
    EXPECT_EQ(headerOf(seen, "referer-token"), settings_.makerWebUrl);
    EXPECT_EQ(
        headerOf(seen, "user-agent"),
        encodeHttpHeaderValue(QStringLiteral("ZELTest/pc/王的电脑/王的电脑/2026-12-15 08:05:09")));
    EXPECT_EQ(headerOf(seen, "content-type"), QStringLiteral("application/json"));
}

// A reply counts as a success when "code" is 200, or when the key named by otherCodeKey holds
// otherCodeValue. Replies with no usable code, such as {} and a list, call neither callback and
// show no toast, yet are still returned.
TEST_F(HttpManagerTest, EnvelopesReachTheRightCallbacks) {
    const QString path = QStringLiteral("/t/m.do");
    const struct {
        const char* name;
        const char* body;
        // When empty, the usual "code" and "msg" apply, although the loop sets otherCodeValue and
        // otherMessageKey in each round: the "success" row passes with 200, not with "successful".
        std::optional<QString> otherCodeKey;
        bool success;
        QList<Failure> failures;
    } cases[] = {
        {"success", R"({"code":200,"data":1})", std::nullopt, true, {}},
        {"server failure", R"({"code":500,"msg":"失败"})", std::nullopt, false, {{500, "失败"}}},
        {"failure without msg", R"({"code":500})", std::nullopt, false, {{500, "请求错误"}}},
        {"too short", R"({})", std::nullopt, false, {}},
        {"a list", R"([1,2,3])", std::nullopt, false, {}},
        {"other code key", R"({"state":"successful"})", QStringLiteral("state"), true, {}},
        {"other code key failure",
         R"({"state":"failed","message":"x"})",
         QStringLiteral("state"),
         false,
         {{0, "x"}}},
        {"message not a text",
         R"({"code":500,"msg":5})",
         std::nullopt,
         false,
         {{413, R"x({"code":500,"msg":5}the message "msg" is not a text)x"}}},
        {"code not an integer",
         R"({"code":"bad"})",
         std::nullopt,
         false,
         {{413, R"x({"code":"bad"}the reply's "code" is not an integer)x"}}},
    };
    for (const auto& c : cases) {
        failures_.clear();
        toasts_.clear();
        ASSERT_TRUE(server().script(Script(path).body(c.body)));
        QVRequestOptions request = options();
        request.otherCodeKey = c.otherCodeKey;
        request.otherCodeValue = QStringLiteral("successful");
        request.otherMessageKey = QStringLiteral("message");
        int successes = 0;
        const auto reply = get(QStringLiteral("t/m.do"), request,
                               {.onSuccess = [&](const JsonValue&) { ++successes; }});
        EXPECT_EQ(successes, c.success ? 1 : 0) << c.name;
        EXPECT_EQ(failures_, c.failures) << c.name;
        // Toasts must match the failures one for one and in order, so a row without failures also
        // proves that no toast appeared.
        QStringList expectedToasts;
        for (const Failure& failure : c.failures) {
            expectedToasts << failure.message;
        }
        EXPECT_EQ(toasts_, expectedToasts) << c.name;
        // A 500 in the envelope is an answer from the server and is returned to the caller; after
        // a 413 there is nothing to return.
        const bool failedExchange = !c.failures.isEmpty() && c.failures.front().code == 413;
        ASSERT_EQ(reply.has_value(), !failedExchange) << c.name;
        if (reply && !failedExchange) {
            EXPECT_EQ(reply->json(), Json::parse(c.body)) << c.name;
        }
    }
}

TEST_F(HttpManagerTest, FailuresBecomeCodesWithMessagesAndToasts) {
    // Listening and closing again yields a port number on which connections are refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString closedBase = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    const QString path = QStringLiteral("/t/f.do");
    const struct {
        const char* name;
        std::optional<Script> script;
        // Replaces the base address for one request, which sends the "refused" row to the closed
        // port instead of the scripted server.
        std::optional<QString> url;
        int code;
        std::optional<QString> message;  // none: the client's description
    } cases[] = {
        {"receive time-out", Script(path).delayMs(1200), std::nullopt, 408,
         QStringLiteral("请求超时")},
        {"not found", Script(path).status(404).body("{}"), std::nullopt, 404, std::nullopt},
        {"refused", std::nullopt, closedBase, 411, QStringLiteral("网络连接错误")},
    };
    for (const auto& c : cases) {
        failures_.clear();
        toasts_.clear();
        if (c.script) {
            ASSERT_TRUE(server().script(*c.script));
        }
        QVRequestOptions request = options();
        request.url = c.url;
        int waitedFailures = 0;
        // The outer lambda is a plain function that counts at once and returns a task. The inner
        // one is the coroutine and captures nothing, so its frame does not refer to a lambda
        // object that is gone after the return.
        request.onFailSync = [&](int, const QString&) -> QCoro::Task<void> {
            ++waitedFailures;
            return []() -> QCoro::Task<void> { co_return; }();
        };
        const auto reply = get(QStringLiteral("t/f.do"), request);
        EXPECT_FALSE(reply.has_value()) << c.name;
        ASSERT_EQ(failures_.size(), 1) << c.name;
        EXPECT_EQ(failures_[0].code, c.code) << c.name;
        if (c.message) {
            EXPECT_EQ(failures_[0].message, *c.message) << c.name;
        } else {
            EXPECT_FALSE(failures_[0].message.isEmpty()) << c.name;
        }
        EXPECT_EQ(waitedFailures, 1) << c.name;
        EXPECT_EQ(toasts_, QStringList{failures_[0].message}) << c.name;
        // Only the presence of a line at level 900 is required; the exchange may log at other
        // levels too.
        EXPECT_TRUE(levels_.contains(900)) << c.name;
    }
}

TEST_F(HttpManagerTest, NoToastWhenSwitchedOff) {
    ASSERT_TRUE(server().script(Script(QStringLiteral("/t/f.do")).body(R"({"code":500})")));
    QVRequestOptions request = options();
    // Silences the toast alone: onFail must still be called once.
    request.showToastOnError = false;
    get(QStringLiteral("t/f.do"), request);
    EXPECT_EQ(failures_.size(), 1);
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(HttpManagerTest, ThrowingSuccessCallbackBecomes413) {
    ASSERT_TRUE(server().script(Script(QStringLiteral("/t/s.do")).body(R"({"code":200})")));
    const auto reply =
        get(QStringLiteral("t/s.do"), options(),
            {.onSuccess = [](const JsonValue&) { throw std::runtime_error("boom"); }});
    EXPECT_FALSE(reply.has_value());
    EXPECT_EQ(failures_, (QList<Failure>{{413, R"({"code":200}boom)"}}));
}

TEST_F(HttpManagerTest, ReplyThatDoesNotConvertToTheRecordFailsWith409) {
    ASSERT_TRUE(
        server().script(Script(QStringLiteral("/t/r.do")).body(R"({"code":200,"data":1})")));
    QVRequestOptions request = options();
    int successes = 0;
    // The number 1 in "data" cannot become a list of records. The envelope itself was good, so
    // unlike after a 413 the reply is returned, but onSuccess is skipped and a 409 is reported.
    const auto reply = QCoro::waitFor(manager_.getRequest<std::vector<AiPaper>>(
        QStringLiteral("t/r.do"), request,
        {.onSuccess = [&](const std::vector<AiPaper>&) { ++successes; }}));
    EXPECT_TRUE(reply.has_value());
    EXPECT_EQ(successes, 0);
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_EQ(failures_[0].code, 409);
    EXPECT_EQ(toasts_, QStringList{failures_[0].message});
}

TEST_F(HttpManagerTest, HiddenRepliesAreNotLogged) {
    ASSERT_TRUE(
        server().script(Script(QStringLiteral("/t/h.do")).body(R"({"code":200,"data":"s"})")));
    QVRequestOptions request = options();
    request.isPrint = false;
    get(QStringLiteral("t/h.do"), request);
    // Looks for an element equal to the whole text, so the placeholder has to stand alone on its
    // line.
    EXPECT_TRUE(log_.contains(QStringLiteral("请求结果：**已隐藏**")));
    EXPECT_EQ(log_.first(),
              QString(22, u'-') + QStringLiteral(" QVHttpManager ") + QString(26, u'-'));
}

TEST_F(HttpManagerTest, LogMasksDigestsCodesTokensAndCredentials) {
    // Texts that travel in the request body, in the query or in the reply, and must not show up in
    // any log line. The accessKeyId "id1" is not among them.
    const char* secrets[] = {"5f933566e6a228758725650790720349", "846291", "STS.tokenvalue",
                             "secretKeyValue9", "13812345678"};
    const QString body = QStringLiteral(
        R"({"code":200,"data":{"accessKeyId":"id1","accessKeySecret":"secretKeyValue9",)"
        R"("securityToken":"STS.tokenvalue","expiration":"2026-12-15T09:00:00Z"}})");
    ASSERT_TRUE(server().script(Script(QStringLiteral("/t/login.do")).body(body.toUtf8())));
    ASSERT_TRUE(
        server().script(Script(QStringLiteral("/t/login.do")).status(500).body(body.toUtf8())));
    // Two rounds for the two scripted replies, one with status 200 and one with 500, so that the
    // log of a failed exchange is searched as well.
    for (int round = 0; round < 2; ++round) {
        QVRequestOptions request = options();
        request.method = HttpMethod::post;
        request.data = [](DataBuild& build) {
            build.put(QStringLiteral("password"), "5f933566e6a228758725650790720349");
            build.put(QStringLiteral("verificationCode"), "846291");
            build.put(QStringLiteral("phoneNumber"), "13812345678");
        };
        QCoro::waitFor(manager_.request<JsonValue>(
            QStringLiteral("t/login.do?token=STS.tokenvalue"), request));
    }
    const QString all = log_.join(u'\n');
    // Proves that masking took place; without it, an empty log would pass the loop below.
    EXPECT_TRUE(all.contains(QStringLiteral("[REDACTED]")));
    for (const char* secret : secrets) {
        EXPECT_FALSE(all.contains(QLatin1String(secret))) << secret;
    }
    // Masking is for the log only: the server must still receive the real code.
    const QJsonObject seen = lastRequest(QStringLiteral("/t/login.do"));
    EXPECT_TRUE(seen.value("body").toString().contains(QStringLiteral("846291")));
}
