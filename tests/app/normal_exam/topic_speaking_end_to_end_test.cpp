#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "database/app_database.h"
#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/get_extension.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "http/network_session.h"
#include "lib_audio_record/media_engines.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_init.h"
#include "new/base/page_builders/normal_exam_result_desk_top_page_builder.h"
#include "new/base/page_builders/proposition_speaking_routes.h"
#include "new/model/course_list_model.h"
#include "new/pages/exam/course/proposition_speaking_training/detail/proposition_speaking_training_detail_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_record_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_state.h"
#include "new/route/navigator_wrapper.h"
#include "new/route/route_page.h"
#include "page/exam/normal_exam/topic/topic_record_page_builder.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "page/windows/practice/exam_testing.h"
#include "run_tree_speech_fixture.h"
#include "score_pins.h"
#include "standin_recognition_texts.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/end_to_end_checks.h"
#include "support/normal_exam_services.h"
#include "support/oss_standin_suite.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"
#include "support/scoped_environment.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "utils/score_result/score_utils.h"
#include "wav_fixture.h"

namespace {

constexpr char kTopicUserId[] = "123";
// Two segments are cut at 50 s and 100 s; the stop at 120 s recognises the rest as a third.
constexpr int kTopicSpokenMs = 120000;
// Ten seconds longer than the talk, so the input does not run out before the stop at 120 s.
constexpr int kTopicWavMs = 130000;
// The tests use this path both to make the score post fail and to read back the body that was
// posted.
const QString kScoreRecord = QStringLiteral("/nuvoPay/scores/baseCourse/modifyScore.do");

// The stand-in's sentence recognition answering one segment with `text`.
StandinServer::Script recognitionReply(const QString& text, int delayMs = 0) {
    const nlohmann::json body = {
        {"Response",
         {{"Result", text.toStdString()}, {"AudioDuration", 50000}, {"RequestId", "t"}}}};
    // The recognition endpoint is set to the server's bare address, so its requests arrive at "/",
    // the path on which the tests also count them.
    return StandinServer::Script(QStringLiteral("/"))
        .body(QByteArray::fromStdString(body.dump()))
        .delayMs(delayMs);
}

// The ids are the ones the stored paper is later looked up by, and the index 0 is what a task's
// chapter index is compared with.
NormalExamCourseContentEntity topicContent() {
    NormalExamCourseContentEntity content;
    content.contentId = QStringLiteral("ne-t-0");
    content.courseId = QStringLiteral("ne-base-1");
    content.contentName = QStringLiteral("我的愿望");
    content.contentIndex = 0;
    return content;
}

// A topic test spoken over two minutes on a hand-driven clock: a WAV read as the microphone,
// each segment recognised by the stand-in while the talk goes on, the talk evaluated by the
// engine stand-in of the run tree with every character pinned to full marks, and the paper
// saved into a fresh database, uploaded and its score posted.
class TopicSpeakingEndToEnd : public RunTreeSpeechFixture {
protected:
    TopicSpeakingEndToEnd() : RunTreeSpeechFixture(true) {}

