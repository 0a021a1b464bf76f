#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "http/login_diagnostics_interceptor.h"

namespace {

using Json = nlohmann::ordered_json;

const char* const kLoginPath = "nuvoPay/Login/zelTest/v3/login.do";

LoginDiagnosticsRequest loginRequest(const QString& path, const QString& query = QString()) {
    LoginDiagnosticsRequest request;
    request.method = "POST";
    request.path = path;
    request.uri = QUrl("https://api.example.test/" + path + (query.isEmpty() ? "" : "?" + query));
    return request;
}

class LoginDiagnosticsTest : public ::testing::Test {
protected:
    // The HTTP client's part: keep the entry on the request, then report the outcome.
    LoginDiagnosticsRequest send(LoginDiagnosticsRequest request, const Json& body = nullptr) {
        request.diagnostics = interceptor.onRequest(request, body);
        return request;
    }
    Json lastLine() const {
        EXPECT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().startsWith("[LoginHttp] "));
        return Json::parse(lines.last().mid(12).toStdString());
    }

    bool signedOut = false;
    QStringList lines;
    LoginDiagnosticsInterceptor interceptor{[this] { return signedOut; },
                                            [this](const QString& line) { lines.append(line); }};
};

TEST_F(LoginDiagnosticsTest, WhileSignedInOnlyTheSignInFlowIsWatched) {
    const std::pair<const char*, bool> cases[] = {
        {"nuvoPay/zelTest/words/getOne.do", false},
        {kLoginPath, true},
        {"nuvoPay/Login/zelTest/sendSms.do", true},
        {"nuvoPay/getCode.do", true},
        {"nuvoPay/Login/zelTest/v3/register.do", true},
        {"nuvoPay/Login/desktop/checkLogin.do", true},
    };
    for (const auto& [path, watched] : cases) {
        EXPECT_EQ(send(loginRequest(path)).diagnostics.has_value(), watched) << path;
    }
}

TEST_F(LoginDiagnosticsTest, WhileSignedOutEveryFailureIsLoggedAndRetriesAreNewRequests) {
    signedOut = true;
    LoginDiagnosticsRequest first = send(loginRequest("nuvoPay/zelTest/words/getOne.do"));
    ASSERT_TRUE(first.diagnostics);
    const LoginDiagnosticsFailure timeout{"connectionTimeout", "timed out", std::nullopt,
                                          std::nullopt, ""};
    interceptor.onError(first, timeout, nullptr);
    const Json firstLine = lastLine();

    LoginDiagnosticsRequest retry = loginRequest("nuvoPay/zelTest/words/getOne.do");
    retry.retryCount = 1;
    retry = send(retry);
    interceptor.onError(retry, timeout, nullptr);
    const Json retryLine = lastLine();

    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(firstLine["event"], "error");
    EXPECT_EQ(firstLine["retry"], 0);
    EXPECT_EQ(firstLine["type"], "connectionTimeout");
    EXPECT_EQ(firstLine["cause"], nullptr);
    EXPECT_EQ(retryLine["retry"], 1);
    EXPECT_EQ(retryLine["request"].get<int>(), firstLine["request"].get<int>() + 1);
    EXPECT_EQ(retryLine["session"], firstLine["session"]);
}

TEST_F(LoginDiagnosticsTest, RepliesThatCountAsFailures) {
    struct Case {
        const char* path;
        std::optional<int> status;
        Json body;
        bool failure;
    };
    const Case cases[] = {
        {kLoginPath, 200, {{"code", 405}, {"msg", "密码错误"}}, true},
        {kLoginPath, 200, {{"code", 200}}, false},
        {kLoginPath, 200, {{"code", "0"}}, false},
        {kLoginPath, 200, R"({"code": 500})", true},
        {kLoginPath, 500, {{"code", 200}}, true},
        {kLoginPath, std::nullopt, nullptr, true},
        {"nuvoPay/Login/zelTest/v3/checkRegistrations.do", 200, {{"code", 406}}, false},
        {"nuvoPay/Login/zelTest/v3/checkRegistrations.do", 200, {{"code", 405}}, true},
        {"nuvoPay/Login/desktop/checkLogin.do", 200, {{"code", "502"}}, false},
        {"nuvoPay/Login/desktop/checkLogin.do", 200, {{"code", 503}}, false},
        {"nuvoPay/Login/desktop/checkLogin.do", 200, {{"code", 504}}, true},
        {kLoginPath, 200, "<html>ok</html>", true},
        {"login/index.html", 200, "<html>ok</html>", false},
        {"apps/login-app", 200, "not json", true},
        {kLoginPath, 200, {{"state", "successful"}}, false},
        {kLoginPath, 200, {{"state", "failed"}}, true},
        {kLoginPath, 200, {{"msg", "no code"}}, false},
        {kLoginPath, 200, Json::array({1, 2}), false},
    };
    for (const Case& c : cases) {
        lines.clear();
        interceptor.onResponse(send(loginRequest(c.path)), c.status, c.body);
        EXPECT_EQ(lines.size(), c.failure ? 1 : 0) << c.path << " " << c.body.dump();
    }
}

