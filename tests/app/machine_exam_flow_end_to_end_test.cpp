#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include "audio_test_fakes.h"
#include "common/provider/global_providers.h"
#include "common/provider/machine_exam_provider.h"
#include "controls_grab.h"
#include "controls_tap.h"
#include "database/app_database.h"
#include "database/dye_word_pin_dao.h"
#include "database/entity_registry.h"
#include "end_to_end_checks.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "framework/ui_presenter.h"
#include "lib_audio_record/qt_audio_recorder.h"
#include "lib_base/dialog/overlay_ui_presenter.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_startup.h"
#include "new/pages/login/account_form_parts.h"
#include "new/pages/login/desktop_login_page.h"
#include "new/pages/login/login_form_area.h"
#include "new/pages/login/phone_form_area.h"
#include "new/pages/main/main_win_page.h"
#include "new/pages/placeholder/placeholder_page.h"
#include "new/pages/start/start_logic.h"
#include "new/route/current_navigator.h"
#include "new/route/navigator.h"
#include "new/route/navigator_keys.h"
#include "new/route/vodu_vodez.h"
#include "oss_standin_suite.h"
#include "page/exam/machine_exam/machine_exam_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_state.h"
#include "page/exam/machine_exam/machine_test/machine_test_page.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/machine_test/widget/speech_widget.h"
#include "plugins/brellin/brellin.h"
#include "run_tree_speech_fixture.h"
#include "scoped_environment.h"
#include "score_pins.h"
#include "standin_recognition_texts.h"
#include "standin_server.h"
#include "utils/desktop_account_steps.h"
#include "wav_fixture.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/bottom_widget.h"
#include "widget/desktop/login_input.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/top_tip_banner.h"
#include "widget/video_player/exam_intro_player.h"

namespace {

// Longer than the longest part, the talk's three minutes, so the stop ends every recording.
constexpr int kFlowWavMs = 200000;
// The stand-in's profile is this learner, the owner of its record service.
constexpr char kFlowUserId[] = "123";
constexpr char kFlowPhone[] = "13800000000";

// The app's one-shot timers on the media clock, so that every timer of the program, the
// recorder's included, runs on the one clock the test moves.
class FlowDelays : public DelayScheduler {
public:
    explicit FlowDelays(MediaScheduler& clock) : clock_(clock) {}
    void schedule(std::chrono::milliseconds delay, QObject* context,
                  std::function<void()> task) override {
        clock_.schedule(delay, context, std::move(task));
    }

private:
    MediaScheduler& clock_;
};

// The program as scripts/run.sh starts it, in this process: the stand-in server on loopback
// with every service address pointing at it, the recorder reading a WAV, the engine stand-in of
// the run tree with pinned scores, and the root view on "/start". The app's timers and the
// recorder run on a clock the test moves by hand; the engine and the stand-ins keep real time.
class MachineExamFlowEndToEnd : public RunTreeSpeechFixture {
protected:
    MachineExamFlowEndToEnd() : RunTreeSpeechFixture(true) {}