    void SetUp() override {
        RunTreeSpeechFixture::SetUp();
        // The skip leaves SetUp here, but TearDown still runs, so it has to cope with a provider,
        // tab, host and context that were never made.
        if (mediaBackend().hasDefaultInput()) {
            GTEST_SKIP() << "the capture device would be recorded instead of the WAV";
        }
        ASSERT_TRUE(server.isRunning());
        ASSERT_TRUE(WavFixture{.samples = toneSamples(kTopicWavMs, 8000)}.writeTo(wavPath()));
        // The added characters cover the scripted replies 第一段, 第二段 and 第三段 and the topic's title,
        // so those texts are pinned to full marks too.
        ASSERT_TRUE(
            writeFullMarkPins(pinsPath(), QString::fromUtf8(StandinRecognitionTexts::kTranscript) +
                                              QStringLiteral("第一二三段我的愿望")));
        const QByteArray base = server.baseUrl().toString().toUtf8();
        // The variables are in place before the context and its services are built, and TearDown
        // drops them only after the context is gone.
        environment.push_back(
            std::make_unique<ScopedEnvironment>("SONARA_AUDIO_INPUT_WAV", wavPath().toUtf8()));
        environment.push_back(
            std::make_unique<ScopedEnvironment>(soe::kScorePinsVariable, pinsPath().toUtf8()));
        environment.push_back(std::make_unique<ScopedEnvironment>("SONARA_OSR_ENDPOINT", base));
        environment.push_back(std::make_unique<ScopedEnvironment>("SONARA_XFYUN_ENDPOINT", base));

        // The local shared pointer ends with this method. The raw fakeClock therefore depends on
        // the context holding the clock and must not be used after the context is reset.
        auto clock = std::make_shared<FakeMediaScheduler>();
        fakeClock = clock.get();
        context = std::make_unique<TestAppContext>(nullptr, &engine.messenger(), clock);
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QString::fromLatin1(kTopicUserId));
        context->useNetworkSession(session);
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        settings.contentBase = server.baseUrl().toString();
        context->useSettings(settings);
        OssUtils::setSettings(
            {server.baseUrl(), QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        setupServiceLocator(getIt());

        host = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key});
        tab = showExamTestTab(key, window.page);
        // The builder keeps the arguments and returns an empty widget, so a test can tell which
        // page was opened without building the real one.
        NormalExamResultDeskTopPageBuilder::set(
            [this](const NormalExamResultDeskTopPageArgs& args) -> QWidget* {
                resultPages.push_back(args);
                return new QWidget;
            });
        TopicRecordPageBuilder::set([this](const TopicRecordPageArgs& args) -> QWidget* {
            finishPages.push_back(args);
            return new QWidget;
        });
    }

    // The provider goes first because it works with the context's services, and the tab goes
    // before the host that was given its key. The builders capture this fixture, so they are
    // cleared before it is destroyed.
    void TearDown() override {
        provider.reset();
        delete tab;
        releaseClosedRoutes();
        host.reset();
        NormalExamResultDeskTopPageBuilder::set({});
        TopicRecordPageBuilder::set({});
        context.reset();
        environment.clear();
        RunTreeSpeechFixture::TearDown();
    }

    QString wavPath() const { return QDir(temp.path()).filePath(QStringLiteral("input.wav")); }
    QString pinsPath() const { return QDir(temp.path()).filePath(QStringLiteral("pins.json")); }

    // Runs the event loop while the clock moves on by `stepMs` per 10 ms, until `done` holds or
    // `limitMs` of the clock have passed.
    template <typename Done>
    bool driveUntil(Done done, qint64 stepMs, qint64 limitMs) {
        // The condition is tested before each step and once more after the last, so one that comes
        // true on the final advance still counts. With steps of 1000 and a limit of 120000 this is
        // at most 120 turns, a little over a second of real time.
        for (qint64 passed = 0; passed < limitMs && !done(); passed += stepMs) {
            QTest::qWait(10);
            fakeClock->advance(stepMs);
        }
        return done();
    }

    // A fresh topic test of the content, with the second transcription off unless asked.
    void openTest(bool secondTranscription = false, double textLengthPerSecond = 0) {
        // The parameters are written before the provider is made, so the new test starts with the
        // settings of its own case.
        getIt().get<OnlineParamModel>().xf_topic_speech_param = JsonMap(nlohmann::ordered_json{
            {"isOpen", secondTranscription ? 1 : 0}, {"textLengthPerSecond", textLengthPerSecond}});
        // Replacing the provider gives each call a new test state and paper, which lets the tests
        // with several cases call this in a loop.
        provider = std::make_unique<TopicProvider>(testNormalExamServices());
        // The dialog is replaced by a counter, so no window waits for an answer; neither of the
        // two callbacks it is handed is called.
        provider->setSpeechErrorDialog(
            [this](std::function<void()>, std::function<void()>) { ++speechErrors; });
        provider->setCurrentContent(topicContent());
        provider->startTesting();
    }

