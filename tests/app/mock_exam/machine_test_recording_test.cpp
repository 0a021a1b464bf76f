#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <memory>

#include <QFile>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "http/network_session.h"
#include "main/app_init.h"
#include "mock_exam/machine_test_fakes.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/engine_result_fixture.h"
#include "support/fake_speech_host.h"
#include "support/test_app_context.h"
#include "utils/file_utils.h"
#include "utils/score_result/result_format_utils.h"
#include "utils/test/test_engine_utils.h"

namespace {

// A test provider over the scripted speech host, with its own run steps and the recording
// shell, on a paper of its own.
class MachineTestRecordingFixture : public ::testing::Test {
protected:
    MachineTestRecordingFixture() : context(ownedScheduler(scheduler), &host.messenger) {
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        setupServiceLocator(getIt());
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("u100"));
        context.useNetworkSession(session);
        FileUtils::initFileLocalPath();
        provider =
            std::make_unique<MachineTestProvider>(MachineTestModel{}, installedMockExamServices());
        provider->setShell(shell);
        provider->setClock([] { return int64_t{1'700'000'000'000}; });
        provider->initData(0, false, QStringLiteral("我的朋友"), std::nullopt);
        host.statuses = {"completed"};
    }

    // Puts the running part at `index`, in place as the page's set-up does.
    void runPart(int index) { provider->setDefaultTestIndex(index); }

    // The stop's characters, or the message it failed with.
    struct StopOutcome {
        std::vector<TestChar> chars;
        QString error;
    };
    StopOutcome stop(MachineTestStopOptions options) {
        auto outcome = driveTask(catching(*provider, options), *scheduler);
        return outcome.value_or(StopOutcome{{}, QStringLiteral("never ended")});
    }

    static QCoro::Task<StopOutcome> catching(MachineTestProvider& provider,
                                             MachineTestStopOptions options) {
        try {
            auto stopping = provider.stopRecording(options);
            StopOutcome outcome;
            outcome.chars = co_await std::move(stopping);
            co_return outcome;
        } catch (const std::exception& error) {
            StopOutcome failed;
            failed.error = QString::fromUtf8(error.what());
            co_return failed;
        }
    }

    FakeSpeechHost host;
    FakeMediaScheduler* scheduler = nullptr;
    TestAppContext context;
    std::shared_ptr<RecordingMachineTestShell> shell =
        std::make_shared<RecordingMachineTestShell>();
    std::unique_ptr<MachineTestProvider> provider;
};

TEST(MachineTestArticleQuotes, StraightQuotesArePairedInOrder) {
    const struct {
        QString text;
        QString paired;
    } cases[] = {
        {QStringLiteral("他说\"你好\"。"), QStringLiteral("他说“你好”。")},
        {QStringLiteral("\"甲\"和\"乙\""), QStringLiteral("“甲”和“乙”")},
        {QStringLiteral("\"甲\"和\"乙"), QStringLiteral("“甲”和\"乙")},
        {QStringLiteral("没有引号"), QStringLiteral("没有引号")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MachineTestProvider::pairArticleQuotes(c.text), c.paired) << c.text.toStdString();
    }
}

TEST_F(MachineTestRecordingFixture, AReadingPartIsEvaluatedIntoItsRecordAndResultFile) {
    const QString result = engineResultFixture("result_characters.json");
    host.replies["getResult"] = FakeSpeechHost::text(result.toStdString());
    runPart(0);

    const StopOutcome outcome = stop({.type = 0});

    ASSERT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    const auto expected =
        ResultFormatUtils::getTestCharListFromResult(result, *TestEngineUtils::engineModel());
    EXPECT_EQ(outcome.chars.size(), expected.size());
    EXPECT_EQ(provider->lastTestChars().size(), expected.size());
    const TestSubject& word = *provider->state().wordTest;
    EXPECT_EQ(word.volumeFromEngineResult, 84);
    EXPECT_EQ(word.snr, 78.0);
    EXPECT_EQ(word.fluency, 100);
    EXPECT_EQ(word.pauseTimes, 0);
    // "好天女安" read in 1290 ms.
    EXPECT_EQ(word.realReadCountSub, 4);
    EXPECT_DOUBLE_EQ(word.realReadTimeSub, 1.3);
    EXPECT_EQ(provider->state().aiPaper->estimateType, 4);
    QFile saved(MachineTestProvider::engineResultPath(provider->state().aiPaper->id, 0));
    EXPECT_TRUE(saved.exists());
}