TEST_F(LoginDiagnosticsTest, TheLineDescribesTheRequestWithSecretsMasked) {
    LoginDiagnosticsRequest request =
        loginRequest(kLoginPath, "phoneNumber=13812345678&appType=6&tag=a&tag=b%20c");
    request.headers = {{"User-Agent", "ZELTest 0 /Windows10"},
                       {"content-type", "application/x-www-form-urlencoded"},
                       {"Authorization", "Bearer secret-token"},
                       {"referer-token", "https://example.test"}};
    request.sendTimeoutMs = 20000;
    request.receiveTimeoutMs = 20000;
    const Json form = {{"phoneNumber", "13812345678"},
                       {"password", "e10adc3949ba59ab"},
                       {"verificationCode", "123456"},
                       {"deviceId", "d1"},
                       {"appId", 7}};
    request = send(request, form);
    interceptor.onResponse(request, 200, Json{{"code", 405}, {"msg", "验证码错误"}});

    const Json line = lastLine();
    std::vector<std::string> keys;
    for (auto it = line.begin(); it != line.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"session", "request", "event", "retry", "elapsedMs",
                                              "requestData", "status", "body"}));
    EXPECT_EQ(line["event"], "failure");
    EXPECT_EQ(line["status"], 200);
    EXPECT_EQ(line["body"], (Json{{"code", 405}, {"msg", "验证码错误"}}));
    EXPECT_GE(line["elapsedMs"].get<int>(), 0);

    const Json expected = {
        {"method", "POST"},
        {"url", "https://api.example.test/nuvoPay/Login/zelTest/v3/login.do?#"},
        {"query",
         {{"phoneNumber", "[REDACTED]"}, {"appType", Json::array({"6"})}, {"tag", {"a", "b c"}}}},
        {"body",
         {{"phoneNumber", "[REDACTED]"},
          {"password", "[REDACTED]"},
          {"verificationCode", "[REDACTED]"},
          {"deviceId", "d1"},
          {"appId", 7}}},
        {"headers",
         {{"User-Agent", "ZELTest 0 /Windows10"},
          {"content-type", "application/x-www-form-urlencoded"}}},
        {"connectTimeoutMs", nullptr},
        {"sendTimeoutMs", 20000},
        {"receiveTimeoutMs", 20000}};
    EXPECT_EQ(line["requestData"], expected);
    EXPECT_FALSE(lines.last().contains("secret-token"));
    EXPECT_FALSE(lines.last().contains("13812345678"));
}

TEST_F(LoginDiagnosticsTest, ErrorBodiesAreMaskedToo) {
    LoginDiagnosticsRequest request = send(loginRequest(kLoginPath));
    const LoginDiagnosticsFailure failure{"badResponse", "status 401", QString("token=abc expired"),
                                          401, "#0 frame"};
    interceptor.onError(request, failure, "phone=13812345678&name=li");
    const Json line = lastLine();
    EXPECT_EQ(line["cause"], "token=[REDACTED] expired");
    EXPECT_EQ(line["body"], "phone=[REDACTED]&name=li");
    EXPECT_EQ(line["status"], 401);
    EXPECT_EQ(line["stack"], "#0 frame");
}

TEST_F(LoginDiagnosticsTest, SuccessfulAndUnwatchedRequestsLeaveNoTrace) {
    interceptor.onResponse(send(loginRequest(kLoginPath)), 200, Json{{"code", 200}});
    const LoginDiagnosticsRequest unwatched = send(loginRequest("nuvoPay/zelTest/words/getOne.do"));
    interceptor.onResponse(unwatched, 500, nullptr);
    interceptor.onError(unwatched, {"connectionError", "refused", std::nullopt, std::nullopt, ""},
                        nullptr);
    EXPECT_TRUE(lines.isEmpty());
}

}  // namespace
