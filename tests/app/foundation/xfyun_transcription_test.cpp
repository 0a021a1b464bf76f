#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QTemporaryDir>
#include <QTest>

#include "standin_recognition_texts.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/fake_speech_host.h"
#include "utils/xfyun_speed_transcription_utils.h"
#include "wav_fixture.h"

namespace {

constexpr const char* kTranscript = StandinRecognitionTexts::kTranscript;
constexpr char kSecret[] = "f05259ea9d105e321f0a7efb6f619a69";

// Runs `task`, each answer to a query awaited in real time with the clock held, then the clock
// moved on by one poll interval while the order runs: the time replies take on a busy machine
// never counts as waiting. None when an answer takes over half a minute.
std::optional<QString> driveTranscriptionPollByPoll(QCoro::Task<QString> task,
                                                    FakeMediaScheduler& scheduler,
                                                    const QList<int>& statuses) {
    // The result is shared with the started task, which may still be running when this function
    // gives up and returns.
    auto result = std::make_shared<std::optional<QString>>();
    appContext().tasks().start(
        fake_speech_host_detail::storeInto<QString>(std::move(task), result));
    while (!result->has_value()) {
        // The count is taken before the wait, so one more status or a final result ends it.
        const qsizetype answered = statuses.size();
        if (!QTest::qWaitFor([&] { return result->has_value() || statuses.size() > answered; },
                             30000)) {
            break;
        }
        // Only an order still running (3) waits before the next query.
        if (!result->has_value() && statuses.last() == 3) {
            scheduler.advance(XfyunSpeedTranscriptionUtils::kPollIntervalMs);
        }
    }
    return *result;
}

// The outcome of a transcription as one text: its transcript, or its failure.
QCoro::Task<QString> transcriptionOutcome(XfyunSpeedTranscriptionUtils* client, QString path,
                                          std::shared_ptr<QList<int>> statuses) {
    // The callback holds its own share of the list, so the list lasts as long as the callback
    // does. An answer without a status is recorded as -100, which no script here uses.
    const XfyunSpeedTranscriptionUtils::Progress progress =
        [statuses](const XfyunStandardQueryResponse& answer) {
            statuses->append(answer.status.value_or(-100));
        };
    // The client's own exception is caught before the general one, so its message stays bare.
    // Other failures get the "transport:" prefix and can't be mistaken for it.
    try {
        const XfyunStandardTranscriptionResult result =
            co_await client->transcribeStandardFile(path, progress);
        co_return QStringLiteral("text:") + result.text;
    } catch (const XfyunOstException& error) {
        co_return QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        co_return QStringLiteral("transport:") + QString::fromUtf8(error.what());
    }
}

// `script` holds the statuses the server gives out in turn. The last three fields are what the run
// must produce: the outcome text, the statuses reported and the number of result queries.
struct TranscriptionCase {
    const char* name;
    QList<int> script;
    QString secret;
    QString outcome;
    QList<int> progress;
    int queries;
};

class XfyunTranscription : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        segment = dir.filePath(QStringLiteral("t1_segment_1.pcm"));
        QFile file(segment);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The upload check below expects fileSize=64000, so changing this tone's length means
        // changing that text too.
        file.write(toneSamples(2000, 6000));
    }

    XfyunSettings settingsWith(const QString& secret) const {
        return {QStringLiteral("c3d9e1a7"), secret, server.baseUrl().toString()};
    }

    StandinServer server;
    QTemporaryDir dir;
    QString segment;
    FakeMediaScheduler scheduler;
};

