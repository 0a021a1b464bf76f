#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "http/login_diagnostics_interceptor.h"

namespace {

using Json = nlohmann::ordered_json;

Json masked(const Json& value, const QString& key = QString()) {
    return LoginDiagnosticsInterceptor::sanitize(value, key);
}

TEST(MaskSanitizeTest, SecretsUnderSensitiveKeysAreRedacted) {
    const char* const keys[] = {
        "password",    "oldPassword",     "passwd",           "pwd",           "token",
        "accessToken", "x-auth-token",    "secret",           "Authorization", "Cookie",
        "signature",   "authCode",        "verificationCode", "verify_code",   "smsCode",
        "credential",  "accessKeySecret", "AccessKeyId",      "phoneNumber",   "mobile"};
    for (const char* key : keys) {
        const Json value = {{key, "s3cret-value"}, {"name", "li"}};
        EXPECT_EQ(masked(value), (Json{{key, "[REDACTED]"}, {"name", "li"}})) << key;
    }
}

TEST(MaskSanitizeTest, AnySecretValueIsRedactedButNullAndEmptyTextStay) {
    EXPECT_EQ(masked(123, "password"), "[REDACTED]");
    EXPECT_EQ(masked(Json{{"a", 1}}, "token"), "[REDACTED]");
    EXPECT_EQ(masked(Json::array({"x", "y"}), "password"), "[REDACTED]");
    EXPECT_EQ(masked(nullptr, "password"), nullptr);
    EXPECT_EQ(masked("", "password"), "");
}

TEST(MaskSanitizeTest, NonSecretsAreUntouched) {
    const Json value = {{"userId", "u1"}, {"type", true},    {"score", 85.0},
                        {"count", 3},     {"note", nullptr}, {"nested", {{"region", "北京"}}},
                        {"list", {1, 2}}};
    EXPECT_EQ(masked(value), value);
    EXPECT_EQ(masked(value).dump(), value.dump());  // key order too
}

TEST(MaskSanitizeTest, TextsHaveSecretPairsAndMobileNumbersMasked) {
    const std::pair<const char*, const char*> cases[] = {
        {"phone=13812345678&name=li", "phone=[REDACTED]&name=li"},
        {"call 13812345678 now", "call [PHONE] now"},
        {"号码13812345678。", "号码[PHONE]。"},
        {"token: abc.123, next=1", "token: [REDACTED], next=1"},
        {"a=1&password=e10adc3949ba59abbe56e057f20f883e", "a=1&password=[REDACTED]"},
        {"passwd=hunter2;x=y", "passwd=[REDACTED];x=y"},
        {"verificationCode = 123456 ok", "verificationCode = [REDACTED] ok"},
        {"SIGNATURE=ab12", "SIGNATURE=[REDACTED]"},
        {"Authorization: Bearer eyJhbGciOi.x", "Authorization: [REDACTED]"},
        {"accessKeySecret=k9 credential=c1", "accessKeySecret=[REDACTED] credential=[REDACTED]"},
        {"12345678901 and 11812345678", "12345678901 and 11812345678"},
        {"id138123456789 x", "id138123456789 x"},
        {"plain text, nothing secret", "plain text, nothing secret"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(masked(text), expected) << text;
    }
}

TEST(MaskSanitizeTest, JsonTextsBecomeTheirMaskedStructure) {
    EXPECT_EQ(masked(R"({"password":"x","n":1,"inner":"{\"token\":\"t\"}"})"),
              (Json{{"password", "[REDACTED]"}, {"n", 1}, {"inner", {{"token", "[REDACTED]"}}}}));
    EXPECT_EQ(masked(R"([1, "x", {"pwd": 2}])"), (Json{1, "x", {{"pwd", "[REDACTED]"}}}));
}

TEST(MaskSanitizeTest, ScalarJsonTextsStayTexts) {
    // A bare number must not escape the mobile-number mask by reading as JSON.
    EXPECT_EQ(masked("13812345678"), "[PHONE]");
    EXPECT_EQ(masked(Json{{"account", "13812345678"}}), (Json{{"account", "[PHONE]"}}));
    EXPECT_EQ(masked("12"), "12");
    EXPECT_EQ(masked("true"), "true");
}

TEST(MaskSanitizeTest, LongTextsAreCutAndLongListsShortened) {
    const std::string text(5000, 'x');
    std::string cut(4096, 'x');
    cut += "...[truncated]";
    EXPECT_EQ(masked(text), cut);

    Json list = Json::array();
    for (int i = 0; i < 150; ++i) {
        list.push_back(i);
    }
    const Json shortened = masked(list);
    ASSERT_EQ(shortened.size(), 100u);
    EXPECT_EQ(shortened.back(), 99);
}

TEST(MaskSanitizeTest, QueryHeadersAndBodiesOfARequest) {
    const Json query = {{"phoneNumber", Json::array({"13812345678"})},
                        {"verificationCode", Json::array({"123456"})},
                        {"page", Json::array({"1", "2"})}};
    EXPECT_EQ(masked(query), (Json{{"phoneNumber", "[REDACTED]"},
                                   {"verificationCode", "[REDACTED]"},
                                   {"page", Json::array({"1", "2"})}}));

    const Json headers = {{"Authorization", "Bearer abc"},
                          {"Cookie", "JSESSIONID=1"},
                          {"referer-token", "https://example.test"},
                          {"Content-Type", "application/json"}};
    EXPECT_EQ(masked(headers), (Json{{"Authorization", "[REDACTED]"},
                                     {"Cookie", "[REDACTED]"},
                                     {"referer-token", "[REDACTED]"},
                                     {"Content-Type", "application/json"}}));

    const Json body = {{"list", {{{"smsCode", "9876"}}, {{"word", "好"}}}}};
    EXPECT_EQ(masked(body), (Json{{"list", {{{"smsCode", "[REDACTED]"}}, {{"word", "好"}}}}}));
}

TEST(MaskSanitizeTest, OtherKindsOfValuesShowOnlyTheirKind) {
    EXPECT_EQ(masked(Json::binary({1, 2, 3})), "[binary]");
}

}  // namespace
