#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "../app/support/spoken_pinyin_wav.h"
#include "../support/speech_with_noise.h"
#include "audio_profile.h"
#include "pitch_contour.h"
#include "soe.h"
#include "spoken_syllable.h"
#include "syllable_segmenter.h"

namespace {

using nlohmann::json;
using SoeCall = int (*)(char*, int, const char*);

const std::string kZh = "zh-cmn-Hans-CN";

std::string zhModelConfig() {
    std::string path = SONARA_RUN_DIR;
    path.append("/model/soe/").append(kZh).append("/config");
    return path;
}

json callSoe(SoeCall call, const json& request, int capacity = 20000) {
    std::vector<char> reply(static_cast<std::size_t>(capacity) + 1, '\0');
    const int code = call(reply.data(), capacity, request.dump().c_str());
    json parsed = json::parse(reply.data());
    EXPECT_EQ(code, parsed.value("error_code", -1));
    return parsed;
}

json feedPcm(const std::string& uuid, const std::vector<int16_t>& samples) {
    const json request = {{"bool_last_packet", false},
                          {"lang", kZh},
                          {"sample_rate", "16000"},
                          {"wav_data_size", samples.size() * 2},
                          {"uuid", uuid}};
    std::vector<char> reply(102401, '\0');
    soe_set_data(reply.data(), 102400, request.dump().c_str(),
                 reinterpret_cast<const char*>(samples.data()));
    return json::parse(reply.data());
}

// Speech-like stand-in audio: a tone of `amplitude` for voiced stretches, zeros for silence.
void appendTone(std::vector<int16_t>& samples, int ms, double amplitude) {
    const int count = 16 * ms;
    for (int i = 0; i < count; ++i) {
        samples.push_back(static_cast<int16_t>(amplitude * 32767.0 * std::sin(i * 0.11)));
    }
}

void appendSilence(std::vector<int16_t>& samples, int ms) {
    samples.insert(samples.end(), 16 * ms, 0);
}

// A voiced syllable: a tone gliding from `fromHz` to `toHz`.
void appendSyllable(std::vector<int16_t>& samples, int ms, double fromHz = 180.0,
                    double toHz = 180.0, double amplitude = 0.3) {
    const int count = 16 * ms;
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double hz = fromHz + (toHz - fromHz) * i / count;
        phase += 2.0 * M_PI * hz / 16000.0;
        samples.push_back(static_cast<int16_t>(amplitude * 32767.0 * std::sin(phase)));
    }
}

// The samples of a 16-bit mono WAV file: those of its "data" chunk.
std::vector<int16_t> wavSamples(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    if (data < 0) {
        return {};
    }
    std::vector<int16_t> samples(static_cast<std::size_t>(bytes.size() - data - 8) / 2);
    std::memcpy(samples.data(), bytes.constData() + data + 8, samples.size() * 2);
    return samples;
}

// A recording spoken by espeak-ng under some conditions, with its reference and the tones it
// was spoken in.
struct SoeSpokenCase {
    const char* what;
    QString pinyin;
    SpeechConditions conditions;
    std::string reference;
    std::vector<int> tones;
};

class SoeEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("SOE_STANDIN_SCORES");
        ASSERT_EQ(callSoe(soe_init_model, {{"config_path", zhModelConfig()},
                                           {"lang", kZh},
                                           {"sample_rate", "16000"}})["error_code"],
                  0);
        ASSERT_EQ(callSoe(soe_init_session, {{"lang", kZh},
                                             {"sample_rate", "16000"},
                                             {"uuid", "init_" + kZh}})["error_code"],
                  0);
    }
    void TearDown() override {
        unsetenv("SOE_STANDIN_SCORES");
        callSoe(soe_release_all, json::object());
    }

    json reset(const std::string& oldId, const std::string& newId, const std::string& refText) {
        return callSoe(soe_reset_session,
                       {{"lang", kZh},
                        {"looseness", 4},
                        {"scale", 100},
                        {"ratio", 1.0},
                        {"sample_rate", "16000"},
                        {"format", "pcm"},
                        {"new_id", newId},
                        {"old_id", oldId},
                        {"realtime", false},
                        {"params", {{"mode", "chapter"}, {"refText", refText}}}});
    }

    // Evaluates `samples` against `refText` on a fresh session and gives the result object.
    json evaluate(const std::string& refText, const std::vector<int16_t>& samples) {
        const std::string id = "conn" + std::to_string(++evaluations_);
        EXPECT_EQ(reset(previous_, id, refText)["error_code"], 0);
        previous_ = id;
        EXPECT_EQ(feedPcm(id, samples)["error_code"], 0);
        const json reply = callSoe(
            soe_get_result, {{"lang", kZh}, {"sample_rate", "16000"}, {"uuid", id}}, 1024000);
        EXPECT_EQ(reply["error_code"], 0) << reply.dump();
        return reply.value("result", json::object());
    }

    static std::vector<json> characters(const json& result) {
        std::vector<json> all;
        for (const json& sentence : result["sentenceInfo"]) {
            for (const json& character : sentence["characters"]) {
                all.push_back(character);
            }
        }
        return all;
    }

    // Each case is heard in the tones it was spoken in.
    void expectTonesHeard(const std::vector<SoeSpokenCase>& cases) {
        QTemporaryDir folder;
        for (const SoeSpokenCase& c : cases) {
            const std::vector<int16_t> samples =
                wavSamples(spokenPinyinWav(folder.path(), c.pinyin, c.conditions));
            ASSERT_FALSE(samples.empty()) << "espeak-ng or sox failed: " << c.what;
            std::vector<int> heard;
            for (const json& character : characters(evaluate(c.reference, samples))) {
                heard.push_back(character["toneSoundLike"]);
            }
            EXPECT_EQ(heard, c.tones) << c.what;
        }
    }

    // A syllable spoken by a voice, through sox effects, whose final is to pass as itself.
    struct FinalCase {
        const char* voice;
        const char* spoken;
        const char* reference;
        QStringList effects;
        const char* finalPart;
    };

    // Each case's final passes, heard as the final it is.
    void expectFinalsPass(const std::vector<FinalCase>& cases) {
        QTemporaryDir folder;
        for (const FinalCase& c : cases) {
            const std::vector<int16_t> samples =
                wavSamples(spokenWav(folder.path(), QString::fromUtf8(c.voice),
                                     QString::fromUtf8(c.spoken), {.effects = c.effects}));
            ASSERT_FALSE(samples.empty()) << "espeak-ng or sox failed";
            const json finalPart = characters(evaluate(c.reference, samples)).at(0)["phonemes"][1];
            EXPECT_GE(finalPart["score"], 60) << c.voice << " " << c.spoken;
            EXPECT_EQ(finalPart["hypothesis"], c.finalPart) << c.voice << " " << c.spoken;
        }
    }

    // A syllable spoken by a voice in repeatable pink noise at an SNR, and a reference it is
    // not: its initial is to score higher against its own.
    struct NoisyInitialCase {
        const char* voice;
        const char* spoken;
        const char* right;
        const char* wrong;
        double snrDb;
    };

    // Each case's initial passes against its own reference and scores higher there.
    void expectInitialsToldInPinkNoise(const std::vector<NoisyInitialCase>& cases) {
        QTemporaryDir folder;
        const QString noiseFile = folder.filePath(QStringLiteral("pink.wav"));
        ASSERT_TRUE(
            runToolToTheEnd(QStringLiteral("sox"),
                            {QStringLiteral("-R"), QStringLiteral("-n"), QStringLiteral("-r"),
                             QStringLiteral("16000"), QStringLiteral("-c"), QStringLiteral("1"),
                             QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-e"),
                             QStringLiteral("signed-integer"), noiseFile, QStringLiteral("synth"),
                             QStringLiteral("3"), QStringLiteral("pinknoise")}));
        const std::vector<int16_t> pink = wavSamples(noiseFile);
        ASSERT_FALSE(pink.empty());
        for (const NoisyInitialCase& c : cases) {
            const std::vector<int16_t> spoken = wavSamples(
                spokenWav(folder.path(), QString::fromUtf8(c.voice), QString::fromUtf8(c.spoken)));
            ASSERT_FALSE(spoken.empty()) << "espeak-ng or sox failed";
            const std::vector<int16_t> samples = withNoise(spoken, pink, c.snrDb);
            const json right = characters(evaluate(c.right, samples)).at(0)["phonemes"][0];
            const json wrong = characters(evaluate(c.wrong, samples)).at(0)["phonemes"][0];
            EXPECT_GE(right["score"], 60) << c.voice << " " << c.spoken << " " << c.snrDb;
            EXPECT_GT(right["score"], wrong["score"])
                << c.voice << " " << c.spoken << " as " << c.wrong << " " << c.snrDb;
        }
    }

    std::string previous_ = "init_" + kZh;
    int evaluations_ = 0;
};

