#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QFile>
#include <QTemporaryDir>

#include "entity/online_param_model.h"
#include "entity/score_log.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "standin_recognition_texts.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/fake_speech_host.h"
#include "support/test_app_context.h"
#include "utils/core_algorithm_util.h"
#include "utils/xf_topic_speech_recognition_utils.h"

namespace {

constexpr const char* kTopicTranscript = StandinRecognitionTexts::kTranscript;

struct ChoiceCase {
    const char* name;
    nlohmann::ordered_json param;
    QString text;
    int seconds;  // of the segment file; 0: no file
    QList<int> statuses;
    QString chosen;
    bool transcribed;
    bool kept;  // both texts kept for the exam's upload
    QString engine;
};

// Each segment of a topic answer goes through the choice against the stand-in's transcription,
// on a virtual clock.
class XfTopicChoice : public ::testing::Test {
protected:
    XfTopicChoice() : context(ownedScheduler(scheduler)) {
        previousEndpoint = qgetenv("SONARA_XFYUN_ENDPOINT");
        qputenv("SONARA_XFYUN_ENDPOINT", server.baseUrl().toString().toUtf8());
        setupServiceLocator(getIt());
    }
    ~XfTopicChoice() override { qputenv("SONARA_XFYUN_ENDPOINT", previousEndpoint); }

    // Writes 32000 bytes per second of length, so 10 seconds make 320000 bytes. The counter gives
    // each call its own file name, so no case reads an earlier segment.
    QString segmentOf(int seconds) {
        const QString path = dir.filePath(QStringLiteral("t_segment_%1.pcm").arg(++made));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray(seconds * 32000, '\x10'));
        }
        return path;
    }

    StandinServer server;
    // Must stay above context: members are initialized in declaration order, and a later null
    // initializer would wipe the pointer that ownedScheduler fills in.
    FakeMediaScheduler* scheduler = nullptr;
    TestAppContext context;
    QTemporaryDir dir;
    QByteArray previousEndpoint;
    int made = 0;
};