    // Speaks for `spokenMs` of the clock, a second of it per turn of the event loop. The cut
    // segments are recognised in real time beside it; the stop waits for those still out.
    void speak(qint64 spokenMs = kTopicSpokenMs) {
        provider->startRecordAudio();
        // The start is read after recording begins, so the full length is spoken. For 5000 ms the
        // loop makes five steps of a second each.
        const qint64 started = fakeClock->nowMs();
        ASSERT_TRUE(
            driveUntil([&] { return fakeClock->nowMs() >= started + spokenMs; }, 1000, spokenMs));
    }

    // The stop the page makes after the count-down: the evaluated characters, none when it
    // failed.
    std::optional<std::vector<TestChar>> stop(int type = 3) {
        // The result and the flag are shared with the task, so a task still running after the wait
        // has given up writes into memory that is still alive.
        auto result = std::make_shared<std::optional<std::vector<TestChar>>>();
        auto done = std::make_shared<bool>(false);
        appContext().tasks().start(stopInto(*provider, type, result, done));
        // Each turn waits 10 ms and moves the clock by 10 ms, so the clock stays close to real
        // time while server replies are awaited.
        EXPECT_TRUE(driveUntil([done] { return *done; }, 10, 120000));
        return *result;
    }

    // A function with parameters keeps the shared pointers in the coroutine's own frame. The topic
    // is only a reference, so the provider must live until the task ends.
    static QCoro::Task<> stopInto(TopicProvider& topic, int type,
                                  std::shared_ptr<std::optional<std::vector<TestChar>>> result,
                                  std::shared_ptr<bool> done) {
        // An exception becomes an empty optional, which differs from an empty list: the first
        // means the stop failed, the second that there was nothing to evaluate. The flag is set
        // after the catch, so the wait ends in both cases.
        try {
            *result = co_await topic.stopRecordAudio(type);
        } catch (const std::exception&) {
            result->reset();
        }
        *done = true;
    }

    // Scores and saves the test as the page does once the stop has answered.
    void scoreAndSave(std::vector<TestChar> chars) {
        // A failed ASSERT leaves only this helper, which is why callers check HasFatalFailure()
        // right after it.
        auto scored = std::make_shared<bool>(false);
        appContext().tasks().start(scoreThenSave(*provider, std::move(chars), scored));
        ASSERT_TRUE(driveUntil([scored] { return *scored; }, 10, 60000));
        // Saving can leave tasks running after the coroutine is done. They have to end before the
        // tests read the database, the posted body or the opened pages.
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 20000));
        releaseClosedRoutes();
    }

    static QCoro::Task<> scoreThenSave(TopicProvider& topic, std::vector<TestChar> chars,
                                       std::shared_ptr<bool> done) {
        // The characters are scored first, because the step that saves the paper and opens a page
        // needs the score to be in place.
        co_await topic.updateSubject(std::move(chars));
        co_await topic.directToResultPage(QStringLiteral("ne-t-0"), QStringLiteral("ne-base-1"));
        *done = true;
    }

    // The leave prompt as shown on the window's overlay.
    BaseDialogDesktopOptions shownPrompt() {
        // A dialog just asked for may not be on the overlay yet, so pending shows are finished
        // before the list is read.
        window.settleShows();
        for (const DialogOverlay::DialogInfo& info : window.overlay->dialogs()) {
            if (info.tag != TopicProvider::kInterruptDialogTag) {
                continue;
            }
            // The overlay's content may be the dialog itself or a widget around it, so both are
            // tried.
            auto* dialog = qobject_cast<BaseDialogDesktopBuilder*>(info.content);
            if (!dialog) {
                dialog = info.content->findChild<BaseDialogDesktopBuilder*>();
            }
            if (dialog) {
                return dialog->options();
            }
        }
        // ADD_FAILURE does not stop the test, and the options returned here carry no answers. The
        // caller has to check HasFailure() before it calls one of them.
        ADD_FAILURE() << "no leave prompt is shown";
        return {};
    }

    // Joins the evaluated characters in order; one without a value adds nothing.
    static QString spoken(const std::vector<TestChar>& chars) {
        QString text;
        for (const TestChar& character : chars) {
            text += character.cn.value_or(QString());
        }
        return text;
    }

    StandinServer server;
    FakeMediaScheduler* fakeClock = nullptr;
    std::vector<std::unique_ptr<ScopedEnvironment>> environment;
    std::unique_ptr<TestAppContext> context;
    OverlayWindow window;
    NavigatorKey key;
    std::unique_ptr<FakeMainTabHost> host;
    // Owned by this fixture through a plain pointer and deleted in TearDown.
    NavigatorWrapper* tab = nullptr;
    std::unique_ptr<TopicProvider> provider;
    std::vector<NormalExamResultDeskTopPageArgs> resultPages;
    std::vector<TopicRecordPageArgs> finishPages;
    int speechErrors = 0;
};

