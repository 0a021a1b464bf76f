/*
 * Checks how the reading state and the teacher's video steer each other: ticks move the sentence,
 * taps and panel moves seek, play or pause, and the loop, the controls' timer and the end of the
 * video have their own rules. A test arranges the state, acts through the reading notifier or a
 * tick of the fake video, lets a frame pass and then compares state, panel and recorded seeks. The
 * frame matters because several changes are published after it and not at once. The loop window is
 * kept beside the model, so resetting the model alone does not clear it. The last tests move
 * through a course whose chapters are given as plain counts.
 */
#include <functional>

#include <QScrollArea>
#include <QScrollBar>

#include "normal_exam/article_video_fixture.h"
#include "normal_exam/inline_course_fixture.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "support/clog_tail.h"
#include "support/test_app_context.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// dragTheList is public because the table's lambdas call it through a reference to this class, and
// C++ refuses a derived test access to a protected non-static member that way. The static helpers
// need no object and can stay protected.
class ArticleVideoPlaybackTest : public ArticleVideoTest {
public:
    // An article list the learner holds by its scroll bar.
    void dragTheList() {
        list_ = std::make_unique<QScrollArea>();
        list_->setWidget(new QWidget);
        // Marks the bar as held, just as a finger on it would, without sending mouse events.
        list_->verticalScrollBar()->setSliderDown(true);
        // The reading state gets a plain pointer, so list_ has to stay alive until the controller
        // is replaced or cleared.
        reading().setScrollController(list_.get());
    }

protected:
    // The loop window of the current sentence, as the loop button sets it.
    static void loopTheSentence() {
        reading().toggleLoopSingleSentence();
        ASSERT_TRUE(state().loopSingleSentence);
    }
    // The article at its start, the video playing it without a loop window.
    void fresh() {
        reading().setState(articleVideoState());
        // setState does not touch the loop window. Switching the loop on and off again brings its
        // end back to 0, which means no window.
        reading().toggleLoopSingleSentence();
        reading().toggleLoopSingleSentence();
        reading().setScrollController(nullptr);
        // The video goes to the start and plays before a case arranges anything, so a case that
        // expects a pause really sees one happen.
        video().reachPosition(0);
        QCoro::waitFor(reading().videoPlayerController()->play());
        // Cleared last, so that seeks made by this preparation are not counted in a case.
        video().seeks.clear();
    }

    std::unique_ptr<QScrollArea> list_;
};