TEST_F(MachineTestRecordingFixture, AnEngineErrorOnAReadingPartOpensTheDialogAndKeepsTheOldChars) {
    host.replies["getResult"] = FakeSpeechHost::text("Error: evaluation timeout");
    runPart(1);
    provider->lastTestChars().resize(2);

    const StopOutcome outcome = stop({.type = 1});

    EXPECT_EQ(outcome.error, QStringLiteral("Error: evaluation timeout"));
    EXPECT_EQ(shell->count(MachineTestDialog::speechError), 1);
    EXPECT_EQ(provider->lastTestChars().size(), 2u);
    QFile saved(MachineTestProvider::engineResultPath(provider->state().aiPaper->id, 1));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Error: evaluation timeout"));
}

TEST_F(MachineTestRecordingFixture, AnUnreadableAnswerOnAReadingPartFailsTheStopWithoutADialog) {
    host.replies["getResult"] = FakeSpeechHost::text("no evaluation here");
    runPart(0);
    provider->lastTestChars().resize(2);

    const StopOutcome outcome = stop({.type = 0});

    EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("the engine result is no JSON object")))
        << outcome.error.toStdString();
    EXPECT_EQ(shell->shown.size(), 0u);
    EXPECT_EQ(provider->lastTestChars().size(), 2u);
    EXPECT_EQ(provider->desktopSpeechRetryCount(), 0);
    QFile saved(MachineTestProvider::engineResultPath(provider->state().aiPaper->id, 0));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("no evaluation here"));
}

TEST_F(MachineTestRecordingFixture, AnEngineErrorOnTheTopicEstimatesItWithoutADialog) {
    ClogTail log;
    host.replies["startPath"] = FakeSpeechHost::text("Error: evaluation timeout");
    runPart(3);
    provider->state().aiPaper->topicOsrText = QStringLiteral("我的家乡在南方");
    provider->state().topicTest->dyeWordPins.push_back(std::make_shared<DyeWordPin>());
    provider->lastTestChars().resize(2);

    const StopOutcome outcome = stop({.type = 3});

    ASSERT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.chars.empty());
    EXPECT_TRUE(provider->lastTestChars().empty());
    EXPECT_TRUE(provider->state().topicTest->dyeWordPins.empty());
    EXPECT_EQ(provider->state().aiPaper->estimateType, 3);
    EXPECT_EQ(shell->shown.size(), 0u);
    EXPECT_TRUE(shell->events.contains(QStringLiteral("dismissFinishLoading")));
    QFile saved(MachineTestProvider::engineResultPath(provider->state().aiPaper->id, 3));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Error: evaluation timeout"));
    // The steps from the evaluation on, in order.
    QStringList tags;
    for (const QString& line : log.linesWith(MachineExamFlowLog::kFlowLogTag)) {
        const QString tag = line.section(u'[', 2, 2).section(u']', 0, 0);
        if (tags.isEmpty() && tag != QStringLiteral("04-stopRecording-engineResult-start")) {
            continue;
        }
        tags.append(tag);
    }
    EXPECT_EQ(tags, QStringList({QStringLiteral("04-stopRecording-engineResult-start"),
                                 QStringLiteral("04-stopRecording-engineResult-end"),
                                 QStringLiteral("04-stopRecording-saveEngineResult-end"),
                                 QStringLiteral("04-stopRecording-engineResult-error"),
                                 QStringLiteral("04-stopRecording-estimateType-engineError"),
                                 QStringLiteral("04-stopRecording-end")}));
}

