/*
 * Checks the small parts around HTTP requests, and the toast state, without sending anything over
 * the network. Header values, URLs and queries are built from tables of inputs and compared as
 * exact text, so changes in escaping or order show up. The `DataBuild` test covers which write
 * wins for a repeated key, and the toast tests follow the signals and the box position.
 */
#include <gtest/gtest.h>
#include <QSignalSpy>
#include <nlohmann/json.hpp>

#include "http/data_build.h"
#include "http/http_client.h"
#include "http/http_header_value.h"
#include "utils/toast_utils.h"

using Json = nlohmann::ordered_json;

// Each UTF-8 byte outside printable ASCII becomes one %XX group, so é, stored as C3 A9, gives
// "%C3%A9". The percent sign itself is printable and left alone, which means that encoding a value
// twice changes nothing.
TEST(HttpHeaderValue, EncodesEverythingOutsidePrintableAscii) {
    const struct {
        QString text;
        QString encoded;
    } cases[] = {
        {QStringLiteral("ZELTest 0 /Windows10"), QStringLiteral("ZELTest 0 /Windows10")},
        {QStringLiteral("é"), QStringLiteral("%C3%A9")},
        {QStringLiteral("a\tb"), QStringLiteral("a%09b")},
        {QStringLiteral("张三的电脑"),
         QStringLiteral("%E5%BC%A0%E4%B8%89%E7%9A%84%E7%94%B5%E8%84%91")},
        {QString::fromUcs4(U"\U0001F600"), QStringLiteral("%F0%9F%98%80")},
        {QStringLiteral("\x7f~"), QStringLiteral("%7F~")},
        {QStringLiteral("%C3%A9"), QStringLiteral("%C3%A9")},  // already encoded stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeHttpHeaderValue(c.text), c.encoded) << c.text.toStdString();
    }
}

TEST(HttpHeaderValue, ReencodesOnlyUserAgentInAnyLetterCase) {
    HttpRequestOptions request;
    request.headers = {{QStringLiteral("user-AGENT"), QStringLiteral("电脑")},
                       {QStringLiteral("X-Name"), QStringLiteral("电脑")}};
    HeaderEncodingInterceptor().onRequest(request);
    EXPECT_EQ(request.headers[0].second, QStringLiteral("%E7%94%B5%E8%84%91"));
    EXPECT_EQ(request.headers[1].second, QStringLiteral("电脑"));
}

// Base and path are joined by a single slash, and a trailing "?" disappears when there is no
// query. A path that already has a query is continued with "&". Reserved characters inside a value
// are escaped, so "1&x=2 /#" stays one value and cannot add a parameter or start a fragment.
TEST(HttpRequestUrl, JoinsBaseAndPathAndEncodesQueryValues) {
    const struct {
        QString base;
        QString path;
        HttpQueryList query;
        QString url;
    } cases[] = {
        {"http://127.0.0.1:9/", "nuvoPay/a.do", {}, "http://127.0.0.1:9/nuvoPay/a.do"},
        {"http://127.0.0.1:9/",
         "/zelTestDuxue/x?",
         {{"userId", "1"}},
         "http://127.0.0.1:9/zelTestDuxue/x?userId=1"},
        {"http://127.0.0.1:9/", "/b.do?", {}, "http://127.0.0.1:9/b.do"},
        {"http://127.0.0.1:9/",
         "q.do?appType=zelTest",
         {{"k", "v"}},
         "http://127.0.0.1:9/q.do?appType=zelTest&k=v"},
        {"http://127.0.0.1:9/",
         "d.do",
         {{"id", "1&x=2 /#"}},
         "http://127.0.0.1:9/d.do?id=1%26x%3D2%20%2F%23"},
        {"http://127.0.0.1:9/",
         "n.do",
         {{"nickName", "小明"}},
         "http://127.0.0.1:9/n.do?nickName=%E5%B0%8F%E6%98%8E"},
        {"", "http://127.0.0.1:9//p/q.do", {}, "http://127.0.0.1:9/p/q.do"},
    };
    for (const auto& c : cases) {
        HttpRequestOptions request;
        request.baseUrl = c.base;
        request.path = c.path;
        request.query = c.query;
        EXPECT_EQ(request.url().toString(QUrl::FullyEncoded), c.url) << c.path.toStdString();
    }
}

// Doubles keep their decimal part, so 90.0 is sent as "90.0" and not "90". A null still sends its
// key, with an empty value, and a list repeats its key once per element.
TEST(HttpQuery, WritesValuesInTheirJsonForms) {
    const Json parameters = {{"score", 90.0},   {"rate", 85.5},  {"page", 2},    {"on", true},
                             {"none", nullptr}, {"text", "a b"}, {"ids", {1, 2}}};
    const HttpQueryList expected = {{"score", "90.0"}, {"rate", "85.5"}, {"page", "2"},
                                    {"on", "true"},    {"none", ""},     {"text", "a b"},
                                    {"ids", "1"},      {"ids", "2"}};
    EXPECT_EQ(httpQueryFromJson(parameters), expected);
}

// `put` does not overwrite, so userId stays "123". `putAll` does, turning page from 1 into 2, yet
// the key keeps its place before size, which the exact text comparison also checks.
TEST(DataBuild, FirstPutWinsAndPutAllReplaces) {
    DataBuild build;
    build.putAll(Json{{"userId", "123"}});
    build.put(QStringLiteral("userId"), "999");
    build.put(QStringLiteral("page"), 1);
    build.putAll(Json{{"page", 2}, {"size", 10}});
    EXPECT_EQ(build.toJson(), QStringLiteral(R"({"userId":"123","page":2,"size":10})"));
}

TEST(ToastUtils, SecondToastReplacesTheFirstAtOnce) {
    ToastUtils toasts;
    QSignalSpy dismissed(&toasts, &ToastUtils::dismissRequested);
    QSignalSpy shown(&toasts, &ToastUtils::shown);
    toasts.show(QStringLiteral("一"));
    toasts.show(QStringLiteral("二"), 3, -0.3);
    // Two dismissals for two toasts: `show` requests one even when nothing is on screen yet.
    ASSERT_EQ(dismissed.count(), 2);
    EXPECT_EQ(dismissed.at(1).at(0).toString(), ToastUtils::tag);
    ASSERT_EQ(shown.count(), 2);
    ASSERT_TRUE(toasts.current().has_value());
    EXPECT_EQ(toasts.current()->message, QStringLiteral("二"));
    EXPECT_EQ(toasts.current()->durationSeconds, 3);
}

// The box can move over 600 - 40 = 560, and the offset from -1 to 1 is spread evenly over that
// room. For -0.3 this is (1 - 0.3) / 2 = 0.35 of 560, or 196.
TEST(ToastUtils, BoxTopFollowsTheVerticalAlignment) {
    const struct {
        double yOffset;
        double top;
    } cases[] = {{-1, 0}, {-0.3, 0.35 * 560}, {0, 280}, {1, 560}};
    for (const auto& c : cases) {
        const ToastEntry entry{QStringLiteral("x"), 1, c.yOffset};
        EXPECT_NEAR(entry.boxTop(600, 40), c.top, 1e-9) << c.yOffset;
    }
}
