#pragma once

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

#include "database/app_database.h"
#include "database/dye_word_pin_dao.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/ui_presenter.h"
#include "framework/vodu_vodez.h"
#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/record_utils.h"
#include "lib_base/dialog/overlay_ui_presenter.h"
#include "lib_base/dialog_builder/desktop_device_conflict_dialog.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_startup.h"
#include "motion_wait.h"
#include "new/pages/login/account_form_parts.h"
#include "new/pages/login/desktop_login_page.h"
#include "new/pages/login/login_form_area.h"
#include "new/pages/login/phone_form_area.h"
#include "new/pages/main/main_win_page.h"
#include "new/pages/placeholder/placeholder_page.h"
#include "new/pages/start/start_logic.h"
#include "new/utils/desktop_account_steps.h"
#include "page/exam/machine_exam/machine_exam_page.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_state.h"
#include "page/exam/machine_exam/machine_test/machine_test_page.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/machine_test/widget/speech_widget.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/windows/exam/page/exam_desktop_page.h"
#include "page/windows/exam/page/machine_exam_desktop_page.h"
#include "platform_channel/nerio_engine_platform_channel.h"
#include "plugins/brellin/brellin.h"
#include "run_tree_speech_fixture.h"
#include "score_pins.h"
#include "standin_recognition_texts.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/end_to_end_checks.h"
#include "support/oss_standin_suite.h"
#include "support/scoped_environment.h"
#include "support/test_navigation.h"
#include "utils/xf_topic_speech_recognition_utils.h"
#include "wav_fixture.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/desktop/login_input.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/top_tip_banner.h"
#include "widget/video_player/exam_intro_player.h"

// The program started against the stand-ins and driven from its login window, shared by the
// end-to-end runs of a whole exam.

// Longer than the longest part, the talk's three minutes, so the stop ends every recording.
inline constexpr int kFlowWavMs = 200000;
// The stand-in's seeded learner, who owns its sample records, and the number that logs them in.
inline constexpr char kFlowUserId[] = "123";
inline constexpr char kFlowPhone[] = "13900000001";

// The program as scripts/run.sh starts it, in this process: the stand-in server on loopback
// with every service address pointing at it, the recorder reading a WAV, the engine stand-in of
// the run tree with pinned scores, and the root view on "/start". The app's timers and the
// recorder run on a clock the test moves by hand; the engine and the stand-ins keep real time.
class ExamFlowEndToEnd : public RunTreeSpeechFixture {
protected:
    ExamFlowEndToEnd() : RunTreeSpeechFixture(true) {}

    void SetUp() override {
        RunTreeSpeechFixture::SetUp();
        if (mediaBackend().hasDefaultInput()) {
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
        context = std::make_unique<TestAppContext>(std::make_unique<MediaClockDelays>(*media),
                                                   &engine.messenger(), media);
        context->useSettings(ServiceSettings::fromEnvironment());
        setUiPresenter(&presenter);
        Brellin::box().init();
        initializeEntityRegistry();
        installStartupSessionServices(accountSteps, conflictDialog, testNavigation());
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        root = std::make_unique<MyApp>(DelayScheduler::system(), testNavigation());
        root->resize(1229, 768);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        start = ControllerRegistry::instance().putPermanent(
            createStartLogic(context->context().preferences(), testNavigation()));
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

    // Start-up leaves for the login window; the learner signs in with the password and lands on
    // the main window's exam tab. Fails fatally when a step does not come.
    void signInThroughLoginWindow() {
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
    }

    // The exam home pushed on the exam tab's navigator with the paper the stand-in serves, pinned
    // to full marks; the first opening's guide skipped and the login's toast gone. Null when the
    // page or its paper never came.
    MachineExamPage* openExamHome() {
        if (!ones()
                 .to([] { return new MachineExamPage(installedMockExamServices()); })
                 .has_value()) {
            ADD_FAILURE() << "the exam home was not pushed";
            return nullptr;
        }
        auto* home = waitForPage<MachineExamPage>(false);
        const bool loaded = home && QTest::qWaitFor(
                                        [] {
                                            const MachineExamModel& paper =
                                                globalProvider().read(machineExamProvider);
                                            return !paper.isLoading && !paper.wordLine.empty() &&
                                                   !paper.topic.isEmpty();
                                        },
                                        30000);
        if (!loaded) {
            ADD_FAILURE() << "no exam home with its paper";
            return nullptr;
        }
        pinLoadedPaper();
        if (HasFatalFailure()) {
            return nullptr;
        }
        seconds(1);
        if (QWidget* skip = home->window()->findChild<QWidget*>(QStringLiteral("guideSkip"))) {
            tapper.tap(skip);
        }
        if (!waitForStillApp()) {
            ADD_FAILURE() << "the exam home never came to rest";
            return nullptr;
        }
        seconds(1);
        return home;
    }

    // The exam tab's home as the main window shows it, and the paper view its "立即测试"
    // opens, with the paper the stand-in serves pinned to full marks. Null when a step never
    // came.
    MachineExamDesktopPage* openPaperViewFromExamTab() {
        ExamDesktopPage* examHome = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                Navigator* tab = examNavigator();
                QWidget* root =
                    tab && !tab->routes().isEmpty() ? tab->routes().first()->page() : nullptr;
                examHome = root ? root->findChild<ExamDesktopPage*>() : nullptr;
                return examHome != nullptr && examHome->startButton() != nullptr;
            },
            10000);
        if (!shown) {
            ADD_FAILURE() << "the exam tab shows no exam home";
            return nullptr;
        }
        tapper.tap(examHome->startButton());
        auto* paperView = waitForPage<MachineExamDesktopPage>(false);
        const bool loaded =
            paperView &&
            QTest::qWaitFor(
                [] {
                    const MachineExamModel& paper = globalProvider().read(machineExamProvider);
                    return !paper.isLoading && !paper.wordLine.empty() && !paper.topic.isEmpty();
                },
                30000);
        if (!loaded) {
            ADD_FAILURE() << "no paper view with its paper";
            return nullptr;
        }
        pinLoadedPaper();
        if (HasFatalFailure()) {
            return nullptr;
        }
        if (!waitForStillApp()) {
            ADD_FAILURE() << "the paper view never came to rest";
            return nullptr;
        }
        seconds(1);
        return paperView;
    }

