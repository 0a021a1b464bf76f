/*
 * Puts the article reading state into chosen steps and checks what the video page's bottom bar,
 * follow-reading button and sentence card show for them. The bar and card tests change the state
 * through changeState: a change before a widget is built tests its construction, a change
 * afterwards tests that the living widget follows. Bars are checked by which buttons exist, which
 * group is visible and which image file each button draws. The recording-stop test needs no page
 * state and drives its object directly with a counting coroutine.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QPointer>

#include "normal_exam/article_video_test_fixture.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_sentence_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_bottom_buttons_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_panel_colors.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "support/normal_exam_services.h"
#include "widget/text/letter_widget.h"

namespace {

class ArticleVideoButtonsTest : public ArticleVideoViewTest {
protected:
    // The bar is told its place only as a height fraction, so the position is converted first. It
    // becomes a child of the window, yet callers hold it in a unique_ptr: that works because the
    // bar is destroyed before the window, and a dying QWidget removes itself from its parent.
    // Showing the window after adding the bar shows the bar too.
    ArticleVideoBottomButtonsWidget* openBar(PanelPosition at) {
        auto* bar = new ArticleVideoBottomButtonsWidget(testNormalExamServices().tasks,
                                                        panelHeightFraction(at),
                                                        media_.environment(), window_.get());
        window_->show();
        return bar;
    }
    // Keeps only what follows the last slash, so the expectations name image files without
    // depending on their folder.
    static QString imageName(const ArticleVideoBottomButtonsWidget& bar, const char* button) {
        return bar.imageOf(QString::fromLatin1(button)).section(u'/', -1);
    }
};

TEST_F(ArticleVideoButtonsTest, TheBarOffersTheButtonsOfItsPlaceAndStep) {
    const struct {
        const char* name;
        PanelPosition at;
        FollowReadingState state;
        bool showFollowButton;
        bool loop;
        // The course buttons, the follow-reading buttons, the wave.
        bool course, follow, wave;
        const char* rightButton;  // "switch", "nextSentence" or none
        const char* middleItem;   // "loop", "fullText" or none
        // Null exactly in the rows where rightButton is null; the image check below relies on that
        // before it passes rightButton on as a name.
        const char* rightImage;
    } cases[] = {
        {"top", PanelPosition::top, FollowReadingState::none, true, false, true, false, false,
         nullptr, nullptr, nullptr},
        {"middle, follow buttons", PanelPosition::middle, FollowReadingState::none, true, false,
         false, true, false, "switch", "loop", "hearvideo_ic_changetab_white_n.png"},
        {"middle, course buttons", PanelPosition::middle, FollowReadingState::none, false, false,
         true, false, false, "switch", "loop", "hearvideo_ic_changetab_white_p.png"},
        {"bottom, looping", PanelPosition::bottom, FollowReadingState::none, true, true, false,
         true, false, "nextSentence", "loop", "hearvideo_ic_nextsentence_white_n.png"},
        {"bottom, demo", PanelPosition::bottom, FollowReadingState::playReading, true, false, false,
         true, false, "nextSentence", "fullText", "hearvideo_ic_nextsentence_white_n.png"},
        {"bottom, recording", PanelPosition::bottom, FollowReadingState::followReading, true, false,
         false, false, true, nullptr, nullptr, nullptr},
        {"bottom, evaluated", PanelPosition::bottom, FollowReadingState::followDone, true, false,
         false, true, false, "nextSentence", "fullText", "hearvideo_ic_nextsentence_white_n.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets all three fields, because the state carries over from the row before. The
        // change comes before the bar is opened, so this test covers the first build only.
        changeState([&c](ArticleReadingModel& s) {
            s.followReadingState = c.state;
            s.isShowFollowButton = c.showFollowButton;
            s.loopSingleSentence = c.loop;
        });
        std::unique_ptr<ArticleVideoBottomButtonsWidget> bar(openBar(c.at));
        EXPECT_EQ(bar->wave() != nullptr, c.wave);
        // A group that was never created and one that is merely hidden both count as not offered.
        // isVisibleTo(bar) looks only at visibility below the bar, so the result doesn't depend on
        // the window being on screen.
        EXPECT_EQ(bar->courseButtons() && bar->courseButtons()->isVisibleTo(bar.get()), c.course);
        EXPECT_EQ(bar->followButtons() && bar->followButtons()->isVisibleTo(bar.get()), c.follow);
        // Both names are tried in every row, so an unexpected button fails as well as a missing
        // one. For "bottom, demo", "nextSentence" must exist and "switch" must not; with a null
        // rightButton neither may exist.
        for (const char* right : {"switch", "nextSentence"}) {
            EXPECT_EQ(bar->button(right) != nullptr,
                      c.rightButton && QLatin1String(right) == c.rightButton)
                << right;
        }
        for (const char* item : {"loop", "fullText"}) {
            // QLatin1String makes this a comparison of text; two plain char pointers would compare
            // addresses.
            EXPECT_EQ(bar->button(item) != nullptr,
                      c.middleItem && QLatin1String(item) == c.middleItem)
                << item;
        }
        if (c.rightImage) {
            EXPECT_EQ(imageName(*bar, c.rightButton), c.rightImage);
        }
        if (c.middleItem && QLatin1String(c.middleItem) == "loop") {
            EXPECT_EQ(imageName(*bar, "loop"), c.loop ? "hearvideo_ic_loopsingle_white_p.png"
                                                      : "hearvideo_ic_loopsingle_white_n.png");
        }
        // At the top the pinyin button draws from the "hearset" images, while the middle bar
        // tested further down uses the "hearvideo" ones.
        if (c.at == PanelPosition::top) {
            EXPECT_EQ(imageName(*bar, "pinyin"), "hearset_ic_pinyin_white_n.png");
        }
    }
}

TEST_F(ArticleVideoButtonsTest, TheFollowButtonReadsItsStepsLabel) {
    // The label is read through the state button's object name, so a changed label text must also
    // reach that name for this test to pass.
    const struct {
        FollowReadingState state;
        const char* label;
    } cases[] = {
        {FollowReadingState::none, "跟读本句"},
        {FollowReadingState::followDone, "再次练习"},
        // Set directly, the state has no loop window to fill over; a press still records.
        {FollowReadingState::playReading, "开始录音"},
    };
    for (const auto& c : cases) {
        ArticleFollowReadingButton button(c.state, &media_.scheduler);
        ASSERT_NE(button.stateButton(), nullptr);
        EXPECT_EQ(button.stateButton()->objectName(), c.label);
        EXPECT_EQ(button.progress(), nullptr);
    }
}

TEST_F(ArticleVideoButtonsTest, AChangeOfTheSwitchOrPinyinRedrawsTheSameButtons) {
    changeState([](ArticleReadingModel& s) {
        s.followReadingState = FollowReadingState::playReading;
        s.isShowFollowButton = true;
        s.isShowPyArticle = true;
    });
    std::unique_ptr<ArticleVideoBottomButtonsWidget> bar(openBar(PanelPosition::middle));
    // QPointer turns null when its widget is deleted, so it can tell a kept button from one that
    // was replaced.
    const QPointer<QWidget> followButton = bar->followButton();
    // Stops the test here if there is no button, since two null pointers would compare equal below
    // and prove nothing.
    ASSERT_FALSE(followButton.isNull());
    // The images run against intuition: pinyin shown gives the "_n" file and pinyin hidden the
    // "_p" file. The switch likewise draws "_p" once the follow button is turned off.
    EXPECT_EQ(imageName(*bar, "pinyin"), "hearvideo_ic_pinyin_white_n.png");

    changeState([](ArticleReadingModel& s) {
        s.isShowFollowButton = false;
        s.isShowPyArticle = false;
    });
    // Objects passed to deleteLater would otherwise linger, as no event loop is running here.
    // Flushing these deletions makes sure a discarded button is really gone before the pointers
    // are compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The follow button (and a fill it runs) lives on.
    EXPECT_EQ(bar->followButton(), followButton.data());
    EXPECT_TRUE(bar->courseButtons()->isVisibleTo(bar.get()));
    EXPECT_FALSE(bar->followButtons()->isVisibleTo(bar.get()));
    EXPECT_EQ(imageName(*bar, "switch"), "hearvideo_ic_changetab_white_p.png");
    EXPECT_EQ(imageName(*bar, "pinyin"), "hearvideo_ic_pinyin_white_p.png");
}

TEST_F(ArticleVideoButtonsTest, TheNextImagesTellTheLastSentenceAndAChapterListsContents) {
    changeState([](ArticleReadingModel& s) { s.isShowFollowButton = false; });
    std::unique_ptr<ArticleVideoBottomButtonsWidget> bar(openBar(PanelPosition::bottom));
    // With no chapter loaded there is no next content to go to, which the "_d" image shows.
    EXPECT_EQ(imageName(*bar, "nextContent"), "hearbar_ic_next_white_d.png");
    // Index 3 is the last sentence and gives the "_d" image; index 2, set further down, brings
    // back "_n".
    changeState([](ArticleReadingModel& s) { s.sentenceIndexInArticle = 3; });
    EXPECT_EQ(imageName(*bar, "nextSentence"), "hearvideo_ic_nextsentence_white_d.png");

    NormalExamCourseDetailEntity course;
    NormalExamCourseChapterEntity chapter;
    // Three default contents are enough, since only their number matters here: sectionIndex 2 then
    // points at the last one.
    chapter.contents = std::vector<NormalExamCourseContentEntity>(3);
    course.chapters = std::vector<NormalExamCourseChapterEntity>{chapter};
    globalProvider().readNotifier(normalExamChapterProvider).setState({course});
    // The last content of a loaded chapter still offers the next one.
    changeState([](ArticleReadingModel& s) {
        s.sectionIndex = 2;
        s.sentenceIndexInArticle = 2;
    });
    EXPECT_EQ(imageName(*bar, "nextContent"), "hearbar_ic_next_white_n.png");
    EXPECT_EQ(imageName(*bar, "nextSentence"), "hearvideo_ic_nextsentence_white_n.png");
    // Empties the chapter list again, so that later readers of this provider don't find the three
    // contents.
    globalProvider().readNotifier(normalExamChapterProvider).setState({});
}

// Counts a call and finishes at once with the given result. As a free coroutine with by-value
// parameters it keeps the pointer and the flag in its own frame; a lambda that was itself a
// coroutine would depend on the lambda object staying alive.
QCoro::Task<bool> countedStop(int* calls, bool scored) {
    ++*calls;
    co_return scored;
}

TEST(FollowRecordingStopTest, TheFirstOfATapAndTheTimeLimitStopsTheRecordingOnce) {
    const struct {
        const char* name;
        bool tapFirst;
        bool scored;
    } cases[] = {
        {"tap, then the limit", true, true},
        {"the limit, then a tap", false, true},
        {"a failed stop stays the only one", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters are declared before the stop object, so they outlive it and the callbacks
        // that refer to them.
        int stops = 0;
        int done = 0;
        const bool scored = c.scored;
        FollowRecordingStop stop(
            testNormalExamServices().tasks,
            [&stops, scored] { return countedStop(&stops, scored); }, [&done] { ++done; });
        for (int round = 0; round < 2; ++round) {
            // Picks the tap when the round matches the wanted order. With tapFirst true, round 0
            // taps and round 1 times out; with false, round 0 compares false with true and times
            // out, then round 1 taps.
            if (c.tapFirst == (round == 0)) {
                stop.stopByTap();
            } else {
                stop.stopByTimeout();
            }
            // Lets pending work of the first stop run before the second request arrives, so the
            // second one is also tested against a stop that has already ended.
            QCoreApplication::processEvents();
        }
        // One call even when the stop failed: the later trigger is not a retry. The done callback
        // runs only for a scored stop, and after both rounds the flags still name the trigger that
        // came first.
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(done, c.scored ? 1 : 0);
        EXPECT_EQ(stop.isStoppingByTap(), c.tapFirst);
        EXPECT_EQ(stop.isStoppingByTimeout(), !c.tapFirst);
    }
}

class ArticleSentenceCardTest : public ArticleVideoViewTest {
protected:
    // Counts only marks that carry visible text. Null marks, unset words and empty words add
    // nothing, so a line made of blanks counts as 0.
    static qsizetype shownWords(const ArticleSentenceWidget& card) {
        qsizetype words = 0;
        for (const auto& mark : card.sentence()->wordList()) {
            words += mark && mark->word && !mark->word->isEmpty() ? 1 : 0;
        }
        return words;
    }
};

TEST_F(ArticleSentenceCardTest, TheCardShowsTheCurrentLineOrAnEmptyOne) {
    const struct {
        int64_t paragraph, sentence;
        // The rows with 0 words have an index past the end or a negative one, in either the
        // paragraph or the sentence. Each must give an empty line, not a missing sentence widget.
        qsizetype words;
    } cases[] = {
        {0, 0, 5}, {1, 0, 6}, {1, 1, 4}, {2, 0, 0}, {0, 2, 0}, {-1, 0, 0}, {0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.paragraph) + "/" + std::to_string(c.sentence));
        changeState([&c](ArticleReadingModel& s) {
            s.paragraphIndex = c.paragraph;
            s.sentenceIndex = c.sentence;
        });
        ArticleSentenceWidget card(testNormalExamServices().tasks, media_.environment());
        ASSERT_NE(card.sentence(), nullptr);
        EXPECT_EQ(shownWords(card), c.words);
    }
    // Here the indexes are back at 0/0 and the article itself has no paragraphs, so even the first
    // position has nothing to show.
    changeState([](ArticleReadingModel& s) {
        s.paragraphIndex = 0;
        s.sentenceIndex = 0;
        s.paragraph = std::make_shared<ArticleParagraphs>();
    });
    ArticleSentenceWidget empty(testNormalExamServices().tasks, media_.environment());
    EXPECT_EQ(shownWords(empty), 0);
}

TEST_F(ArticleSentenceCardTest, OnlyAnEvaluatedSentenceIsColouredExplainedAndReplayable) {
    const struct {
        FollowReadingState state;
        bool highlighted;
        bool evaluated;
    } cases[] = {
        {FollowReadingState::none, false, false},
        {FollowReadingState::playReading, true, false},
        {FollowReadingState::followReading, true, false},
        {FollowReadingState::followDone, true, true},
    };
    // One card lives through all four states, so the checks cover its updates in place and not
    // just its construction.
    ArticleSentenceWidget card(testNormalExamServices().tasks, media_.environment());
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.state).toStdString());
        changeState([&c](ArticleReadingModel& s) { s.followReadingState = c.state; });
        EXPECT_EQ(card.frame()->decoration().color.rgba(),
                  c.highlighted ? article_video_panel::kHighlightColor
                                : article_video_panel::kPanelColor);
        // Without this check an empty term list would skip the loop below and pass unnoticed.
        ASSERT_FALSE(card.sentence()->terms().isEmpty());
        for (const LetterWidget* term : card.sentence()->terms()) {
            EXPECT_EQ(term->options().enableDyePin, c.evaluated);
        }
        EXPECT_EQ(card.note() != nullptr, c.evaluated);
        EXPECT_EQ(card.teacherItem() != nullptr, c.evaluated);
        EXPECT_EQ(card.myVoiceItem() != nullptr, c.evaluated);
    }
    // "我的发音" is the test engine's own recording of the current paper.
    const auto& paper = globalProvider().read(articleReadingTestProvider).aiPaper;
    // The loop has left the state at followDone, the one row where the card offers the learner's
    // own voice, so that row needs to stay last.
    ASSERT_NE(card.myAudio(), nullptr);
    EXPECT_EQ(card.myAudio()->audioUrl(), ArticleReadingTestProvider::recordingPathOf(paper->id));
}

}  // namespace
