#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <future>
#include <string>
#include <vector>

#include "speech/evaluation_sessions.h"
#include "speech_fake_quillon.h"

namespace {

using runtime::EncodableMap;

constexpr char kStartUnavailable[] = "Error: SDK start or HTTPS configuration is unavailable";

class SpeechEvaluationTest : public ::testing::Test {
protected:
    void startRecord(const std::string& text = "你好") {
        ASSERT_EQ(replyText(speech.call("startRecord", EncodableMap{{"text", text}})),
                  "引擎初始化成功，开始录音");
    }

    bool recordIsLive(size_t connection) {
        const void* record = quillon.connections().at(connection).userData;
        return host::EvaluationSessions::instance().find(record).has_value();
    }

    // A PCM file of `size` bytes counting up, in the harness's folder.
    std::string writeAudioFile(size_t size) {
        const QString path = QDir(speech.temp.path()).filePath(QStringLiteral("answer.pcm"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(static_cast<qsizetype>(size), '\0');
        for (size_t i = 0; i < size; ++i) {
            bytes[static_cast<qsizetype>(i)] = static_cast<char>(i % 251);
        }
        file.write(bytes);
        return path.toStdString();
    }

    FakeQuillon quillon;
    SpeechHarness speech{quillon.exports()};
};

TEST_F(SpeechEvaluationTest, LiveEvaluationFromStartToResult) {
    quillon.startSuccessInsideStart = false;
    quillon.resultOnStop = R"({"overall":91.5})";
    startRecord("你(ni3)好(hao3)");
    EXPECT_EQ(speech.status(), "processing");

    // Held until the engine reports its start, then passed on in arrival order.
    ASSERT_TRUE(speech.feed(100, 1).isSuccess());
    ASSERT_TRUE(speech.feed(200, 2).isSuccess());
    EXPECT_TRUE(quillon.feeds().empty());
    quillon.deliverStartSuccess(0);
    ASSERT_TRUE(speech.feed(300, 3).isSuccess());
    const auto feeds = quillon.feeds();
    ASSERT_EQ(feeds.size(), 3u);
    for (size_t i = 0; i < feeds.size(); ++i) {
        EXPECT_EQ(feeds[i].first, quillon.connections()[0].id);
        EXPECT_EQ(feeds[i].second,
                  std::vector<uint8_t>(100 * (i + 1), static_cast<uint8_t>(i + 1)));
    }

    EXPECT_EQ(replyText(speech.call("stopRecord")), "录音已停止，正在处理...");
    ASSERT_TRUE(speech.waitUntilSettled());
    EXPECT_EQ(speech.status(), "completed");
    EXPECT_EQ(speech.result(), R"({"overall":91.5})");
    EXPECT_EQ(quillon.stops(), std::vector<std::string>{quillon.connections()[0].id});
    EXPECT_FALSE(recordIsLive(0)) << "the record is freed with the result";

    const FakeQuillon::StartCall start = quillon.starts().at(0);
    EXPECT_EQ(start.appId, "test-app-id");
    EXPECT_EQ(start.appSecret, "test-app-secret");
    EXPECT_EQ(start.numbers.evaluateMode, 0);
    EXPECT_EQ(start.numbers.sampleRate, 16000);
    EXPECT_EQ(start.langType, "zh-cmn-Hans-CN");
    EXPECT_FALSE(start.format.has_value());
    const std::string expectedParams =
        R"json({"mode":"chapter","refText":"你(ni3)好(hao3)","enable_fluency_dict": true,"phonemes": true})json";
    EXPECT_EQ(start.paramsJson, expectedParams);
    ASSERT_EQ(quillon.storagePaths().size(), 1u);
    EXPECT_EQ(quillon.storagePaths()[0],
              QDir(speech.temp.path()).filePath("zel_test_soe").toStdString());
}

TEST_F(SpeechEvaluationTest, ChunksFedBeforeTheStartReachTheEngineFirst) {
    // A first evaluation loads the wrapper; its chunks then wait for the next start.
    quillon.resultOnStop = "{}";
    startRecord();
    speech.call("stopRecord");
    ASSERT_TRUE(speech.waitUntilSettled());
    ASSERT_TRUE(speech.feed(10, 4).isSuccess());
    ASSERT_TRUE(speech.feed(20, 5).isSuccess());
    EXPECT_TRUE(quillon.feeds().empty());

    startRecord();
    const auto feeds = quillon.feeds();
    ASSERT_EQ(feeds.size(), 2u);
    EXPECT_EQ(feeds[0].second, std::vector<uint8_t>(10, 4));
    EXPECT_EQ(feeds[1].second, std::vector<uint8_t>(20, 5));
    EXPECT_EQ(feeds[0].first, quillon.connections()[1].id);
}

// An offline feed reports its failure on the feeding thread; the held chunks are fed with no
// lock held, so that report cannot wait on the feeder.
TEST_F(SpeechEvaluationTest, FeedFailureWhileReleasingHeldChunksEndsInError) {
    quillon.startSuccessInsideStart = false;
    quillon.errorOnFeed = FakeQuillon::Failure{"-1", "feed failed"};
    for (const bool throughStop : {false, true}) {
        SCOPED_TRACE(throughStop ? "stop worker" : "start success");
        startRecord();
        const size_t connection = quillon.connections().size() - 1;
        ASSERT_TRUE(speech.feed(10, 1).isSuccess());
        if (throughStop) {
            speech.call("stopRecord");
        } else {
            auto released =
                std::async(std::launch::async, [&] { quillon.deliverStartSuccess(connection); });
            ASSERT_EQ(released.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        }
        ASSERT_TRUE(speech.waitUntilSettled());
        EXPECT_EQ(speech.status(), "error");
        EXPECT_EQ(speech.result(), "Error: -1 - feed failed");
        EXPECT_FALSE(recordIsLive(connection));
    }
}

TEST_F(SpeechEvaluationTest, CallbacksOfAnAbandonedEvaluationOnlyFreeItsRecord) {
    quillon.startSuccessInsideStart = false;
    for (const bool staleError : {false, true}) {
        SCOPED_TRACE(staleError ? "error" : "result");
        startRecord("旧");
        const size_t abandoned = quillon.connections().size() - 1;
        startRecord("新");
        const size_t current = abandoned + 1;

        if (staleError) {
            quillon.deliverError(abandoned, "42", "late failure");
        } else {
            quillon.deliverResult(abandoned, R"({"old":true})");
        }
        EXPECT_EQ(speech.status(), "processing");
        EXPECT_EQ(speech.result(), "");
        EXPECT_FALSE(recordIsLive(abandoned));
        EXPECT_TRUE(recordIsLive(current));

        // The current evaluation still stops and completes as usual.
        quillon.resultOnStop = R"({"new":true})";
        EXPECT_EQ(replyText(speech.call("stopRecord")), "录音已停止，正在处理...");
        ASSERT_TRUE(speech.waitUntilSettled());
        EXPECT_EQ(speech.result(), R"({"new":true})");
        EXPECT_EQ(quillon.stops().back(), quillon.connections()[current].id);
        quillon.resultOnStop.reset();
    }
}

TEST_F(SpeechEvaluationTest, ASecondOutcomeOfTheSameConnectionChangesNothing) {
    startRecord();
    quillon.deliverResult(0, R"({"first":1})");
    quillon.deliverError(0, "-1", "after the result");
    quillon.deliverResult(0, R"({"second":2})");
    EXPECT_EQ(speech.status(), "completed");
    EXPECT_EQ(speech.result(), R"({"first":1})");
    EXPECT_FALSE(recordIsLive(0));
}

TEST_F(SpeechEvaluationTest, EngineErrorCodes) {
    const struct {
        const char* code;
        bool liveAudio;
        const char* status;
        const char* result;
    } cases[] = {
        {"-11009", true, "processing", ""},
        {"-11009", false, "error", "Error: -11009 - engine says"},
        {"abc", true, "error", "Error: abc - engine says"},
        {" 99999999999", true, "error", "Error:  99999999999 - engine says"},
        {"23111", true, "error", "Error: 23111 - engine says"},
    };
    const std::string audioPath = writeAudioFile(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.liveAudio ? " live" : " file"));
        quillon.startSuccessInsideStart = false;
        if (c.liveAudio) {
            startRecord();
        } else {
            const size_t before = quillon.connections().size();
            speech.call("startPath", EncodableMap{{"audioPath", audioPath}, {"refText", "你"}});
            ASSERT_TRUE(QTest::qWaitFor([&] { return quillon.connections().size() > before; }));
        }
        const size_t connection = quillon.connections().size() - 1;
        quillon.deliverError(connection, c.code, "engine says");
        EXPECT_EQ(speech.status(), c.status);
        EXPECT_EQ(speech.result(), c.result);
        EXPECT_EQ(recordIsLive(connection), std::string(c.status) == "processing");
    }
}

// A start that cannot happen says so at once instead of leaving the caller polling.
TEST(SpeechFailedStart, EndsInTheErrorState) {
    struct Case {
        const char* name;
        bool wrapperLoads;
        bool serverApiBound;
        std::string plantedStorage;  // what is in the way of the storage folder, if anything
        bool returnConnection;
        std::optional<FakeQuillon::Failure> errorInsideStart;
        const char* result;
    };
    const Case cases[] = {
        {"wrapper missing", false, true, "", true, std::nullopt, kStartUnavailable},
        {"setServerAPI missing", true, false, "", true, std::nullopt, kStartUnavailable},
        {"storage folder is a file", true, true, "file", true, std::nullopt, kStartUnavailable},
        {"storage folder is a link", true, true, "link", true, std::nullopt, kStartUnavailable},
        {"no connection", true, true, "", false, std::nullopt,
         "Error: SDK start returned no connection"},
        {"error inside start", true, true, "", false, FakeQuillon::Failure{"10001", "bad params"},
         "Error: 10001 - bad params"},
        {"error inside start with an id", true, true, "", true,
         FakeQuillon::Failure{"10001", "bad params"}, "Error: 10001 - bad params"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeQuillon quillon;
        quillon.returnConnection = c.returnConnection;
        quillon.errorInsideStart = c.errorInsideStart;
        host::QuillonExports table = quillon.exports();
        if (!c.serverApiBound) {
            table.setServerAPI = nullptr;
        }
        SpeechHarness speech(c.wrapperLoads ? std::optional(table) : std::nullopt);
        const QString storage = QDir(speech.temp.path()).filePath("zel_test_soe");
        if (c.plantedStorage == "file") {
            QFile blocker(storage);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        } else if (c.plantedStorage == "link") {
            ASSERT_TRUE(QDir(speech.temp.path()).mkdir("elsewhere"));
            ASSERT_TRUE(QFile::link(speech.temp.filePath("elsewhere"), storage));
        }
        speech.call("startRecord", EncodableMap{{"text", "你"}});
        EXPECT_EQ(speech.status(), "error");
        EXPECT_EQ(speech.result(), c.result);
        for (const FakeQuillon::Connection& connection : quillon.connections()) {
            EXPECT_FALSE(
                host::EvaluationSessions::instance().find(connection.userData).has_value());
        }
        // No connection is left to stop.
        if (c.wrapperLoads) {
            EXPECT_EQ(replyText(speech.call("stopRecord")), "No active recording");
        }
    }
}

TEST_F(SpeechEvaluationTest, FileEvaluationFeedsTheFileInPieces) {
    const struct {
        size_t size;
        std::vector<size_t> pieces;
    } cases[] = {
        {6400 * 2 + 100, {6400, 6400, 100}},
        {6400, {6400}},
        {0, {}},
    };
    quillon.resultOnStop = R"({"file":true})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string path = writeAudioFile(c.size);
        const size_t feedsBefore = quillon.feeds().size();
        const size_t stopsBefore = quillon.stops().size();
        EXPECT_EQ(
            replyText(speech.call(
                "startPath", EncodableMap{{"audioPath", path}, {"refText", "你好"}, {"type", 1}})),
            "评测已开始，正在处理...");
        ASSERT_TRUE(speech.waitUntilSettled());
        EXPECT_EQ(speech.status(), "completed");
        EXPECT_EQ(speech.result(), R"({"file":true})");

        const auto feeds = quillon.feeds();
        std::vector<size_t> pieces;
        std::vector<uint8_t> fed;
        for (size_t i = feedsBefore; i < feeds.size(); ++i) {
            pieces.push_back(feeds[i].second.size());
            fed.insert(fed.end(), feeds[i].second.begin(), feeds[i].second.end());
        }
        EXPECT_EQ(pieces, c.pieces);
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_EQ(fed, std::vector<uint8_t>(content.begin(), content.end()));
        EXPECT_EQ(quillon.stops().size(), stopsBefore + 1);
        EXPECT_EQ(quillon.starts().back().format, "pcm");
    }
}

TEST_F(SpeechEvaluationTest, UnreadableFileEndsInError) {
    quillon.resultOnStop = R"({"late":true})";
    speech.call("startPath",
                EncodableMap{{"audioPath", speech.temp.filePath("missing.pcm").toStdString()},
                             {"refText", "你好"}});
    ASSERT_TRUE(speech.waitUntilSettled());
    EXPECT_EQ(speech.status(), "error");
    EXPECT_EQ(speech.result(), "Error: read audio file error");
    EXPECT_TRUE(quillon.feeds().empty());
    // The connection is stopped so the wrapper lets it go; its late outcome changes nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return quillon.stops().size() == 1; }));
    EXPECT_EQ(speech.result(), "Error: read audio file error");
    EXPECT_FALSE(recordIsLive(0));
    EXPECT_EQ(replyText(speech.call("stopRecord")), "No active recording");
}

TEST(SpeechStartPath, WithoutFeedOrStopTheEngineIsNotReady) {
    FakeQuillon quillon;
    host::QuillonExports table = quillon.exports();
    table.stop = nullptr;
    SpeechHarness speech(table);
    const runtime::MethodResponse response =
        speech.call("startPath", EncodableMap{{"audioPath", "/tmp/a.pcm"}, {"refText", "你"}});
    ASSERT_TRUE(response.isError());
    EXPECT_EQ(response.error.code, "ENGINE_NOT_READY");
    EXPECT_EQ(response.error.message, "feed or stop function is null");
    EXPECT_EQ(speech.status(), "error");
    EXPECT_EQ(speech.result(), "Error: feed or stop function is null");
    EXPECT_TRUE(quillon.starts().empty());
}

}  // namespace