    void SetUp() override {
        RunTreeSpeechFixture::SetUp();
        if (QtAudioRecorder::hasDefaultInput()) {
            GTEST_SKIP() << "the capture device would be recorded instead of the WAV";
        }
        ASSERT_TRUE(server.isRunning());
        ASSERT_TRUE(WavFixture{.samples = toneSamples(kFlowWavMs, 8000)}.writeTo(wavPath()));
        const QByteArray base = server.baseUrl().toString().toUtf8();
        const QByteArray endpoint = base.chopped(1);
        for (const char* name :
             {"SONARA_API_BASE", "SONARA_OTHER_API_BASE", "SONARA_TEST_SERVER_BASE",
              "SONARA_CONTENT_BASE", "SONARA_MAKER_WEB_URL", "SONARA_OSR_ENDPOINT",
              "SONARA_XFYUN_ENDPOINT"}) {
            environment.push_back(std::make_unique<ScopedEnvironment>(name, base));
        }
        environment.push_back(std::make_unique<ScopedEnvironment>("SONARA_OSS_ENDPOINT", endpoint));
        environment.push_back(std::make_unique<ScopedEnvironment>("SONARA_OSS_BUCKET", "zeltest"));
        environment.push_back(
            std::make_unique<ScopedEnvironment>("SONARA_AUDIO_INPUT_WAV", wavPath().toUtf8()));
        environment.push_back(
            std::make_unique<ScopedEnvironment>(soe::kScorePinsVariable, pinsPath().toUtf8()));

        auto media = std::make_shared<FakeMediaScheduler>();
        clock = media.get();
        context = std::make_unique<TestAppContext>(std::make_unique<FlowDelays>(*media),
                                                   &engine.messenger(), media);
        context->useSettings(ServiceSettings::fromEnvironment());
        setUiPresenter(&presenter);
        Brellin::box().init();
        initializeEntityRegistry();
        installStartupSessionServices(accountSteps);
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        root = std::make_unique<MyApp>(DelayScheduler::system());
        root->resize(1229, 768);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        start = ControllerRegistry::instance().putPermanent(createStartLogic());
        start->onReady();
    }

    void TearDown() override {
        root.reset();
        if (clock) {
            driveUntil([] { return appContext().tasks().running() == 0; }, 30000);
        }
        setUiPresenter(nullptr);
        start.reset();
        context.reset();
        environment.clear();
        RunTreeSpeechFixture::TearDown();
    }

    QString wavPath() const { return QDir(temp.path()).filePath(QStringLiteral("input.wav")); }
    QString pinsPath() const { return QDir(temp.path()).filePath(QStringLiteral("pins.json")); }

    // Full marks for every character of the loaded paper and of the stand-in's recognised talk.
    void pinLoadedPaper() {
        const MachineExamModel& exam = globalProvider().read(machineExamProvider);
        ASSERT_TRUE(writeFullMarkPins(
            pinsPath(), exam.testWordString + exam.testTermString + exam.testingArticle +
                            QString::fromUtf8(StandinRecognitionTexts::kSentence) +
                            QString::fromUtf8(StandinRecognitionTexts::kTranscript)));
    }

    Navigator* rootNavigator() const { return navigatorKey().currentState(); }
    // The main window's content navigator of the current tab.
    Navigator* examNavigator() const {
        NavigatorKey* key = getCurrentNavigator(true);
        return key ? key->currentState() : nullptr;
    }
    template <class Page>
    static Page* shownOn(Navigator* navigator) {
        return navigator && navigator->currentRoute()
                   ? qobject_cast<Page*>(navigator->currentRoute()->page())
                   : nullptr;
    }
    template <class Page>
    Page* waitForPage(bool onRoot, int ms = 30000) {
        Page* page = nullptr;
        QTest::qWaitFor(
            [&] {
                page = shownOn<Page>(onRoot ? rootNavigator() : examNavigator());
                return page != nullptr;
            },
            ms);
        return page;
    }
    template <class Panel>
    static Panel* waitForPanel(DesktopLoginPage& page) {
        QTest::qWaitFor([&] { return qobject_cast<Panel*>(page.panel()) != nullptr; }, 10000);
        return qobject_cast<Panel*>(page.panel());
    }

    static void typeInto(LoginInput* input, const QString& text) {
        QTest::mouseClick(input->field(), Qt::LeftButton);
        QTest::keyClicks(input->field(), text);
    }

    // Taps the control that shows `text` inside `root`, as a finger would.
    void tapText(QWidget& inside, const QString& text) {
        for (TextView* view : inside.findChildren<TextView*>()) {
            if (view->span().text != text || !view->isVisible()) {
                continue;
            }
            for (QWidget* up = view; up && up != &inside; up = up->parentWidget()) {
                if (qobject_cast<TapTarget*>(up)) {
                    tapper.tap(up);
                    return;
                }
            }
            tapper.tap(view->parentWidget());
            return;
        }
        ADD_FAILURE() << "nothing to tap shows " << text.toStdString();
    }

