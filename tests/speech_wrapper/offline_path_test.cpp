#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <latch>
#include <thread>

#include <nlohmann/json.hpp>

#include "fake_soe_engine.h"
#include "quillon.h"
#include "quillon_harness.h"

namespace {

constexpr const char* kEn = "en-US";

class OfflinePath : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(storage_.isValid());
        setStoragePath(storage_.path().toStdString().c_str());
        setModelPath(SONARA_RUN_DIR);
        setLogEnabled(true);
        FakeSoeEngine::instance().reset();
    }
    // What a test scripted or detached ends with it: the tests of other suites in this process
    // reach the engine as it is.
    void TearDown() override { FakeSoeEngine::instance().reset(); }

    std::string startOk(CallbackLog& log, ParamsHolder& holder) {
        char* id = log.start("app-1", "secret-1", &holder.params);
        EXPECT_NE(id, nullptr);
        std::string text = id == nullptr ? "" : id;
        std::free(id);
        return text;
    }

    std::string logText() const {
        QFile file(storage_.filePath("soe_sdk.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    QTemporaryDir storage_;
};

TEST_F(OfflinePath, StartSuccessArrivesInsideStartAndResultInsideStop) {
    CallbackLog log;
    ParamsHolder holder;
    const std::string id = startOk(log, holder);

    ASSERT_EQ(log.ofKind("start").size(), 1u);
    EXPECT_EQ(log.ofKind("start")[0].id, id);
    EXPECT_EQ(log.ofKind("start")[0].during, "start");
    EXPECT_NE(id.find_first_not_of("0123456789abcdef"), 0u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);

    log.feed(id, toneBytes(32000));
    log.stop(id);

    const auto results = log.ofKind("result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].during, "stop");
    const auto result = nlohmann::ordered_json::parse(results[0].text);
    std::string previous;
    for (const auto& [key, value] : result.items()) {
        EXPECT_LT(previous, key) << "members must be written in ascending key order";
        previous = key;
    }
    const auto& params = result.at("params");
    EXPECT_EQ(params.begin().key(), "connection");
    EXPECT_EQ(params.at("connection").at("sdk"), "windows");
    EXPECT_EQ(params.at("connection").at("appId"), "app-1");
    EXPECT_EQ(params.at("request").at("sampleRate"), "16000");
    EXPECT_EQ(params.at("request").at("params").at("mode"), "chapter");
    EXPECT_NE(results[0].text.find(R"("connection":{"core":)"), std::string::npos);
    EXPECT_NE(results[0].text.find(R"("request":{"connectTimeout":15,"responseTimeout":15,)"),
              std::string::npos);

    // A successful stop unregisters the id: a second one makes no callback.
    log.stop(id);
    EXPECT_EQ(log.events().size(), 2u);
    EXPECT_NE(logText().find("Offline Stop status=ok connId=" + id), std::string::npos);
}

struct PieceCase {
    const char* name;
    std::vector<std::size_t> feeds;
    std::vector<std::pair<int, bool>> pieces;  // wav_data_size, bool_last_packet
};

void PrintTo(const PieceCase& c, std::ostream* out) {
    *out << c.name;
}

class OfflinePieces : public OfflinePath, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(OfflinePieces, AudioReachesTheEngineIn7680BytePiecesWithTheLastFlagOnlyAtStop) {
    CallbackLog log;
    ParamsHolder holder;
    const std::string id = startOk(log, holder);
    for (const std::size_t bytes : GetParam().feeds) {
        log.feed(id, toneBytes(bytes));
    }
    for (const auto& call : FakeSoeEngine::instance().calls("soe_set_data")) {
        EXPECT_FALSE(call.request.at("bool_last_packet").get<bool>())
            << "no piece is the last before stop";
    }
    log.stop(id);

    std::vector<std::pair<int, bool>> pieces;
    for (const auto& call : FakeSoeEngine::instance().calls("soe_set_data")) {
        EXPECT_EQ(call.request.at("uuid"), id);
        pieces.emplace_back(call.request.at("wav_data_size").get<int>(),
                            call.request.at("bool_last_packet").get<bool>());
    }
    EXPECT_EQ(pieces, GetParam().pieces);
    EXPECT_EQ(log.ofKind("result").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, OfflinePieces,
    ::testing::Values(PieceCase{"TwoFullPieces", {15360}, {{7680, false}, {7680, true}}},
                      PieceCase{"PieceAndTail", {10000}, {{7680, false}, {2320, true}}},
                      PieceCase{"TailOnly", {7679}, {{7679, true}}}, PieceCase{"Nothing", {0}, {}},
                      PieceCase{"MultipleOf7680MidUtterance",
                                {7680, 7680, 100},
                                {{7680, false}, {7680, false}, {100, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflinePath, WavHeaderIsRemovedFromTheFirstPieceOnly) {
    CallbackLog log;
    ParamsHolder holder;
    const std::string id = startOk(log, holder);
    const unsigned char riffAndFormat[] = {'R', 'I', 'F', 'F', 0,   0,   0,  0, 'W', 'A',
                                           'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0,   0};
    std::vector<unsigned char> wav(36, 0);
    std::copy(std::begin(riffAndFormat), std::end(riffAndFormat), wav.begin());
    for (const char c : std::string("data\0\0\0\0", 8)) {
        wav.push_back(static_cast<unsigned char>(c));
    }
    const auto audio = toneBytes(1000);
    wav.insert(wav.end(), audio.begin(), audio.end());
    log.feed(id, wav);
    log.feed(id, wav);
    log.stop(id);
    const auto calls = FakeSoeEngine::instance().calls("soe_set_data");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].request.at("wav_data_size"), 1000);
    EXPECT_EQ(calls[1].request.at("wav_data_size"), 1044);
}

TEST_F(OfflinePath, SessionsChainByOldAndNewIdAndOnlyOneLanguageModelIsLoaded) {
    CallbackLog log;
    ParamsHolder english(kEn, R"({"mode":"word","refText":"hello"})");
    ParamsHolder chinese;
    auto& engine = FakeSoeEngine::instance();

    // English first, so that the Chinese model is certainly not loaded.
    const std::string en = startOk(log, english);
    engine.reset();
    const std::string first = startOk(log, chinese);
    ASSERT_EQ(engine.calls("soe_release_session").size(), 1u);
    EXPECT_EQ(engine.calls("soe_release_session")[0].request.at("uuid"), en);
    EXPECT_EQ(engine.calls("soe_release_model")[0].request.at("lang"), kEn);
    ASSERT_EQ(engine.calls("soe_init_model").size(), 1u);
    EXPECT_EQ(engine.calls("soe_init_model")[0].request.at("config_path"),
              std::string(SONARA_RUN_DIR) + "/model/soe/" + kZh + "/config");
    EXPECT_EQ(engine.calls("soe_init_session")[0].request.at("uuid"), std::string("init_") + kZh);
    EXPECT_EQ(engine.calls("soe_reset_session")[0].request.at("old_id"),
              std::string("init_") + kZh);
    EXPECT_EQ(engine.calls("soe_reset_session")[0].request.at("new_id"), first);

    engine.reset();
    const std::string second = startOk(log, chinese);
    EXPECT_TRUE(engine.calls("soe_init_model").empty());
    EXPECT_TRUE(engine.calls("soe_release_model").empty());
    ASSERT_EQ(engine.calls("soe_reset_session").size(), 1u);
    EXPECT_EQ(engine.calls("soe_reset_session")[0].request.at("old_id"), first);
    EXPECT_EQ(engine.calls("soe_reset_session")[0].request.at("new_id"), second);
    EXPECT_NE(first, second);
}

TEST_F(OfflinePath, ResetRequestCarriesTheCallersParameters) {
    CallbackLog log;
    ParamsHolder holder(kZh, "{\n  \"mode\": \"chapter\",\n  \"refText\": \"好\"\n}");
    holder.params.ratio = 0.8f;
    holder.params.connti = 3;
    const std::string id = startOk(log, holder);
    const auto reset = FakeSoeEngine::instance().calls("soe_reset_session").at(0).request;
    EXPECT_EQ(reset.at("params"), nlohmann::json::parse(R"({"mode":"chapter","refText":"好"})"));
    EXPECT_DOUBLE_EQ(reset.at("ratio").get<double>(), 0.8);
    EXPECT_EQ(reset.at("connti"), 3);
    EXPECT_FALSE(reset.contains("maxPrefixSilence"));
    EXPECT_EQ(reset.at("sample_rate"), "16000");
    EXPECT_EQ(log.ofKind("start").size(), 1u);
}

struct StartFailureCase {
    const char* name;
    const char* function;  // engine call whose reply is scripted
    const char* reply;
    const char* paramsJson;
    const char* code;
    const char* message;
};

void PrintTo(const StartFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class OfflineStartFailures : public OfflinePath,
                             public ::testing::WithParamInterface<StartFailureCase> {};

TEST_P(OfflineStartFailures, StartReturnsNullAfterOneError) {
    const StartFailureCase& c = GetParam();
    // A language of its own starts with no model loaded and leaves the real ones alone.
    FakeSoeEngine::instance().detach();
    if (*c.function != '\0') {
        FakeSoeEngine::instance().script(c.function, c.reply);
    }
    CallbackLog failing;
    ParamsHolder holder(std::string("test-") + c.name, c.paramsJson);
    EXPECT_EQ(failing.start("app-1", "secret-1", &holder.params), nullptr);
    const auto events = failing.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "error");
    EXPECT_EQ(events[0].code, c.code);
    EXPECT_EQ(events[0].text, c.message);
    EXPECT_EQ(events[0].during, "start");
}

INSTANTIATE_TEST_SUITE_P(
    Engine, OfflineStartFailures,
    ::testing::Values(
        StartFailureCase{"ModelRefused", "soe_init_model",
                         R"({"error_code":5,"message":"no model"})", R"({"mode":"chapter"})", "-1",
                         "ErrorCode: 5, Message: no model"},
        StartFailureCase{"SessionRefused", "soe_init_session",
                         R"({"error_code":6,"message":"no session"})", R"({"mode":"chapter"})",
                         "-1", "ErrorCode: 6, Message: no session"},
        StartFailureCase{"ResetRefused", "soe_reset_session",
                         R"({"error_code":7,"message":"busy"})", R"({"mode":"chapter"})", "7",
                         "busy"},
        StartFailureCase{"InvalidParams", "", "", R"({"mode":)", "-1", "invalid params json"},
        StartFailureCase{"EmptyParams", "", "", "  ", "-1", "empty params"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts the engine refuses, or that the library refuses for the engine, before a normal
// evaluation of the same language.
struct RefusedStartCase {
    const char* name;
    const char* paramsJson;
    int sampleRate;
    const char* messagePart;
};

void PrintTo(const RefusedStartCase& c, std::ostream* out) {
    *out << c.name;
}

class OfflineRefusedStarts : public OfflinePath,
                             public ::testing::WithParamInterface<RefusedStartCase> {};

std::string longReference(std::size_t units, const std::string& unit) {
    std::string text;
    for (std::size_t i = 0; i < units; ++i) {
        text += unit;
    }
    return R"({"mode":"chapter","refText":")" + text + R"("})";
}

TEST_P(OfflineRefusedStarts, FailOnceAndLeaveLaterEvaluationsWorking) {
    const RefusedStartCase& c = GetParam();
    CallbackLog failing;
    ParamsHolder refused(kZh, c.paramsJson);
    refused.params.sampleRate = c.sampleRate;
    EXPECT_EQ(failing.start("app-1", "secret-1", &refused.params), nullptr);
    const auto errors = failing.ofKind("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(c.messagePart), std::string::npos) << errors[0].text;
    EXPECT_TRUE(failing.ofKind("start").empty());

    for (int round = 0; round < 2; ++round) {
        CallbackLog log;
        ParamsHolder holder;
        const std::string id = startOk(log, holder);
        log.feed(id, toneBytes(16000));
        log.stop(id);
        EXPECT_EQ(log.ofKind("result").size(), 1u) << "round " << round;
        EXPECT_TRUE(log.ofKind("error").empty()) << "round " << round;
    }
}

const std::string kTooLong = longReference(1001, "好");
const std::string kTooLongAnnotated = longReference(1001, "好(hao3)。");
const std::string kTooManyWords = longReference(1001, "ni hao, ");
// Readings in brackets and ASCII punctuation are not scored one by one.
const std::string kLongest = longReference(500, "你(ni3)好(hao3), ");

INSTANTIATE_TEST_SUITE_P(
    Params, OfflineRefusedStarts,
    ::testing::Values(
        RefusedStartCase{"NoReferenceText", R"({"mode":"chapter"})", 16000, "refText"},
        RefusedStartCase{"ReferenceTextNotAText", R"({"mode":"chapter","refText":7})", 16000,
                         "refText"},
        RefusedStartCase{"SampleRateZero", R"({"mode":"chapter","refText":"你好"})", 0,
                         "sample rate 0 Hz"},
        RefusedStartCase{"SampleRateNegative", R"({"mode":"chapter","refText":"你好"})", -16000,
                         "sample rate -16000 Hz"},
        RefusedStartCase{"SampleRateTooLow", R"({"mode":"chapter","refText":"你好"})", 7999,
                         "sample rate 7999 Hz"},
        RefusedStartCase{"SampleRateTooHigh", R"({"mode":"chapter","refText":"你好"})", 48001,
                         "sample rate 48001 Hz"},
        RefusedStartCase{"SampleRateNearTheIntLimit", R"({"mode":"chapter","refText":"你好"})",
                         2147483647, "sample rate 2147483647 Hz"},
        RefusedStartCase{"ReferenceTooLong", kTooLong.c_str(), 16000,
                         "refText too long: 1001 characters or words"},
        RefusedStartCase{"AnnotatedReferenceTooLong", kTooLongAnnotated.c_str(), 16000,
                         "refText too long: 2002 characters or words"},
        RefusedStartCase{"TooManyWords", kTooManyWords.c_str(), 16000,
                         "refText too long: 2002 characters or words"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflinePath, LongestAcceptedReferenceGivesAResultThatFitsTheBuffer) {
    CallbackLog log;
    ParamsHolder holder(kZh, kLongest);
    const std::string id = startOk(log, holder);
    log.feed(id, toneBytes(64000));
    log.stop(id);
    ASSERT_EQ(log.ofKind("result").size(), 1u);
    EXPECT_TRUE(log.ofKind("error").empty());
}

TEST_F(OfflinePath, StartsFromFourThreadsAtOnceTakeTurnsOnTheEngine) {
    // English first, so that every Chinese start below finds its model unloaded.
    CallbackLog english;
    ParamsHolder englishParams(kEn, R"({"mode":"word","refText":"hello"})");
    startOk(english, englishParams);
    auto& engine = FakeSoeEngine::instance();
    engine.reset();
    engine.holdForOverlap("soe_reset_session", std::chrono::milliseconds(200));

    constexpr int kThreads = 4;
    std::vector<CallbackLog> logs(kThreads);
    std::vector<std::string> ids(kThreads);
    std::latch ready(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ParamsHolder holder;
            ready.arrive_and_wait();
            char* id = logs[i].start("app-1", "secret-1", &holder.params);
            ids[i] = id == nullptr ? "" : id;
            std::free(id);
            if (!ids[i].empty()) {
                logs[i].feed(ids[i], toneBytes(8000));
                logs[i].stop(ids[i]);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_FALSE(ids[i].empty()) << "thread " << i;
        EXPECT_EQ(logs[i].ofKind("start").size(), 1u) << "thread " << i;
    }
    // Each start renames the one engine session, so only the last start's stop is sure to
    // find it; a normal evaluation afterwards must work.
    EXPECT_EQ(engine.overlaps(), 0);
    EXPECT_EQ(engine.calls("soe_init_model").size(), 1u);
    EXPECT_EQ(engine.calls("soe_release_model").size(), 1u);
    CallbackLog after;
    ParamsHolder holder;
    const std::string id = startOk(after, holder);
    after.feed(id, toneBytes(16000));
    after.stop(id);
    EXPECT_EQ(after.ofKind("result").size(), 1u);
}

struct LanguageTagCase {
    const char* name;
    const char* lang;
};

void PrintTo(const LanguageTagCase& c, std::ostream* out) {
    *out << c.name;
}

class OfflineLanguageTags : public OfflinePath,
                            public ::testing::WithParamInterface<LanguageTagCase> {};

TEST_P(OfflineLanguageTags, TagThatIsNoFolderNameNeverReachesTheEngine) {
    CallbackLog log;
    ParamsHolder holder(GetParam().lang);
    EXPECT_EQ(log.start("app-1", "secret-1", &holder.params), nullptr);
    const auto errors = log.ofKind("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, "-1");
    EXPECT_NE(errors[0].text.find("language tag is not a folder name"), std::string::npos)
        << errors[0].text;
    EXPECT_TRUE(FakeSoeEngine::instance().calls("soe_init_model").empty());
}

INSTANTIATE_TEST_SUITE_P(Tags, OfflineLanguageTags,
                         ::testing::Values(LanguageTagCase{"Empty", ""},
                                           LanguageTagCase{"Dot", "."},
                                           LanguageTagCase{"DotDot", ".."},
                                           LanguageTagCase{"ClimbsOut", "../soe/zh-cmn-Hans-CN"},
                                           LanguageTagCase{"Absolute", "/etc"},
                                           LanguageTagCase{"NestedFolder", "zh/cmn"},
                                           LanguageTagCase{"BackslashFolder", "zh\\cmn"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflinePath, FailedStopKeepsTheConnectionSoThatStopCanAskAgain) {
    CallbackLog log;
    ParamsHolder holder;
    const std::string id = startOk(log, holder);
    log.feed(id, toneBytes(16000));
    auto& engine = FakeSoeEngine::instance();

    engine.script("soe_get_result", "");
    log.stop(id);
    engine.script("soe_get_result", R"({"error_code":9,"message":"late"})");
    log.stop(id);
    engine.reset();
    log.stop(id);

    const auto events = log.events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].kind, "error");
    EXPECT_EQ(events[1].code, "-1");
    EXPECT_EQ(events[2].code, "9");
    EXPECT_EQ(events[2].text, "late");
    EXPECT_EQ(events[3].kind, "result");
}

TEST_F(OfflinePath, FaultsAreCaughtAtTheBoundaryAndUnknownIdsIgnored) {
    CallbackLog log;
    EXPECT_EQ(log.start("app-1", "secret-1", nullptr), nullptr);
    ParamsHolder holder;
    const std::string id = startOk(log, holder);
    ::feed(id.c_str(), "x", -1);
    ::feed("not-an-id", "abcd", 4);
    ::feed(nullptr, "abcd", 4);
    ::stop("not-an-id");
    ::stop(nullptr);

    EXPECT_EQ(log.events().size(), 1u);
    const std::string text = logText();
    EXPECT_NE(text.find("Offline Start status=error err=nilParams"), std::string::npos);
    EXPECT_NE(text.find("SDK Panic function=feed panic="), std::string::npos);
    EXPECT_NE(text.find("connId=" + id + "\n"), std::string::npos);
    EXPECT_EQ(text.find("conn no exist"), std::string::npos);
}

TEST_F(OfflinePath, LogSwitchAndFolderChoiceWhereLinesGo) {
    QTemporaryDir other;
    setLogEnabled(false);
    setStoragePath(other.path().toStdString().c_str());
    CallbackLog log;
    ParamsHolder holder;
    startOk(log, holder);
    EXPECT_FALSE(QFile::exists(other.filePath("soe_sdk.log")));

    setLogEnabled(true);
    startOk(log, holder);
    QFile file(other.filePath("soe_sdk.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(" SDK Log status=enabled\n"));
    EXPECT_TRUE(text.contains(" Offline Start status=ready connId="));
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} SDK Log)")
                    .match(text)
                    .hasMatch());
}

}  // namespace
