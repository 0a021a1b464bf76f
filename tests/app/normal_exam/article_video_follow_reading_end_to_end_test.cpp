#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include "common/provider/app_providers.h"
#include "config/size_config.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "normal_exam/follow_reading_engine_fixture.h"
#include "page/exam/normal_exam/article_reading/article_reading_page.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/article_video_reading/article_video_reading_page.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_sentence_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_bottom_buttons_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_draggable_panel_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/progress_loading.h"
#include "page/exam/normal_exam/article_video_reading/widget/wave_loading.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/normal_exam_services.h"
#include "support/test_app_context.h"
#include "utils/string_utils.h"
#include "utils/toast_utils.h"

namespace {

// The video page of the stand-in's short article on a phone-sized root navigator: the teacher's
// video on a fake engine, the page's frames and the video's ticks on one hand-driven clock, and
// the engine pinned so each sentence's follow reading scores in its own feedback band.
class ArticleVideoFollowReadingEndToEndTest : public RootNavigatorWindowTest {
protected:
    static constexpr QSize kScreen{390, 844};
    static constexpr qint64 kVideoMs = 30100;

    void SetUp() override {
        ASSERT_TRUE(server_.isRunning());
        useStandinServices(server_);
        setupServiceLocator(getIt());
        reading().setState({});
        test().setEngine(engine_);
        media_.engines.script = [](FakeMediaEngine& engine) { engine.durationOnLoad = kVideoMs; };
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{QSizeF(kScreen), 1.0}; });
        // No review sheet on leaving: the test ends where it wants.
        testPreferences().putBool(PreferenceKeys::getArticleVideoReadingReviewWhether, true);
        open(kScreen);
    }
    void TearDown() override {
        test().setEngine(nullptr);
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
        RootNavigatorWindowTest::TearDown();
    }

    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }
    static ArticleReadingTestProvider& test() {
        return globalProvider().readNotifier(articleReadingTestProvider);
    }
    static const ArticleReadingModel& state() { return reading().state(); }
    static QString toast() {
        const auto& entry = toastUtils().current();
        return entry ? entry->message : QString();
    }

    // Opens the page on the course's one content, as its chapter tile does, and waits for the
    // load.
    ArticleVideoReadingPage* openPage() {
        NormalExamChapterProvider& chapters =
            globalProvider().readNotifier(normalExamChapterProvider);
        appContext().tasks().start(chapters.getChapterList(QStringLiteral("ne-video-1")));
        EXPECT_TRUE(waitUntil([] { return appContext().tasks().running() == 0; }));
        chapters.switchCourseDetail(0);
        const NormalExamCourseDetailEntity& course = chapters.state().courseDetailEntity;
        EXPECT_TRUE(course.chapters && course.chapters->front().contents);
        ArticleVideoReadingPageArgs args;
        args.content = course.chapters->front().contents->front();
        args.fileUrlPath2 = course.fileUrlPath2.value_or(QString());
        args.textType = 2;
        auto* page = new ArticleVideoReadingPage(std::move(args), testNormalExamServices(),
                                                 media_.environment());
        (void)navigator_->push(std::make_unique<Route>(
            RouteSettings{QStringLiteral("ArticleVideoReadingPage"), {}}, page));
        animations_.advance(300);
        advance(0);
        EXPECT_TRUE(waitUntil(loaded));
        engine_->learnArticle(*state().paragraph);
        // The video loads and starts.
        advance(300);
        return page;
    }

    ArticleVideoDraggablePanelWidget* panel() const { return page_->panel(); }
    ArticleVideoBottomButtonsWidget* buttons() const { return panel()->buttons(); }
    QWidget* waveTapArea() const {
        return buttons()->wave()->findChild<QWidget*>(QStringLiteral("waveTapArea"));
    }
    FakeMediaEngine& video() { return *media_.engines.at(0); }
    void advance(qint64 ms) { advanceAndSettle(media_.scheduler, ms); }
    // Waits for the network with the clock moving slowly on, as the page's short waits need.
    bool waitUntil(const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                media_.scheduler.advance(5);
                return done();
            },
            5000);
    }
    static bool loaded() { return !state().isLoading && !state().paragraph->empty(); }
    // The video reaches `ms` and the next position tick reports it.
    void tickAt(qint64 ms) {
        video().reachPosition(ms);
        advance(50);
    }
    // A flick on the panel's handle: a press, quick moves of `step` pixels and a release.
    void flick(qreal step) {
        QWidget* handle = panel()->topWidget();
        const QPointF start(handle->width() / 2.0, handle->height() / 2.0);
        quint64 time = ++flicks_ * 10000;
        send(handle, QEvent::MouseButtonPress, start, time);
        QPointF at = start;
        for (int move = 0; move < 4; ++move) {
            time += 16;
            at += QPointF(0, step);
            send(handle, QEvent::MouseMove, at, time);
        }
        send(handle, QEvent::MouseButtonRelease, at, time + 5);
        advance(200);
    }
    static void send(QWidget* target, QEvent::Type type, QPointF at, quint64 time) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(target, &event);
    }
    void grab(const char* name) {
        advance(200);
        ASSERT_TRUE(saveControlGrab(*window_, QString::fromLatin1(name)));
    }

    StandinServer server_;
    FakeMediaSetup media_;
    TestAppContext context_{std::make_unique<MediaClockDelays>(media_.scheduler)};
    ControlsTapper tapper_;
    std::shared_ptr<FollowReadingEngine> engine_ = std::make_shared<FollowReadingEngine>();
    ArticleVideoReadingPage* page_ = nullptr;
    quint64 flicks_ = 0;
};