TEST_F(ArticleVideoPlaybackTest, TheTickMovesTheSentenceUnlessThePanelTheRecordingOrTheLoopTakeIt) {
    // 4500 ms lies in sentence 2 and 2500 ms in sentence 1. The looped sentence 0 runs from 0 to
    // 2000 ms, and the loop seeks to its start once 1000 ms or less remain: at 1000 it does, at
    // 999 with 1001 left it does not. A tick beyond the window, at 2500, also goes back instead of
    // moving on to sentence 1.
    const struct {
        const char* name;
        std::function<void(ArticleVideoPlaybackTest&)> arrange;
        qint64 position;
        int64_t sentence;
        bool playing;
        std::vector<qint64> seeks;
    } cases[] = {
        {"the sentence moves", [](auto&) {}, 4500, 2, true, {}},
        {"a drag of the list at middle skips it",
         [](ArticleVideoPlaybackTest& t) { t.dragTheList(); },
         4500,
         0,
         true,
         {}},
        {"a drag does not count at bottom",
         [](ArticleVideoPlaybackTest& t) {
             t.dragTheList();
             // A change set carries just the fields assigned to it; given leaves the rest of the
             // state as it was.
             ArticleReadingModelChanges bottom;
             bottom.panelPosition = PanelPosition::bottom;
             given(bottom);
         },
         4500,
         2,
         true,
         {}},
        {"at top the video is held",
         [](auto&) {
             // The position is written directly, since setPanelPosition would pause the video
             // itself. This way the pause can come only from the tick.
             ArticleReadingModelChanges top;
             top.panelPosition = PanelPosition::top;
             given(top);
         },
         4500,
         0,
         false,
         {}},
        {"while recording the video is held",
         [](auto&) {
             ArticleReadingModelChanges recording;
             recording.followReadingState = FollowReadingState::followReading;
             given(recording);
         },
         4500,
         0,
         false,
         {}},
        {"the loop starts again 1000 ms before its end",
         [](auto&) { loopTheSentence(); },
         1000,
         0,
         true,
         {0}},
        {"the loop waits 1001 ms before its end",
         [](auto&) { loopTheSentence(); },
         999,
         0,
         true,
         {}},
        {"past its end the loop still starts again",
         [](auto&) { loopTheSentence(); },
         2500,
         0,
         true,
         {0}},
        {"a window without the loop plays on",
         [](auto&) {
             // Switching off the flag alone leaves the window of 0 to 2000 ms standing, which
             // shows that the tick asks the flag and not just the window.
             loopTheSentence();
             ArticleReadingModelChanges off;
             off.loopSingleSentence = false;
             given(off);
         },
         2500,
         1,
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to run before arrange, as it drops the list and the loop that a case sets up.
        fresh();
        c.arrange(*this);
        tickAt(c.position);
        // The tick's effects are read after a frame, when they have been published.
        nextFrame();
        EXPECT_EQ(state().sentenceIndexInArticle, c.sentence);
        EXPECT_EQ(reading().isPlaying(), c.playing);
        EXPECT_EQ(video().seeks, c.seeks);
    }
}

TEST_F(ArticleVideoPlaybackTest, AMovedSentenceIsPublishedWithItsParagraphAndALookupErrorIsLogged) {
    std::vector<std::pair<int64_t, int64_t>> seen;
    reading().addListener(
        [&seen](const ArticleReadingModel& before, const ArticleReadingModel& after) {
            // Noting both indices at the moment the sentence changes proves that they arrive in
            // the same publication. A separate one for the paragraph would leave an old index in
            // the pair.
            if (before.sentenceIndexInArticle != after.sentenceIndexInArticle) {
                seen.emplace_back(after.paragraphIndex, after.sentenceIndex);
            }
        });
    tickAt(4500);
    // The first paragraph holds sentences 0 and 1, so article sentence 2 is the first of the
    // second paragraph: {1, 0}.
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int64_t>>{{1, 0}}));
    EXPECT_EQ(*state().articleSentenceModel, (ArticleSentenceModel{1, 0}));

    // The article cut after its first paragraph: the last sentence's time has no line.
    const ClogTail log;
    // Only the paragraphs are cut; the timestamps stay, so 6500 ms still leads to sentence 3,
    // which has no text any more. The error is logged and the state stays at sentence 2.
    ArticleReadingModelChanges cut;
    cut.paragraph =
        std::make_shared<ArticleParagraphs>(ArticleParagraphs{state().paragraph->at(0)});
    given(cut);
    tickAt(6500);
    EXPECT_EQ(state().sentenceIndexInArticle, 2);
    EXPECT_EQ(log.linesWith("changedWithTime2Video error: "),
              QStringList{"changedWithTime2Video error: Sentence index out of range"});
}