// sox's effects for a wet hall, with room before and after the reading for its ring.
QStringList wetHallEffects() {
    return {QStringLiteral("pad"),    QStringLiteral("0.2"), QStringLiteral("0.3"),
            QStringLiteral("reverb"), QStringLiteral("80"),  QStringLiteral("50"),
            QStringLiteral("100"),    QStringLiteral("100"), QStringLiteral("20")};
}

std::vector<int16_t> voiced(int ms, double amplitude = 0.3) {
    std::vector<int16_t> samples;
    appendTone(samples, ms, amplitude);
    return samples;
}

TEST_F(SoeEngineTest, SessionsChainFromOldToNewIdAndResultsCanBeAskedAgain) {
    EXPECT_EQ(reset("init_" + kZh, "a1", "你(ni3)好(hao3)")["uuid"], "a1");
    const std::vector<int16_t> samples = voiced(1000);
    EXPECT_EQ(feedPcm("a1", samples)["result"]["received_bytes"], 32000);
    const json request = {{"lang", kZh}, {"sample_rate", "16000"}, {"uuid", "a1"}};
    const json first = callSoe(soe_get_result, request, 1024000);
    EXPECT_EQ(first["result"]["waveTime"], 1000);
    EXPECT_EQ(callSoe(soe_get_result, request, 1024000), first);

    EXPECT_EQ(reset("a1", "a2", "好(hao3)")["error_code"], 0);
    EXPECT_EQ(reset("a1", "a3", "好(hao3)")["error_code"], SOE_ERR_NO_SESSION);
    EXPECT_EQ(
        callSoe(soe_get_result, {{"lang", kZh}, {"uuid", "a2"}}, 1024000)["result"]["waveTime"], 0)
        << "a reset starts a new utterance";
    EXPECT_EQ(callSoe(soe_release_session, {{"lang", kZh}, {"uuid", "a2"}})["error_code"], 0);
    EXPECT_EQ(callSoe(soe_get_result, {{"lang", kZh}, {"uuid", "a2"}})["error_code"],
              SOE_ERR_NO_SESSION);
}

TEST_F(SoeEngineTest, RefusesBadRequestsWithTheirCodes) {
    struct Case {
        const char* what;
        SoeCall call;
        json request;
        int code;
    };
    const Case cases[] = {
        {"reset of another language",
         soe_reset_session,
         {{"lang", "en-US"},
          {"old_id", "init_" + kZh},
          {"new_id", "x"},
          {"params", {{"refText", "a"}}}},
         SOE_ERR_NO_MODEL},
        {"reset without refText",
         soe_reset_session,
         {{"lang", kZh},
          {"old_id", "init_" + kZh},
          {"new_id", "x"},
          {"params", {{"mode", "chapter"}}}},
         SOE_ERR_BAD_PARAMS},
        {"reset of mp3 audio",
         soe_reset_session,
         {{"lang", kZh},
          {"old_id", "init_" + kZh},
          {"new_id", "x"},
          {"format", "mp3"},
          {"params", {{"refText", "好"}}}},
         SOE_ERR_BAD_REQUEST},
        {"result before any reset",
         soe_get_result,
         {{"lang", kZh}, {"uuid", "init_" + kZh}},
         SOE_ERR_NO_UTTERANCE},
        {"second session of the same uuid",
         soe_init_session,
         {{"lang", kZh}, {"uuid", "init_" + kZh}},
         SOE_ERR_BAD_REQUEST},
        {"release of a model never made", soe_release_model, {{"lang", "en-US"}}, SOE_ERR_NO_MODEL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callSoe(c.call, c.request)["error_code"], c.code) << c.what;
    }
    char reply[200] = {};
    EXPECT_EQ(soe_init_session(reply, sizeof reply, "not json"), SOE_ERR_BAD_REQUEST);
    EXPECT_EQ(soe_init_session(reply, sizeof reply, nullptr), SOE_ERR_BAD_REQUEST);
}

TEST_F(SoeEngineTest, SetDataRefusesNegativeSizesAndMissingAudio) {
    ASSERT_EQ(reset("init_" + kZh, "d1", "好(hao3)")["error_code"], 0);
    char reply[2000] = {};
    const auto send = [&reply](long long size, const char* audio) {
        const json request = {{"uuid", "d1"}, {"wav_data_size", size}, {"bool_last_packet", false}};
        return soe_set_data(reply, sizeof reply, request.dump().c_str(), audio);
    };
    const char audio[4] = {};
    EXPECT_EQ(send(-1, audio), SOE_ERR_BAD_AUDIO);
    EXPECT_EQ(send(4, nullptr), SOE_ERR_BAD_AUDIO);
    EXPECT_EQ(send(0, nullptr), SOE_OK);
    EXPECT_EQ(send(4, audio), SOE_OK);
}

TEST_F(SoeEngineTest, RepliesStayWithinTheCallersBuffer) {
    ASSERT_EQ(reset("init_" + kZh, "b1", "你(ni3)好(hao3)")["error_code"], 0);
    feedPcm("b1", voiced(500));
    const std::string request = json{{"lang", kZh}, {"uuid", "b1"}}.dump();
    std::vector<char> large(1024000, '\0');
    ASSERT_EQ(soe_get_result(large.data(), static_cast<int>(large.size()), request.c_str()), 0);
    const int needed = static_cast<int>(std::string(large.data()).size()) + 1;

    struct Case {
        int capacity;
        int code;
        bool errorReply;  // else the empty text
    };
    const Case cases[] = {{needed, SOE_OK, false},
                          {needed - 1, SOE_ERR_REPLY_TOO_SMALL, true},
                          {200, SOE_ERR_REPLY_TOO_SMALL, true},
                          {8, SOE_ERR_REPLY_TOO_SMALL, false},
                          {1, SOE_ERR_REPLY_TOO_SMALL, false}};
    for (const Case& c : cases) {
        std::vector<char> buffer(static_cast<std::size_t>(c.capacity) + 64, 'x');
        EXPECT_EQ(soe_get_result(buffer.data(), c.capacity, request.c_str()), c.code) << c.capacity;
        const std::string written(buffer.data(), std::strlen(buffer.data()));
        EXPECT_LT(written.size(), static_cast<std::size_t>(c.capacity)) << c.capacity;
        EXPECT_EQ(std::string(buffer.begin() + c.capacity, buffer.end()), std::string(64, 'x'))
            << "bytes past the capacity " << c.capacity << " were written";
        if (c.code == SOE_OK) {
            EXPECT_EQ(written, std::string(large.data()));
        } else if (c.errorReply) {
            EXPECT_EQ(json::parse(written)["error_code"], SOE_ERR_REPLY_TOO_SMALL);
        } else {
            EXPECT_TRUE(written.empty()) << c.capacity;
        }
    }
    char version[200] = {};
    EXPECT_EQ(soe_get_version(version, sizeof version, ""), 0);
    EXPECT_FALSE(json::parse(version)["version"].get<std::string>().empty());
}