TEST_F(ArticleVideoFollowReadingEndToEndTest, OneSentenceIsHeardRecordedScoredAndLeftForTheNext) {
    page_ = openPage();
    ASSERT_TRUE(video().isPlaying());
    // The second sentence of the article: the first line after the title.
    tickAt(2500);
    ASSERT_EQ(state().sentenceIndexInArticle, 1);

    // "跟读本句": the demo of the sentence, its window on the follow button.
    ASSERT_TRUE(buttons()->followButton());
    tapper_.tap(buttons()->followButton()->stateButton());
    advance(0);
    EXPECT_EQ(state().followReadingState, FollowReadingState::playReading);
    EXPECT_EQ(state().panelPosition, PanelPosition::bottom);
    EXPECT_EQ(panel()->panelHeightFactor(), panelHeightFraction(PanelPosition::bottom));
    EXPECT_EQ(reading().loopStartTime().count(), 2190);
    EXPECT_EQ(reading().loopEndTime().count(), 7240);
    EXPECT_EQ(video().seeks.back(), 2190);
    EXPECT_EQ(panel()->topWidget()->promptText(), QStringLiteral("请仔细听老师示范…"));
    ASSERT_TRUE(buttons()->followButton()->progress());
    grab("article_video_e2e_play_reading");

    // The demo plays to 1000 ms before the window's end: the learner's turn, recording at once.
    tickAt(4000);
    tickAt(6300);
    advance(0);
    EXPECT_EQ(state().followReadingState, FollowReadingState::followReading);
    EXPECT_FALSE(video().isPlaying());
    EXPECT_TRUE(test().isRecording());
    ASSERT_EQ(engine_->references.size(), 1);
    EXPECT_EQ(engine_->references.back(),
              StringUtils::getWordTestFormWordPin((*state().paragraph)[0][1].wordList));
    ASSERT_TRUE(buttons()->wave());
    EXPECT_EQ(panel()->topWidget()->promptText(), QStringLiteral("注意模仿老师口型，朗读以下文字"));
    // Ticks keep the video held while the learner reads.
    video().play();
    tickAt(6400);
    advance(0);
    EXPECT_FALSE(video().isPlaying());
    grab("article_video_e2e_follow_reading");

    // A tap on the wave ends the recording; the sentence is scored in its band and coloured.
    tapper_.tap(waveTapArea());
    ASSERT_TRUE(
        waitUntil([] { return state().followReadingState == FollowReadingState::followDone; }));
    advance(0);
    EXPECT_FALSE(test().isRecording());
    const double score = test().getTestSubject()->score;
    EXPECT_EQ(FollowReadingEngine::bandOfScore(score), FollowReadingEngine::bandOfSentence(1));
    EXPECT_EQ(ArticleVideoPanelTopWidget::badgeScore(score), static_cast<int>(score));
    EXPECT_FALSE(panel()->topWidget()->promptText().isEmpty());
    ASSERT_TRUE(panel()->sentenceCard()->teacherItem());
    ASSERT_TRUE(panel()->sentenceCard()->myVoiceItem());
    EXPECT_TRUE(panel()->sentenceCard()->note()->isVisible());
    EXPECT_TRUE(state().testVoiceOnlineUrl.endsWith(test().state().aiPaper->id + ".mp3"));
    grab("article_video_e2e_follow_done");

    // On to the next sentence: its demo starts at once.
    tapper_.tap(buttons()->button(QStringLiteral("nextSentence")));
    advance(0);
    EXPECT_EQ(state().sentenceIndexInArticle, 2);
    EXPECT_EQ(state().followReadingState, FollowReadingState::playReading);
    EXPECT_EQ(video().seeks.back(), 7240);

    // The exit tag leaves follow reading: the panel back in the middle, the video playing on.
    ArticleVideoControllerWidget* controls = panel()->controls();
    ASSERT_TRUE(controls && controls->exitTag());
    tapper_.tap(controls->exitTag());
    advance(0);
    EXPECT_EQ(state().followReadingState, FollowReadingState::none);
    EXPECT_EQ(state().panelPosition, PanelPosition::middle);
    EXPECT_EQ(panel()->panelHeightFactor(), panelHeightFraction(PanelPosition::middle));
    EXPECT_TRUE(video().isPlaying());
}