    // Moves the app's clock on second by second, letting the event loop deliver what fell due.
    void seconds(int count) {
        for (int second = 0; second < count; ++second) {
            clock->advance(1000);
            QCoreApplication::processEvents();
        }
    }
    // The learner speaks for `count` seconds once the recorder has started.
    void speak(int count) {
        QTest::qWait(200);
        seconds(count);
    }
    // Runs real time and the app's clock together, 100 ms of the clock per 10 ms, until `done`.
    template <class Done>
    bool driveUntil(Done done, qint64 limitMs = 120000) {
        for (qint64 passed = 0; passed < limitMs && !done(); passed += 100) {
            QTest::qWait(10);
            clock->advance(100);
        }
        return done();
    }

    // Grabs the window once the page transition is over.
    void grab(QWidget& shown, const QString& name) {
        QTest::qWait(400);
        EXPECT_TRUE(saveControlGrab(shown, name)) << name.toStdString();
    }

    MachineTestProvider& test() { return globalProvider().readNotifier(machineTestProvider); }
    int currentPart() { return test().state().currentTestIndex; }

    QJsonObject lastPost(const QString& path) { return lastPostedBody(server, path); }
    static PublicObject stored(const QString& name) {
        return fetchPublicObject(OssUtils::publicUrl(QStringLiteral("zeltest/test_org/") + name));
    }

