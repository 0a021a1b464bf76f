#include <gtest/gtest.h>
#include <QCoroTask>
#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "generated/json/base/response_entity.h"
#include "http/api.h"
#include "http/http_header_value.h"
#include "support/http_test_fixture.h"
#include "utils/app_info_utils.h"
#include "utils/toast_utils.h"

using Json = nlohmann::ordered_json;
using Script = StandinServer::Script;

namespace {

template <typename T>
T runTask(QCoro::Task<T>&& task) {
    // Turns the event loop until the task has ended, so the tests can be written as plain
    // sequences.
    return QCoro::waitFor(std::move(task));
}

// The path as the server sees it. Calls name it without the leading slash, because it is appended
// to a base address.
const QString kEnvelopePath = QStringLiteral("/t/envelope.do");

}  // namespace

class HttpApiTest : public HttpStandinTest {};

TEST_F(HttpApiTest, SendsTheStackHeadersAndKeepsCallHeadersWithTheirCall) {
    ASSERT_TRUE(server().script(Script(kEnvelopePath).body(R"({"code":200,"data":1})").times(2)));
    // Header values outside ASCII go out as percent-encoded UTF-8: 我的 arrives as
    // %E6%88%91%E7%9A%84.
    const HttpHeaderList callHeaders = {{"Accept", "application/json"}, {"User-Agent", "我的"}};
    runTask(api().get<JsonValue>(QStringLiteral("t/envelope.do"), {.headers = callHeaders}));
    // The same call without headers, to show that those of the first call were not kept for later
    // ones.
    runTask(api().get<JsonValue>(QStringLiteral("t/envelope.do")));

    const QJsonArray seen = server().requests(kEnvelopePath);
    ASSERT_EQ(seen.size(), 2);
    const QJsonObject first = seen.at(0).toObject();
    const QJsonObject second = seen.at(1).toObject();
    EXPECT_EQ(headerOf(first, "referer-token"), settings_.makerWebUrl);
    EXPECT_EQ(headerOf(first, "accept"), QStringLiteral("application/json"));
    EXPECT_EQ(headerOf(first, "user-agent"), QStringLiteral("%E6%88%91%E7%9A%84"));
    EXPECT_EQ(headerOf(second, "referer-token"), settings_.makerWebUrl);
    EXPECT_NE(headerOf(second, "accept"), QStringLiteral("application/json"));
    EXPECT_EQ(headerOf(second, "user-agent"),
              encodeHttpHeaderValue(AppInfoUtils::getAppUserAgent()));
    EXPECT_TRUE(headerOf(second, "user-agent").startsWith(QStringLiteral("ZELTest 0 /Windows")));
}

TEST_F(HttpApiTest, TagsChooseTheirHosts) {
    // All three bases lead to the same server and differ in their first path segment, so the
    // recorded path tells which one was chosen. An unknown or empty tag falls back to the main
    // one.
    ServiceSettings settings = settings_;
    settings.apiBase = base() + QStringLiteral("main/");
    settings.otherApiBase = base() + QStringLiteral("other/");
    settings.testServerBase = base() + QStringLiteral("test/");
    useSettings(settings);
    const struct {
        QString tag;
        QString host;
    } cases[] = {{commonTag, "main"},
                 {otherTag, "other"},
                 {testTag, "test"},
                 {QStringLiteral("elsewhere"), "main"},
                 {QString(), "main"}};
    for (const auto& c : cases) {
        // Forgets the requests of the row before, so that a count of 1 belongs to this tag alone.
        ASSERT_TRUE(server().reset());
        runTask(api().get<JsonValue>(QStringLiteral("p.do"), {.clientTag = c.tag}));
        EXPECT_EQ(server().requests(QStringLiteral("/") + c.host + QStringLiteral("/p.do")).size(),
                  1)
            << c.tag.toStdString();
    }
}

