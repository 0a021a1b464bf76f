/*
 * Drives the basic-train test page through a whole run in a real window: what each state draws,
 * what taps, count-downs, dialogs and app switches do to the run, and what is left after closing.
 * The fixture scripts everything around the page, and the page and the run provider share one
 * virtual clock, so a test moves time with turn or seconds instead of sleeping. A test opens the
 * page, puts a state into the provider with show, acts, then reads the widgets, the provider
 * state, the engine's counters and the group indices in asked. Opening comes first because the
 * page asks for a group of its own, which open discards and show overwrites.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "config/size_config.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "http/network_session.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_init.h"
#include "motion_wait.h"
#include "page/exam/basic_train/basic_train_test_page.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "page/exam/basic_train/training_services.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/shown_texts.h"
#include "support/test_app_context.h"
#include "utils/file_utils.h"
#include "widget/audio_player/audio_seek_bar.h"
#include "widget/bottom_sheet/bottom_train_feedback_sheet.h"
#include "widget/progress_bar/basic_train_test_painters.h"
#include "widget/text/custom_text.h"
#include "widget/text/term_services.h"

namespace {

// The engine of the run: what it was asked to record, and an empty result at every stop.
class PageTestEngine : public TrainEngine {
public:
    // Keeps only the reference text. Each start adds one entry, so an empty list means the
    // recording never began and a longer one shows a double start.
    void startRecord(const QString& refText, const QString&, int) override {
        starts.append(refText);
    }
    // Counts the call and completes at once with a default reply, so a test that stops a recording
    // checks that the stop happened and not what it scored.
    QCoro::Task<EngineReply> stopRecord() override {
        ++stops;
        co_return EngineReply();
    }
    QString getAudioOnlineUrl() const override { return {}; }

    QStringList starts;
    int stops = 0;
};

// Builds words from pairs of text and pinyin, with one pinyin syllable per character separated by
// commas, as in 学习 and "xué,xí". Every word gets type "1".
std::vector<TestWord> pageTestWords(const std::vector<std::pair<const char*, const char*>>& words) {
    std::vector<TestWord> made;
    for (const auto& [word, pinyin] : words) {
        TestWord entry;
        entry.word = QString::fromUtf8(word);
        entry.pinyin = QString::fromUtf8(pinyin);
        entry.type = QStringLiteral("1");
        made.push_back(entry);
    }
    return made;
}

// Built on the first call and shared by the whole program, so callers must not change it. The
// joined text of these six words is written out again in pageTestSelectGroup, in show and in the
// button test, and the state test expects six entries; a change here has to be made there too.
const std::vector<TestWord>& pageTestGroupWords() {
    static const std::vector<TestWord> words = pageTestWords({{"朋友", "péng,you"},
                                                              {"学习", "xué,xí"},
                                                              {"中国", "zhōng,guó"},
                                                              {"花儿", "huā,r"},
                                                              {"太阳", "tài,yáng"},
                                                              {"春天", "chūn,tiān"}});
    return words;
}

// The next group the run asks for: the same words, the index noted.
QCoro::Task<BasicTrainGroup> pageTestSelectGroup(BasicTrainGroupQuery query,
                                                 std::vector<int>* asked) {
    // The query is taken by value because a coroutine keeps its parameters in its own frame, while
    // asked is only a pointer, so the vector behind it must outlive the task.
    asked->push_back(query.groupIndex);
    BasicTrainGroup group;
    group.words = pageTestGroupWords();
    // One pin per word, in the same order, so that a word and its pin share an index.
    for (const TestWord& word : group.words) {
        group.pins.push_back(DyeWordPin::fromTestWord(word));
    }
    group.testText = QStringLiteral("朋友 学习 中国 花儿 太阳 春天");
    co_return group;
}

// Skips the merging and hands back the path it was given, so every group ends up with the one clip
// written by the fixture.
QCoro::Task<QString> pageTestMergeAudio(std::vector<TestWord>, int, QString path) {
    co_return path;
}

// The mobile test page over the global run provider, on one virtual clock, with the engine and
// the word store scripted, the model audio on fake players and the dialogs on an overlay.
class BasicTrainTestPageTest : public testing::Test {
protected:
    // The scheduler is handed out through the member pointer while context is being initialised.
    // From then on, the page, the overlay and the provider's clock all follow that one object.
    BasicTrainTestPageTest() : context(ownedScheduler(scheduler)) {
        // A new container for each test, set before the first use of provider(), which reads
        // through it. Engine, group sources and clock set further down therefore land in this
        // test's own run.
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        setupServiceLocator(getIt());
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("u100"));
        context.useNetworkSession(session);
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor does
        // not allow that.
        EXPECT_TRUE(AppDatabase::instance().startFresh());
        // Three bytes are enough: the path only has to name an existing file, since playback goes
        // through FakeMediaEngines.
        QFile clip(modelAudio);
        clip.open(QIODevice::WriteOnly);
        clip.write("ID3");
        clip.close();
        provider().setEngine(engine);
        BasicTrainGroupSources sources;
        // Both callbacks capture the fixture and write to its members, so a load still under way
        // must end before the fixture does. The destructor waits for that.
        sources.selectGroup = [this](BasicTrainGroupQuery query) {
            return pageTestSelectGroup(std::move(query), &asked);
        };
        sources.mergeAudio = [this](std::vector<TestWord> words, int index) {
            return pageTestMergeAudio(std::move(words), index, modelAudio);
        };
        provider().setGroupSources(std::move(sources));
        provider().setClock([this] { return scheduler->nowMs(); });
        // No result page: a passed run stays on the page under test.
        provider().setFinishSteps(BasicTrainFinishSteps{});
        // Marks the introduction as already seen, or it would cover the page and hold the model
        // audio in every test. The introduction test sets it back to false before opening the
        // page.
        testPreferences().putBool(PreferenceKeys::basicTrainIntroTipShowed, true);
        // Same size as the window below, with a ratio of 1.0, so the page is laid out at one fixed
        // size whatever screen the tests run on.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(432, 864), 1.0};
        });
        window.resize(432, 864);
        overlay = new DialogOverlay(&window, *scheduler);
    }
    // Takes the page down while window, engines and scheduler still exist, then gives its
    // remaining work 100 ms of virtual time and waits up to 10 real seconds for running tasks. The
    // metrics source is replaced because SizeConfig is a singleton and outlives the fixture.
    ~BasicTrainTestPageTest() override {
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
        page.reset();
        turn(100);
        (void)QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000);
    }

    BasicTrainTestProvider& provider() {
        return globalProvider().readNotifier(basicTrainTestProvider);
    }
    const BasicTrainTestModel& state() { return provider().state(); }

    // Builds and shows a page, waiting for exposure and activation so that the resume is handled
    // before the test acts. When called again, the new page is built before the old one is
    // destroyed, and a closing page clears the run and its callbacks; tests that open several
    // pages reset page first.
    BasicTrainTestPage& open(BasicTrainTestPageArgs args = {}) {
        page = std::make_unique<BasicTrainTestPage>(trainingServices(), std::move(args), media(),
                                                    &window);
        page->setGeometry(window.rect());
        page->show();
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        // The application turning active reaches the page as a resume; let it come now.
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        turn(0);
        // Opening makes the run ask for its first group. With that request dropped, an empty
        // vector means that no further group was requested.
        asked.clear();  // the run's first group
        return *page;
    }
    MediaEnvironment media() { return {engines.factory(), scheduler, &appContext().tasks()}; }

    // A run of three groups, at the first, in `status`.
    void show(TrainStatus status, int wrongState = 0, double score = 0, int64_t overCount = 0) {
        // Starts from the current state, so any field not set below carries over from the previous
        // state of the same test.
        BasicTrainTestModel next = state().copyWith();
        next.subCount = 3;
        next.currentSubIndex = 0;
        next.testText = QStringLiteral("朋友 学习 中国 花儿 太阳 春天");
        // Only one group is filled in although subCount says three. Index 0 therefore has words
        // and index 1 lies past the list.
        next.testWordList = std::make_shared<BasicTrainTestModel::WordGroups>(
            BasicTrainTestModel::WordGroups{pageTestGroupWords()});
        DyeWordPinList marks;
        for (const TestWord& word : pageTestGroupWords()) {
            auto pin = std::make_shared<DyeWordPin>(DyeWordPin::fromTestWord(word));
            // Every pin is dyed, whatever the status. A word that shows no dye on the page was
            // thus left plain by the page and not by missing data.
            pin->dye = QStringLiteral("20");
            marks.push_back(pin);
        }
        next.dyeWornPinList =
            std::make_shared<BasicTrainTestModel::PinGroups>(BasicTrainTestModel::PinGroups{marks});
        next.currentAudioPath = modelAudio;
        next.audioPrepared = true;
        // The same key on each call. The page makes a new player when the key changes, so tests
        // that want one set 2 or 3 themselves.
        next.audioPlayerKey = 1;
        next.currentTrainState = status;
        next.wrongState = wrongState;
        next.currentSubScore = score;
        // One group of three; the progress bar shows this as 333.
        next.progress = 1.0 / 3;
        if (!next.trainAiPaper) {
            next.trainAiPaper = std::make_shared<TrainAiPaper>();
        }
        // Written on every call, also when a paper was already there, so a count from an earlier
        // case falls back to the default of 0.
        next.trainAiPaper->overCount = overCount;
        provider().setState(std::move(next));
        turn(0);
    }

    // Moves the virtual clock by ms and lets the event loop settle. turn(0) moves no time and only
    // lets pending work, such as a rebuild after setState, come through.
    void turn(qint64 ms) { advanceAndSettle(*scheduler, ms); }
    void seconds(int count) { advanceSeconds(*scheduler, count); }

    // Leaves out dialogs that are already closing, since the overlay still lists them while they
    // animate away.
    QStringList dialogTags() const {
        QStringList tags;
        for (const DialogOverlay::DialogInfo& info : overlay->dialogs()) {
            if (!info.closing) {
                tags.append(info.tag);
            }
        }
        return tags;
    }

    // Must stay declared before context. Members are initialised in declaration order, so if it
    // came later, its nullptr initialiser would wipe the pointer that context's initialiser had
    // just stored.
    FakeMediaScheduler* scheduler = nullptr;
    TestAppContext context;
    ClogTail log;
    FakeMediaEngines engines;
    // Declared before modelAudio, whose path is built from it.
    QTemporaryDir folder;
    const QString modelAudio = folder.filePath(QStringLiteral("group_model.mp3"));
    std::shared_ptr<PageTestEngine> engine = std::make_shared<PageTestEngine>();
    // Group indices requested since the page opened, in order. Moving on from the first group
    // gives {1}; a second entry would mean that the group was loaded twice.
    std::vector<int> asked;
    QWidget window;
    DialogOverlay* overlay = nullptr;
    ControlsTapper tapper;
    // Last member, so it is destroyed before the window and the fake engines it was given, even
    // without the reset in the destructor.
    std::unique_ptr<BasicTrainTestPage> page;
};

// One page goes through all the cases in turn, so each case also proves that the widgets of the
// previous state were replaced. Two patterns run through the table: the player is enabled only in
// notStart, and the legend appears together with the dyed words, after a rejected reading or a
// passed one.
TEST_F(BasicTrainTestPageTest, EachStateShowsItsLinesButtonLegendAndPlayer) {
    BasicTrainTestPage& shown = open();
    enum class Button { record, ring, loading, score };
    // The texts of several labels in one line are joined with "|", as in "总体得分|85.0|分". The name
    // also becomes part of the image's file name, hence the underscores.
    struct Case {
        const char* name;
        TrainStatus status;
        int wrongState;
        QString top;
        bool pointer;
        bool bubble;
        QString bottom;
        Button button;
        bool teal;
        bool legend;
        bool playerEnabled;
        bool marked;
    };
    const Case cases[] = {
        {"not_started", TrainStatus::notStart, 0, "准备好后，点击开始录音", true, false,
         "点击开始录音", Button::record, true, false, true, false},
        {"missed_reading", TrainStatus::notStart, 1, "检测到您漏读字数较多，请重读", false, true,
         "点击重新录音", Button::record, true, true, true, true},
        {"score_too_low", TrainStatus::notStart, 2, "检测到分数过低，请再认真朗读一遍", false, true,
         "点击重新录音", Button::record, true, true, true, true},
        {"preparing", TrainStatus::preparing, 0, "", false, false, "准备录音", Button::ring, false,
         false, false, false},
        {"preparing_again", TrainStatus::preparing, 2, "", false, false, "准备录音", Button::ring,
         false, true, false, true},
        {"recording", TrainStatus::processing, 0, "记得全部读完后，点击按钮停止录音", true, false,
         "录音中: 00:45", Button::ring, false, false, false, false},
        {"analyzing", TrainStatus::analyzing, 1, "智能评分中，请稍等", true, false, "评分中...",
         Button::loading, true, true, false, true},
        {"finished", TrainStatus::finished, 0, "即将测试下一组，倒数5s，|立即跳转", true, false,
         "总体得分|85.0|分", Button::score, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets the score 85, but only the finished one is expected to show it.
        show(c.status, c.wrongState, 85);
        BasicTrainTestActionArea* area = shown.actionArea();
        EXPECT_EQ(shownTexts(area->topLine()), c.top);
        EXPECT_EQ(area->pointer() != nullptr, c.pointer);
        // findChild searches descendants only, so the second half covers the case where the top
        // line is itself the bubble.
        EXPECT_EQ(area->topLine()->findChild<_TopDescriptionWarningBubble*>() != nullptr ||
                      qobject_cast<_TopDescriptionWarningBubble*>(area->topLine()) != nullptr,
                  c.bubble);
        EXPECT_EQ(shownTexts(area->bottomLine()), c.bottom);
        QWidget* content = area->buttonContent();
        switch (c.button) {
            case Button::record:
                ASSERT_NE(qobject_cast<ImageItem*>(content), nullptr);
                EXPECT_EQ(qobject_cast<ImageItem*>(content)->source(),
                          "assets/image/train/test/basicstrain_ic_record.png");
                break;
            case Button::ring:
                // The cast gives null for any other widget, and null would equal a missing ring.
                // The next check rules that out.
                EXPECT_EQ(qobject_cast<BasicTrainTestRing*>(content), area->ring());
                EXPECT_NE(area->ring(), nullptr);
                break;
            case Button::loading:
                EXPECT_NE(qobject_cast<BaseLoadingAnimation*>(content), nullptr);
                break;
            case Button::score:
                EXPECT_EQ(shownTexts(content), "85.0");
                break;
        }
        EXPECT_EQ(area->buttonColor() == QColor::fromRgba(0xFF2BC5D6), c.teal);
        EXPECT_EQ(shown.legend()->isVisible(), c.legend);
        EXPECT_EQ(shown.isPlayerEnabled(), c.playerEnabled);
        // The effect that greys the player sits on its parent widget, and must be there exactly
        // when the player is disabled.
        EXPECT_EQ(shown.audioPlayer()->parentWidget()->graphicsEffect() != nullptr,
                  !c.playerEnabled);
        ASSERT_NE(shown.wordArea(), nullptr);
        // ASSERT, because the next line reads the first entry.
        ASSERT_EQ(shown.wordArea()->wordList().size(), 6u);
        EXPECT_EQ(shown.wordArea()->wordList()[0]->dye.value_or(QString()), c.marked ? "20" : "");
        EXPECT_EQ(shown.progressBar()->value(), 333);
        // Halfway through the preparation the ring is half drawn; a second into the recording
        // it pulses at its faintest.
        if (c.status == TrainStatus::preparing) {
            // Jumps within the animation without moving the clock. Half the ring at 750 ms fits
            // the 1500 ms of preparation that the button test waits for.
            area->prepareAnimation().setCurrentTime(750);
            EXPECT_DOUBLE_EQ(area->ring()->painter().progress(), 0.5);
        } else if (c.status == TrainStatus::processing) {
            area->processingAnimation().setCurrentTime(1000);
            EXPECT_DOUBLE_EQ(area->ring()->painter().progress(), 1.0);
            // Compared with a tolerance because a colour stores its alpha as an integer, so 0.2
            // does not come back exactly.
            EXPECT_NEAR(area->ring()->painter().color().alphaF(), 0.2, 0.01);
        }
        turn(300);
        EXPECT_TRUE(saveControlGrab(window, QStringLiteral("basic_train_test_page_") + c.name));
    }
}

// Covers both ways a group can lack words: an empty list at index 0, and a list of one group with
// the index at 1.
TEST_F(BasicTrainTestPageTest, WithoutWordsOfTheGroupTheWordAreaIsEmptyAndTheRestFollows) {
    BasicTrainTestPage& shown = open();
    struct Case {
        const char* name;
        bool emptyRun;
        int index;
    };
    for (const Case& c : {Case{"no groups", true, 0}, Case{"index past the groups", false, 1}}) {
        SCOPED_TRACE(c.name);
        // Restores the full group first, so the second case does not inherit the emptied list of
        // the first.
        show(TrainStatus::notStart);
        BasicTrainTestModel next = state().copyWith();
        if (c.emptyRun) {
            next.testWordList = std::make_shared<BasicTrainTestModel::WordGroups>();
        }
        next.currentSubIndex = c.index;
        provider().setState(std::move(next));
        turn(0);
        EXPECT_EQ(shown.wordArea(), nullptr);
        EXPECT_EQ(shownTexts(shown.actionArea()->bottomLine()), "点击开始录音");
    }
}

TEST_F(BasicTrainTestPageTest, TheButtonStartsTheRecordingWhoseCountDownReportsAndEndsIt) {
    BasicTrainTestPage& shown = open();
    show(TrainStatus::notStart);
    // Gives the model audio time to start by itself, so that the pause caused by the tap can be
    // seen.
    turn(500);
    ASSERT_TRUE(shown.audioPlayer()->isPlaying());

    tapper.tap(shown.actionArea()->button());
    EXPECT_FALSE(shown.audioPlayer()->isPlaying());  // the tap paused the model audio
    EXPECT_EQ(state().currentTrainState, TrainStatus::preparing);
    // The tap only begins the preparation. The engine is started once that has run out, 1500 ms
    // later, and is given the group's text.
    EXPECT_TRUE(engine->starts.isEmpty());
    EXPECT_EQ(shown.actionArea()->prepareAnimation().state(), QAbstractAnimation::Running);
    EXPECT_FALSE(log.linesWith("TrainStatus changed: TrainStatus.notStart -> "
                               "TrainStatus.preparing")
                     .isEmpty());

    turn(1500);
    EXPECT_EQ(state().currentTrainState, TrainStatus::processing);
    EXPECT_EQ(engine->starts, QStringList{"朋友 学习 中国 花儿 太阳 春天"});
    EXPECT_EQ(shown.actionArea()->prepareAnimation().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(shown.actionArea()->processingAnimation().state(), QAbstractAnimation::Running);

    // The line shows what is left of 45 seconds while the state counts what was spent: after 3
    // seconds, 42 remain.
    seconds(3);
    EXPECT_EQ(state().currentTestSpendTime, 3);
    EXPECT_EQ(shownTexts(shown.actionArea()->bottomLine()), "录音中: 00:42");
    // 3 + 41 = 44 seconds, one short of the limit, so nothing has been stopped yet. The next
    // second reaches 45 and stops the engine once.
    seconds(41);
    EXPECT_EQ(engine->stops, 0);
    seconds(1);
    // 00:00 submits as a tap would, once 45 seconds were reported.
    EXPECT_EQ(state().currentTestSpendTime, 45);
    EXPECT_EQ(engine->stops, 1);
    // Asks only that the recording is over and leaves open which state the empty reply has led to
    // by now.
    EXPECT_NE(state().currentTrainState, TrainStatus::processing);
    EXPECT_EQ(shown.actionArea()->processingAnimation().state(), QAbstractAnimation::Stopped);
}

TEST_F(BasicTrainTestPageTest, TheRecordingCountDownStopsTheMomentTheRecordingEnds) {
    open();
    show(TrainStatus::processing);
    seconds(2);
    ASSERT_EQ(state().currentTestSpendTime, 2);
    // The state changes without a turn, and the clock is then moved directly on the scheduler, so
    // the event loop gets no chance to delete the old count-down in between. 50 seconds is more
    // than the 43 left, so a live count-down would both report and stop.
    BasicTrainTestModel scoring = state().copyWith();
    scoring.currentTrainState = TrainStatus::analyzing;
    provider().setState(std::move(scoring));
    // Before the old line is deleted, its clock moves on: it must report nothing more.
    scheduler->advance(50000);
    EXPECT_EQ(state().currentTestSpendTime, 2);
    EXPECT_EQ(engine->stops, 0);
}

// Reaches the next group in two ways, by letting the 5 seconds run out or by tapping the link
// after 1 second, and expects the same single request from both.
TEST_F(BasicTrainTestPageTest, ThePassedGroupsCountDownOrTheSkipLinkLoadsTheNextGroupOnce) {
    struct Case {
        const char* name;
        bool skip;
    };
    for (const Case& c : {Case{"count-down", false}, Case{"skip link", true}}) {
        SCOPED_TRACE(c.name);
        asked.clear();
        BasicTrainTestPage& shown = open();
        show(TrainStatus::finished, 0, 72.5);
        if (c.skip) {
            turn(1000);
            tapper.tap(shown.actionArea()->skipButton());
        } else {
            // After 4 of the 5 seconds the line reads 1s and nothing has been requested; the fifth
            // second triggers the load.
            seconds(4);
            EXPECT_TRUE(asked.empty());
            EXPECT_EQ(shownTexts(shown.actionArea()->topLine()),
                      "即将测试下一组，倒数1s，|立即跳转");
            seconds(1);
        }
        turn(0);
        EXPECT_EQ(asked, std::vector<int>{1});
        EXPECT_EQ(state().currentSubIndex, 1);
        EXPECT_EQ(state().currentTrainState, TrainStatus::notStart);
        // Longer than a full count-down, so one that survived the change of state would show up as
        // a second request.
        seconds(6);  // the count-down went with the state
        EXPECT_EQ(asked, std::vector<int>{1});
        page.reset();
        turn(0);
    }
}

TEST_F(BasicTrainTestPageTest, GoingToTheBackgroundStopsTheRecordingOnceAndComingBackResets) {
    BasicTrainTestPage& shown = open();
    show(TrainStatus::processing);
    // Two pauses with no turn between them: the second must find the stop already taken, without
    // waiting for pending work.
    shown.didPageLifecycleChanged(AppLifecycleState::paused);
    shown.didPageLifecycleChanged(AppLifecycleState::paused);
    turn(0);
    EXPECT_EQ(engine->stops, 1);
    EXPECT_EQ(state().currentTrainState, TrainStatus::notStart);
    EXPECT_TRUE(engine->starts.isEmpty());

    show(TrainStatus::analyzing);
    shown.didPageLifecycleChanged(AppLifecycleState::resumed);
    turn(0);
    EXPECT_EQ(state().currentTrainState, TrainStatus::notStart);
    shown.didPageLifecycleChanged(AppLifecycleState::paused);
    turn(0);
    // One stop from the first pause and one more since. The count rises although the run was put
    // back to notStart in between, so a stop here does not depend on a recording being under way.
    EXPECT_EQ(engine->stops, 2);
    EXPECT_TRUE(log.linesWith("didPageLifecycleChanged: AppLifecycleState.paused").size() >= 1);
}

// Going back opens the quit dialog in all four states, but the engine is stopped only while
// preparing or recording. With a group already completed (overCount above 0) the leave button
// offers to continue later instead of quitting.
TEST_F(BasicTrainTestPageTest, BackAsksBeforeLeavingAndStopsOnlyAPreparationOrRecording) {
    struct Case {
        const char* name;
        TrainStatus status;
        int64_t overCount;
        int stops;
        QString leave;
    };
    const Case cases[] = {
        {"preparing", TrainStatus::preparing, 0, 1, "退出"},
        {"recording", TrainStatus::processing, 0, 1, "退出"},
        {"analyzing", TrainStatus::analyzing, 0, 0, "退出"},
        {"finished after a group", TrainStatus::finished, 1, 0, "稍后继续"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's engine, so its count has to start again from 0.
        engine->stops = 0;
        BasicTrainTestPage& shown = open();
        show(c.status, 0, 90, c.overCount);
        shown.onBack();
        turn(0);
        EXPECT_EQ(engine->stops, c.stops);
        // Guards the access to the last dialog below. It also relies on the previous case's dialog
        // having left the list.
        ASSERT_EQ(overlay->dialogs().size(), 1);
        const QString texts = shownTexts(overlay->dialogs().back().content);
        EXPECT_TRUE(texts.contains("确定退出基础训练吗?")) << texts.toStdString();
        EXPECT_TRUE(texts.contains(c.leave)) << texts.toStdString();
        EXPECT_TRUE(texts.contains("继续训练")) << texts.toStdString();
        if (c.overCount > 0) {
            turn(1000);  // the dialog's entry
            ASSERT_TRUE(waitForShownStill(*overlay->dialogs().back().content));
            EXPECT_TRUE(saveControlGrab(window, QStringLiteral("basic_train_test_page_quit")));
        }
        dismissDialog();
        // Lets the dialog finish closing, as a closing dialog still counts in the overlay's list
        // and the next case expects exactly one.
        turn(500);
        page.reset();
        turn(0);
    }
}

// titleOf is static and works from the arguments alone, so no page is opened.
TEST_F(BasicTrainTestPageTest, TheTitleNamesTheSubTypeOrTheSingleItemsWithin15Characters) {
    const auto card = [](std::vector<QString> subTypes, QString combinePy,
                         std::vector<const char*> items) {
        TrainTypeModelEntity entity;
        entity.subTypeList = std::move(subTypes);
        entity.combinePy = std::move(combinePy);
        std::vector<SelectSingleContent> picked;
        for (const char* item : items) {
            SelectSingleContent content;
            content.content = QString::fromUtf8(item);
            picked.push_back(content);
        }
        entity.selectSingleContentList = std::move(picked);
        return entity;
    };
    // Sub-type 0 gives the name of the type, a higher index the entry in the list, and an index
    // past it no title. For single training a combined syllable wins over the picked items. The
    // limit counts the prefix: 专项训练 is 4 characters and "b,p,m,f,d,t" is 11, which makes 15 and
    // fits; with "tt" it is 16, so the first 15 stay and "..." is added.
    struct Case {
        const char* name;
        BasicTrainType type;
        int subTypeIndex;
        std::optional<TrainTypeModelEntity> entity;
        QString title;
    };
    const std::vector<QString> flat = {"综合", "z-zh", "c-ch"};
    const Case cases[] = {
        {"whole range", BasicTrainType::all, 0, std::nullopt, "综合训练"},
        {"sub-type", BasicTrainType::flatTongue, 2, card(flat, "", {}), "专项训练c-ch"},
        {"sub-type past the list", BasicTrainType::flatTongue, 3, card(flat, "", {}), ""},
        {"sub-type 0", BasicTrainType::flatTongue, 0, card(flat, "", {}), "平翘舌"},
        {"single syllable", BasicTrainType::single, 0, card({}, "zhuang", {"zh", "uang"}),
         "专项训练zhuang"},
        {"single items", BasicTrainType::single, 0, card({}, "", {"b", "p", "m"}), "专项训练b,p,m"},
        {"single without a choice", BasicTrainType::single, 0, card({}, "", {}), ""},
        {"15 characters", BasicTrainType::single, 0, card({}, "", {"b", "p", "m", "f", "d", "t"}),
         "专项训练b,p,m,f,d,t"},
        {"16 characters", BasicTrainType::single, 0, card({}, "", {"b", "p", "m", "f", "d", "tt"}),
         "专项训练b,p,m,f,d,t..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BasicTrainTestPageArgs args;
        args.basicTrainType = c.type;
        args.subTypeIndex = c.subTypeIndex;
        args.trainTypeModelEntity = c.entity;
        EXPECT_EQ(BasicTrainTestPage::titleOf(args), c.title);
    }
}

TEST_F(BasicTrainTestPageTest, ANewModelAudioGetsANewPlayerAndTheRecordingStartRewindsIt) {
    BasicTrainTestPage& shown = open();
    show(TrainStatus::notStart);
    turn(500);
    BasicTrainAudioPlayer* first = shown.audioPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());

    BasicTrainTestModel moved = state().copyWith();
    moved.audioPlayerKey = 2;
    provider().setState(std::move(moved));
    turn(500);
    EXPECT_NE(shown.audioPlayer(), first);
    // The player's parent widget carries the key as its object name, which shows that the new
    // player belongs to the new key.
    EXPECT_EQ(shown.audioPlayer()->parentWidget()->objectName(), "2");

    // Not prepared: shown greyed and not tappable, and it does not start by itself.
    BasicTrainTestModel unprepared = state().copyWith();
    unprepared.audioPlayerKey = 3;
    unprepared.audioPrepared = false;
    provider().setState(std::move(unprepared));
    turn(500);
    EXPECT_FALSE(shown.isPlayerEnabled());
    EXPECT_FALSE(shown.audioPlayer()->isPlaying());

    // The recording rewinds the model audio to its start.
    FakeMediaEngine& audio = *engines.last();
    // Moves the newest engine to 4 seconds. The seek bar following it confirms that this engine
    // belongs to the player on the page.
    audio.reachPosition(4000);
    ASSERT_EQ(shown.audioPlayer()->seekBar()->progress(), 4000);
    // Drops earlier seeks, so that what is found below was caused by the recording start.
    audio.seeks.clear();
    // Calls the callback on the provider directly, which tests the rewind without going through
    // tap and preparation.
    provider().onRecordStart();
    turn(0);
    ASSERT_FALSE(audio.seeks.empty());
    EXPECT_EQ(audio.seeks.back(), 0);
    EXPECT_EQ(shown.audioPlayer()->seekBar()->progress(), 0);
}

TEST_F(BasicTrainTestPageTest, AWordSheetHoldsTheAudioAndTheCountDownUntilItCloses) {
    // Stands in for open sheets: the replaced service shows nothing and only keeps each dismiss
    // callback, and calling one closes that sheet as far as the page can tell.
    std::vector<std::function<void()>> closers;
    appContext().controls().terms.showBasicTrainWordSheet =
        [&closers](std::shared_ptr<DyeWordPin>, QStringList, std::function<void()> onDismiss) {
            closers.push_back(std::move(onDismiss));
        };
    // A failed ASSERT in here leaves only the lambda, not the test, so callers check the number of
    // closers afterwards. value(0) yields null for an empty list instead of reading past it.
    const auto openSheet = [this](BasicTrainTestPage& shown) {
        QWidget* word = shown.wordArea()->terms().value(0);
        ASSERT_NE(word, nullptr);
        tapper.tap(word);
        turn(0);
    };

    // The passed group: the count-down waits, and starts again from 5 once the sheet closes.
    BasicTrainTestPage& shown = open();
    show(TrainStatus::finished, 0, 90);
    // Leaves 2 seconds on the count-down. The 10 seconds spent under the sheet would use those up
    // if it were still running.
    seconds(3);
    openSheet(shown);
    ASSERT_EQ(closers.size(), 1u);
    seconds(10);
    EXPECT_TRUE(asked.empty());
    closers.back()();
    turn(0);
    EXPECT_EQ(shownTexts(shown.actionArea()->topLine()), "即将测试下一组，倒数5s，|立即跳转");
    seconds(4);
    EXPECT_TRUE(asked.empty());
    seconds(1);
    EXPECT_EQ(asked, std::vector<int>{1});
    page.reset();
    turn(0);

    // Before the reading: the audio plays on only when it had been playing and plays by itself.
    struct Case {
        const char* name;
        bool autoPlay;
        bool playing;
        bool playsAfter;
    };
    for (const Case& c : {Case{"playing", true, true, true}, Case{"paused", true, false, false},
                          Case{"no auto-play", false, true, false}}) {
        SCOPED_TRACE(c.name);
        BasicTrainTestPageArgs args;
        args.autoPlay = c.autoPlay;
        BasicTrainTestPage& again = open(args);
        show(TrainStatus::notStart);
        turn(500);
        // Brings the player to the state the case needs: pauses audio that started by itself, or
        // starts audio that did not.
        if (again.audioPlayer()->isPlaying() != c.playing) {
            appContext().tasks().start(again.audioPlayer()->togglePlay());
            turn(0);
        }
        ASSERT_EQ(again.audioPlayer()->isPlaying(), c.playing);
        // closers still holds the callbacks of earlier sheets, so the check is for one more and
        // not for a total.
        const size_t before = closers.size();
        openSheet(again);
        ASSERT_EQ(closers.size(), before + 1);
        EXPECT_FALSE(again.audioPlayer()->isPlaying());
        closers.back()();
        turn(500);
        EXPECT_EQ(again.audioPlayer()->isPlaying(), c.playsAfter);
        page.reset();
        turn(0);
    }
    // The service holds a reference to the local closers, so it must be taken out before the test
    // returns.
    appContext().controls().terms.showBasicTrainWordSheet = {};
}

TEST_F(BasicTrainTestPageTest, TheIntroductionShowsOnceOverTheFirstWordAndHoldsTheAudio) {
    testPreferences().putBool(PreferenceKeys::basicTrainIntroTipShowed, false);
    BasicTrainTestPage& shown = open();
    show(TrainStatus::notStart);
    turn(0);
    EXPECT_EQ(dialogTags(), QStringList{"basicTrainIntro"});
    EXPECT_TRUE(shown.introShowing());
    // The preference is already set while the introduction is still open, so it counts as seen
    // from the moment it is shown and not when it is dismissed.
    EXPECT_TRUE(testPreferences().getBool(PreferenceKeys::basicTrainIntroTipShowed));
    // The same 500 ms in which the audio starts by itself in other tests; here the introduction
    // must hold it back.
    turn(500);
    EXPECT_FALSE(shown.audioPlayer()->isPlaying());
    EXPECT_TRUE(saveControlGrab(window, QStringLiteral("basic_train_test_page_intro")));

    QWidget* known = overlay->dialogs().back().content->findChild<QWidget*>("introKnown");
    ASSERT_NE(known, nullptr);
    // The named widget is found inside the dialog, but the tap goes to its parent.
    tapper.tap(known->parentWidget());
    turn(500);
    EXPECT_TRUE(dialogTags().isEmpty());
    EXPECT_FALSE(shown.introShowing());
    EXPECT_TRUE(shown.audioPlayer()->isPlaying());

    // A later page, a later run: never again.
    page.reset();
    turn(0);
    open();
    show(TrainStatus::notStart);
    turn(0);
    EXPECT_TRUE(dialogTags().isEmpty());
}

TEST_F(BasicTrainTestPageTest, TheErrorReportHoldsTheAudioAndOpensTheSheetWithoutAWord) {
    BasicTrainTestPage& shown = open();
    show(TrainStatus::notStart);
    turn(500);
    ASSERT_TRUE(shown.audioPlayer()->isPlaying());
    ASSERT_NE(shown.errorReportButton(), nullptr);
    tapper.tap(shown.errorReportButton());
    turn(0);
    EXPECT_TRUE(dialogTags().contains(QStringLiteral("train_feedback_bottom_sheet")));
    // Looks the sheet up by type to read its word, which must be empty because the report came
    // from the page's button and not from a word.
    const auto sheets = overlay->findChildren<TrainFeedbackWidget*>();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(sheets.front()->feedWord().isEmpty());
    EXPECT_FALSE(shown.audioPlayer()->isPlaying());
    dismissTrainFeedbackBottomSheet();
    turn(0);
}

// Opens a single-item run with a syllable and one picked item, checks that this choice was saved
// as the record, then closes the page in the middle of a count-down.
TEST_F(BasicTrainTestPageTest, ClosingThePageClearsTheRunAndLetsGoOfItsCallbacks) {
    BasicTrainTestPageArgs args;
    args.basicTrainType = BasicTrainType::single;
    TrainTypeModelEntity card;
    card.combinePy = QStringLiteral("zhuang");
    SelectSingleContent item;
    item.content = QStringLiteral("zh");
    item.index = 2;
    item.title = QStringLiteral("声母");
    card.selectSingleContentList = std::vector<SelectSingleContent>{item};
    args.trainTypeModelEntity = card;
    open(args);
    show(TrainStatus::finished, 0, 80);
    ASSERT_TRUE(provider().onActionClick);
    const std::optional<nlohmann::ordered_json> saved =
        testPreferences().getObject(PreferenceKeys::singleTrainRecord);
    // ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["combinePy"], "zhuang");
    EXPECT_EQ((*saved)["selectSingleContentList"][0]["content"], "zh");

    page.reset();
    turn(0);
    // An empty std::function tests false. Had the callbacks stayed, the provider, which lives on
    // without the page, could still call into a destroyed one.
    EXPECT_FALSE(provider().onActionClick);
    EXPECT_FALSE(provider().onRecordStart);
    // The word list is emptied and not set to null, so it can still be dereferenced after closing.
    EXPECT_TRUE(state().testWordList->empty());
    EXPECT_EQ(state().currentTrainState, TrainStatus::notStart);
    seconds(6);  // the count-down went with the page
    EXPECT_TRUE(asked.empty());
}

}  // namespace