TEST_F(MachineTestRecordingFixture,
       TheTopicIsEvaluatedOnlyOverATranscriptAndSkippingDropsItsMarks) {
    host.replies["getResult"] =
        FakeSpeechHost::text(engineResultFixture("result_passage.json").toStdString());
    const struct {
        QString transcript;
        bool skip;
        bool evaluated;
        int64_t estimateType;
    } cases[] = {
        {QString(), false, false, 1},
        {QStringLiteral("我的家乡在南方"), true, true, 1},
        {QStringLiteral("我的家乡在南方"), false, true, 4},
    };
    for (const auto& c : cases) {
        runPart(3);
        const int evaluationsBefore = host.count("startPath");
        provider->state().aiPaper->topicOsrText = c.transcript;

        const StopOutcome outcome = stop({.type = 3, .skip = c.skip});

        ASSERT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
        EXPECT_EQ(host.count("startPath") - evaluationsBefore, c.evaluated ? 1 : 0);
        EXPECT_EQ(outcome.chars.empty(), !c.evaluated);
        EXPECT_EQ(provider->state().aiPaper->estimateType, c.estimateType);
        EXPECT_TRUE(shell->events.contains(QStringLiteral("finishLoading")));
    }
}

TEST_F(MachineTestRecordingFixture, TheInterruptionStopEvaluatesNothingAndMayResetThePart) {
    runPart(1);
    ASSERT_TRUE(driveTask(provider->next(std::nullopt), *scheduler));
    ASSERT_EQ(provider->state().currentTestIndex, 2);

    const StopOutcome outcome = stop({.type = -1, .resetTestIndex = true});

    EXPECT_TRUE(outcome.chars.empty());
    EXPECT_EQ(provider->state().currentTestIndex, 1);
    EXPECT_FALSE(
        QFile::exists(MachineTestProvider::engineResultPath(provider->state().aiPaper->id, 2)));
    EXPECT_EQ(host.count("startPath"), 0);
    EXPECT_EQ(shell->shown.size(), 0u);
}

TEST_F(MachineTestRecordingFixture, AnIncompleteReadingOpensTheStopDialog) {
    runPart(0);
    provider->lastTestChars().clear();

    const std::optional<bool> ok = driveTask(provider->checkReadOk(), *scheduler);

    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
    EXPECT_EQ(shell->count(MachineTestDialog::incompleteReading), 1);
}

TEST_F(MachineTestRecordingFixture, ATopicOfThirtySecondsAsksAndALongerOneWithoutTranscriptGoesOn) {
    const struct {
        int64_t spoken;
        bool asks;
    } cases[] = {{30, true}, {31, false}, {180, false}};
    for (const auto& c : cases) {
        runPart(3);
        provider->state().topicTest->time = c.spoken;
        provider->state().aiPaper->topicOsrText.clear();
        const size_t dialogsBefore = shell->shown.size();

        auto checking = provider->checkReadOk();
        std::optional<bool> ok;
        if (c.asks) {
            appContext().tasks().start(
                [](QCoro::Task<bool> task, std::optional<bool>& into) -> QCoro::Task<> {
                    into = co_await std::move(task);
                }(std::move(checking), ok));
            turnClock(*scheduler, 100);
            ASSERT_EQ(shell->shown.size(), dialogsBefore + 1);
            EXPECT_EQ(shell->last().dialog, MachineTestDialog::topicTooShort);
            shell->last().onPositive();
            turnClock(*scheduler, 100);
        } else {
            ok = driveTask(std::move(checking), *scheduler);
            EXPECT_EQ(shell->shown.size(), dialogsBefore);
        }
        ASSERT_TRUE(ok.has_value()) << c.spoken;
        EXPECT_TRUE(*ok);
    }
}