TEST_F(HttpApiTest, RetriesATimeOutOnceThenGivesUp) {
    const QString path = QStringLiteral("/t/slow.do");
    const struct {
        int slowReplies;
        bool value;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(server().reset());
        // Replies are used in the order of scripting. With one slow reply the retry gets "late"
        // and a value; with two the retry times out as well and "late" is never asked for. Both
        // rows make two requests.
        ASSERT_TRUE(server().script(Script(path).delayMs(1500).times(c.slowReplies)));
        ASSERT_TRUE(server().script(Script(path).body(R"({"code":200,"data":"late"})").times(1)));
        const auto data = runTask(api().get<QString>(QStringLiteral("t/slow.do")));
        EXPECT_EQ(data.has_value(), c.value) << c.slowReplies;
        EXPECT_EQ(server().requests(path).size(), 2) << c.slowReplies;
    }
    // A get that gives up does so without a toast.
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(HttpApiTest, GetReadsTheEnvelope) {
    const struct {
        const char* name;
        int status;
        const char* contentType;
        const char* body;
        // A brace list of pairs that start with a string becomes an object and another list an
        // array: Json{{"a", 1}} is {"a":1} and Json{1, 2} is [1,2]. No value means that the call
        // gives none.
        std::optional<Json> data;
    } cases[] = {
        {"success", 200, "application/json", R"({"code":200,"data":{"a":1}})", Json{{"a", 1}}},
        {"other code still gives data", 200, "application/json", R"({"code":501,"data":[1,2]})",
         Json{1, 2}},
        {"error envelope gives its data", 500, "application/json", R"({"code":500,"data":"e"})",
         Json("e")},
        {"error envelope with code 200", 500, "application/json", R"({"code":200,"data":"e"})",
         std::nullopt},
        {"error without envelope", 500, "text/html", "<html/>", std::nullopt},
        {"text body", 200, "text/plain", "ok", std::nullopt},
        {"status 201", 201, "application/json", R"({"code":200,"data":1})", std::nullopt},
        {"no data", 200, "application/json", R"({"code":200})", std::nullopt},
    };
    // With status 200 the code inside the envelope does not matter: 501 still gives its data. With
    // status 500 an envelope gives its data for code 500 but not for code 200, and status 201 does
    // not count as success.
    for (const auto& c : cases) {
        ASSERT_TRUE(server().script(
            Script(kEnvelopePath).status(c.status).contentType(c.contentType).body(c.body)));
        const auto data = runTask(api().get<JsonValue>(QStringLiteral("t/envelope.do")));
        // Has to be an ASSERT, because the expected value is dereferenced below when there is
        // data.
        ASSERT_EQ(data.has_value(), c.data.has_value()) << c.name;
        if (data) {
            EXPECT_EQ(data->json(), *c.data) << c.name;
        }
    }
}

TEST_F(HttpApiTest, GetTextGivesTheWholeReplyOrTheErrorEnvelope) {
    // The reply comes back character for character, so 85.0 keeps its decimal and the envelope
    // stays around it.
    ASSERT_TRUE(server().script(Script(kEnvelopePath).body(R"({"code":200,"data":85.0})")));
    EXPECT_EQ(runTask(api().getText(QStringLiteral("t/envelope.do"))),
              QStringLiteral(R"({"code":200,"data":85.0})"));
    ASSERT_TRUE(server().script(Script(kEnvelopePath).status(500).body(R"({"code":500})")));
    EXPECT_EQ(runTask(api().getText(QStringLiteral("t/envelope.do"))),
              QStringLiteral(R"({"code":500})"));
}

TEST_F(HttpApiTest, DataThatDoesNotConvertGivesNoValue) {
    // The envelope is fine but its numbers are no papers: a failed conversion gives no value and
    // does not throw out of the call.
    ASSERT_TRUE(server().script(Script(kEnvelopePath).body(R"({"code":200,"data":[1,2]})")));
    EXPECT_FALSE(runTask(api().get<std::vector<AiPaper>>(QStringLiteral("t/envelope.do"))));
}

// An envelope without data gets an object with its code in that place, so code 405 reads back as
// {"code":405}. Status 201 and an error with code 0 both give no value and raise the toast.
TEST_F(HttpApiTest, PostReadsTheEnvelopeAndToastsServerFailures) {
    const struct {
        const char* name;
        int status;
        const char* body;
        std::optional<Json> data;  // of the envelope read back
        bool toast;
    } cases[] = {
        {"success", 200, R"({"code":200,"msg":"ok","data":{"id":1}})", Json{{"id", 1}}, false},
        {"no data becomes the code", 200, R"({"code":405,"msg":"x"})", Json{{"code", 405}}, false},
        {"status 201", 201, R"({"code":200})", std::nullopt, true},
        {"error code 0", 500, R"({"code":0})", std::nullopt, true},
    };
    for (const auto& c : cases) {
        // The toasts pile up in the fixture, so each row starts from an empty list.
        toasts_.clear();
        ASSERT_TRUE(server().script(Script(kEnvelopePath).status(c.status).body(c.body)));
        const auto envelope = runTask(api().post<ResponseEntity>(QStringLiteral("t/envelope.do")));
        ASSERT_EQ(envelope.has_value(), c.data.has_value()) << c.name;
        if (envelope) {
            EXPECT_EQ(envelope->data.json(), *c.data) << c.name;
        }
        EXPECT_EQ(toasts_, c.toast ? QStringList{QStringLiteral("服务异常")} : QStringList())
            << c.name;
    }
}

TEST_F(HttpApiTest, PostFailureWithEnvelopeGivesItsDataAndTextGivesNothing) {
    ASSERT_TRUE(
        server().script(Script(kEnvelopePath).status(500).body(R"({"code":500,"data":7})")));
    const auto data = runTask(api().post<JsonValue>(QStringLiteral("t/envelope.do")));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->json(), Json(7));
    ASSERT_TRUE(
        server().script(Script(kEnvelopePath).status(500).body(R"({"code":500,"data":7})")));
    // The same reply gives 7 to post but nothing to postText, whereas getText hands out the text
    // of an error envelope.
    EXPECT_FALSE(runTask(api().postText(QStringLiteral("t/envelope.do"))));
}