// The same talk is saved twice, once with the score post answered and once with the connection
// closed. The paper must be stored in both cases; only the page that opens differs.
TEST_F(TopicSpeakingEndToEnd, ThreeSegmentsAreTranscribedScoredAndSavedWithEitherPage) {
    const QString sentence = QString::fromUtf8(StandinRecognitionTexts::kSentence);
    const struct {
        const char* name;
        bool postAnswered;
    } cases[] = {{"the score post answered", true}, {"the score post unanswered", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.reset());
        // Both cases save under the same content id, so without a fresh database the second would
        // find two papers instead of one.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        resultPages.clear();
        finishPages.clear();
        if (!c.postAnswered) {
            // Qt sends a request twice more when the connection closes before any reply.
            ASSERT_TRUE(
                server.script(StandinServer::Script(kScoreRecord).closeWithoutReply().times(3)));
        }
        openTest();
        // The id is taken before the talk, so the later checks show that the recording, the stored
        // row and the opened page all belong to this paper.
        const QString paperId = provider->aiPaper()->id;
        speak();
        // A failed ASSERT inside speak() returns only from speak(), so the test has to stop here
        // itself.
        ASSERT_FALSE(HasFatalFailure());
        const std::optional<std::vector<TestChar>> chars = stop();
        ASSERT_TRUE(chars.has_value());
        // One request for each of 0 to 50 s, 50 to 100 s and the last 20 s up to the stop.
        EXPECT_EQ(server.requests(QStringLiteral("/")).size(), 3);
        EXPECT_EQ(spoken(*chars), sentence + sentence + sentence);
        EXPECT_TRUE(QFile::exists(FileUtils::localRootPath() + paperId + QStringLiteral(".mp3")));

        scoreAndSave(*chars);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(provider->aiPaper()->topicOsrText.isEmpty());
        EXPECT_GT(provider->testSubject()->score, 0.0);
        EXPECT_EQ(provider->aiPaper()->topicScore, provider->testSubject()->score);
        EXPECT_EQ(provider->aiPaper()->topicTitle, QStringLiteral("我的愿望"));
        const std::vector<AiPaper> stored =
            AiPaperDao(appContext().database())
                .getNormalExamAiPaperByContentId(QStringLiteral("ne-t-0"));
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].id, paperId);
        EXPECT_EQ(stored[0].subIndex, 3);
        // An answered post opens the result page alone; an unanswered one opens the finish page
        // alone, which is given the path of the recording.
        if (c.postAnswered) {
            ASSERT_EQ(resultPages.size(), 1u);
            EXPECT_EQ(resultPages[0].aiPaper->id, paperId);
            EXPECT_TRUE(finishPages.empty());
        } else {
            EXPECT_TRUE(resultPages.empty());
            ASSERT_EQ(finishPages.size(), 1u);
            // The finish page plays the recording where the recorder wrote it.
            EXPECT_EQ(finishPages[0].audioPath, FileUtils::recordingPath(paperId).value());
            EXPECT_TRUE(QFile::exists(finishPages[0].audioPath));
        }
    }
}

