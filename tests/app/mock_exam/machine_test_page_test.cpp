/*
 * Runs the real test page over the global provider and follows its parts through prompt,
 * recording, submission, interruption and closing. The fixture replaces what lies around the page:
 * virtual time, a scripted speech host, fake players, recorded dialogs and scripted run steps.
 * Tests open the page, move time with turn or seconds, and then read the widgets, the provider's
 * state, the loaded prompts and the log. The tests at the end call the page's static helpers with
 * tables of inputs and need no fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "base/base_audio_service.h"
#include "entity/ai_paper.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "http/network_session.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_init.h"
#include "mock_exam/machine_test_fakes.h"
#include "page/exam/machine_exam/machine_test/machine_test_page.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/machine_test/widget/count_down_widget.h"
#include "page/exam/machine_exam/machine_test/widget/loading_widget.h"
#include "page/exam/machine_exam/machine_test/widget/speech_widget.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/event_loop_settle.h"
#include "support/fake_speech_host.h"
#include "support/test_app_context.h"
#include "utils/file_utils.h"
#include "widget/test_progress_bar/test_progress_bar.h"

namespace {

// The scripted steps after a part is submitted, whose `next` moves the run on to the following
// part as the run's core does.
class PageTestRunSteps : public ScriptedMachineTestRunSteps {
public:
    // Records the call as the base fake's tests expect, then publishes a copy of the state with
    // the index raised by one. On the last part the index stays, so the run cannot move past its
    // end.
    QCoro::Task<void> next(std::optional<int64_t> taskId, MachineTestNextOptions options) override {
        nexts.push_back({taskId, options});
        MachineTestModel moved = provider->state().copyWith();
        if (moved.currentTestIndex < moved.lastTestIndex()) {
            ++moved.currentTestIndex;
            provider->setState(std::move(moved));
        }
        co_return;
    }

    // Not owned. The fixture's constructor sets it before a page can submit a part, and next()
    // dereferences it without a check.
    MachineTestProvider* provider = nullptr;
};

nlohmann::ordered_json pageTestLine(const std::vector<const char*>& words) {
    // Made an array up front so that an empty word list gives an empty array and not null. Two
    // words such as 八 and 坡 give {"wordList":[{"word":"八"},{"word":"坡"}]}.
    nlohmann::ordered_json pins = nlohmann::ordered_json::array();
    for (const char* word : words) {
        pins.push_back({{"word", word}});
    }
    return {{"wordList", pins}};
}

// The test page over the global test provider, on a virtual clock, with the speech host
// scripted, the prompts on a fake player and the dialogs recorded.
class MachineTestPageTest : public testing::Test {
protected:
    MachineTestPageTest() : context(ownedScheduler(scheduler), &host.messenger) {
        // The new container gives the test a provider of its own, so it must be set before
        // provider() is first used below.
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        setupServiceLocator(getIt());
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("u100"));
        context.useNetworkSession(session);
        FileUtils::initFileLocalPath();
        provider().setShell(shell);
        provider().setRunSteps(steps);
        // The provider's clock is nowMs, which turn and seconds do not move. A test that depends
        // on it changes it by hand.
        provider().setClock([this] { return nowMs; });
        steps->provider = &provider();
        host.statuses = {"completed"};
    }
    ~MachineTestPageTest() override {
        // The page goes first, while the player, host and scheduler it uses still exist. Answering
        // the held speech calls and running 100 ms more lets the tasks it left behind finish
        // before the members are destroyed.
        page.reset();
        host.answerHeldCalls();
        turn(100);
    }

    MachineTestProvider& provider() { return globalProvider().readNotifier(machineTestProvider); }
    const MachineTestModel& state() { return provider().state(); }

    // The three lists a test is started with: characters, words, the passage and the topics.
    MachineTestPageArgs args(bool fast = false) {
        MachineTestPageArgs made;
        made.articleTitle = QStringLiteral("我的朋友");
        // A value unlike any index or count here, so a test can recognise it when it comes back in
        // the recorded subjects.
        made.machineChapterIndex = 103;
        made.machineDyeWordPinData.resize(3);
        made.machineIsFastExam = fast;
        made.taskId = 7;
        nlohmann::ordered_json chars = nlohmann::ordered_json::array();
        // Ten lines of eight characters make 80, which fill ten rows at the normal size of eight
        // columns.
        for (int line = 0; line < 10; ++line) {
            chars.push_back(pageTestLine({"八", "坡", "谋", "否", "得", "特", "你", "了"}));
        }
        nlohmann::ordered_json words = nlohmann::ordered_json::array();
        for (int line = 0; line < 12; ++line) {
            words.push_back(pageTestLine({"朋友", "学习", "中国", "你好"}));
        }
        QString passage;
        // Thirty copies make the passage too long for the page, so the scroll hint has something
        // to show. The bracketed note and the @ in the sentence must be gone from the displayed
        // text.
        for (int sentence = 0; sentence < 30; ++sentence) {
            passage += QStringLiteral("照北京的老规矩(guī ju)，春节差不多在腊月的初旬就开始了。@");
        }
        made.machineTestContent = {JsonValue(chars), JsonValue(words),
                                   JsonValue(nlohmann::ordered_json(passage.toStdString())),
                                   JsonValue(nlohmann::ordered_json{"我的家乡", "我喜爱的职业"})};
        // These are the texts handed to the recorder, one for each part by index, while
        // machineTestContent above is what the page displays. Recording part 0 logs "八 坡 谋".
        made.machineTestData = {JsonValue(nlohmann::ordered_json("八 坡 谋")),
                                JsonValue(nlohmann::ordered_json("朋友 学习")),
                                JsonValue(nlohmann::ordered_json("照北京的老规矩")),
                                JsonValue(nlohmann::ordered_json("命题说话"))};
        return made;
    }

    MachineTestPage& open(MachineTestPageArgs input) {
        // The new page is built before the old one is destroyed by the assignment, so a test that
        // opens a second page resets the first itself.
        page = std::make_unique<MachineTestPage>(std::move(input), installedMockExamServices(),
                                                 &audio);
        page->resize(432, 864);
        page->show();
        // Showing the page only queues its first work; this turn lets the first prompt load before
        // a test looks at it.
        turn(0);
        return *page;
    }

    void turn(qint64 ms) { advanceAndSettle(*scheduler, ms); }
    void seconds(int count) { advanceSeconds(*scheduler, count); }

    // The prompts handed to the player, by file name.
    QStringList prompts() const {
        QStringList names;
        // The names come engine by engine in order of creation, and within an engine in order of
        // loading. Repeated loads stay in the list, so counts reveal a prompt that was played
        // again.
        for (const auto& engine : engines.created) {
            if (!engine) {
                continue;
            }
            for (const MediaSource& source : engine->loads) {
                // Takes what follows the last slash, so a path ending in /real_mode_exam/du.mp3
                // gives du.mp3.
                names.append(source.location.section(u'/', -1));
            }
        }
        return names;
    }

    static void tapText(QWidget& root, const QString& text) {
        for (TextView* view : root.findChildren<TextView*>()) {
            // The text must match in full and be visible, so a hidden copy of the same label is
            // passed over.
            if (view->span().text != text || !view->isVisible()) {
                continue;
            }
            // The click has to land on the widget that handles it, so the search climbs from the
            // text to the nearest TapTarget and stops below the root.
            for (QWidget* up = view; up && up != &root; up = up->parentWidget()) {
                if (auto* target = qobject_cast<TapTarget*>(up)) {
                    QTest::mouseClick(target, Qt::LeftButton);
                    return;
                }
            }
            // A control of its own around the text.
            QTest::mouseClick(view->parentWidget(), Qt::LeftButton);
            return;
        }
        // Without this a mistyped or missing label would leave the test running on as if the tap
        // had happened.
        ADD_FAILURE() << "nothing to tap shows " << text.toStdString();
    }

    void grab(const QString& name) {
        // Lets animations come to rest before the picture is taken. The 600 ms also count for a
        // running countdown, so a test that measures seconds has to include them.
        turn(600);
        EXPECT_TRUE(saveControlGrab(*page, name));
    }

    FakeSpeechHost host;
    // Filled in by ownedScheduler while context is being constructed. It must stay declared before
    // context, or its own nullptr initialiser would run later and wipe the pointer.
    FakeMediaScheduler* scheduler = nullptr;
    TestAppContext context;
    ClogTail log;
    FakeMediaEngines engines;
    // Needs engines to exist first, and the page declared below keeps a pointer to it, so this
    // order also makes the page go before the player.
    AudioService audio{engines.factory()};
    int64_t nowMs = 1'700'000'000'000;
    std::shared_ptr<RecordingMachineTestShell> shell =
        std::make_shared<RecordingMachineTestShell>();
    std::shared_ptr<PageTestRunSteps> steps = std::make_shared<PageTestRunSteps>();
    std::unique_ptr<MachineTestPage> page;
};

TEST_F(MachineTestPageTest, APartIsPreparedRecordedAndSubmittedAfterTheSubmitDelay) {
    MachineTestPage& shown = open(args());
    EXPECT_EQ(state().currentTestIndex, 0);
    EXPECT_EQ(prompts(), QStringList{"test_prepare.mp3"});
    TestProgressBar* bar = shown.progressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->testing());
    // After eight seconds the second prompt is loaded but nothing is recorded; the ninth second
    // starts the recording. The time shown is then still the whole limit of 03:30.
    seconds(8);
    EXPECT_EQ(prompts(), (QStringList{"test_prepare.mp3", "du.mp3"}));
    EXPECT_TRUE(log.linesWith("startRecording testString").isEmpty());
    seconds(1);
    EXPECT_TRUE(bar->testing());
    EXPECT_EQ(log.linesWith("startRecording testString"),
              QStringList{"startRecording testString 八 坡 谋"});
    EXPECT_EQ(bar->timeText(), QStringLiteral("03:30"));
    // The engine was asked to record the part's text into the part's file.
    const QStringList engineStarts = log.linesWith("start refText: 八 坡 谋");
    ASSERT_EQ(engineStarts.size(), 1);
    EXPECT_TRUE(engineStarts[0].endsWith(QStringLiteral("/word.mp3")));
    // Submitting opens after ten seconds of recording: nine leave the button disabled and the
    // tenth enables it. The same ten seconds appear below as the part's recorded time.
    seconds(9);
    EXPECT_FALSE(bar->submitEnabled());
    seconds(1);
    ASSERT_TRUE(bar->submitEnabled());
    // The run steps are scripted and compute no score, so the test writes the one that the bar is
    // to show after submission.
    state().aiPaper->wordScore = 9.0;
    tapText(*bar, QStringLiteral("提交"));
    turn(0);
    ASSERT_EQ(steps->stops.size(), 1u);
    EXPECT_EQ(steps->stops[0].type, 0);
    EXPECT_EQ(steps->checks, 1);
    ASSERT_EQ(steps->subjects.size(), 1u);
    EXPECT_EQ(steps->subjects[0].second, 103);
    EXPECT_TRUE(shown.showResult());
    // The part's time so far went into its record each second.
    EXPECT_EQ(state().wordTest->time, 10);
    const auto scores = bar->findChildren<TextView*>();
    bool scoreShown = false;
    for (TextView* text : scores) {
        scoreShown = scoreShown || text->span().text == QStringLiteral("本题得分:9.0分");
    }
    EXPECT_TRUE(scoreShown);
    // The result stays for 1500 ms before the run moves on, checked one millisecond short and then
    // exactly.
    turn(1499);
    EXPECT_TRUE(steps->nexts.empty());
    turn(1);
    ASSERT_EQ(steps->nexts.size(), 1u);
    EXPECT_EQ(steps->nexts[0].taskId, 7);
    // next() has changed the state; this turn lets the page rebuild for the new part.
    turn(0);
    // The next part: its own bar, title and prompt; its recording hides the last score.
    EXPECT_EQ(state().currentTestIndex, 1);
    // Compares addresses only. The old bar may be gone by now and must not be dereferenced.
    EXPECT_NE(shown.progressBar(), bar);
    // The name joins the part index and the interrupted flag, so a change in either gives a new
    // bar: "1false" is part 1, not interrupted.
    EXPECT_EQ(shown.progressBar()->objectName(), QStringLiteral("1false"));
    EXPECT_EQ(prompts().count("test_prepare.mp3"), 2);
    seconds(6);
    EXPECT_FALSE(shown.showResult());
    EXPECT_EQ(log.linesWith("startRecording testString").last(),
              QStringLiteral("startRecording testString 朋友 学习"));
}

TEST_F(MachineTestPageTest, AtTheTimeLimitThePartIsSubmittedByItself) {
    const struct {
        bool fast;
        QString limit;
        // The limit in seconds matches the text beside it: 01:20 is 80 and 02:30 is 150.
        int seconds;
    } cases[] = {{true, QStringLiteral("01:20"), 80}, {false, QStringLiteral("02:30"), 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fast ? "fast" : "full");
        // Closing the page of the previous round records a stop of its own, which must not count
        // for this one.
        steps->stops.clear();
        MachineTestPageArgs input = args(c.fast);
        input.isSingleTest = true;
        input.singleTextIndex = 1;
        MachineTestPage& shown = open(std::move(input));
        EXPECT_EQ(state().currentTestIndex, 1);
        seconds(6);
        TestProgressBar* bar = shown.progressBar();
        EXPECT_EQ(bar->timeText(), c.limit);
        // One second before the limit nothing is submitted. Two more seconds take it past the
        // limit, and the count of one shows that it is submitted only once.
        seconds(c.seconds - 1);
        EXPECT_TRUE(steps->stops.empty());
        seconds(2);
        ASSERT_EQ(steps->stops.size(), 1u);
        EXPECT_EQ(steps->stops[0].type, 1);
        // A single part keeps the dots; its score is never shown in the bar.
        turn(0);
        EXPECT_TRUE(shown.showResult());
        EXPECT_FALSE(bar->findChildren<ThreeDotsLoading*>().isEmpty());
        page.reset();
        turn(0);
    }
}

TEST_F(MachineTestPageTest, TheTopicIsChosenPreparedAndSpoken) {
    MachineTestPageArgs input = args();
    input.isSingleTest = true;
    input.singleTextIndex = 3;
    MachineTestPage& shown = open(std::move(input));
    // The topic part has its own opening prompt, and there is no progress bar until the speaking
    // step.
    EXPECT_EQ(prompts(), QStringList{"05test_04(2)_intro.mp3"});
    SpeechWidget* topic = shown.speechWidget();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(shown.progressBar(), nullptr);
    EXPECT_FALSE(shown.tipBanner()->isVisible());
    grab(QStringLiteral("machine_test_page_topic_choose"));
    seconds(2);
    tapText(*topic, QStringLiteral("我喜爱的职业"));
    EXPECT_EQ(topic->currentStep(), 1);
    EXPECT_EQ(state().aiPaper->topicTitle, QStringLiteral("我喜爱的职业"));
    EXPECT_EQ(prompts(), (QStringList{"05test_04(2)_intro.mp3", "05test_04(3)_intro.mp3"}));
    EXPECT_FALSE(state().isReadySpeech);
    EXPECT_EQ(shown.progressBar(), nullptr);
    grab(QStringLiteral("machine_test_page_topic_prepare"));
    // Together with the 600 ms of the grab, 36.6 seconds have passed since the tap and the
    // preparation still runs. The next second ends it.
    seconds(36);
    EXPECT_EQ(topic->currentStep(), 1);
    EXPECT_EQ(shown.progressBar(), nullptr);
    seconds(1);
    // The same widget goes from step 1 to step 2 although the ready flag changed the state; a
    // rebuilt one would be back at step 0.
    EXPECT_EQ(shown.speechWidget(), topic);
    EXPECT_EQ(topic->currentStep(), 2);
    EXPECT_TRUE(state().isReadySpeech);
    EXPECT_EQ(prompts().last(), QStringLiteral("du.mp3"));
    EXPECT_FALSE(prompts().contains("test_prepare.mp3"));
    ASSERT_NE(shown.progressBar(), nullptr);
    // The bar appears in the turn that ends the preparation and begins its test in the one after.
    turn(0);
    EXPECT_TRUE(shown.progressBar()->testing());
    EXPECT_EQ(log.linesWith("startRecording testString"),
              QStringList{"startRecording testString 命题说话"});
    EXPECT_EQ(shown.progressBar()->timeText(), QStringLiteral("03:00"));
    grab(QStringLiteral("machine_test_page_topic_answer"));
}

TEST_F(MachineTestPageTest, ARestartedPartReplaysItsPromptsAndBar) {
    MachineTestPage& shown = open(args());
    TestProgressBar* first = shown.progressBar();
    seconds(3);
    // Three seconds in, before recording has begun, the interruption replaces the bar with an
    // inert one named "0true".
    provider().setInterruptExam(true);
    turn(0);
    TestProgressBar* inert = shown.progressBar();
    ASSERT_NE(inert, nullptr);
    EXPECT_NE(inert, first);
    EXPECT_EQ(inert->objectName(), QStringLiteral("0true"));
    // Nothing starts or plays while interrupted.
    seconds(30);
    EXPECT_TRUE(log.linesWith("startRecording testString").isEmpty());
    EXPECT_EQ(prompts(), QStringList{"test_prepare.mp3"});
    provider().setInterruptExam(false);
    turn(0);
    TestProgressBar* again = shown.progressBar();
    EXPECT_NE(again, inert);
    EXPECT_EQ(again->objectName(), QStringLiteral("0false"));
    EXPECT_FALSE(again->testing());
    EXPECT_EQ(prompts(), (QStringList{"test_prepare.mp3", "test_prepare.mp3"}));
    // The part needs its full nine seconds again; the three from before the interruption are not
    // credited.
    seconds(9);
    EXPECT_TRUE(again->testing());
    EXPECT_EQ(prompts().count("du.mp3"), 1);
    EXPECT_EQ(log.linesWith("startRecording testString").size(), 1);
}

TEST_F(MachineTestPageTest, ARestartedTopicStartsOverAtItsFirstStep) {
    MachineTestPageArgs input = args();
    input.isSingleTest = true;
    input.singleTextIndex = 3;
    MachineTestPage& shown = open(std::move(input));
    // No topic is tapped here: the choosing step ends by itself within 21 seconds and leads to
    // step 1.
    seconds(21);
    ASSERT_EQ(shown.speechWidget()->currentStep(), 1);
    provider().setInterruptExam(true);
    turn(0);
    SpeechWidget* inert = shown.speechWidget();
    EXPECT_EQ(inert->currentStep(), 0);
    // The inert topic must not time out into step 1, although 60 seconds is well over the 21 that
    // were enough before.
    seconds(60);
    EXPECT_EQ(inert->currentStep(), 0);
    provider().setInterruptExam(false);
    turn(0);
    EXPECT_NE(shown.speechWidget(), inert);
    EXPECT_EQ(shown.speechWidget()->currentStep(), 0);
    EXPECT_EQ(prompts(), (QStringList{"05test_04(2)_intro.mp3", "05test_04(3)_intro.mp3",
                                      "05test_04(2)_intro.mp3"}));
    // The fresh widget gets its full choosing time again, and only then is the second intro loaded
    // another time.
    seconds(21);
    EXPECT_EQ(prompts().count("05test_04(3)_intro.mp3"), 2);
}

TEST_F(MachineTestPageTest, PromptsPlayOnceAPartHoweverOftenThePageRebuilds) {
    MachineTestPage& shown = open(args());
    TestProgressBar* bar = shown.progressBar();
    seconds(2);
    // Size and ready flag alternate so that the page has a reason to rebuild in each round,
    // without the part or the interrupted flag changing.
    for (int round = 0; round < 6; ++round) {
        provider().changeTextSize(round % 2 ? ChangeTextSize::large : ChangeTextSize::small);
        provider().setReadySpeech(round % 2 == 0);
        turn(0);
    }
    EXPECT_EQ(shown.progressBar(), bar);
    EXPECT_EQ(prompts(), QStringList{"test_prepare.mp3"});
    // Six rounds with two changes make twelve rebuilds that ask for the prompt again. It is a
    // lower bound because other rebuilds may add more.
    EXPECT_GE(log.linesWith("playAudio already played index 0 ,type 0 ,skip").size(), 12);
    // With the two seconds from before this makes nine, the usual start of recording, so the
    // rebuilds have not set the countdown back.
    seconds(7);
    EXPECT_TRUE(bar->testing());
    EXPECT_EQ(prompts(), (QStringList{"test_prepare.mp3", "du.mp3"}));
}

TEST_F(MachineTestPageTest, FocusMovingAwayNeverEndsTheTestButMinimisingPausesIt) {
    MachineTestPage& shown = open(args());
    // Emitted directly to imitate a desktop window that loses and regains focus while it stays
    // visible.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    turn(0);
    EXPECT_FALSE(state().isInterrupt);
    EXPECT_EQ(shell->count(MachineTestDialog::leaveTest), 0);
    shown.showMinimized();
    turn(0);
    EXPECT_TRUE(state().isInterrupt);
    EXPECT_EQ(shell->count(MachineTestDialog::leaveTest), 1);
    // Restoring the window neither opens a second dialog nor answers the first.
    shown.showNormal();
    turn(0);
    EXPECT_EQ(shell->count(MachineTestDialog::leaveTest), 1);
}

TEST_F(MachineTestPageTest, TheTextSizePanelChangesTheGridAndClosesOnATapOutside) {
    MachineTestPage& shown = open(args());
    grab(QStringLiteral("machine_test_page_part0"));
    // Ten rows fit: no hint to scroll.
    EXPECT_DOUBLE_EQ(shown.scrollHintOpacity(), 0.0);
    // Eight columns is the count for part 0 at the normal size, so this also shows which size the
    // run starts with.
    EXPECT_EQ(MachineTestPage::getAxisCount(state()), 8);
    provider().switchChangeTextSize();
    turn(0);
    ASSERT_NE(shown.sizePanel(), nullptr);
    grab(QStringLiteral("machine_test_page_text_size_panel"));
    tapText(*shown.sizePanel(), QStringLiteral("特大"));
    turn(0);
    EXPECT_EQ(state().selectedTextSize, ChangeTextSize::extraLarge);
    // Choosing a size leaves the panel open, so several sizes can be tried; only the tap outside
    // closes it.
    ASSERT_NE(shown.sizePanel(), nullptr);
    EXPECT_EQ(MachineTestPage::getAxisCount(state()), 4);
    // The provider reads this clock and not the scheduler, so time between the two taps has to be
    // added here.
    nowMs += 1000;
    // The panel widget covers the area around its controls too, so the click goes to it at a point
    // away from the size choices.
    QTest::mouseClick(shown.sizePanel(), Qt::LeftButton, {}, QPoint(200, 600));
    turn(0);
    EXPECT_EQ(shown.sizePanel(), nullptr);
    EXPECT_EQ(state().selectedTextSize, ChangeTextSize::extraLarge);
}

TEST_F(MachineTestPageTest, EachReadingPartShowsItsMaterial) {
    MachineTestPage& shown = open(args());
    EXPECT_TRUE(shown.tipBanner()->isVisible());
    QTest::mouseClick(shown.findChild<TapTarget*>(QStringLiteral("topTipClose")), Qt::LeftButton);
    turn(0);
    EXPECT_FALSE(shown.tipBanner()->isVisible());
    // Changes the index through a copy of the state, which reaches a part without recording or
    // submitting the ones before it.
    MachineTestModel moved = state().copyWith();
    moved.currentTestIndex = 1;
    provider().setState(std::move(moved));
    grab(QStringLiteral("machine_test_page_part1"));
    EXPECT_FALSE(shown.tipBanner()->isVisible());
    moved = state().copyWith();
    moved.currentTestIndex = 2;
    provider().setState(std::move(moved));
    grab(QStringLiteral("machine_test_page_part2"));
    bool passageShown = false;
    for (TextView* text : shown.material()->findChildren<TextView*>()) {
        // A passage may be split into child spans, so a view's own text and its children's are
        // joined before searching. The sought words span the place where the note stood, which
        // proves that it was cut out.
        QString all = text->span().text;
        for (const TextSpan& child : text->span().children) {
            all += child.text;
        }
        passageShown = passageShown || all.contains(QStringLiteral("照北京的老规矩，春节"));
        EXPECT_FALSE(all.contains(u'@'));
    }
    EXPECT_TRUE(passageShown);
    // A long passage shows the hint at the top, and it fades as the learner scrolls down.
    EXPECT_DOUBLE_EQ(shown.scrollHintOpacity(), 1.0);
    QScrollBar* scroll = shown.scroller()->verticalScrollBar();
    // At the far end there is nothing left to scroll to, so the hint has faded completely.
    scroll->setValue(scroll->maximum());
    EXPECT_DOUBLE_EQ(shown.scrollHintOpacity(), 0.0);
}

TEST_F(MachineTestPageTest, ClosingThePageStopsTheRecordingAndClearsTheRun) {
    open(args());
    // Recording begins in the ninth second, so the page is closed in the middle of it.
    seconds(12);
    page.reset();
    turn(0);
    ASSERT_FALSE(steps->stops.empty());
    EXPECT_EQ(steps->stops.back().type, -1);
    EXPECT_TRUE(steps->stops.back().resetTestIndex);
    // The provider is global and outlives the page, so its state can still be read here.
    EXPECT_TRUE(state().isCleared);
    EXPECT_TRUE(audio.isDisposed());
    // The bar is gone with the page: nothing submits later.
    seconds(300);
    EXPECT_EQ(steps->stops.size(), 1u);
}

TEST(MachineTestPageText, GridColumnsFollowThePartAndTheSize) {
    const struct {
        int part;
        ChangeTextSize size;
        int columns;
    } cases[] = {
        {0, ChangeTextSize::small, 10}, {0, ChangeTextSize::normal, 8},
        {0, ChangeTextSize::large, 6},  {0, ChangeTextSize::extraLarge, 4},
        {1, ChangeTextSize::small, 5},  {1, ChangeTextSize::normal, 4},
        {1, ChangeTextSize::large, 3},  {1, ChangeTextSize::extraLarge, 2},
        {2, ChangeTextSize::small, 4},  {3, ChangeTextSize::extraLarge, 4},
    };
    for (const auto& c : cases) {
        MachineTestModel model;
        model.currentTestIndex = c.part;
        model.selectedTextSize = c.size;
        EXPECT_EQ(MachineTestPage::getAxisCount(model), c.columns) << c.part;
    }
}

TEST(MachineTestPageText, ThePassageLosesItsAsciiNotesAndMarks) {
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("老规矩(guī ju)，春节@"), QStringLiteral("老规矩，春节")},
        {QStringLiteral("全角（注）留下"), QStringLiteral("全角（注）留下")},
        {QStringLiteral("未闭合(的注"), QStringLiteral("未闭合(的注")},
        {QStringLiteral("(一)(二)三@@"), QStringLiteral("三")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MachineTestPage::cleanDisplayArticleText(c.text), c.shown)
            << c.text.toStdString();
    }
}

TEST(MachineTestPageText, EachPartAndKindHasItsPrompt) {
    const struct {
        int part;
        int kind;
        QString asset;
    } cases[] = {
        {0, 0, QStringLiteral("audio/real_mode_exam/test_prepare.mp3")},
        {2, 1, QStringLiteral("audio/real_mode_exam/du.mp3")},
        {1, 2, QString()},
        {3, 0, QStringLiteral("audio/real_mode_exam/05test_04(2)_intro.mp3")},
        {3, 1, QStringLiteral("audio/real_mode_exam/05test_04(3)_intro.mp3")},
        {3, 2, QStringLiteral("audio/real_mode_exam/du.mp3")},
        {4, 0, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MachineTestPage::promptAsset(c.part, c.kind), c.asset) << c.part << c.kind;
        // An empty name means no prompt, so there is no file to look for. The others must exist in
        // the compiled-in resources under :/assets/.
        if (!c.asset.isEmpty()) {
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/assets/") + c.asset));
        }
    }
}

}  // namespace