// The rate is characters over seconds: 2 over 10 gives 0.2, below 0.5, so the segment is
// transcribed; 30 over 50 gives 0.6 and is left alone. A threshold of 0 transcribes even that one,
// while a negative threshold or a missing file prevents it. The transcript wins only when it is
// longer, and a failure leaves the text as it was.
TEST_F(XfTopicChoice, TranscribesThinSegmentsAndKeepsTheLongerText) {
    ASSERT_TRUE(server.isRunning());
    // The switch and the threshold appear as strings, numbers and a boolean across these
    // parameters, so the rows also cover reading those forms.
    const nlohmann::ordered_json open = {{"isOpen", "1"}, {"textLengthPerSecond", 0.5}};
    const QString thirty = QString(30, QChar(0x597D));  // 好 × 30
    const QString thirteen = QString(13, QChar(0x597D));
    const nlohmann::ordered_json closed = {{"isOpen", 0}, {"textLengthPerSecond", 0.5}};
    const nlohmann::ordered_json zero = {{"isOpen", true}, {"textLengthPerSecond", "0"}};
    const nlohmann::ordered_json belowZero = {{"isOpen", 1}, {"textLengthPerSecond", -1}};
    const QString hello = QStringLiteral("你好");
    const QString xf = QStringLiteral("讯飞标准转写");
    const QString tx = QStringLiteral("腾讯");
    // clang-format off
    const ChoiceCase cases[] = {
        {"closed",                          closed,    hello,    10, {4},     hello,            false, false, tx},
        {"thinSegment",                     open,      hello,    10, {3, 4},  kTopicTranscript, true,  true,  xf},
        {"fullSegment",                     open,      thirty,   50, {4},     thirty,           false, false, tx},
        {"thresholdZeroKeepsTheLongerText", zero,      thirty,   50, {4},     thirty,           true,  true,  xf},
        {"thresholdBelowZero",              belowZero, hello,    10, {4},     hello,            false, false, tx},
        {"equalLengthKeepsTheText",         zero,      thirteen, 10, {4},     thirteen,         true,  true,  xf},
        {"failedTranscription",             open,      hello,    10, {3, -1}, hello,            true,  false, tx},
        {"emptyTextOverALongSegment",       open,      "",       50, {4},     kTopicTranscript, true,  true,  xf},
        {"noSegmentFile",                   open,      hello,    0,  {4},     hello,            false, false, tx},
    };
    // clang-format on
    for (const ChoiceCase& c : cases) {
        // Has to come before the scripting, and keeps the upload count below to this case alone.
        ASSERT_TRUE(server.reset());
        ASSERT_TRUE(server.transcriptionStatuses(c.statuses));
        getIt().get<OnlineParamModel>().xf_topic_speech_param = JsonMap(c.param);
        XfTopicSpeechRecognitionUtils::clearTopicSpeechRecognitionContents();
        CoreAlgorithmUtil::calculationLog.clear();
        const QString path = c.seconds > 0 ? segmentOf(c.seconds) : dir.filePath("none.pcm");
        const std::optional<QString> chosen = driveTask(
            XfTopicSpeechRecognitionUtils::recognizeSegmentTextAndSaveContent(c.text, path),
            *scheduler);
        ASSERT_TRUE(chosen.has_value()) << c.name;
        EXPECT_EQ(*chosen, c.chosen) << c.name;
        EXPECT_EQ(server.requests(QStringLiteral("/v2/api/upload")).size(), c.transcribed ? 1 : 0)
            << c.name;
        const QList<QVariantMap>& kept =
            XfTopicSpeechRecognitionUtils::topicSpeechRecognitionContents();
        ASSERT_EQ(kept.size(), c.kept ? 1 : 0) << c.name;
        if (c.kept) {
            EXPECT_EQ(kept.front().value("txContent").toString(), c.text) << c.name;
            EXPECT_EQ(kept.front().value("xfContent").toString(), kTopicTranscript) << c.name;
        }
        ASSERT_EQ(CoreAlgorithmUtil::calculationLog.size(), 1u) << c.name;
        const ScoreLog& entry = CoreAlgorithmUtil::calculationLog.front();
        EXPECT_EQ(entry.title, QStringLiteral("命题说话片段识别"));
        // The transcription engine is logged once it has succeeded, even in rows where the earlier
        // text is kept.
        EXPECT_EQ(QString::fromStdString(entry.detail.json().at(0).get<std::string>()),
                  QStringLiteral("engine=") + c.engine)
            << c.name;
    }
}

TEST_F(XfTopicChoice, TheLogEntryGivesLengthDurationAndRate) {
    CoreAlgorithmUtil::calculationLog.clear();
    XfTopicSpeechRecognitionUtils::_addRecognitionLog("你好！", "腾讯", 10.0);
    // A duration of 0 allows no division, so the rate is expected blank.
    XfTopicSpeechRecognitionUtils::_addRecognitionLog("", "腾讯", 0.0);
    ASSERT_EQ(CoreAlgorithmUtil::calculationLog.size(), 2u);
    // 2 counted characters over 10.0 seconds give 0.200; the exclamation mark is not counted but
    // stays in the logged text.
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog[0].detail.json(),
              (nlohmann::ordered_json{"engine=腾讯", "effectiveLength=2", "durationSeconds=10.00",
                                      "textLengthPerSecond=0.200", "text=你好！"}));
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog[1].detail.json().at(3), "textLengthPerSecond=");
    CoreAlgorithmUtil::calculationLog.clear();
}

// Blanks, line breaks and marks are dropped, so the fourth row leaves a, b, c and d. The first
// character of the fifth row takes two UTF-16 units: QString::size() would give 3 where the count
// is 2.
TEST(XfTopicEffectiveLength, CountsCodePointsWithoutBlanksAndMarks) {
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("你好！"), 2},
        {QString(), 0},
        {QStringLiteral(" 你，好。\n“吗”"), 3},
        {QStringLiteral("a-b_c `d`"), 4},
        {QStringLiteral("𠀀好"), 2},
        {QStringLiteral("【】《》……—·￥"), 0},
    };
    for (const auto& [text, length] : cases) {
        EXPECT_EQ(XfTopicSpeechRecognitionUtils::effectiveTextLength(text), length)
            << text.toStdString();
    }
}

}  // namespace