// Each case scripts one reply per segment and compares the joined text, so a swapped, lost or
// doubled segment changes the result.
TEST_F(TopicSpeakingEndToEnd, TheTranscriptKeepsSegmentOrderWhateverTheRecognitionsDo) {
    const QString sentence = QString::fromUtf8(StandinRecognitionTexts::kSentence);
    const QString transcript = QString::fromUtf8(StandinRecognitionTexts::kTranscript);
    const struct {
        const char* name;
        std::vector<StandinServer::Script> replies;
        bool secondTranscription;
        double textLengthPerSecond;
        QString expected;
    } cases[] = {
        // The first segment's text arrives after the second's.
        {"a late first segment",
         {recognitionReply(QStringLiteral("第一段"), 9000),
          recognitionReply(QStringLiteral("第二段")), recognitionReply(QStringLiteral("第三段"))},
         false,
         0,
         QStringLiteral("第一段第二段第三段")},
        // Only the empty middle segment is thin enough to be transcribed again.
        {"a second transcription of one segment",
         {recognitionReply(sentence), recognitionReply(QString()), recognitionReply(sentence)},
         true,
         0.05,
         sentence + transcript + sentence},
        // A failed recognition leaves its segment empty; the others stay.
        {"a failed recognition",
         {recognitionReply(sentence), StandinServer::Script(QStringLiteral("/")).status(500),
          recognitionReply(sentence)},
         false,
         0,
         sentence + sentence},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.reset());
        // Set for all three cases, though only the one with secondTranscription true switches the
        // second transcription on.
        ASSERT_TRUE(server.transcriptionStatuses({4}));
        // The replies share the path "/" and are used up in the order they are scripted, so the
        // first goes to the first segment's request.
        for (const StandinServer::Script& reply : c.replies) {
            ASSERT_TRUE(server.script(reply));
        }
        openTest(c.secondTranscription, c.textLengthPerSecond);
        // The 120 turns of the talk take little more than a second of real time. A first reply
        // held back for 9000 ms is therefore still out when the stop is made, and the stop has to
        // wait for it.
        speak();
        ASSERT_FALSE(HasFatalFailure());
        const std::optional<std::vector<TestChar>> chars = stop();
        ASSERT_TRUE(chars.has_value());
        EXPECT_EQ(spoken(*chars), c.expected);
    }
}

// Three empty replies leave nothing to evaluate. The stop still answers with a list, an empty one,
// and that reading is scored, saved and shown on the result page like any other.
TEST_F(TopicSpeakingEndToEnd, SilentSegmentsSkipTheEngineAndScoreAnEmptyReading) {
    for (int segment = 0; segment < 3; ++segment) {
        ASSERT_TRUE(server.script(recognitionReply(QString())));
    }
    openTest();
    speak();
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<std::vector<TestChar>> chars = stop();
    ASSERT_TRUE(chars.has_value());
    EXPECT_TRUE(chars->empty());
    EXPECT_EQ(provider->aiPaper()->estimateType, 1);
    scoreAndSave(*chars);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(resultPages.size(), 1u);
    EXPECT_EQ(AiPaperDao(appContext().database())
                  .getNormalExamAiPaperByContentId(QStringLiteral("ne-t-0"))
                  .size(),
              1u);
}