TEST_F(ArticleVideoFollowReadingEndToEndTest, TheTitleCannotBeScoredAndItsSentenceIsOfferedAgain) {
    page_ = openPage();
    // Sentence 0 is the title, which has no words to read: the engine refuses its empty text.
    tapper_.tap(buttons()->followButton()->stateButton());
    advance(0);
    tapper_.tap(buttons()->followButton()->progress()->button());
    advance(0);
    ASSERT_EQ(state().followReadingState, FollowReadingState::followReading);
    tapper_.tap(waveTapArea());
    ASSERT_TRUE(
        waitUntil([] { return state().followReadingState != FollowReadingState::followReading; }));
    advance(0);
    EXPECT_EQ(state().followReadingState, FollowReadingState::none);
    EXPECT_FALSE(test().isRecording());
    // No busy wave is left: the follow button offers the sentence again.
    EXPECT_EQ(buttons()->wave(), nullptr);
    ASSERT_TRUE(buttons()->followButton());
    EXPECT_TRUE(buttons()->followButton()->stateButton());
}

TEST_F(ArticleVideoFollowReadingEndToEndTest, ALoadDuringFollowReadingStartsTheCycleOver) {
    page_ = openPage();
    tickAt(2500);
    tapper_.tap(buttons()->followButton()->stateButton());
    advance(0);
    ASSERT_EQ(state().followReadingState, FollowReadingState::playReading);
    ASSERT_NE(reading().loopEndTime().count(), 0);
    tapper_.tap(buttons()->followButton()->progress()->button());
    advance(0);
    ASSERT_TRUE(test().isRecording());

    appContext().tasks().start(
        reading().changeContent(*state().currentContent, state().sectionIndex, true));
    ASSERT_TRUE(waitUntil([] { return !state().isLoading; }));
    advance(0);
    EXPECT_EQ(state().followReadingState, FollowReadingState::none);
    EXPECT_EQ(reading().loopStartTime().count(), 0);
    EXPECT_EQ(reading().loopEndTime().count(), 0);
    EXPECT_FALSE(state().videoCompleted);
    // The recording under way was ended at the engine, not only forgotten.
    EXPECT_FALSE(test().isRecording());
    EXPECT_EQ(engine_->stops, 1);
}

TEST_F(ArticleVideoFollowReadingEndToEndTest, SwitchingToTheTextPageKeepsTheNewPagesKeys) {
    page_ = openPage();
    tapper_.tap(page_->textModeButton());
    advance(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    animations_.advance(300);
    advance(0);
    auto* textPage = qobject_cast<ArticleReadingPage*>(topPage());
    ASSERT_NE(textPage, nullptr);
    ASSERT_TRUE(waitUntil(loaded));
    advance(0);
    // The video page went after the text page was built; the text page's keys stay.
    EXPECT_EQ(reading().articleDarkWidgetKeyList().size(),
              static_cast<qsizetype>(state().paragraph->size()));
    for (const QPointer<QWidget>& key : reading().articleDarkWidgetKeyList()) {
        EXPECT_TRUE(key && textPage->isAncestorOf(key));
    }
    EXPECT_EQ(reading().videoKey(), nullptr);
    EXPECT_EQ(reading().panelKey(), nullptr);
}

TEST_F(ArticleVideoFollowReadingEndToEndTest, ThePanelSlidesTheControlsShowAndTheVideoEnds) {
    page_ = openPage();
    grab("article_video_e2e_panel_middle");

    // A flick up raises the full text and holds the video; two flicks down bring the card.
    flick(-12);
    EXPECT_EQ(state().panelPosition, PanelPosition::top);
    EXPECT_FALSE(video().isPlaying());
    grab("article_video_e2e_panel_top");
    flick(12);
    EXPECT_EQ(state().panelPosition, PanelPosition::middle);
    EXPECT_TRUE(video().isPlaying());
    flick(12);
    EXPECT_EQ(state().panelPosition, PanelPosition::bottom);
    EXPECT_NE(panel()->sentenceCard(), nullptr);
    grab("article_video_e2e_panel_bottom");
    flick(-12);
    ASSERT_EQ(state().panelPosition, PanelPosition::middle);

    // A tap on the video shows the controls with the seek bar and its 400-character marker.
    tickAt(9000);
    tapper_.tap(panel()->controls());
    advance(400);
    EXPECT_TRUE(state().showVideoController);
    ASSERT_TRUE(panel()->controls()->seekBar());
    EXPECT_EQ(panel()->controls()->playLabel(), QStringLiteral("暂停"));
    grab("article_video_e2e_controls");

    // The end of the video: paused, marked completed once, the completed panel over it.
    tickAt(kVideoMs - 500);
    advance(0);
    EXPECT_TRUE(state().videoCompleted);
    EXPECT_FALSE(video().isPlaying());
    EXPECT_EQ(panel()->controls(), nullptr);
    grab("article_video_e2e_completed");
}

}  // namespace