    // The result page once it shows its score, after the scoring, saving and uploading of a
    // finished exam; null when it never came.
    MachineResultDesktopPageState* waitForScoredResult() {
        MachineResultDesktopPageState* result = nullptr;
        driveUntil([&] {
            result = shownOn<MachineResultDesktopPageState>(examNavigator());
            return result && !result->scoreText().isEmpty();
        });
        return result && !result->scoreText().isEmpty() ? result : nullptr;
    }

    Navigator* rootNavigator() const { return testNavigation().rootKey().currentState(); }
    // The main window's content navigator of the current tab.
    Navigator* examNavigator() const {
        NavigatorKey* key = testNavigation().currentNavigator(true);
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
        const bool shown = QTest::qWaitFor(
            [&] {
                page = shownOn<Page>(onRoot ? rootNavigator() : examNavigator());
                return page != nullptr;
            },
            ms);
        return shown ? page : nullptr;
    }
    template <class Panel>
    static Panel* waitForPanel(DesktopLoginPage& page) {
        const bool shown =
            QTest::qWaitFor([&] { return qobject_cast<Panel*>(page.panel()) != nullptr; }, 10000);
        return shown ? qobject_cast<Panel*>(page.panel()) : nullptr;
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
    // The PCM copy of the running part's recording, which the speech channel opens as it starts
    // the recorder; the talk is recorded elsewhere.
    QString partRecordingCopy() {
        const MachineTestModel& model = test().state();
        const int part = currentPart();
        const QString& recording = part == 0   ? model.wordAudioLocalFilePath
                                   : part == 1 ? model.termAudioLocalFilePath
                                               : model.articleAudioLocalFilePath;
        return NerioEnginePlatformChannel::pcmPathFor(recording);
    }
    // The learner speaks for `count` seconds once the recorder has started; false when it never
    // started.
    [[nodiscard]] bool speak(int count) {
        const QString copy = partRecordingCopy();
        if (!QTest::qWaitFor([&] { return QFile::exists(copy); }, 30000)) {
            return false;
        }
        seconds(count);
        return true;
    }
    // The learner speaks the talk for `count` seconds. The talk is cut every 50 s of the clock;
    // each cut is recognised and sent to the file transcription in real time, which then polls
    // for its text on the app's clock. So while a cut's texts are out, each second of the clock
    // waits for them for a while first, and the clock reaches the next cut or the talk's end
    // only once they came: moved on regardless, it would end the talk with texts still out.
    // False when a cut's texts never came within its 50 s.
    bool speakTalk(int count) {
        constexpr int kCutSeconds = RecordUtils::kSegmentMs / 1000;
        const auto stored = [] {
            return XfTopicSpeechRecognitionUtils::topicSpeechRecognitionContents().size();
        };
        qsizetype cuts = 0;
        for (int spoken = 0; spoken < count; ++spoken) {
            const bool slotEnds = (spoken + 1) % kCutSeconds == 0 || spoken + 1 == count;
            const bool out = stored() < cuts && !QTest::qWaitFor([&] { return stored() >= cuts; },
                                                                 slotEnds ? 30000 : 500);
            if (out && slotEnds) {
                ADD_FAILURE() << "the texts of cut " << cuts << " never came";
                return false;
            }
            seconds(1);
            if ((spoken + 1) % kCutSeconds == 0) {
                ++cuts;
            }
        }
        return true;
    }
    // Runs real time and the app's clock together, 100 ms of the clock per 40 ms, until `done`:
    // the engine evaluates in real time, and its 30 s limit on the app's clock must leave a busy
    // machine time for it. Past `limitMs` of the clock both run at one pace for up to 30 s more:
    // what the clock set going may still be under way (the engine, the stand-in).
    template <class Done>
    bool driveUntil(Done done, qint64 limitMs = 120000) {
        for (qint64 passed = 0; passed < limitMs && !done(); passed += 100) {
            QTest::qWait(40);
            clock->advance(100);
        }
        return QTest::qWaitFor(
            [&] {
                if (done()) {
                    return true;
                }
                clock->advance(10);
                return false;
            },
            30000);
    }

    // Grabs the window once the page transition is over.
    void grab(QWidget& shown, const QString& name) {
        EXPECT_TRUE(waitForStill(shown)) << name.toStdString();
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
    DesktopDeviceConflictDialog conflictDialog;
    std::unique_ptr<MyApp> root;
    std::shared_ptr<StartLogic> start;
    ControlsTapper tapper;
};