TEST_F(SoeEngineTest, ReadsTheReferenceTextForms) {
    struct Case {
        const char* refText;
        std::vector<std::string> refTexts;
        std::vector<std::string> pinyins;
        std::vector<int> tones;
        std::vector<std::vector<std::string>> phonemes;
        std::vector<int> erRefs;
    };
    const Case cases[] = {
        {"好(hao3)", {"好"}, {"hao"}, {3}, {{"h", "ao"}}, {0}},
        {"1", {"1"}, {"yi"}, {1}, {{"y", "i"}}, {0}},
        {"花(hua1)(er:1) 安(an1)",
         {"花", "安"},
         {"huar", "an"},
         {1, 1},
         {{"h", "ua"}, {"an"}},
         {1, 0}},
        {"行", {"行"}, {"hang"}, {2}, {{"h", "ang"}}, {0}},
        {"绿(lv4),的(0)", {"绿", "的"}, {"lv", ""}, {4, 0}, {{"l", "v"}, {""}}, {0, 0}},
        {"你(ni3)好(hao3)！",
         {"你", "好！"},
         {"ni", "hao"},
         {3, 3},
         {{"n", "i"}, {"h", "ao"}},
         {0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<json> all = characters(evaluate(c.refText, voiced(1000)));
        ASSERT_EQ(all.size(), c.refTexts.size()) << c.refText;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i]["refText"], c.refTexts[i]) << c.refText;
            EXPECT_EQ(all[i]["pinyin"], c.pinyins[i]) << c.refText;
            EXPECT_EQ(all[i]["toneRef"], c.tones[i]) << c.refText;
            EXPECT_EQ(all[i]["erRef"], c.erRefs[i]) << c.refText;
            std::vector<std::string> phonemes;
            for (const json& phoneme : all[i]["phonemes"]) {
                phonemes.push_back(phoneme["phoneme"]);
            }
            EXPECT_EQ(phonemes, c.phonemes[i]) << c.refText;
        }
    }
    const json twoSentences = evaluate("你(ni3)好(hao3)。再(zai4)见(jian4)", voiced(1000));
    ASSERT_EQ(twoSentences["sentenceInfo"].size(), 2U);
    EXPECT_EQ(twoSentences["sentenceInfo"][0]["refText"], "你好。");
    EXPECT_EQ(twoSentences["refText"], "你好。再见");
}

TEST_F(SoeEngineTest, RefusesMalformedReferenceTexts) {
    for (const char* refText : {"好(hao)", "好(hao3", "(hao3)好", "好(hao3)(hao3)", "好)", " , "}) {
        const json reply = reset(previous_, "bad", refText);
        EXPECT_EQ(reply["error_code"], SOE_ERR_BAD_PARAMS) << refText;
        EXPECT_NE(reply["message"].get<std::string>().find("refText"), std::string::npos);
    }
    // A refused reset leaves the session under its old name.
    EXPECT_EQ(reset(previous_, "bad", "好")["error_code"], 0);
}

TEST_F(SoeEngineTest, ResetRefusesSampleRatesOutsideSpeechRatesAndKeepsTheSession) {
    const std::pair<json, int> cases[] = {
        {"16000", SOE_OK},
        {8000, SOE_OK},
        {"48000", SOE_OK},
        {"0", SOE_ERR_BAD_REQUEST},
        {-16000, SOE_ERR_BAD_REQUEST},
        {"7999", SOE_ERR_BAD_REQUEST},
        {"48001", SOE_ERR_BAD_REQUEST},
        {"2147483647", SOE_ERR_BAD_REQUEST},
        {99999999999LL, SOE_ERR_BAD_REQUEST},
        {"fast", SOE_ERR_BAD_REQUEST},
    };
    for (const auto& [rate, code] : cases) {
        const std::string id = "rate" + rate.dump();
        const json reply =
            callSoe(soe_reset_session, {{"lang", kZh},
                                        {"sample_rate", rate},
                                        {"format", "pcm"},
                                        {"new_id", id},
                                        {"old_id", previous_},
                                        {"params", {{"mode", "chapter"}, {"refText", "好"}}}});
        EXPECT_EQ(reply["error_code"], code) << rate.dump();
        if (code == SOE_OK) {
            previous_ = id;
        }
    }
    EXPECT_EQ(reset(previous_, "after", "好")["error_code"], 0);
}

TEST_F(SoeEngineTest, ResetRefusesAReferenceWithMoreUnitsThanTheEngineScores) {
    const auto characters = [](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += "好";
        }
        return text;
    };
    const json refused = reset(previous_, "long", characters(5001));
    EXPECT_EQ(refused["error_code"], SOE_ERR_BAD_PARAMS);
    EXPECT_NE(refused["message"].get<std::string>().find("more than 5000"), std::string::npos);
    EXPECT_EQ(reset(previous_, "longest", characters(5000))["error_code"], 0);
}

TEST_F(SoeEngineTest, PausesBelongToTheSyllableBeforeThemAndCountWhereTheTextHasNoBreak) {
    std::vector<int16_t> samples;
    appendSyllable(samples, 250);
    appendSilence(samples, 60);  // the closure of an initial, no pause
    appendSyllable(samples, 250);
    appendSilence(samples, 400);  // at the comma
    appendSyllable(samples, 250);
    appendSilence(samples, 400);  // inside the word
    appendSyllable(samples, 250);
    const json result = evaluate("你(ni3)好(hao3)，再(zai4)见(jian4)", samples);
    const std::vector<json> all = characters(result);
    ASSERT_EQ(all.size(), 4u);
    const int expected[] = {0, 400, 400, 0};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]["pause"]["duration"], expected[i]) << "character " << i;
        EXPECT_EQ(all[i]["type"], "normal") << "character " << i;
    }
    EXPECT_EQ(result["fluency"]["pause"], 1);
    EXPECT_EQ(result["fluency"]["overall"], 90.0);
    EXPECT_EQ(result["integrity"], 100);
}

TEST_F(SoeEngineTest, ALostSyllableIsTheCharacterWhereTheSilenceHasRoomForIt) {
    std::vector<int16_t> gap;
    appendSyllable(gap, 250);
    appendSilence(gap, 600);
    appendSyllable(gap, 250);
    appendSilence(gap, 60);
    appendSyllable(gap, 250);
    const json withGap = evaluate("我(wo3)们(men0)回(hui2)家(jia1)", gap);
    std::vector<std::string> types;
    for (const json& character : characters(withGap)) {
        types.push_back(character["type"]);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"normal", "delete", "normal", "normal"}));
    EXPECT_EQ(withGap["hypothesis"], "我回家");
    EXPECT_EQ(withGap["integrity"], 75);
    EXPECT_EQ(withGap["waveTime"], 1410);
    EXPECT_EQ(characters(withGap)[1]["phonemes"][0]["score"], 0);
    EXPECT_EQ(characters(withGap)[1]["toneSoundLike"], 0);
    EXPECT_LT(characters(withGap)[1]["startTime"], characters(withGap)[2]["startTime"]);
    EXPECT_LT(withGap["fluency"]["overall"].get<double>(), 100.0);
}