// Each case makes one upload, then queries until a status ends the order. In the last case the
// upload itself is refused, so there are no queries and no progress.
TEST_F(XfyunTranscription, PollsEveryFiveSecondsUntilTheOrderEnds) {
    const TranscriptionCase cases[] = {
        {"runningTwiceThenFinished",
         {3, 3, 4},
         kSecret,
         QStringLiteral("text:") + kTranscript,
         {3, 3, 4},
         3},
        {"finishedAtOnce", {4}, kSecret, QStringLiteral("text:") + kTranscript, {4}, 1},
        {"failedOrder",
         {3, -1},
         kSecret,
         "XfyunOstException: 讯飞标准版转写失败: orderId=DKHJQ1, status=-1",
         {3, -1},
         2},
        {"badSigna",
         {4},
         QStringLiteral("00000000000000000000000000000000"),
         "XfyunOstException: 讲飞标准版接口返回错误: code=26601, descInfo=signa mismatch",
         {},
         0},
    };
    for (const TranscriptionCase& c : cases) {
        // The cases share one server, and the request counts below hold only if it starts each
        // case empty.
        ASSERT_TRUE(server.reset());
        ASSERT_TRUE(server.transcriptionStatuses(c.script));
        // The log tail starts before the client is made, so lines from its construction can be
        // checked too.
        ClogTail tail;
        XfyunSpeedTranscriptionUtils client(scheduler, scheduler, settingsWith(c.secret));
        auto statuses = std::make_shared<QList<int>>();
        // The fake clock runs on from case to case, so elapsed time is measured from here.
        const qint64 started = scheduler.nowMs();
        const std::optional<QString> outcome = driveTranscriptionPollByPoll(
            transcriptionOutcome(&client, segment, statuses), scheduler, *statuses);
        client.dispose();
        ASSERT_TRUE(outcome.has_value()) << c.name;
        EXPECT_EQ(*outcome, c.outcome) << c.name;
        EXPECT_EQ(*statuses, c.progress) << c.name;
        EXPECT_EQ(server.requests(QStringLiteral("/v2/api/getResult")).size(), c.queries) << c.name;
        if (c.queries > 0) {
            // With n queries there are n - 1 waits between them. Three queries must take at least
            // 10000 ms and less than 15000 ms, and a single one less than 5000 ms, so there is no
            // wait before the first query or after the last.
            EXPECT_GE(scheduler.nowMs() - started, (c.queries - 1) * 5000) << c.name;
            EXPECT_LT(scheduler.nowMs() - started, c.queries * 5000) << c.name;
        }
        const QJsonArray uploads = server.requests(QStringLiteral("/v2/api/upload"));
        ASSERT_EQ(uploads.size(), 1) << c.name;
        const QString query = uploads.first().toObject().value("query").toString();
        // Only the start is compared, because the time and the signature after it change from run
        // to run.
        EXPECT_TRUE(query.startsWith(
            "fileName=t1_segment_1.pcm&fileSize=64000&duration=400&language=cn&standardWav=1&appId="
            "c3d9e1a7&ts="))
            << query.toStdString();
        // Neither the signature parameter nor the secret may show up in a log line, whether the
        // order succeeds or fails.
        for (const QString& line : tail.linesWith(QString())) {
            EXPECT_FALSE(line.contains(QStringLiteral("signa="))) << line.toStdString();
            EXPECT_FALSE(line.contains(c.secret)) << line.toStdString();
        }
    }
}

// The scripted answer comes first and has code 26605 with status 3. The client must treat it as
// progress, not as an error, and query again, which gives 3 and then 4.
TEST_F(XfyunTranscription, AnOrderStillBeingProcessedKeepsThePollingGoing) {
    ASSERT_TRUE(server.transcriptionStatuses({4}));
    ASSERT_TRUE(server.script(
        StandinServer::Script(QStringLiteral("/v2/api/getResult"))
            .body(
                R"({"code":"26605","descInfo":"processing","content":{"orderInfo":{"status":3}}})")));
    XfyunSpeedTranscriptionUtils client(scheduler, scheduler, settingsWith(kSecret));
    auto statuses = std::make_shared<QList<int>>();
    const std::optional<QString> outcome =
        driveTask(transcriptionOutcome(&client, segment, statuses), scheduler);
    EXPECT_EQ(outcome, QStringLiteral("text:") + kTranscript);
    EXPECT_EQ(*statuses, (QList<int>{3, 4}));
}