// Of the 60 s spoken, only the first 50 s are cut and recognised before the stop, which is enough
// to give the paper a transcript.
TEST_F(TopicSpeakingEndToEnd, AStopWithoutAnEngineResultShowsTheErrorAndReturnsToTheStudyView) {
    openTest();
    // A transcript but no recording left to evaluate: the engine answers with an error.
    speak(60000);
    ASSERT_FALSE(HasFatalFailure());
    // The reply comes in real time, so the test waits until the text is on the paper. Without it
    // the stop could take the path of a silent talk, which skips the engine.
    ASSERT_TRUE(
        driveUntil([this] { return !provider->aiPaper()->topicOsrText.isEmpty(); }, 10, 15000));
    // The removal must succeed, which also shows that the recording was there until now.
    ASSERT_TRUE(QFile::remove(provider->recordingPath()));
    const std::optional<std::vector<TestChar>> chars = stop();
    // No value, as opposed to an empty list, marks the failed stop. The error is shown once, the
    // test state ends, and neither page opens.
    EXPECT_FALSE(chars.has_value());
    EXPECT_EQ(speechErrors, 1);
    EXPECT_FALSE(provider->state().isStarTesting);
    EXPECT_TRUE(resultPages.empty());
    EXPECT_TRUE(finishPages.empty());
}

TEST_F(TopicSpeakingEndToEnd, ACancelledRecordingKeepsItsTranscriptAndIgnoresLateSegments) {
    openTest();
    speak(60000);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(
        driveUntil([this] { return !provider->aiPaper()->topicOsrText.isEmpty(); }, 10, 15000));
    const QString before = provider->aiPaper()->topicOsrText;
    // With -1 the stop cancels: it answers with an empty list and no error, although a transcript
    // exists.
    const std::optional<std::vector<TestChar>> none = stop(-1);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    // A recognition still under way could change the text after the stop, so the comparison is
    // made only when no task is running.
    ASSERT_TRUE(driveUntil([] { return appContext().tasks().running() == 0; }, 10, 30000));
    EXPECT_EQ(provider->aiPaper()->topicOsrText, before);
}

// Continuing and closing have the same effect: the test stays on and is restarted once. Leaving
// ends it with no restart.
TEST_F(TopicSpeakingEndToEnd, EachLeavePromptAnswerActsOnceThePromptHasGone) {
    const struct {
        const char* name;
        std::function<void(const BaseDialogDesktopOptions&)> answer;
        bool testing;
        int64_t restarts;
    } cases[] = {
        {"continue", [](const BaseDialogDesktopOptions& o) { o.onConfirm(); }, true, 1},
        {"close", [](const BaseDialogDesktopOptions& o) { o.onClose(); }, true, 1},
        // Leaving returns to the study view on the same page, the recording cancelled.
        {"leave", [](const BaseDialogDesktopOptions& o) { o.onCancel(); }, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openTest();
        // Set by hand so that the later check after leaving shows a real change from true to
        // false.
        setExamTesting(true);
        speak(5000);
        ASSERT_FALSE(HasFatalFailure());
        provider->showDeskTopInterruptDialog();
        const BaseDialogDesktopOptions prompt = shownPrompt();
        // The prompt's callbacks are used below, so the test stops here if no prompt was found;
        // that failure is not a fatal one, hence HasFailure().
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(prompt.title, QStringLiteral("确定现在退出考试？"));
        EXPECT_EQ(prompt.positiveLabel, QStringLiteral("继续考试"));
        EXPECT_EQ(prompt.negativeLabel, QStringLiteral("退出考试"));
        c.answer(prompt);
        // The wait ends on either outcome, as leaving clears isStarTesting and the other answers
        // raise resetTestStatus. The checks after it tell which one happened.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return provider->state().isStarTesting != true ||
                       provider->state().resetTestStatus > 0;
            },
            5000));
        EXPECT_EQ(provider->state().isStarTesting, c.testing);
        EXPECT_EQ(isExamTesting(), c.testing);
        // The provider is new in each case, so the count starts at 0 and one restart gives exactly
        // 1.
        EXPECT_EQ(provider->state().resetTestStatus, c.restarts);
        window.settleShows();
        EXPECT_FALSE(window.openTags().contains(TopicProvider::kInterruptDialogTag));
        // Either way the recording has ended.
        ASSERT_TRUE(driveUntil([] { return appContext().tasks().running() == 0; }, 10, 30000));
        EXPECT_TRUE(resultPages.empty());
    }
}