TEST_F(HttpApiTest, PostSendsJsonBodyAndQuery) {
    ASSERT_TRUE(server().script(Script(kEnvelopePath).body(R"({"code":200})")));
    runTask(api().post<JsonValue>(
        QStringLiteral("t/envelope.do"),
        {.data = JsonValue(Json{{"b", "中"}}), .query = JsonValue(Json{{"q", "1 2"}})}));
    const QJsonObject seen = lastRequest(kEnvelopePath);
    EXPECT_EQ(seen.value("method").toString(), QStringLiteral("POST"));
    // Compared as parsed JSON, so spacing in the body is of no account.
    EXPECT_EQ(Json::parse(seen.value("body").toString().toStdString()), (Json{{"b", "中"}}));
    // The blank in the value is sent as %20, not as a plus sign.
    EXPECT_EQ(seen.value("query").toString(), QStringLiteral("q=1%202"));
    EXPECT_TRUE(headerOf(seen, "content-type").startsWith(QStringLiteral("application/json")));
}

// The file's text, or the error's text; waitFor must not see an exception.
QCoro::Task<std::pair<std::optional<QString>, QString>> loadOnlineFileOrError(QString url) {
    using namespace std::chrono_literals;
    // Success gives the text and an empty error, failure no text and the message. The address is a
    // by-value parameter, so it lives in the coroutine frame during the wait.
    try {
        co_return std::pair{std::optional<QString>(co_await API::loadOnlineFile(url, 300ms)),
                            QString()};
    } catch (const std::exception& error) {
        co_return std::pair{std::optional<QString>(), QString::fromUtf8(error.what())};
    }
}

TEST_F(HttpApiTest, OnlineFileLoadsOrFailsWithoutHanging) {
    const QString path = QStringLiteral("/content/file.txt");
    const struct {
        const char* name;
        Script script;
        std::optional<QString> text;
        QString error;
    } cases[] = {
        {"loaded", Script(path).contentType("text/plain").body("文件"), QStringLiteral("文件"), {}},
        {"not found", Script(path).status(404).body("x"), std::nullopt, "Failed to load file"},
        {"stalled", Script(path).delayMs(2000), std::nullopt,
         "Failed to load file: The receiving took longer than 300 ms"},
    };
    // The stalled row answers after 2000 ms while the load allows 300, so the time limit must end
    // it, and its message names that limit.
    for (const auto& c : cases) {
        ASSERT_TRUE(server().script(c.script));
        const auto [text, error] =
            QCoro::waitFor(loadOnlineFileOrError(server().url(path).toString()));
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // Unlike the API calls, loading a file does not send the referer-token header.
        EXPECT_TRUE(headerOf(lastRequest(path), "referer-token").isEmpty()) << c.name;
    }
}

TEST_F(HttpApiTest, WordReportSendsItsFieldsInOrderAndGivesTheReply) {
    const QString path = QStringLiteral("/nuvoApp/zelTrain/reportWord.do");
    ASSERT_TRUE(server().script(Script(path).body(R"({"code":200})")));
    const auto reply = runTask(api().reportWord("读音不对", "1,2", "hǎo"));
    EXPECT_EQ(reply, QStringLiteral(R"({"code":200})"));
    // Compared as text, which fixes the order of the fields. It is the reverse of the arguments:
    // description, types and word go in; wordPin, reportTypes and description go out.
    EXPECT_EQ(lastRequest(path).value("body").toString(),
              QStringLiteral(R"({"wordPin":"hǎo","reportTypes":"1,2","description":"读音不对"})"));
    ASSERT_TRUE(server().script(Script(path).status(500).body(R"({"code":500})")));
    // A status of 500 gives no value here, even though the reply is an envelope.
    EXPECT_FALSE(runTask(api().reportWord("d", "1", "w")));
}