TEST_F(XfyunTranscription, RefusesMissingAndOversizedFilesBeforeAnyRequest) {
    const QString large = dir.filePath(QStringLiteral("large.pcm"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size to be refused: 500 * 1024 * 1024 + 1 =
    // 524288001, the number in the expected message.
    ASSERT_TRUE(file.resize(XfyunSpeedTranscriptionUtils::kLargestFileBytes + 1));
    file.close();
    const std::pair<QString, QString> cases[] = {
        {dir.filePath(QStringLiteral("none.pcm")),
         "XfyunOstException: 音频文件不存在: " + dir.filePath(QStringLiteral("none.pcm"))},
        {large, QStringLiteral("XfyunOstException: 音频文件超过 500M 限制: 524288001 bytes")},
    };
    for (const auto& [path, outcome] : cases) {
        XfyunSpeedTranscriptionUtils client(scheduler, scheduler, settingsWith(kSecret));
        const std::optional<QString> result = driveTask(
            transcriptionOutcome(&client, path, std::make_shared<QList<int>>()), scheduler);
        EXPECT_EQ(result, outcome);
    }
    // Checked once after both cases, so it proves that neither sent even an upload.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(XfyunSigna, IsTheHmacOfTheDigestOfAppIdAndTime) {
    // base64(HMAC-SHA1("key", md5hex("app" + "1700000000")))
    const QByteArray digest =
        QCryptographicHash::hash("app1700000000", QCryptographicHash::Md5).toHex();
    EXPECT_EQ(
        XfyunSpeedTranscriptionUtils::_standardSigna("app", "key", "1700000000"),
        QString::fromLatin1(
            QMessageAuthenticationCode::hash(digest, "key", QCryptographicHash::Sha1).toBase64()));
    // The app id and the signature are dropped from the logged address, while the order id and the
    // time stay.
    EXPECT_EQ(XfyunSpeedTranscriptionUtils::loggableUrl(
                  QUrl("https://x.example/v2/api/getResult?orderId=7&appId=a&ts=1&signa=%2Bs%3D")),
              "https://x.example/v2/api/getResult?orderId=7&ts=1");
}

// `answer` only points at its text, so strings built at run time must outlive the table of cases.
struct AnswerCase {
    const char* name;
    const char* answer;
    std::optional<int> status;
    const char* text;
};

// An order result is JSON inside JSON: orderResult is text that holds the lattices, and json_1best
// may be text again. dump() on a string adds the quotes and escapes for each level.
TEST(XfyunAnswers, ReadTheStatusAndTheLattices) {
    const std::string best = R"({"st":{"rt":[{"ws":[{"cw":[{"w":"你"}]},{"cw":[{"w":"好"}]}]}]}})";
    const std::string bestText = nlohmann::json(best).dump();
    const std::string lattice = R"({"lattice":[{"json_1best":)" + bestText + "}]}";
    // Here lattice2 is present but has no words, and its json_1best is an object, not text. The
    // reader must move on to `lattice` to find the words.
    const std::string emptyLattice2 =
        R"({"lattice2":[{"json_1best":{"st":{"rt":[]}}}],"lattice":[{"json_1best":)" + bestText +
        "}]}";
    const std::string withResult = [](const std::string& result) {
        return R"({"code":"000000","content":{"orderInfo":{"status":4},"orderResult":)" +
               nlohmann::json(result).dump() + "}}";
    }(lattice);
    const std::string lattice2Fallback =
        R"({"code":"000000","content":{"orderInfo":{"status":4},"orderResult":)" +
        nlohmann::json(emptyLattice2).dump() + "}}";
    // An unreadable result costs only the text: the status 4 is still reported. The status must be
    // a real number, so "4" in quotes counts as none.
    const AnswerCase cases[] = {
        {"bestAsText", withResult.c_str(), 4, "你好"},
        {"emptyLattice2FallsBack", lattice2Fallback.c_str(), 4, "你好"},
        {"resultNotText",
         R"({"code":"000000","content":{"orderInfo":{"status":4},"orderResult":{}}})", 4, ""},
        {"resultNotJson",
         R"({"code":"000000","content":{"orderInfo":{"status":4},"orderResult":"{oops"}})", 4, ""},
        {"running", R"({"code":"26605","content":{"orderInfo":{"status":3}}})", 3, ""},
        {"statusNotANumber", R"({"code":"000000","content":{"orderInfo":{"status":"4"}}})",
         std::nullopt, ""},
    };
    for (const AnswerCase& c : cases) {
        const XfyunStandardQueryResponse response =
            XfyunStandardQueryResponse::fromMap(nlohmann::json::parse(c.answer));
        EXPECT_EQ(response.status, c.status) << c.name;
        EXPECT_EQ(response.text, QString::fromUtf8(c.text)) << c.name;
    }
    // The order id is what an upload answer must have. Without it fromMap throws even on code
    // 000000, and with it a missing code is accepted.
    EXPECT_THROW(
        XfyunStandardUploadResponse::fromMap(nlohmann::json::parse(R"({"code":"000000"})")),
        XfyunOstException);
    EXPECT_EQ(XfyunStandardUploadResponse::fromMap(
                  nlohmann::json::parse(R"({"content":{"orderId":"DKHJQ9"}})"))
                  .orderId,
              "DKHJQ9");
}

}  // namespace