// The content's index is 0. A task chapter index of 0 matches it and keeps task id 77, while 4
// does not match and the result is saved without a task.
TEST_F(TopicSpeakingEndToEnd, OnlyTheTasksOwnContentIsSavedWithTheTaskId) {
    const struct {
        const char* name;
        std::optional<int64_t> taskChapterIndex;
        std::optional<int64_t> savedTaskId;
    } cases[] = {{"the task's content", 0, 77}, {"another content", 4, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resultPages.clear();
        openTest();
        // The task is set after openTest(), because that call replaces the provider and its state.
        provider->mutableState().taskId = 77;
        provider->mutableState().taskChapterIndex = c.taskChapterIndex;
        // An empty reading is enough to reach the save, so this test needs no recording.
        scoreAndSave({});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(resultPages.size(), 1u);
        EXPECT_EQ(resultPages[0].taskId, c.savedTaskId);
        // The server is not reset between the cases, so the last body is the one that belongs to
        // this case.
        const QJsonObject posted = lastPostedBody(server, kScoreRecord);
        const QJsonValue postedTask = posted.value(QStringLiteral("duxueStudentTaskDetailId"));
        if (c.savedTaskId) {
            EXPECT_EQ(postedTask.toInteger(), *c.savedTaskId);
        } else {
            // The key must be sent with a JSON null: a missing key would read as undefined, for
            // which isNull() is false.
            EXPECT_TRUE(postedTask.isNull());
        }
    }
}

// The topic spoken and saved, then found where the learner looks for it again: the last
// training row of the topic's training page, the topic's record list, and the speaking result
// with the transcript marked from the uploaded result file.
TEST_F(TopicSpeakingEndToEnd, ASavedTopicOpensFromItsTrainingPageAndRecordsAsItsResult) {
    openTest();
    const QString paperId = provider->aiPaper()->id;
    speak();
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<std::vector<TestChar>> chars = stop();
    ASSERT_TRUE(chars.has_value());
    scoreAndSave(*chars);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(resultPages.size(), 1u);
    // Read after saving, so the training row below is compared with the score the paper ended up
    // with.
    const double score = provider->aiPaper()->score;
    ASSERT_GT(score, 0.0);

    // The result's sub scores are computed on the worker.
    QCoro::waitFor(appContext().compute().initialize());
    // The application's routes on a tab of their own, made current.
    NavigatorKey trainingKey;
    NavigatorWrapperConfig config;
    config.tabIndex = 0;
    config.tabKey = QStringLiteral("/training");
    config.tabNavigatorKey = &trainingKey;
    // The key is declared before the wrapper and so outlives it. The host comes after both and is
    // destroyed first, while the key it points to still exists.
    NavigatorWrapper training(config, RoutePage::tables(), window.page);
    training.setGeometry(window.page->rect());
    training.show();
    FakeMainTabHost trainingHost({&trainingKey});
    // The current page is looked up again on each call, since every tap pushes another one; there
    // is none while no route is current.
    const auto shown = [&training]() -> QWidget* {
        const Route* route = training.navigator()->currentRoute();
        return route ? route->page() : nullptr;
    };
    const auto waitFor = [this](const std::function<bool()>& done) {
        return driveUntil(done, 10, 20000);
    };

    CourseListDataChaptersContents topic;
    // The ids repeat those of topicContent() while the name differs from the saved title, so the
    // paper cannot be found by its name.
    topic.courseId = QStringLiteral("ne-base-1");
    topic.contentId = QStringLiteral("ne-t-0");
    topic.contentName = QStringLiteral("话题一");
    topic.secretBookUrl =
        server.url(QStringLiteral("/zeltest/normal_exam/topic/secret_book_0.json")).toString();
    ASSERT_TRUE(GetExtension::toNamedAuto(
                    PropositionSpeakingRoutes::kTraining,
                    QVariantMap{{QStringLiteral("content"), QVariant::fromValue(topic)}})
                    .has_value());
    PropositionSpeakingTrainingDetailPage* detail = nullptr;
    // The page appears before its data, so the wait goes on until the last training row exists
    // too.
    ASSERT_TRUE(waitFor([&] {
        detail = shown() ? shown()->findChild<PropositionSpeakingTrainingDetailPage*>() : nullptr;
        return detail && detail->lastTrainingRow();
    }));
    // The row shows the rating, a space, the score and 分 as one text, so it is built the same way
    // here and compared whole.
    const QString scoreText = ScoreUtils::getRatingByScore(score) + QLatin1Char(' ') +
                              dart::doubleToString(score) + QStringLiteral("分");
    QStringList rowTexts;
    for (const TextView* text : detail->lastTrainingRow()->findChildren<TextView*>()) {
        rowTexts.append(text->displayedText());
    }
    EXPECT_TRUE(rowTexts.contains(scoreText)) << rowTexts.join(u'|').toStdString();

    ControlsTapper tapper;
    tapper.tap(detail->lastTrainingRow());
    QWidget* recordRow = nullptr;
    // The row is searched for only once the record page is the current one, and it must be
    // visible, as the next step taps it.
    ASSERT_TRUE(waitFor([&] {
        QWidget* page = shown();
        recordRow = page && page->findChild<PropositionSpeakingRecordPage*>()
                        ? page->findChild<QWidget*>(QStringLiteral("recordRow"))
                        : nullptr;
        return recordRow != nullptr && recordRow->isVisible();
    }));

    tapper.tap(recordRow);
    PropositionSpeakingResultPage* result = nullptr;
    // The marks arrive after the page does, so a non-empty pa is the sign that the result has been
    // loaded.
    ASSERT_TRUE(waitFor([&] {
        result = shown() ? shown()->findChild<PropositionSpeakingResultPage*>() : nullptr;
        return result && !result->state().pa.empty();
    }));
    ASSERT_TRUE(result->state().aiPaper.has_value());
    EXPECT_EQ(result->state().aiPaper->id, paperId);
    EXPECT_EQ(result->state().taskId, 0);
    // The sub scores are those of the marks, every one at full marks.
    EXPECT_GT(result->state().aiPaperPhoneme6V.consonantScore.value_or(0), 90);
    EXPECT_GT(result->state().aiPaperPhoneme6V.toneScore.value_or(0), 90);
    // The transcript card holds the marked talk: every segment's sentence, spoken at full marks.
    ASSERT_NE(result->wordCard(), nullptr);
    // The words of all lines are joined first, so the sentence is found even where a line break
    // falls inside it.
    QString marked;
    for (const auto& line : result->state().pa.front()) {
        for (const std::shared_ptr<DyeWordPin>& mark : line.wordList) {
            marked += mark->word.value_or(QString());
        }
    }
    EXPECT_TRUE(marked.contains(QString::fromUtf8(StandinRecognitionTexts::kSentence)))
        << marked.toStdString();
    // The rebuilt card shows on the next turns of the event loop.
    ASSERT_TRUE(waitFor([&] { return result->wordCard()->isVisible(); }));
    EXPECT_TRUE(saveControlGrab(*window.page, QStringLiteral("topic_speaking_saved_result")));
    // One pop for each page opened here: the result, the records and the training page. They are
    // released while the navigator and the window still exist.
    training.navigator()->pop();
    training.navigator()->pop();
    training.navigator()->pop();
    releaseClosedRoutes();
}

}  // namespace