// A syllable said again and again: the extra syllables lower the initial and final of the one
// read, but fail neither, since no rival was heard.
TEST_F(SoeEngineTest, ExtraSyllablesFailNoPartOfACorrectReading) {
    QTemporaryDir folder;
    const auto spoken = [&folder](const char* pinyin) {
        return wavSamples(spokenWav(folder.path(), QStringLiteral("cmn-latn-pinyin+m3"),
                                    QString::fromUtf8(pinyin)));
    };
    const std::vector<int16_t> once = spoken("ba1");
    const std::vector<int16_t> thrice = spoken("ba1, ba1, ba1");
    ASSERT_FALSE(once.empty() || thrice.empty()) << "espeak-ng or sox failed";
    const json alone = characters(evaluate("八(ba1)", once)).at(0);
    const json read = characters(evaluate("八(ba1)", thrice)).at(0);
    for (std::size_t part = 0; part < 2; ++part) {
        EXPECT_LT(read["phonemes"][part]["score"], alone["phonemes"][part]["score"]) << part;
        EXPECT_GE(read["phonemes"][part]["score"], 60) << part;
    }
}

// A glide initial (y, w) or none joins its syllable to the one before without a pause, and
// only a small dip of the level parts them, or none at all in a quick reading, where only the
// turn of the vowel does: every syllable of these words is still read.
TEST_F(SoeEngineTest, WordsWithGlideAndZeroInitialsKeepEverySyllable) {
    const char* const voices[] = {"cmn-latn-pinyin+m3", "cmn-latn-pinyin+f2"};
    const QStringList quick{QStringLiteral("tempo"), QStringLiteral("1.5")};
    struct Word {
        const char* spoken;
        const char* reference;
        QStringList effects;
    };
    const Word words[] = {
        {"you2 yong3", "游(you2)泳(yong3)", {}},    {"yi1 yuan4", "医(yi1)院(yuan4)", {}},
        {"wan3 an1", "晚(wan3)安(an1)", {}},        {"wai4 wen2", "外(wai4)文(wen2)", {}},
        {"you2 yong3", "游(you2)泳(yong3)", quick},
    };
    QTemporaryDir folder;
    for (const char* voice : voices) {
        for (const Word& word : words) {
            const std::vector<int16_t> samples =
                wavSamples(spokenWav(folder.path(), QString::fromUtf8(voice),
                                     QString::fromUtf8(word.spoken), {.effects = word.effects}));
            ASSERT_FALSE(samples.empty()) << "espeak-ng or sox failed";
            for (const json& character : characters(evaluate(word.reference, samples))) {
                EXPECT_NE(character["type"], "delete")
                    << voice << ": " << word.spoken << " " << word.effects.join(' ').toStdString()
                    << " lost " << character["refText"];
            }
        }
    }
}

// The glides of 医院 run its syllables together, so that each lies far from its own rendering
// however well read: with none of them misread, the word passes.
TEST_F(SoeEngineTest, AWordOfGlidesReadWellPassesEveryPart) {
    QTemporaryDir folder;
    const std::vector<int16_t> samples = wavSamples(spokenWav(
        folder.path(), QStringLiteral("cmn-latn-pinyin+m3"), QStringLiteral("yi1 yuan4")));
    ASSERT_FALSE(samples.empty()) << "espeak-ng or sox failed";
    for (const json& character : characters(evaluate("医(yi1)院(yuan4)", samples))) {
        for (const json& phoneme : character["phonemes"]) {
            EXPECT_GE(phoneme["score"], 60) << character["refText"] << " " << phoneme["phoneme"];
        }
    }
}

// A woman's 医院 is cut with nearly all of it in 医, and 院 in a sliver that matches nothing:
// the sliver says nothing of the word, and 医 still passes.
TEST_F(SoeEngineTest, ASyllableCutToASliverFailsNoOtherSyllable) {
    QTemporaryDir folder;
    const std::vector<int16_t> samples = wavSamples(spokenWav(
        folder.path(), QStringLiteral("cmn-latn-pinyin+f2"), QStringLiteral("yi1 yuan4"),
        {.effects = {QStringLiteral("pad"), QStringLiteral("0.2"), QStringLiteral("0.3")}}));
    ASSERT_FALSE(samples.empty()) << "espeak-ng or sox failed";
    const json yi = characters(evaluate("医(yi1)院(yuan4)", samples)).at(0);
    for (const json& phoneme : yi["phonemes"]) {
        EXPECT_GE(phoneme["score"], 60) << phoneme["phoneme"];
    }
}

// A neutral syllable after a fricative can be too short and breathy for a pitch (东西 read
// quickly): it is as loud as speech, and still read.
TEST_F(SoeEngineTest, ASyllableHeardWithoutPitchIsStillRead) {
    std::vector<int16_t> samples;
    appendSilence(samples, 200);
    appendSyllable(samples, 300, 200.0, 200.0);
    appendSilence(samples, 30);
    std::mt19937 generator(3);
    std::uniform_real_distribution<double> breath(-0.2, 0.2);
    for (int i = 0; i < 16 * 180; ++i) {
        samples.push_back(static_cast<int16_t>(32767.0 * breath(generator)));
    }
    appendSilence(samples, 300);
    const json result = evaluate("东(dong1)西(xi0)", samples);
    for (const json& character : characters(result)) {
        EXPECT_EQ(character["type"], "normal") << character["refText"];
    }
    EXPECT_EQ(result["integrity"], 100);
}

// The sound check has the learner read a sentence against the reference "1".
TEST_F(SoeEngineTest, ExtraSyllablesLowerTheInitialAndFinalOfTheCharacterTheyFollow) {
    std::vector<int16_t> once;
    appendSyllable(once, 250);
    std::vector<int16_t> sentence = once;
    for (int extra = 0; extra < 3; ++extra) {
        appendSilence(sentence, 60);
        appendSyllable(sentence, 250);
    }
    const json alone = characters(evaluate("1", once)).at(0);
    const json read = characters(evaluate("1", sentence)).at(0);
    EXPECT_EQ(alone["type"], "normal");
    EXPECT_EQ(read["type"], "normal");
    for (std::size_t part = 0; part < 2; ++part) {
        EXPECT_LT(read["phonemes"][part]["score"], alone["phonemes"][part]["score"]) << part;
    }
    EXPECT_LT(read["overall"], alone["overall"]);
}

TEST_F(SoeEngineTest, LoudnessRaisesVolumeAndNoiseLowersTheSnr) {
    const json quiet = evaluate("你(ni3)好(hao3)", voiced(1000, 0.02));
    const json loud = evaluate("你(ni3)好(hao3)", voiced(1000, 0.5));
    EXPECT_GT(loud["audioInfo"]["volume"].get<double>(),
              quiet["audioInfo"]["volume"].get<double>());
    EXPECT_GE(loud["overall"].get<double>(), quiet["overall"].get<double>());

    std::vector<int16_t> noisy;
    for (int i = 0; i < 16000; ++i) {
        noisy.push_back(static_cast<int16_t>((i * 7919 % 200) - 100));  // a faint hiss between
    }
    appendTone(noisy, 1000, 0.3);
    std::vector<int16_t> clean(16000, 0);
    appendTone(clean, 1000, 0.3);
    EXPECT_GT(evaluate("好(hao3)", clean)["audioInfo"]["snr"].get<double>(),
              evaluate("好(hao3)", noisy)["audioInfo"]["snr"].get<double>());
}