TEST_F(ArticleVideoPlaybackTest, ATapActsByThePanelPosition) {
    // The tapped place, paragraph 1 and sentence 1, is article sentence 3, which starts at 6000
    // ms. The seek goes to that start and not to the tapped 6100 ms. At the bottom a tap does
    // nothing; from the top it also lowers the panel, starts follow reading and sets a loop window
    // that runs to the video's end.
    const struct {
        const char* name;
        PanelPosition at;
        bool loop;
        int64_t sentence;
        std::vector<qint64> seeks;
        PanelPosition panel;
        FollowReadingState follow;
        milliseconds loopStart;
        milliseconds loopEnd;
    } cases[] = {
        {"at bottom nothing",
         PanelPosition::bottom,
         false,
         0,
         {},
         PanelPosition::bottom,
         FollowReadingState::none,
         0ms,
         0ms},
        {"at middle the video plays from the sentence",
         PanelPosition::middle,
         false,
         3,
         {6000},
         PanelPosition::middle,
         FollowReadingState::none,
         0ms,
         0ms},
        {"at middle with the loop it loops the sentence",
         PanelPosition::middle,
         true,
         3,
         {6000},
         PanelPosition::middle,
         FollowReadingState::none,
         6000ms,
         milliseconds(kVideoMs)},
        {"from the full text it follows the sentence",
         PanelPosition::top,
         false,
         3,
         {6000},
         PanelPosition::bottom,
         FollowReadingState::playReading,
         6000ms,
         milliseconds(kVideoMs)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        ArticleReadingModelChanges arranged;
        arranged.panelPosition = c.at;
        arranged.loopSingleSentence = c.loop;
        given(arranged);
        // given changes the state and not the widget, so the panel has to be moved to the same
        // place by hand.
        panel_->changePanelPosition(c.at);
        // Turns true when a publication changes the loop flag. The listener is added after given,
        // so the arranged value is not counted.
        bool loopPublished = false;
        const int64_t listener = reading().addListener(
            [&loopPublished](const ArticleReadingModel& before, const ArticleReadingModel& after) {
                loopPublished =
                    loopPublished || before.loopSingleSentence != after.loopSingleSentence;
            });
        reading().changedWithTap2Video(1, 1, 6100);
        nextFrame();
        // The listener holds a reference to loopPublished, which ends with this round, so it must
        // be removed before then.
        reading().removeListener(listener);
        EXPECT_EQ(state().sentenceIndexInArticle, c.sentence);
        EXPECT_EQ(video().seeks, c.seeks);
        EXPECT_EQ(state().panelPosition, c.panel);
        EXPECT_EQ(panel_->panelHeightFactor(), panelHeightFraction(c.panel));
        EXPECT_EQ(state().followReadingState, c.follow);
        EXPECT_EQ(reading().loopStartTime(), c.loopStart);
        EXPECT_EQ(reading().loopEndTime(), c.loopEnd);
        if (c.at != PanelPosition::bottom) {
            // The tapped time of 6100 ms is kept here, although the video went to 6000.
            EXPECT_EQ(*state().articleSentenceModel, (ArticleSentenceModel{1, 1, 6100}));
            EXPECT_TRUE(reading().isPlaying());
        }
        // From the full text the loop goes on without the loop button being told.
        EXPECT_EQ(state().loopSingleSentence, c.loop || c.at == PanelPosition::top);
        EXPECT_FALSE(loopPublished);
    }
}

TEST_F(ArticleVideoPlaybackTest, TheLoopWindowRunsToTheNextSentenceOrTheVideosEnd) {
    loopTheSentence();
    EXPECT_EQ(toast(), "循环播放当前句子");
    EXPECT_EQ(reading().loopStartTime(), 0ms);
    // Sentence 0 ends where sentence 1 begins, at 2000 ms.
    EXPECT_EQ(reading().loopEndTime(), 2000ms);
    reading().toggleLoopSingleSentence();
    // An end of 0 stands for no window.
    EXPECT_EQ(reading().loopEndTime(), 0ms);

    // The last sentence runs to the video's end, or without a video has no window, whose start
    // then outlives the loop.
    ArticleReadingModelChanges last;
    // Sentence 3 is the last one and has no following timestamp to end at, so the length of the
    // video is used.
    last.sentenceIndexInArticle = 3;
    given(last);
    loopTheSentence();
    EXPECT_EQ(reading().loopEndTime(), milliseconds(kVideoMs));
    reading().toggleLoopSingleSentence();
    // Without a player there is no length to end at: the start is still set to 6000 ms, but the
    // end stays 0.
    removePlayer();
    EXPECT_EQ(reading().videoKey(), nullptr);
    loopTheSentence();
    EXPECT_EQ(reading().loopStartTime(), 6000ms);
    EXPECT_EQ(reading().loopEndTime(), 0ms);
    reading().toggleLoopSingleSentence();
    EXPECT_EQ(reading().loopStartTime(), 6000ms);

    // Past the timestamps, or without any, there is no window.
    last.sentenceIndexInArticle = 4;
    given(last);
    loopTheSentence();
    EXPECT_EQ(reading().loopStartTime(), 6000ms);
    EXPECT_EQ(reading().loopEndTime(), 0ms);
}

// The button for follow reading appears only on a move to the bottom outside an evaluation; after
// one, the move changes neither playback nor the button.
TEST_F(ArticleVideoPlaybackTest, PanelMovesPlayPauseAndShowTheFollowButton) {
    const struct {
        const char* name;
        PanelPosition to;
        FollowReadingState follow;
        bool playing;
        bool followButton;
    } cases[] = {
        {"top pauses", PanelPosition::top, FollowReadingState::none, false, false},
        {"middle plays", PanelPosition::middle, FollowReadingState::none, true, false},
        {"bottom plays and offers follow reading", PanelPosition::bottom, FollowReadingState::none,
         true, true},
        {"bottom after an evaluation leaves both", PanelPosition::bottom,
         FollowReadingState::followDone, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        ArticleReadingModelChanges arranged;
        arranged.followReadingState = c.follow;
        // Hidden beforehand, so that a visible button can come only from the move.
        arranged.isShowFollowButton = false;
        given(arranged);
        // For the top the video keeps running, so that the pause is seen. For the other positions
        // it is paused first: there the move itself has to start it, or after an evaluation leave
        // it paused.
        if (c.to != PanelPosition::top) {
            reading().pauseVideo();
            nextFrame();
        }
        reading().setPanelPosition(c.to);
        nextFrame();
        EXPECT_EQ(state().panelPosition, c.to);
        EXPECT_EQ(reading().isPlaying(), c.playing);
        EXPECT_EQ(state().isShowFollowButton, c.followButton);
    }
}

TEST_F(ArticleVideoPlaybackTest, TheFullTextRisesPausesAndStopsADemoButKeepsTheCycle) {
    ArticleReadingModelChanges evaluated;
    // The demo is started after an evaluation, so the test can tell what the full text stops, the
    // demo, from what it keeps, the followDone state.
    evaluated.followReadingState = FollowReadingState::followDone;
    given(evaluated);
    reading().playStandard();
    nextFrame();
    ASSERT_TRUE(state().isPlayingStandard);

    reading().readMore2PanelTop();
    nextFrame();
    // The state and the widget's height are checked separately, because either could move without
    // the other.
    EXPECT_EQ(state().panelPosition, PanelPosition::top);
    EXPECT_EQ(panel_->panelHeightFactor(), panelHeightFraction(PanelPosition::top));
    EXPECT_FALSE(reading().isPlaying());
    EXPECT_FALSE(state().isPlayingStandard);
    EXPECT_EQ(state().followReadingState, FollowReadingState::followDone);

    // Closing the full text after an evaluation only lowers the panel.
    video().seeks.clear();
    reading().close2PanelBottom();
    nextFrame();
    EXPECT_EQ(state().panelPosition, PanelPosition::bottom);
    EXPECT_EQ(panel_->panelHeightFactor(), panelHeightFraction(PanelPosition::bottom));
    EXPECT_EQ(state().followReadingState, FollowReadingState::followDone);
    // Outside an evaluation the bottom position would start the video; here neither a seek nor a
    // play may come from closing.
    EXPECT_TRUE(video().seeks.empty());
    EXPECT_FALSE(reading().isPlaying());
}

TEST_F(ArticleVideoPlaybackTest, ThePlayButtonHidesTheControlsAfterThreeSecondsAndATapTogglesThem) {
    // Shown by a tap, the controls stay.
    reading().toggleControls();
    EXPECT_TRUE(state().showVideoController);
    // Well past the three seconds: a tap that shows the controls starts no timer.
    advance(5000);
    EXPECT_TRUE(state().showVideoController);

    // A pause from the play button keeps them, and a tap while paused changes nothing.
    reading().toggleVideoPlay();
    nextFrame();
    EXPECT_FALSE(reading().isPlaying());
    // While paused the controls have to stay, or the learner would lose the play button.
    reading().toggleControls();
    EXPECT_TRUE(state().showVideoController);

    // Playing from the play button hides them three seconds later.
    reading().toggleVideoPlay();
    nextFrame();
    EXPECT_TRUE(reading().isPlaying());
    // 2900 ms and then 100 more: the controls go at exactly 3000 ms and not before.
    advance(2900);
    EXPECT_TRUE(state().showVideoController);
    advance(100);
    EXPECT_FALSE(state().showVideoController);

    // A pause before the three seconds are over cancels the hide.
    reading().toggleControls();
    // The video is playing, so the first toggle pauses it and the second plays it, which starts
    // the timer. The pause 1000 ms later cancels it: 1000 + 4000 ms is well past the three seconds
    // and the controls are still there.
    reading().toggleVideoPlay();
    nextFrame();
    reading().toggleVideoPlay();
    nextFrame();
    advance(1000);
    reading().toggleVideoPlay();
    nextFrame();
    advance(4000);
    EXPECT_TRUE(state().showVideoController);

    // A tap while playing hides them at once.
    reading().toggleVideoPlay();
    nextFrame();
    // The timer has just started again, but the tap does not wait for it.
    reading().toggleControls();
    EXPECT_FALSE(state().showVideoController);
}

TEST_F(ArticleVideoPlaybackTest, TheEndIsPublishedOnceAndAReplayStartsOverWithoutFollowReading) {
    // Counts changes from not completed to completed, so publishing a state that is already
    // completed adds nothing.
    int completions = 0;
    reading().addListener(
        [&completions](const ArticleReadingModel& before, const ArticleReadingModel& after) {
            completions += !before.videoCompleted && after.videoCompleted;
        });
    reading().setVideoCompleted();
    // Calling it twice within a frame stands for ticks that keep reporting the end; together they
    // make one publication.
    reading().setVideoCompleted();
    EXPECT_EQ(completions, 0) << "published after the next frame";
    nextFrame();
    // Now the state is already completed, so this third call must not publish again, even after
    // another frame.
    reading().setVideoCompleted();
    nextFrame();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(state().videoCompleted);

    ArticleReadingModelChanges following;
    // Follow reading is set by hand, so that the replay has something to end.
    following.followReadingState = FollowReadingState::playReading;
    given(following);
    video().seeks.clear();
    reading().rePlayVideo();
    nextFrame();
    EXPECT_FALSE(state().videoCompleted);
    EXPECT_EQ(state().followReadingState, FollowReadingState::none);
    // One seek to the start and no other.
    EXPECT_EQ(video().seeks, std::vector<qint64>{0});
    EXPECT_TRUE(reading().isPlaying());

    // A replay in the same frame as the end wins.
    reading().setVideoCompleted();
    // The end is still waiting for the frame. The replay has to drop it, or the video would start
    // over and be marked completed a moment later.
    reading().rePlayVideo();
    nextFrame();
    EXPECT_FALSE(state().videoCompleted);
    EXPECT_EQ(completions, 1);
}

TEST_F(ArticleVideoPlaybackTest, SpeedAndInitialisationReachTheStateAndTheVideo) {
    reading().setVideoSpeed(1.5);
    EXPECT_EQ(state().speedValue, 1.5);
    EXPECT_EQ(video().rate(), 1.5);
    EXPECT_TRUE(state().isVideoInitialized);

    // Without a player only the state changes.
    removePlayer();
    // The chosen speed is kept in the state even with no video there to take it.
    reading().setVideoSpeed(0.75);
    EXPECT_EQ(state().speedValue, 0.75);
    EXPECT_FALSE(reading().isPlaying());
}

TEST_F(ArticleVideoPlaybackTest, APlayerHoldsTheVideoKeyOnlyWhileItIsTheLatest) {
    EXPECT_EQ(reading().videoKey(), player_.data());
    // A second player is built while the first still lives, as when a new page opens before the
    // old one closes. The latest one takes the key.
    auto newer = std::make_unique<ArticleVideoPlayer>(testPreferences(),
                                                      QStringLiteral("https://v.example/u.mp4"),
                                                      nullptr, media_.environment());
    EXPECT_EQ(reading().videoKey(), newer.get());
    // The older player goes last and finds that the key is no longer its own, so it must leave it
    // alone; clearing it would cut off the newer video.
    removePlayer();
    EXPECT_EQ(reading().videoKey(), newer.get());
    newer.reset();
    EXPECT_EQ(reading().videoKey(), nullptr);
    EXPECT_EQ(reading().videoPlayerController(), nullptr);
}

TEST_F(ArticleVideoPlaybackTest, ALeavingPageForgetsOnlyItsOwnKeysAndStopsTheControlsTimer) {
    // The list belongs to another page, built before this one goes.
    QWidget otherPage;
    // The other page owns the list, so this list does not belong to the page that leaves first.
    auto* list = new QScrollArea(&otherPage);
    reading().setScrollController(list);
    reading().articleDarkWidgetKeyList().append(list);
    reading().toggleControls();
    // The first toggle pauses and the second plays, which leaves the timer for the controls
    // running when the page goes.
    reading().toggleVideoPlay();
    nextFrame();
    reading().toggleVideoPlay();
    nextFrame();
    ASSERT_TRUE(reading().isPlaying());
    // The page is named by its panel: the video and panel keys go, while the list and the dark
    // widget of the other page stay.
    reading().disposeGlobKey(panel_.get());
    // More than three seconds pass and the controls are still shown, so the timer was stopped
    // together with the page.
    advance(4000);
    EXPECT_TRUE(state().showVideoController);
    EXPECT_EQ(reading().videoKey(), nullptr);
    EXPECT_EQ(reading().panelKey(), nullptr);
    EXPECT_EQ(reading().scrollController(), list);
    EXPECT_EQ(reading().articleDarkWidgetKeyList().size(), 1);

    // Disposing the other page clears what is left, before otherPage and its list are destroyed at
    // the end of the test.
    reading().disposeGlobKey(&otherPage);
    EXPECT_EQ(reading().scrollController(), nullptr);
    EXPECT_TRUE(reading().articleDarkWidgetKeyList().isEmpty());
}

// Over courses of inline contents.
using ArticleVideoNextContentTest = ArticleVideoTest;

TEST_F(ArticleVideoNextContentTest, TheNextContentSkipsEmptyChaptersAndStopsAfterTheLast) {
    // Chapters are given by their number of contents; 0 and -1 both count as empty. In {1, 0, -1,
    // 2} the content after chapter 0 is therefore the first of chapter 3, "c3-0".
    const struct {
        const char* name;
        std::vector<int> chapters;
        int64_t chapter;
        int64_t section;
        const char* next;  // null: the toast, and nothing loads
    } cases[] = {
        {"within the chapter", {3, 2}, 0, 1, "c0-2"},
        {"the chapter's last", {3, 2}, 0, 2, "c1-0"},
        {"empty chapters are skipped", {1, 0, -1, 2}, 0, 0, "c3-0"},
        {"the course's last", {3, 2}, 1, 1, nullptr},
        {"only empty chapters after it", {2, 0, -1}, 0, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useInlineCourse(c.chapters);
        reading().setState(articleVideoState());
        reading().initData(c.chapter, c.section, 2);
        // Replaces the message of the row before with an empty one, so the toast read below
        // belongs to this row.
        toastUtils().show({});
        waitFor(reading().nextChapter2Video());
        if (!c.next) {
            EXPECT_EQ(toast(), "已经是最后一篇了");
            // At the end of the course the indices must stay where they were and no content may be
            // loaded.
            EXPECT_FALSE(state().currentContent);
            EXPECT_EQ(state().chapterIndex, c.chapter);
            EXPECT_EQ(state().sectionIndex, c.section);
            continue;
        }
        ASSERT_TRUE(state().currentContent);
        EXPECT_EQ(state().currentContent->contentId, c.next);
        // The indices are put together in the form of the content's id, so that the stored
        // position and the loaded content are proven to agree.
        EXPECT_EQ(QStringLiteral("c%1-%2").arg(state().chapterIndex).arg(state().sectionIndex),
                  c.next);
        // A new content starts at its first sentence.
        EXPECT_EQ(state().paragraphIndex, 0);
        EXPECT_EQ(state().sentenceIndex, 0);
    }
}

// A missing chapter list is not the end of the course, so the toast stays empty.
TEST_F(ArticleVideoNextContentTest, WithoutAChapterListNothingMovesAndNoContentIsCounted) {
    reading().initData(0, 0, 2);
    EXPECT_EQ(reading().getChapterContentsLength(), 0);
    waitFor(reading().nextChapter2Video());
    EXPECT_FALSE(state().currentContent);
    EXPECT_EQ(toast(), "");

    // Chapter 0 has three contents and chapter 1 has no usable list. Both that and the index 5,
    // beyond the two chapters, give a length of 0 instead of an error.
    useInlineCourse({3, -1});
    EXPECT_EQ(reading().getChapterContentsLength(), 3);
    reading().initData(1, 0, 2);
    EXPECT_EQ(reading().getChapterContentsLength(), 0);
    reading().initData(5, 0, 2);
    EXPECT_EQ(reading().getChapterContentsLength(), 0);
}

}  // namespace
