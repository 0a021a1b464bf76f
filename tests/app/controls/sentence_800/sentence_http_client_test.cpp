/*
 * Checks how the sentence HTTP client turns a reply envelope into data or an exception, and what
 * it puts into a request. For the envelope tests, a table row scripts one reply, expectCases sends
 * one request through a pointer to get or post, and the outcome is compared with the kind of
 * failure named in the row. The two methods treat unusual data and bodies differently, so each has
 * its own table. The remaining tests cover a failed HTTP status and the parameters and headers
 * sent.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <nlohmann/json.hpp>

#include "generated/json/base/json_value.h"
#include "network/sentence_800/http_client.h"
#include "support/http_test_fixture.h"
#include "support/sentence_800/sentence_task_outcome.h"

namespace sentence800 {
namespace {

using Json = nlohmann::ordered_json;

// The client is given this short path, but the server sees it with a prefix. Scripts and recorded
// requests therefore use kServedProbePath; a script for the short path would never match.
const QString kProbePath = QStringLiteral("/commonSentence/probe");
const QString kServedProbePath = QStringLiteral("/zelTestDuxue/commonSentence/probe");

// How a case ends: with data, an ApiException, a plain error, or a type error.
enum class Failure { none, api, plain, type };

// The defaults describe a successful JSON reply, so a row adds only what differs. For
// Failure::type the expected text is not read, and those rows leave it empty.
struct EnvelopeCase {
    const char* name;
    QByteArray body;
    const char* expected;  // the data answered, or the failure's text
    Failure failure = Failure::none;
    const char* contentType = "application/json";
};

class SentenceHttpClientTest : public HttpStandinTest {
protected:
    using Method = QCoro::Task<Json> (HttpClient::*)(QString, Json);

    // The assertions return from this helper, so the first fatal failure skips the remaining rows
    // of the table. Each reply is scripted just before its request, which keeps rows from seeing
    // one another's answers.
    void expectCases(Method method, const std::vector<EnvelopeCase>& cases) {
        for (const EnvelopeCase& c : cases) {
            ASSERT_TRUE(server().script(StandinServer::Script(kServedProbePath)
                                            .body(c.body)
                                            .contentType(QString::fromUtf8(c.contentType))));
            // The parentheses around the member pointer are required, because a call binds more
            // tightly than the .* operator.
            const auto outcome =
                settle((HttpClient::instance().*method)(kProbePath, Json::object()));
            switch (c.failure) {
                case Failure::none:
                    ASSERT_TRUE(outcome.value)
                        << c.name << ": " << outcome.errorText().toStdString();
                    // Compares the dumped text. Json is the ordered variant, so the order of keys
                    // counts as well.
                    EXPECT_EQ(outcome.value->dump(), c.expected) << c.name;
                    break;
                case Failure::api:
                    ASSERT_TRUE(outcome.errorAs<ApiException>()) << c.name;
                    EXPECT_EQ(outcome.errorAs<ApiException>()->toString(),
                              QString::fromUtf8(c.expected))
                        << c.name;
                    break;
                case Failure::type:
                    EXPECT_TRUE(outcome.errorAs<JsonConvertError>()) << c.name;
                    break;
                case Failure::plain:
                    // A matching text alone would not show which type was thrown, so the two
                    // special types are ruled out first.
                    EXPECT_FALSE(outcome.errorAs<JsonConvertError>()) << c.name;
                    EXPECT_FALSE(outcome.errorAs<ApiException>()) << c.name;
                    EXPECT_EQ(outcome.errorText(), QString::fromUtf8(c.expected)) << c.name;
                    break;
            }
        }
    }
};

TEST_F(SentenceHttpClientTest, GetRepliesAreUnwrapped) {
    // GET is lenient with data: a list becomes an object, so [1,2,3] gives
    // {"list":[1,2,3],"total":3}, while missing, null or scalar data gives {}. Only a JSON true
    // counts as success; "true" and 1 are failures. In a failure, a missing code becomes -1 and a
    // missing or null msg becomes "Unknown error", but a code of 500.0 or "500" is a type error.
    expectCases(
        &HttpClient::get,
        {
            {"object data", R"({"success":true,"code":200,"msg":"ok","data":{"a":1}})",
             R"({"a":1})"},
            {"list data", R"({"success":true,"data":[1,2,3]})", R"({"list":[1,2,3],"total":3})"},
            {"no data", R"({"success":true})", "{}"},
            {"null data", R"({"success":true,"data":null})", "{}"},
            {"scalar data", R"({"success":true,"data":5})", "{}"},
            {"failure without code or msg", R"({"success":false})",
             "ApiException(-1): Unknown error", Failure::api},
            {"success as text", R"({"success":"true","code":500,"msg":"服务繁忙"})",
             "ApiException(500): 服务繁忙", Failure::api},
            {"success as 1", R"({"success":1,"code":2,"msg":null})",
             "ApiException(2): Unknown error", Failure::api},
            {"code as text", R"({"success":false,"code":"500","msg":"x"})", "", Failure::type},
            {"code as real", R"({"success":false,"code":500.0,"msg":"x"})", "", Failure::type},
            {"msg as number", R"({"success":false,"code":1,"msg":3})", "", Failure::type},
            {"null body", "null", "Response data is null", Failure::plain},
            {"empty body", "", "Response data is null", Failure::plain},
            {"list body", "[1]", "Response data is not a map", Failure::plain},
            {"text body", "hello", "Response data is not a map", Failure::plain, "text/plain"},
        });
}

TEST_F(SentenceHttpClientTest, PostRepliesAreUnwrapped) {
    // POST is stricter than GET. List or scalar data is a type error instead of being wrapped or
    // emptied, and so is a body that is a list or plain text. Missing and null data still give {},
    // and a null body gives the same plain error as GET.
    expectCases(&HttpClient::post,
                {
                    {"object data", R"({"success":true,"data":{"favorited":true}})",
                     R"({"favorited":true})"},
                    {"no data", R"({"success":true,"code":200})", "{}"},
                    {"null data", R"({"success":true,"data":null})", "{}"},
                    {"list data", R"({"success":true,"data":[1]})", "", Failure::type},
                    {"scalar data", R"({"success":true,"data":"done"})", "", Failure::type},
                    {"failure", R"({"success":false,"code":403,"msg":"无权访问"})",
                     "ApiException(403): 无权访问", Failure::api},
                    {"msg as object", R"({"success":false,"msg":{}})", "", Failure::type},
                    {"null body", "null", "Response data is null", Failure::plain},
                    {"list body", "[1]", "", Failure::type},
                    {"text body", "hello", "", Failure::type, "text/plain"},
                });
}

TEST_F(SentenceHttpClientTest, AFailedStatusReachesTheCallerAsItIs) {
    // A well-formed envelope with its own code, so the test can tell that the HTTP status is
    // judged first: the outcome is an HttpRequestError and not an ApiException.
    const QByteArray envelope = R"({"success":false,"code":500,"msg":"down"})";
    for (const auto method : {&HttpClient::get, &HttpClient::post}) {
        ASSERT_TRUE(
            server().script(StandinServer::Script(kServedProbePath).status(500).body(envelope)));
        const auto outcome = settle((HttpClient::instance().*method)(kProbePath, Json::object()));
        ASSERT_TRUE(outcome.errorAs<HttpRequestError>()) << outcome.errorText().toStdString();
        EXPECT_EQ(outcome.errorAs<HttpRequestError>()->kind(), HttpFailureKind::badResponse);
        EXPECT_EQ(outcome.errorAs<HttpRequestError>()->status(), 500);
        // Sent once: the client does not try again.
        EXPECT_EQ(server().requests(kServedProbePath).size(), method == &HttpClient::get ? 1 : 2);
    }
}

TEST_F(SentenceHttpClientTest, RequestsCarryTheirParametersAndOnlyTheJsonHeader) {
    const QByteArray ok = R"({"success":true,"data":{}})";
    // One script answers both the GET and the POST below.
    ASSERT_TRUE(server().script(StandinServer::Script(kServedProbePath).body(ok).times(2)));
    ASSERT_TRUE(settle(HttpClient::instance().get(
                           kProbePath, Json{{"userId", "123"}, {"pageNum", 1}, {"pageSize", 800}}))
                    .value);
    // Taken before the POST is sent, because lastRequest returns the latest request to a path and
    // both use the same one.
    const QJsonObject get = lastRequest(kServedProbePath);
    EXPECT_EQ(get.value("method").toString(), "GET");
    // Numbers are written as plain text and the parameters keep the order in which they were
    // given.
    EXPECT_EQ(queryOf(get).toString(), "userId=123&pageNum=1&pageSize=800");
    EXPECT_EQ(headerOf(get, "content-type"), "application/json");
    // The client adds no login or origin header of its own; a header that was not sent reads as an
    // empty string.
    for (const char* header : {"authorization", "token", "referer-token", "referer"}) {
        EXPECT_EQ(headerOf(get, header), QString()) << header;
    }

    ASSERT_TRUE(settle(HttpClient::instance().post(
                           kProbePath, Json{{"userId", "123"}, {"sentenceNumber", "7"}}))
                    .value);
    const QJsonObject post = lastRequest(kServedProbePath);
    EXPECT_EQ(post.value("method").toString(), "POST");
    // For POST the same kind of parameters travel as JSON in the body, again in the given order.
    EXPECT_EQ(post.value("body").toString(), R"({"userId":"123","sentenceNumber":"7"})");
    EXPECT_EQ(headerOf(post, "content-type"), "application/json");
}

}  // namespace
}  // namespace sentence800