TEST_F(SoeEngineTest, SilenceAndNoiseReadNothing) {
    std::vector<int16_t> noise;
    uint32_t state = 12345;
    for (int i = 0; i < 16000; ++i) {
        state = state * 1664525U + 1013904223U;
        noise.push_back(static_cast<int16_t>(static_cast<int32_t>(state >> 16) - 32768) / 3);
    }
    const std::pair<const char*, std::vector<int16_t>> cases[] = {
        {"silence", std::vector<int16_t>(16000, 0)}, {"noise", noise}};
    for (const auto& [what, samples] : cases) {
        const json result = evaluate("你(ni3)好(hao3)", samples);
        EXPECT_EQ(result["integrity"], 0) << what;
        EXPECT_EQ(result["overall"], 0.0) << what;
        EXPECT_EQ(result["hypothesis"], "") << what;
        for (const json& character : characters(result)) {
            EXPECT_EQ(character["type"], "delete") << what;
        }
    }
    EXPECT_EQ(evaluate("你(ni3)好(hao3)", std::vector<int16_t>(16000, 0))["audioInfo"]["volume"],
              0.0);
}

// One syllable spoken in each tone by espeak-ng: heard in its tone, and the reference with that
// tone scores higher than the references with the others.
TEST_F(SoeEngineTest, HearsTheToneOfEachRecording) {
    const char* characters4[] = {"汤", "糖", "躺", "烫"};
    QTemporaryDir folder;
    for (int tone = 1; tone <= 4; ++tone) {
        const std::vector<int16_t> samples =
            wavSamples(spokenPinyinWav(folder.path(), QStringLiteral("tang%1").arg(tone)));
        ASSERT_FALSE(samples.empty()) << "espeak-ng or sox failed";
        const auto reference = [&characters4](int t) {
            return std::string(characters4[t - 1]) + "(tang" + std::to_string(t) + ")";
        };
        const json right = characters(evaluate(reference(tone), samples)).at(0);
        EXPECT_EQ(right["type"], "normal") << tone;
        EXPECT_EQ(right["toneRef"], tone);
        EXPECT_EQ(right["toneSoundLike"], tone);
        EXPECT_EQ(right["toneConfidence"].size(), 5u);
        for (int other = 1; other <= 4; ++other) {
            if (other != tone) {
                const json wrong = characters(evaluate(reference(other), samples)).at(0);
                EXPECT_EQ(wrong["toneSoundLike"], tone) << tone << " against " << other;
                EXPECT_GT(right["toneScore"].get<double>(), wrong["toneScore"].get<double>())
                    << tone << " against " << other;
            }
        }
    }
}

// An echo or a reverb tail after a fall is no rise: the syllable ends where its tail starts.
TEST_F(SoeEngineTest, FallingTonesStayFallingWithAnEchoOrAReverbTail) {
    const SpeechConditions reverb{.effects = {QStringLiteral("reverb"), QStringLiteral("50")}};
    const SpeechConditions echoingVoice{.variant = QStringLiteral("+f2")};  // echoes at 140 ms
    expectTonesHeard({
        {"ma4 with reverb", QStringLiteral("ma4"), reverb, "骂(ma4)", {4}},
        {"ba4 with reverb", QStringLiteral("ba4"), reverb, "爸(ba4)", {4}},
        {"shi4 with reverb", QStringLiteral("shi4"), reverb, "是(shi4)", {4}},
        {"zai4 jian4 with reverb",
         QStringLiteral("zai4 jian4"),
         reverb,
         "再(zai4)见(jian4)",
         {4, 4}},
        {"ma4 echoing", QStringLiteral("ma4"), echoingVoice, "骂(ma4)", {4}},
        {"da4 echoing", QStringLiteral("da4"), echoingVoice, "大(da4)", {4}},
        {"dian4 hua4 echoing",
         QStringLiteral("dian4 hua4"),
         echoingVoice,
         "电(dian4)话(hua4)",
         {4, 4}},
    });
}

// In a wet hall the echo of a rising syllable's low start outlasts its rise: it is still heard
// rising, also where it leaps on up after a dip, and a tone moving on under the ring keeps its
// course. A higher voice's ring is measured as noise, and turns back from the rise's top too
// gently for a jump: where the voice stops, the frame where ring and voice meet ends it.
TEST_F(SoeEngineTest, TonesKeepTheirCourseInAWetHall) {
    const SpeechConditions hall{.variant = QStringLiteral("+m3"), .effects = wetHallEffects()};
    const SpeechConditions higherVoice{.variant = QStringLiteral("+f2"),
                                       .effects = wetHallEffects()};
    expectTonesHeard({
        {"zhao2 in a hall", QStringLiteral("zhao2"), hall, "着(zhao2)", {2}},
        {"lao2 in a hall", QStringLiteral("lao2"), hall, "劳(lao2)", {2}},
        {"pang2 in a hall, rising on after a dip", QStringLiteral("pang2"), hall, "旁(pang2)", {2}},
        {"zhao2 by a higher voice", QStringLiteral("zhao2"), higherVoice, "着(zhao2)", {2}},
        {"chao2 by a higher voice", QStringLiteral("chao2"), higherVoice, "潮(chao2)", {2}},
        {"chai2 in a hall, rising on under the ring",
         QStringLiteral("chai2"),
         hall,
         "柴(chai2)",
         {2}},
        {"guang4 in a hall, falling on under the ring",
         QStringLiteral("guang4"),
         hall,
         "逛(guang4)",
         {4}},
    });
}

// A higher voice's rise in a wet hall is quiet, and the ring of the loud start covers it: the
// pitch heard there is the ring's, level. The ring's frames keep out of the contour, and what
// is left, the loud start rising into the covered part, tells a rise better than a dip.
TEST_F(SoeEngineTest, ARiseCoveredByAHallsRingIsNoDip) {
    const SpeechConditions hall{.variant = QStringLiteral("+f2"), .effects = wetHallEffects()};
    struct Case {
        const char* syllable;
        const char* character;
    };
    const Case cases[] = {{"tang", "糖"}, {"pang", "旁"}, {"huang", "黄"}};
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const std::vector<int16_t> samples =
            wavSamples(spokenPinyinWav(folder.path(), QString::fromUtf8(c.syllable) + "2", hall));
        ASSERT_FALSE(samples.empty()) << "espeak-ng or sox failed: " << c.syllable;
        const auto toneScore = [&](int tone) {
            const std::string reference =
                std::string(c.character) + "(" + c.syllable + std::to_string(tone) + ")";
            return characters(evaluate(reference, samples)).at(0)["toneScore"].get<double>();
        };
        EXPECT_GT(toneScore(2), toneScore(3)) << c.syllable;
    }
}

// A rise that fades under the ring of its loud start is heard at the start's pitch, level; heard
// with the ring's period cancelled, it rises.
TEST_F(SoeEngineTest, ARiseFadingUnderTheRingOfItsLoudStartIsHeardRising) {
    const auto hall = [](const char* variant) {
        return SpeechConditions{.variant = QString::fromUtf8(variant), .effects = wetHallEffects()};
    };
    expectTonesHeard({
        {"tang2 by +f5", QStringLiteral("tang2"), hall("+f5"), "糖(tang2)", {2}},
        {"pan2 by +f5", QStringLiteral("pan2"), hall("+f5"), "盘(pan2)", {2}},
        {"huan2 by +f3", QStringLiteral("huan2"), hall("+f3"), "还(huan2)", {2}},
        {"fang2 by +m2", QStringLiteral("fang2"), hall("+m2"), "房(fang2)", {2}},
        {"hen2 by +m5, level before the ring",
         QStringLiteral("hen2"),
         hall("+m5"),
         "很(hen2)",
         {2}},
        {"seng2 by +m5, level before the ring",
         QStringLiteral("seng2"),
         hall("+m5"),
         "僧(seng2)",
         {2}},
    });
}

