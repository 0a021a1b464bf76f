#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio_framing.h"
#include "json_text.h"
#include "session_params.h"
#include "settings.h"
#include "token_client.h"

namespace {

using quillon::Bytes;

TEST(TokenSignature, IsTheBase64HmacSha1OfIdAndTimestampOnly) {
    // printf 'appId=app-1&timestamp=1700000000' | openssl dgst -sha1 -hmac secret-1 -binary |
    // base64
    const std::string signature = quillon::getSignature("app-1", "secret-1", 1700000000);
    EXPECT_EQ(signature, "ptngGWdDl9U8t77w7TohdH09dVs=");
    EXPECT_EQ(signature.size(), 28u);
}

TEST(ResultNumbers, AreShortestRoundTripWithExponentsOnlyAtTheEnds) {
    const std::pair<double, const char*> cases[] = {
        {85, "85"},         {0.1, "0.1"},    {1e-6, "0.000001"},
        {9.9e-7, "9.9e-7"}, {1e21, "1e+21"}, {1e20, "100000000000000000000"},
        {-2.5, "-2.5"},     {0, "0"},        {12345678901234567890.0, "12345678901234567000"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(quillon::formatDouble(value), text) << value;
    }
    EXPECT_EQ(quillon::formatFloat(quillon::roundRatio(0.8f)), "0.8");
    EXPECT_EQ(quillon::formatFloat(quillon::roundRatio(1.23456f)), "1.235");
}

TEST(ResultWriter, SortsParsedMembersAndWritesEveryNumberAsADouble) {
    const auto parsed =
        nlohmann::json::parse(R"({"b":[1,2.50,{"z":1,"a":"x\"y"}],"a":true,"c":null})");
    quillon::JsonTextWriter w;
    w.value(parsed);
    EXPECT_EQ(w.text(), R"({"a":true,"b":[1,2.5,{"a":"x\"y","z":1}],"c":null})");
}

struct ParamsCase {
    const char* input;
    const char* json;
    const char* error;
};

TEST(AdjustParams, AcceptsValidJsonAndEscapesLineBreaksInsideTexts) {
    const ParamsCase cases[] = {
        {"{\"a\": 1,\n  \"b\": [1, 2]\r\n}", R"({"a":1,"b":[1,2]})", ""},
        {"{\"refText\":\"line\nbreak\"}", R"({"refText":"line\nbreak"})", ""},
        {"{\"s\":\"a b\"}", R"({"s":"a b"})", ""},
        {" \n\t", "", "empty params"},
        {"", "", "empty params"},
        {"{\"a\":", "", "invalid params json"},
    };
    for (const auto& c : cases) {
        const auto adjusted = quillon::adjustParams(c.input);
        EXPECT_EQ(adjusted.json, c.json) << c.input;
        EXPECT_EQ(adjusted.error, c.error) << c.input;
    }
    EXPECT_EQ(quillon::modeOf(R"({"mode":"chapter"})"), "chapter");
    EXPECT_EQ(quillon::modeOf(R"({"mode":3})"), "3");
    EXPECT_EQ(quillon::modeOf(R"({"refText":"x"})"), "");
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes wavWith(const std::string& chunksAfterFormat, const std::string& payload) {
    std::string header("RIFF\0\0\0\0WAVEfmt \x10\0\0\0", 20);
    header += std::string(16, '\0') + chunksAfterFormat;
    return bytesOf(header + payload);
}

TEST(WaveHeader, IsRemovedUpToTheDataPayload) {
    const struct {
        const char* name;
        Bytes input;
        Bytes output;
    } cases[] = {
        {"canonical", wavWith(std::string("data\4\0\0\0", 8), "abcd"), bytesOf("abcd")},
        {"listChunkFirst", wavWith(std::string("LIST\4\0\0\0infodata\2\0\0\0", 20), "xy"),
         bytesOf("xy")},
        {"noDataTag", wavWith("", "plain"), wavWith("", "plain")},
        {"tooShort", bytesOf("RIFF1234WAV"), bytesOf("RIFF1234WAV")},
        {"notWav", bytesOf("just some pcm bytes"), bytesOf("just some pcm bytes")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quillon::removeWaveHeader(c.input), c.output) << c.name;
    }
}

TEST(OpusFrames, OneEncoderMakesAFramePer1920Bytes) {
    quillon::OpusFrameEncoder encoder;
    ASSERT_TRUE(encoder.ok());
    const Bytes silence(quillon::kOpusFrameBytes, 0);
    EXPECT_FALSE(encoder.encode(silence).empty());
    EXPECT_TRUE(encoder.encode(Bytes(100, 0)).empty());
}

TEST(ServerUrl, KeepsHostPortAndSchemeAndRejectsTextsThatAreNoUrl) {
    const struct {
        const char* url;
        const char* authority;
        bool secure;
    } cases[] = {
        {"https://h:8443/x", "h:8443", true},
        {"HTTPS://h/x", "h", true},
        {"http://user@[::1]:80/x?y", "[::1]:80", false},
        {"ws://h", "h", false},
    };
    for (const auto& c : cases) {
        const auto parsed = quillon::extractHostname(c.url);
        ASSERT_TRUE(parsed) << c.url;
        EXPECT_EQ(parsed->authority(), c.authority) << c.url;
        EXPECT_EQ(parsed->secure, c.secure) << c.url;
    }
    for (const char* bad : {"h:8443", "not a url", "https://", "http://h:port/"}) {
        EXPECT_FALSE(quillon::extractHostname(bad)) << bad;
    }
}

TEST(ServerUrl, DerivesTheTokenAndWebSocketUrls) {
    auto& settings = quillon::Settings::instance();
    settings.setServerAPI("https://h:8443/x");
    EXPECT_EQ(settings.tokenUrl(), "https://h:8443/auth/v2/createToken");
    EXPECT_EQ(settings.wsBaseUrl(), "wss://h:8443/soe/");
    settings.setServerAPI("nonsense");
    EXPECT_EQ(settings.tokenUrl(), "https://h:8443/auth/v2/createToken");
    settings.setServerAPI("http://127.0.0.1:9000");
    EXPECT_EQ(settings.wsBaseUrl(), "ws://127.0.0.1:9000/soe/");
}

TEST(FolderSettings, NormaliseSeparators) {
    EXPECT_EQ(quillon::normaliseStoragePath("C:\\data\\soe"), "C:/data/soe/");
    EXPECT_EQ(quillon::normaliseStoragePath(""), "/");
    EXPECT_EQ(quillon::normaliseStoragePath("/tmp/x/"), "/tmp/x/");
    EXPECT_EQ(quillon::normaliseModelPath("D:\\models\\\\"), "D:/models");
    EXPECT_EQ(quillon::normaliseModelPath("/"), "");
}

TEST(SystemLanguage, TakesTheWordBeforeTheCodeset) {
    EXPECT_EQ(quillon::languageWordOf("zh_CN.UTF-8"), "zh");
    EXPECT_EQ(quillon::languageWordOf("en_US.UTF-8"), "en");
    EXPECT_EQ(quillon::languageWordOf("fr_FR.UTF-8"), "fr_FR");
    EXPECT_EQ(quillon::languageWordOf(""), "");
}

}  // namespace