TEST_F(MachineTestRecordingFixture, UpdateSubjectScoresThePartAndGivesNoMarksPastTheList) {
    const QString result = engineResultFixture("result_characters.json");
    provider->lastTestChars() =
        ResultFormatUtils::getTestCharListFromResult(result, *TestEngineUtils::engineModel());
    runPart(1);
    provider->state().aiPaper->topicOsrText = QStringLiteral("剩下的转写");

    const std::optional<QStringList> tips =
        driveTask(provider->updateSubject({DyeWordPinList{}}, 0), *scheduler);

    ASSERT_TRUE(tips.has_value());
    ASSERT_EQ(tips->size(), 2);
    EXPECT_EQ(tips->at(0), QStringLiteral("引擎开关:true"));
    EXPECT_TRUE(tips->at(1).startsWith(QStringLiteral("小题得分:")));
    EXPECT_TRUE(provider->state().termTest->dyeWordPins.empty());
    EXPECT_EQ(provider->state().termTest->realReadCountSub, 4);
    EXPECT_TRUE(provider->state().aiPaper->topicOsrText.isEmpty());
    const double part = provider->getSubjectScore(1).value_or(-1);
    EXPECT_GE(part, 0);
    EXPECT_DOUBLE_EQ(part, std::round(part * 10) / 10);
}

TEST_F(MachineTestRecordingFixture, AStopStillWaitingWhenTheTestIsClearedStoresNothing) {
    host.replies["getResult"] =
        FakeSpeechHost::text(engineResultFixture("result_characters.json").toStdString());
    const struct {
        const char* name;
        int part;
        QString transcript;
    } cases[] = {{"passage", 2, QString()}, {"topic", 3, QStringLiteral("我的家乡在南方")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.statuses = {"processing"};
        runPart(c.part);
        provider->state().aiPaper->topicOsrText = c.transcript;
        const QString paperId = provider->state().aiPaper->id;
        shell->events.clear();
        auto outcome = std::make_shared<std::optional<StopOutcome>>();
        appContext().tasks().start(fake_speech_host_detail::storeInto<StopOutcome>(
            catching(*provider, {.type = c.part}), outcome));
        turnClock(*scheduler, 2000);
        ASSERT_FALSE(outcome->has_value());

        // The page closed: the evaluation the stop waits for comes in only afterwards.
        provider->clear();
        host.statuses = {"completed"};
        fake_speech_host_detail::driveUntil([outcome] { return outcome->has_value(); }, *scheduler,
                                            40000);

        ASSERT_TRUE(outcome->has_value());
        EXPECT_TRUE((*outcome)->error.isEmpty()) << (*outcome)->error.toStdString();
        EXPECT_TRUE((*outcome)->chars.empty());
        EXPECT_TRUE(provider->lastTestChars().empty());
        for (int part = 0; part <= 3; ++part) {
            SCOPED_TRACE(part);
            EXPECT_FALSE(QFile::exists(MachineTestProvider::engineResultPath(paperId, part)));
            const TestSubject& record = *provider->state().testSubject(part);
            EXPECT_FALSE(record.volumeFromEngineResult.has_value());
            EXPECT_EQ(record.realReadCount, 0);
        }
        // Nothing was published over the cleared state; the topic's scoring view went with it.
        EXPECT_TRUE(provider->state().isCleared);
        EXPECT_EQ(shell->shown.size(), 0u);
        EXPECT_EQ(shell->events.contains(QStringLiteral("dismissFinishLoading")), c.part == 3);
    }
}

TEST_F(MachineTestRecordingFixture, ARestartStillWaitingWhenTheTestIsClearedLeavesItCleared) {
    provider->setInterruptExam(true);
    appContext().tasks().start(provider->restartExam());
    provider->clear();
    turnClock(*scheduler, 1000);
    EXPECT_TRUE(provider->state().isCleared);
    EXPECT_FALSE(provider->state().isInterrupt);
}

}  // namespace