// A low male voice, near 55 to 75 Hz and lower, holds its tones, and the contours the tones
// are read from show none of the detector's slips to a harmonic (the raw track has them).
TEST_F(SoeEngineTest, LowVoicesHoldTheirTonesWithoutOctaveSlips) {
    const SpeechConditions low{.options = {QStringLiteral("-p"), QStringLiteral("20")}};
    const SpeechConditions lowest{.variant = QStringLiteral("+m3"),
                                  .options = {QStringLiteral("-p"), QStringLiteral("0")}};
    const std::vector<SoeSpokenCase> cases = {
        {"ba1 low", QStringLiteral("ba1"), low, "八(ba1)", {1}},
        {"ba2 low", QStringLiteral("ba2"), low, "拔(ba2)", {2}},
        {"ba3 low", QStringLiteral("ba3"), low, "把(ba3)", {3}},
        {"ba4 low", QStringLiteral("ba4"), low, "爸(ba4)", {4}},
        {"ba1 lowest", QStringLiteral("ba1"), lowest, "八(ba1)", {1}},
        {"ba2 lowest", QStringLiteral("ba2"), lowest, "拔(ba2)", {2}},
        {"ba3 lowest", QStringLiteral("ba3"), lowest, "把(ba3)", {3}},
        {"ba4 lowest", QStringLiteral("ba4"), lowest, "爸(ba4)", {4}},
    };
    expectTonesHeard(cases);
    // 89 Hz: two semitones under 100 Hz, above every pitch of these voices.
    constexpr double kAboveTheVoice = -2.0;
    QTemporaryDir folder;
    for (const SoeSpokenCase& c : cases) {
        const std::vector<int16_t> samples =
            wavSamples(spokenPinyinWav(folder.path(), c.pinyin, c.conditions));
        const soe::AudioProfile audio = soe::profileAudio(samples, 16000, 10);
        const soe::UtterancePitch pitch =
            soe::utterancePitch(audio, soe::segmentSyllables(audio, -45.0), 1);
        ASSERT_EQ(pitch.syllables.size(), 1U) << c.what;
        ASSERT_FALSE(pitch.syllables[0].semitones.empty()) << c.what;
        for (const double semitones : pitch.syllables[0].semitones) {
            EXPECT_LT(semitones, kAboveTheVoice) << c.what;
        }
    }
}

// A syllable read by another voice than the stand-in's, against its own reference and against
// the reference of a syllable that differs from it in one part: the right one scores that part
// a pass, higher than the wrong one, and hears the part as read; the wrong one fails the part
// only on evidence that the other was said, and then names the part that was read (or, heard
// as no syllable near it, names none).
TEST_F(SoeEngineTest, TellsWhichOfTwoConfusableSyllablesWasRead) {
    struct Case {
        const char* spoken;  // pinyin with its tone
        const char* right;
        const char* wrong;
        std::size_t part;  // the phoneme they differ in: 0 the initial, 1 the final
        const char* heardPart;
        const char* wrongPart;
        const char* voice = "cmn-latn-pinyin+m3";
    };
    const Case cases[] = {
        {"ba1", "八(ba1)", "妈(ma1)", 0, "b", "m"},
        // A voice unlike the renderings': the speaker is fitted the same whichever is expected.
        {"nao1", "孬(nao1)", "捞(lao1)", 0, "n", "l", "cmn-latn-pinyin+f2"},
        {"lao2", "劳(lao2)", "挠(nao2)", 0, "l", "n", "cmn-latn-pinyin+f2"},
        {"si4", "四(si4)", "是(shi4)", 0, "s", "sh"},
        {"zi4", "字(zi4)", "治(zhi4)", 0, "z", "zh"},
        {"cao4", "糙(cao4)", "造(chao4)", 0, "c", "ch"},
        {"nan2", "难(nan2)", "蓝(lan2)", 0, "n", "l"},
        {"fu2", "福(fu2)", "壶(hu2)", 0, "f", "h"},
        {"rou4", "肉(rou4)", "漏(lou4)", 0, "r", "l"},
        {"shan1", "山(shan1)", "伤(shang1)", 1, "an", "ang"},
        {"gen1", "根(gen1)", "耕(geng1)", 1, "en", "eng"},
        {"xin1", "新(xin1)", "星(xing1)", 1, "in", "ing"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const std::vector<int16_t> samples = wavSamples(
            spokenWav(folder.path(), QString::fromUtf8(c.voice), QString::fromUtf8(c.spoken)));
        ASSERT_FALSE(samples.empty()) << "espeak-ng or sox failed";
        const json right = characters(evaluate(c.right, samples)).at(0);
        const json wrong = characters(evaluate(c.wrong, samples)).at(0);
        const json& rightPart = right["phonemes"][c.part];
        const json& wrongPart = wrong["phonemes"][c.part];
        EXPECT_GE(rightPart["score"], 60) << c.spoken;
        EXPECT_GT(rightPart["score"], wrongPart["score"]) << c.spoken << " as " << c.wrong;
        EXPECT_GT(right["overall"], wrong["overall"]) << c.spoken << " as " << c.wrong;
        EXPECT_EQ(rightPart["hypothesis"], c.heardPart) << c.spoken;
        // A reading heard as no syllable near the wrong one (misread) names no part at all.
        const bool misread =
            std::all_of(wrong["phonemes"].begin(), wrong["phonemes"].end(),
                        [](const json& phoneme) { return phoneme["hypothesis"] == ""; });
        if (wrongPart["score"] < 60) {
            if (!misread) {
                EXPECT_EQ(wrongPart["hypothesis"], c.heardPart) << c.spoken << " as " << c.wrong;
            }
        } else {
            EXPECT_EQ(wrongPart["hypothesis"], c.wrongPart) << c.spoken << " as " << c.wrong;
        }
        EXPECT_EQ(wrongPart["phoneme"], c.wrongPart) << c.spoken << " as " << c.wrong;
    }
}

// In noise a reading is heard from where the noise before it starts, its faint initial drowned:
// the syllable whose initial is as long as that stretch must not come nearer than the one said.
TEST_F(SoeEngineTest, NoiseBeforeAReadingFavoursNoInitialOfItsLength) {
    // Heard with 150 ms of noise before the vowel: ch's noise is longer than c's.
    expectInitialsToldInPinkNoise({
        {"cmn-latn-pinyin+f2", "cao1", "操(cao1)", "超(chao1)", 10.0},
        {"cmn-latn-pinyin+grandpa", "cao1", "操(cao1)", "超(chao1)", 10.0},
    });
}

// In noise the faint fricatives f and h lie under the line's noise, whose frames differ from
// one to the next more than either initial adds: only what the initial adds to the noise over
// its frames, on average, tells them apart.
TEST_F(SoeEngineTest, FricativesUnderTheNoiseAreToldByWhatTheyAddToIt) {
    // Heard with some 130 ms of noise before the vowel, in which either initial lies.
    expectInitialsToldInPinkNoise({
        {"cmn-latn-pinyin+m3", "hang4", "巷(hang4)", "放(fang4)", 5.0},
        {"cmn-latn-pinyin+m3", "fang2", "房(fang2)", "航(hang2)", 10.0},
    });
}

// The frames just before the vowel still show where f's or h's noise lay when it is fainter
// than the line's: in the vowel's formants for h, fainter and higher for f.
TEST_F(SoeEngineTest, FAndHAreToldByTheFramesBeforeTheVowel) {
    expectInitialsToldInPinkNoise({
        {"cmn-latn-pinyin+m3", "hang1", "航(hang1)", "放(fang1)", 15.0},
        {"cmn-latn-pinyin+m3", "fang1", "放(fang1)", "航(hang1)", 10.0},
        {"cmn-latn-pinyin+m3", "hei2", "黑(hei2)", "飞(fei2)", 10.0},
        {"cmn-latn-pinyin+m1", "fang4", "放(fang4)", "航(hang4)", 10.0},
        {"cmn-latn-pinyin+m1", "hen3", "很(hen3)", "分(fen3)", 5.0},
    });
}

// A nasal or a glide is softer than the vowel before it, and a slow reading or a coloured line
// loses it first: the reading then sounds nearer the bare vowel ("ma" for "mang"), which no
// learner was asked to tell it from. Only the syllable it is confused with fails the final.
TEST_F(SoeEngineTest, AFinalIsNotFailedForTheVowelItStartsWith) {
    const QStringList slow{QStringLiteral("tempo"), QStringLiteral("0.7")};
    const QStringList coloured{QStringLiteral("equalizer"), QStringLiteral("700"),
                               QStringLiteral("1q"),        QStringLiteral("+9"),
                               QStringLiteral("equalizer"), QStringLiteral("2500"),
                               QStringLiteral("1q"),        QStringLiteral("-9")};
    expectFinalsPass({
        {"cmn-latn-pinyin+f2", "mang4", "忙(mang4)", slow, "ang"},
        {"cmn-latn-pinyin+m1", "mang4", "忙(mang4)", slow, "ang"},
        {"cmn-latn-pinyin+f2", "fang2", "房(fang2)", coloured, "ang"},
    });
}

// espeak-ng carries state from one utterance into the next: a syllable rendered after others
// came out some samples longer or shorter, and a reading scored differently depending on what
// the process had evaluated before. Each rendering starts from the same state.
TEST(SoeSpokenSyllable, ARenderingIsTheSameWhateverWasRenderedBefore) {
    const soe::Reading shang{"shang", 4};
    const std::shared_ptr<const soe::SpokenSyllable> first =
        soe::renderSpokenSyllable(shang, 16000, 160);
    ASSERT_TRUE(first);
    for (const soe::Reading& other : {soe::Reading{"ma", 1}, soe::Reading{"xiong", 2},
                                      soe::Reading{"zhuang", 3}, soe::Reading{"e", 0}}) {
        ASSERT_TRUE(soe::renderSpokenSyllable(other, 16000, 160));
    }
    const std::shared_ptr<const soe::SpokenSyllable> again =
        soe::renderSpokenSyllable(shang, 16000, 160);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), first->size());
    for (std::size_t voice = 0; voice < first->size(); ++voice) {
        EXPECT_EQ((*again)[voice], (*first)[voice]) << "voice " << voice;
    }
}