    StandinServer server;
    std::vector<std::unique_ptr<ScopedEnvironment>> environment;
    FakeMediaScheduler* clock = nullptr;
    std::unique_ptr<TestAppContext> context;
    OverlayUiPresenter presenter;
    DesktopAccountSteps accountSteps;
    std::unique_ptr<MyApp> root;
    std::shared_ptr<StartLogic> start;
    ControlsTapper tapper;
};

TEST_F(MachineExamFlowEndToEnd, AFullExamFromTheLoginWindowEndsOnItsResultPage) {
    // Start-up leaves for the login window; the learner signs in with the password.
    auto* login = waitForPage<DesktopLoginPage>(true);
    ASSERT_NE(login, nullptr);
    auto* phone = waitForPanel<PhoneFormArea>(*login);
    ASSERT_NE(phone, nullptr);
    typeInto(phone->phoneInput(), QString::fromLatin1(kFlowPhone));
    tapper.tap(phone->submitButton());
    auto* password = waitForPanel<LoginFormArea>(*login);
    ASSERT_NE(password, nullptr);
    typeInto(password->input(), QStringLiteral("secret-pass"));
    tapper.tap(password->submitButton());
    ASSERT_NE(waitForPage<MainWinPage>(true), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return examNavigator() != nullptr; }, 10000));
    EXPECT_EQ(mainTabHost()->currentTabIndex(), 0);
    // The exam tab's root page under the one content navigator.
    EXPECT_NE(examNavigator()->routes().first()->page()->findChild<PlaceholderPage*>(), nullptr);

    // The exam home on the exam tab's navigator, with the paper the stand-in serves.
    Navigator* exam = examNavigator();
    ASSERT_TRUE(ones().to([] { return new MachineExamPage; }).has_value());
    auto* home = waitForPage<MachineExamPage>(false);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const MachineExamModel& paper = globalProvider().read(machineExamProvider);
            return !paper.isLoading && !paper.wordLine.empty() && !paper.topic.isEmpty();
        },
        30000));
    pinLoadedPaper();
    ASSERT_FALSE(HasFatalFailure());
    const MachineExamModel paperShown = globalProvider().read(machineExamProvider);
    // The first opening's guide, skipped.
    seconds(1);
    if (QWidget* skip = home->window()->findChild<QWidget*>(QStringLiteral("guideSkip"))) {
        tapper.tap(skip);
    }
    // The login's toast goes: its time is the event loop's, its fading the app's clock.
    QTest::qWait(1200);
    seconds(1);
    grab(*root, QStringLiteral("exam_flow_home"));
    if (ExamIntroPlayer* video = home->introPlayer()) {
        video->pressClose();
        grab(*root, QStringLiteral("exam_flow_home_without_video"));
    }

    // The full test from the bottom bar opens the test page on the same navigator.
    tapper.tap(home->findChild<QWidget*>(QStringLiteral("fullTest")));
    auto* page = waitForPage<MachineTestPage>(false);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(examNavigator(), exam);
    EXPECT_EQ(exam->routes().size(), 3);
    ASSERT_TRUE(QTest::qWaitFor([this] { return test().state().aiPaper != nullptr; }, 5000));
    const QString paperId = test().state().aiPaper->id;
    EXPECT_TRUE(paperId.startsWith(QString::fromLatin1(kFlowUserId) + u'_'));

    // Part 0: the text-size panel, preparation, recording, "提交" once the submit delay is over.
    ASSERT_EQ(currentPart(), 0);
    ASSERT_NE(page->progressBar(), nullptr);
    grab(*root, QStringLiteral("exam_flow_part0"));
    QWidget* sizeButton =
        page->findChild<QWidget*>(QStringLiteral("assets/image/exam/actionbar_ic_fontsize.png"));
    ASSERT_NE(sizeButton, nullptr);
    tapper.tap(sizeButton);
    ASSERT_NE(page->sizePanel(), nullptr);
    grab(*root, QStringLiteral("exam_flow_text_size_panel"));
    // The panel's switch takes one change each half second.
    QTest::qWait(600);
    tapText(*page->sizePanel(), QStringLiteral("确定"));
    EXPECT_EQ(page->sizePanel(), nullptr);

    seconds(9);
    TestProgressBar* bar = page->progressBar();
    ASSERT_TRUE(bar->testing());
    speak(9);
    EXPECT_FALSE(bar->submitEnabled());
    seconds(1);
    ASSERT_TRUE(bar->submitEnabled());
    tapText(*bar, QStringLiteral("提交"));
    ASSERT_TRUE(driveUntil([this] { return currentPart() == 1; })) << "part 0 never moved on";
    EXPECT_EQ(test().state().wordTest->time, 10);

    // Part 1: left to its time limit, 2:30 in a full test.
    grab(*root, QStringLiteral("exam_flow_part1"));
    seconds(6);
    bar = page->progressBar();
    ASSERT_TRUE(bar->testing());
    EXPECT_EQ(bar->timeText(), QStringLiteral("02:30"));
    speak(150);
    ASSERT_TRUE(driveUntil([this] { return currentPart() == 2; })) << "part 1 never moved on";
    EXPECT_EQ(test().state().termTest->time, 150);

    // Part 2: the passage, submitted after the delay.
    grab(*root, QStringLiteral("exam_flow_part2"));
    seconds(6);
    bar = page->progressBar();
    ASSERT_TRUE(bar->testing());
    speak(10);
    tapText(*bar, QStringLiteral("提交"));
    ASSERT_TRUE(driveUntil([this] { return currentPart() == 3; })) << "part 2 never moved on";

    // Part 3: a topic chosen, prepared, then spoken to the time limit.
    SpeechWidget* topic = page->speechWidget();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(page->progressBar(), nullptr);
    grab(*root, QStringLiteral("exam_flow_topic_choose"));
    const QString chosen = paperShown.topic.value(1);
    tapText(*topic, chosen);
    EXPECT_EQ(topic->currentStep(), 1);
    EXPECT_EQ(test().state().aiPaper->topicTitle, chosen);
    grab(*root, QStringLiteral("exam_flow_topic_prepare"));
    seconds(37);
    EXPECT_EQ(topic->currentStep(), 2);
    ASSERT_NE(page->progressBar(), nullptr);
    clock->advance(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->progressBar()->testing());
    grab(*root, QStringLiteral("exam_flow_topic_answer"));
    speak(180);

    // Scored, saved, uploaded: the result page takes the test page's place. Pinned to full
    // marks, each reading part keeps its score less its fixed deduction above 60 (94, 93 and
    // 94.1); the talk's 93.5 loses its deductions to 78.6. By the ratios 0.27, 0.27, 0.26 and
    // 0.2: 25.38 + 25.11 + 24.466 + 15.72 = 90.676.
    MachineResultDesktopPageState* result = nullptr;
    ASSERT_TRUE(driveUntil([&] {
        result = shownOn<MachineResultDesktopPageState>(examNavigator());
        return result && !result->scoreText().isEmpty();
    })) << "no result page";
    grab(*root, QStringLiteral("exam_flow_result"));
    const AiPaper& paper = *test().state().aiPaper;
    EXPECT_EQ(result->args().aiPaper.id, paperId);
    EXPECT_EQ(paper.wordScore, 94.0);
    EXPECT_EQ(paper.termScore, 93.0);
    EXPECT_EQ(paper.articleScore, 94.1);
    EXPECT_EQ(paper.topicScore, 78.6);
    EXPECT_EQ(paper.estimateType, 4);
    EXPECT_EQ(paper.score, 90.7);
    EXPECT_EQ(result->scoreText(), QStringLiteral("预估分数90.7分"));
    EXPECT_EQ(result->gradeText(), QStringLiteral("二级甲等"));

    // The paper and the marks of all four parts in the database: the talk's are those of its
    // four transcribed segments.
    const qsizetype talkMarks = 4 * QString::fromUtf8(StandinRecognitionTexts::kTranscript).size();
    EXPECT_EQ(storedPaperScores(paperId), std::vector<double>{90.7});
    EXPECT_EQ(static_cast<qsizetype>(DyeWordPinDao().getDyeWordPinListByAiPaper(paperId).size()),
              static_cast<qsizetype>(paperShown.dyeWordPins.size() + paperShown.dyeTermPins.size() +
                                     paperShown.dyeArticlePins.size()) +
                  talkMarks);

    // The recordings, the result file and the talk's transcript in storage.
    for (const QString part : {"_word.mp3", "_term.mp3", "_article.mp3", "_topic.mp3"}) {
        const PublicObject recording = stored(paperId + part);
        EXPECT_EQ(recording.status, 200) << part.toStdString();
        EXPECT_GT(recording.body.size(), 0) << part.toStdString();
    }
    const PublicObject marks = stored(QStringLiteral("result/kt_90.7_") + paperId + ".json");
    ASSERT_EQ(marks.status, 200);
    EXPECT_TRUE(QJsonDocument::fromJson(marks.body).object().contains("topicResult"));
    const PublicObject transcript = stored("result/" + paperId + "_topic_recognition.json");
    ASSERT_EQ(transcript.status, 200);
    // The talk went up in four segments, cut every 50 s, each recognised and transcribed.
    const QJsonArray segments = QJsonDocument::fromJson(transcript.body).array();
    EXPECT_EQ(segments.size(), 4);
    for (const QJsonValue& segment : segments) {
        EXPECT_EQ(segment.toObject()["txContent"].toString(), StandinRecognitionTexts::kSentence);
        EXPECT_EQ(segment.toObject()["xfContent"].toString(), StandinRecognitionTexts::kTranscript);
    }

    // The record posted for the signed-in learner.
    const QJsonObject posted = lastPost(QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do"));
    EXPECT_EQ(posted["id"].toString(), paperId);
    EXPECT_EQ(posted["score"].toDouble(), 90.7);
    const PublicObject listed = fetchPublicObject(
        server.url(QStringLiteral("/nuvoPay/scores/desktop/get.do?userId=") + kFlowUserId)
            .toString());
    const QJsonArray records = QJsonDocument::fromJson(listed.body).object()["data"].toArray();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.last().toObject()["id"].toString(), paperId);
}

}  // namespace
