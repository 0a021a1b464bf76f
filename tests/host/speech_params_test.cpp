#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "speech/evaluation_params.h"

namespace {

TEST(SpeechParamsJson, IsWrittenByteForByte) {
    EXPECT_EQ(host::BuildParamsJson("chapter", "你(ni3)好(hao3)，儿(er:1)"),
              "{\"mode\":\"chapter\",\"refText\":\"你(ni3)好(hao3)，儿(er:1)\","
              "\"enable_fluency_dict\": true,\"phonemes\": true}");
}

TEST(SpeechParamsJson, EscapedTextsDecodeToExactlyTheReferenceText) {
    const struct {
        const char* refText;
        const char* written;
    } cases[] = {
        {"say \"hi\"", R"(say \"hi\")"},
        {R"(back\slash)", R"(back\\slash)"},
        {"line\nbreak\r\ttab", R"(line\nbreak\r\ttab)"},
        {"\x01\x1f\b\f", R"(\u0001\u001f\b\f)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string json = host::BuildParamsJson("chapter", c.refText);
        EXPECT_NE(json.find(std::string("\"refText\":\"") + c.written + "\","), std::string::npos)
            << json;
        const nlohmann::json parsed = nlohmann::json::parse(json);
        EXPECT_EQ(parsed.at("refText"), c.refText);
        EXPECT_EQ(parsed.at("mode"), "chapter");
    }
}

TEST(SpeechParamsRecord, CarriesTheHostsFixedSettings) {
    const host::HostEvaluationParams file("{}", "pcm", host::kMandarinLanguage);
    const EvaluationParams& p = file.record();
    EXPECT_EQ(p.looseness, 4);
    EXPECT_EQ(p.connectTimeout, 15);
    EXPECT_EQ(p.responseTimeout, 15);
    EXPECT_EQ(p.scale, 100);
    EXPECT_EQ(p.sampleRate, 16000);
    EXPECT_FLOAT_EQ(p.ratio, 1.0f);
    EXPECT_TRUE(p.audioUrl);
    EXPECT_FALSE(p.realtime);
    EXPECT_EQ(p.maxPrefixSilence, 1);
    EXPECT_EQ(p.maxSuffixSilence + p.maxPrefixSilenceMs + p.maxSuffixSilenceMs + p.connti + p.mini,
              0);
    EXPECT_STREQ(p.precision, "0.1");
    EXPECT_STREQ(p.clientData, "xxx");
    EXPECT_EQ(p.evaluateMode, 0);
    EXPECT_STREQ(p.format, "pcm");
    EXPECT_STREQ(p.langType, "zh-cmn-Hans-CN");
    EXPECT_STREQ(p.userId, "");
    EXPECT_STREQ(p.paramsJson, "{}");

    const host::HostEvaluationParams live("{}", std::nullopt, 2);
    EXPECT_EQ(live.record().format, nullptr);
    EXPECT_STREQ(live.record().langType, "en-US");
}

TEST(SpeechParamsMode, OnlyTheEnginesModesExactly) {
    for (const char* mode :
         {"word", "sentence", "chapter", "wordcheck", "sentencecheck", "phoneme"}) {
        EXPECT_TRUE(host::IsSupportedEvaluationMode(mode)) << mode;
    }
    for (const char* mode : {"Chapter", "chapter ", "", "paragraph"}) {
        EXPECT_FALSE(host::IsSupportedEvaluationMode(mode)) << mode;
    }
}

}  // namespace