// Sound that is no Mandarin, read against 妈: misread, with neither part recognised, a low
// overall score and no tone at full marks.
TEST_F(SoeEngineTest, EnglishAndAHumAreMisread) {
    QTemporaryDir folder;
    std::vector<int16_t> hum;
    appendSyllable(hum, 1000, 180.0, 180.0);
    const std::vector<int16_t> english =
        wavSamples(spokenWav(folder.path(), QStringLiteral("en"), QStringLiteral("hello world")));
    ASSERT_FALSE(english.empty()) << "espeak-ng or sox failed";
    const std::pair<const char*, std::vector<int16_t>> cases[] = {{"hum", hum},
                                                                  {"english", english}};
    for (const auto& [what, samples] : cases) {
        const json result = evaluate("妈(ma1)", samples);
        EXPECT_LT(result["overall"].get<double>(), 40.0) << what;
        const json character = characters(result).at(0);
        EXPECT_EQ(character["type"], "normal") << what;
        EXPECT_LT(character["toneScore"].get<double>(), 100.0) << what;
        for (const json& phoneme : character["phonemes"]) {
            EXPECT_EQ(phoneme["hypothesis"], "") << what << " " << phoneme["phoneme"];
            EXPECT_LT(phoneme["score"], 60) << what << " " << phoneme["phoneme"];
        }
    }
}

// Mandarin played backwards lies nearer the text read backwards than forwards: scored low as a
// whole, while the same recording played forwards passes.
TEST_F(SoeEngineTest, SpeechPlayedBackwardsScoresLow) {
    const std::pair<const char*, const char*> texts[] = {
        {"zhong1 guo2", "中(zhong1)国(guo2)"},
        {"ni2 hao3", "你(ni2)好(hao3)"},
        {"peng2 you5", "朋(peng2)友(you0)"},
    };
    QTemporaryDir folder;
    for (const auto& [spoken, reference] : texts) {
        const std::vector<int16_t> forwards = wavSamples(spokenWav(
            folder.path(), QStringLiteral("cmn-latn-pinyin+f2"), QString::fromUtf8(spoken)));
        const std::vector<int16_t> backwards = wavSamples(
            spokenWav(folder.path(), QStringLiteral("cmn-latn-pinyin+f2"),
                      QString::fromUtf8(spoken), {.effects = {QStringLiteral("reverse")}}));
        ASSERT_FALSE(forwards.empty() || backwards.empty()) << "espeak-ng or sox failed";
        EXPECT_GE(evaluate(reference, forwards)["overall"].get<double>(), 60.0) << spoken;
        EXPECT_LT(evaluate(reference, backwards)["overall"].get<double>(), 40.0) << spoken;
    }
}

// The same characters read in Cantonese lie nearer their Cantonese reading than the Mandarin
// one, or half of them nearest to unrelated syllables: scored low as a whole, while the Mandarin
// reading passes. 中国's vowels and 国's tone are close to Mandarin's, its tone level where guo2
// rises.
TEST_F(SoeEngineTest, ACantoneseReadingOfTheCharactersScoresLow) {
    struct Case {
        const char* pinyin;
        const char* characters;
        const char* reference;
    };
    const Case cases[] = {
        {"ni2 hao3", "你好", "你(ni2)好(hao3)"},
        {"zhong1 guo2", "中国", "中(zhong1)国(guo2)"},
        {"peng2 you5", "朋友", "朋(peng2)友(you0)"},
        {"zai4 jian4", "再见", "再(zai4)见(jian4)"},
        {"guo2", "国", "国(guo2)"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const std::vector<int16_t> mandarin = wavSamples(spokenWav(
            folder.path(), QStringLiteral("cmn-latn-pinyin+f2"), QString::fromUtf8(c.pinyin)));
        const std::vector<int16_t> cantonese = wavSamples(
            spokenWav(folder.path(), QStringLiteral("yue"), QString::fromUtf8(c.characters)));
        ASSERT_FALSE(mandarin.empty() || cantonese.empty()) << "espeak-ng or sox failed";
        EXPECT_GE(evaluate(c.reference, mandarin)["overall"].get<double>(), 60.0) << c.pinyin;
        EXPECT_LT(evaluate(c.reference, cantonese)["overall"].get<double>(), 40.0) << c.pinyin;
    }
}

// The murmur of m, n or l before the vowel is lower than the vowel: a level or falling tone
// after it does not read as a dip or a rise.
TEST_F(SoeEngineTest, AVoicedInitialDoesNotBendTheTone) {
    expectTonesHeard({
        {"ma4", QStringLiteral("ma4"), {}, "骂(ma4)", {4}},
        {"mi1", QStringLiteral("mi1"), {}, "眯(mi1)", {1}},
        {"ni1", QStringLiteral("ni1"), {}, "妮(ni1)", {1}},
        {"lou1", QStringLiteral("lou1"), {}, "搂(lou1)", {1}},
        {"men1", QStringLiteral("men1"), {}, "闷(men1)", {1}},
        {"nian4", QStringLiteral("nian4"), {}, "念(nian4)", {4}},
        {"lu4", QStringLiteral("lu4"), {}, "路(lu4)", {4}},
    });
}

// A neutral syllable is heard by how it follows the syllable before it, against how the
// renderings of the two do: after a third tone espeak-ng reads it level and as long as a full
// tone, only a step lower than a first tone. A full tone read where the text has a neutral one
// is heard as read.
TEST_F(SoeEngineTest, HearsTheNeutralToneByHowItFollowsTheSyllableBefore) {
    const SpeechConditions man{.variant = QStringLiteral("+m4")};
    const SpeechConditions woman{.variant = QStringLiteral("+steph")};
    struct Case {
        const char* what;
        QString pinyin;
        SpeechConditions conditions;
        const char* reference;
        int tone;  // heard on the second syllable
    };
    const Case cases[] = {
        {"wo3 men5 by a man", QStringLiteral("wo3 men5"), man, "我(wo3)们(men0)", 0},
        {"jie3 jie5 by a woman", QStringLiteral("jie3 jie5"), woman, "姐(jie3)姐(jie0)", 0},
        {"xie4 xie5 by a man", QStringLiteral("xie4 xie5"), man, "谢(xie4)谢(xie0)", 0},
        {"peng2 you5 by a woman", QStringLiteral("peng2 you5"), woman, "朋(peng2)友(you0)", 0},
        {"ma1 ma5", QStringLiteral("ma1 ma5"), {}, "妈(ma1)妈(ma0)", 0},
        {"wo3 men1 by a man", QStringLiteral("wo3 men1"), man, "我(wo3)们(men0)", 1},
        {"xie4 xie4", QStringLiteral("xie4 xie4"), {}, "谢(xie4)谢(xie0)", 4},
        {"peng2 you3", QStringLiteral("peng2 you3"), {}, "朋(peng2)友(you0)", 3},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const std::vector<int16_t> samples =
            wavSamples(spokenPinyinWav(folder.path(), c.pinyin, c.conditions));
        ASSERT_FALSE(samples.empty()) << "espeak-ng or sox failed: " << c.what;
        const std::vector<json> all = characters(evaluate(c.reference, samples));
        ASSERT_EQ(all.size(), 2U) << c.what;
        EXPECT_EQ(all[1]["type"], "normal") << c.what;
        EXPECT_EQ(all[1]["toneSoundLike"], c.tone) << c.what;
    }
}

TEST_F(SoeEngineTest, PinnedScoresOverrideTheAudio) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("pins.json").toStdString();
    std::ofstream(path)
        << R"({"好": {"initial": 90, "final": 80, "tone": 70}, "你": {"type": "delete"}})";
    setenv("SOE_STANDIN_SCORES", path.c_str(), 1);
    const std::vector<json> all =
        characters(evaluate("你(ni3)好(hao3)", std::vector<int16_t>(16000, 0)));
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0]["type"], "delete");
    EXPECT_EQ(all[1]["type"], "normal");
    EXPECT_EQ(all[1]["phonemes"][0]["score"], 90);
    EXPECT_EQ(all[1]["phonemes"][1]["score"], 80);
    EXPECT_EQ(all[1]["toneScore"], 70.0);
    EXPECT_EQ(all[1]["overall"], 82);

    std::ofstream(path) << R"({"好": {"initial": "high"}})";
    ASSERT_EQ(reset(previous_, "p2", "好(hao3)")["error_code"], 0);
    EXPECT_EQ(callSoe(soe_get_result, {{"uuid", "p2"}})["error_code"], SOE_ERR_SCORE_PINS);
}

TEST_F(SoeEngineTest, AMissingOrForeignModelConfigIsRefused) {
    QTemporaryDir folder;
    const std::string missing = folder.filePath("model/soe/en-US/config").toStdString();
    const json reply = callSoe(soe_init_model, {{"config_path", missing}, {"lang", "en-US"}});
    EXPECT_EQ(reply["error_code"], SOE_ERR_MODEL_CONFIG);
    EXPECT_NE(reply["message"].get<std::string>().find(missing), std::string::npos);
    EXPECT_EQ(callSoe(soe_init_model,
                      {{"config_path", zhModelConfig()}, {"lang", "en-US"}})["error_code"],
              SOE_ERR_MODEL_CONFIG);
    EXPECT_EQ(callSoe(soe_init_session, {{"lang", "en-US"}, {"uuid", "init_en-US"}})["error_code"],
              SOE_ERR_NO_MODEL);
}

// Voices whose upper formants sink further than their lower (old ones, some made ones) lie
// nearer the back nasal over all their formants; the lower formants, which carry the vowel's
// way into the nasal, still tell the front one, and nothing shows the back one was said.
TEST_F(SoeEngineTest, AVoiceWhoseUpperFormantsSinkKeepsItsFrontNasals) {
    expectFinalsPass({
        {"cmn-latn-pinyin+Denis", "ban1", "班(ban1)", {}, "an"},
        {"cmn-latn-pinyin+Denis", "gan3", "敢(gan3)", {}, "an"},
        {"cmn-latn-pinyin+gustave", "pin3", "品(pin3)", {}, "in"},
    });
}

// The last bit of a recording says nothing of what was said: the same reading with a dither of
// one step added (sox adds one by default) is heard as the same final, about as clearly.
TEST_F(SoeEngineTest, ADitherOfTheLastBitLeavesAFinalAsItWas) {
    const FinalCase cases[] = {
        {"cmn-latn-pinyin+gustave", "pin3", "品(pin3)", {}, "in"},
        {"cmn-latn-pinyin+Denis", "gan3", "敢(gan3)", {}, "an"},
        {"cmn-latn-pinyin", "ting1", "听(ting1)", {}, "ing"},
        {"cmn-latn-pinyin+m3", "fen1", "分(fen1)", {}, "en"},
    };
    QTemporaryDir folder;
    std::mt19937 generator(120);
    std::uniform_int_distribution<int> step(-1, 1);
    for (const FinalCase& c : cases) {
        const std::vector<int16_t> plain = wavSamples(
            spokenWav(folder.path(), QString::fromUtf8(c.voice), QString::fromUtf8(c.spoken)));
        ASSERT_FALSE(plain.empty()) << "espeak-ng or sox failed";
        const int undithered =
            characters(evaluate(c.reference, plain)).at(0)["phonemes"][1]["score"];
        for (int run = 0; run < 8; ++run) {
            std::vector<int16_t> dithered = plain;
            for (int16_t& sample : dithered) {
                sample = static_cast<int16_t>(std::clamp(sample + step(generator), -32768, 32767));
            }
            const json finalPart = characters(evaluate(c.reference, dithered)).at(0)["phonemes"][1];
            EXPECT_EQ(finalPart["hypothesis"], c.finalPart) << c.voice << " " << c.spoken;
            EXPECT_NEAR(finalPart["score"].get<int>(), undithered, 3) << c.voice << " " << c.spoken;
        }
    }
}

}  // namespace
