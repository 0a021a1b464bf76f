/*
 * Checks the widgets stacked over the teacher's video: the controls, the status layer and the
 * error screen. A test writes an ArticleReadingModel into the shared reading state, and the layers
 * show or drop their parts in answer. The player runs on fake engines and enters itself in the
 * reading state as the video key, which is how the layers get at its controller and hear of
 * position, pause and buffering. The reading state and the screen metrics outlive a single widget,
 * so the fixture sets the screen for a test and puts the default back afterwards. The last fixture
 * uses a root navigator instead, to follow the back button of the completed panel.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/provider/app_providers.h"
#include "config/size_config.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/progress_bar.h"
#include "page/exam/normal_exam/article_video_reading/widget/video_state_widget.h"
#include "service/online_args/online_param_provider.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/normal_exam_services.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "support/text_view_fixture.h"
#include "widget/text/custom_text.h"
#include "widget/video_player/article_video_player.h"

namespace {

using std::chrono::milliseconds;

const QString kVideoAddress = QStringLiteral("https://a.example/teacher.mp4");
const QString kPlayingImage =
    QStringLiteral("assets/image/normal_exam/video_article/hearvideo_ic_play_big.png");
const QString kPausedImage =
    QStringLiteral("assets/image/normal_exam/video_article/hearvideo_ic_pause_big.png");

void useScreen(QSizeF size) {
    // The size is captured by value, because the singleton calls this function long after
    // useScreen has returned.
    SizeConfig::instance().setMetricsSource([size] { return WindowMetrics{size, 1.0}; });
}

// The layers over the teacher's video on a phone-sized screen, the video on fake engines.
class ArticleVideoLayersTest : public TextViewTest {
protected:
    void SetUp() override {
        TextViewTest::SetUp();
        // At this width one layout unit is 1.2 pixels: 60 units make 72 pixels and 2.5 units make
        // 3. The pixel numbers in the tests rest on that.
        useScreen(QSizeF(390, 844));
    }
    void TearDown() override {
        // SizeConfig is a singleton, so without this the phone size would leak into the tests that
        // run next.
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A loaded article whose video is ready; `change` adjusts it before it is published.
    template <class Change>
    static void publish(Change change) {
        // The change works on a copy of the current state, so fields it does not touch keep the
        // value of the last publish. Later steps of a test build on that.
        ArticleReadingModel model = reading().state();
        change(model);
        reading().setState(std::move(model));
        // Widgets that a layer dropped with deleteLater while reacting are destroyed here, so a
        // test does not find stale children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void publishReady(FollowReadingState follow, bool showControls) {
        publish([&](ArticleReadingModel& m) {
            m.videoUrl = kVideoAddress;
            m.isVideoInitialized = true;
            m.followReadingState = follow;
            m.showVideoController = showControls;
        });
    }
    // The video player mounted and playing; the reading state hears it is ready.
    std::unique_ptr<ArticleVideoWidget> mountVideo(qint64 durationMs) {
        // The script must be in place before the widget is built, so that the engine it gets
        // reports this length on loading.
        setup_.engines.script = [durationMs](FakeMediaEngine& e) { e.durationOnLoad = durationMs; };
        // The address is published first with the ready flag off, so that the layers pass through
        // the state of a video still loading.
        publish([](ArticleReadingModel& m) {
            m.videoUrl = kVideoAddress;
            m.isVideoInitialized = false;
        });
        auto video =
            std::make_unique<ArticleVideoWidget>(testPreferences(), nullptr, setup_.environment());
        // Runs the fake scheduler so that the load finishes before the state is told the video is
        // ready.
        advanceAndSettle(setup_.scheduler, 300);
        publish([](ArticleReadingModel& m) { m.isVideoInitialized = true; });
        // The caller has to keep the result, even if it never uses it: destroying the widget takes
        // the video key away and the layers lose their controller.
        return video;
    }
    static void pressAndRelease(QWidget* widget, qreal x) {
        // x is in the widget's own coordinates; the press lands at half its height.
        const QPointF at(x, widget->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        // The button list is empty here because on a release Qt reports the buttons still held,
        // and the left one has just gone up.
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    // A black screen to hold a layer, as the page stacks it over the video.
    static std::unique_ptr<QWidget> blackScreen() {
        auto screen = std::make_unique<QWidget>();
        // A plain QWidget paints its palette's Window colour only with this flag; without it the
        // black set below would not show.
        screen->setAutoFillBackground(true);
        QPalette black = screen->palette();
        black.setColor(QPalette::Window, Qt::black);
        screen->setPalette(black);
        auto* layout = new QVBoxLayout(screen.get());
        // With the default margins the layer would be smaller than the 390 x 844 screen and its
        // geometry would be off.
        layout->setContentsMargins(0, 0, 0, 0);
        screen->resize(390, 844);
        return screen;
    }
    template <class Layer>
    static Layer* onScreen(QWidget& screen, Layer* layer) {
        // addWidget makes the screen the layer's parent, so the screen deletes it and the returned
        // pointer owns nothing.
        screen.layout()->addWidget(layer);
        return layer;
    }

    FakeMediaSetup setup_;
};

TEST_F(ArticleVideoLayersTest, TheRoomLeftForThePanelFollowsItsPosition) {
    useScreen(QSizeF(390, 800));
    // Worked on a screen 800 high: middle takes 0.6 of it, 480, and top 0.85, 680, with 72 pixels
    // added to both.
    const struct {
        PanelPosition position;
        double sentenceHeight;
        qreal room;
    } cases[] = {
        {PanelPosition::bottom, 100, 250.8},
        // The share of the screen and the panel's 60 units above it, so the seek bar stays clear.
        {PanelPosition::middle, 100, 480 + 72},
        {PanelPosition::top, 100, 680 + 72},
    };
    for (const auto& c : cases) {
        ArticleReadingModel model;
        model.panelPosition = c.position;
        model.sentenceHeight = c.sentenceHeight;
        EXPECT_NEAR(ArticleVideoControllerWidget::bottomRoom(model, 800), c.room, 1e-9)
            << toString(c.position).toStdString();
    }
    // The first half hands a model to the static function; this half puts the same bottom case
    // into the shared state, where the layer reads it.
    publish([](ArticleReadingModel& m) {
        m.panelPosition = PanelPosition::bottom;
        m.sentenceHeight = 100;
    });
    ArticleVideoControllerWidget layer(testNormalExamServices().tasks);
    ASSERT_NE(layer.roomSpacer(), nullptr);
    // A widget's height is a whole number, so 250.8 shows as 251.
    EXPECT_EQ(layer.roomSpacer()->height(), 251);
}

TEST_F(ArticleVideoLayersTest, FollowReadingDimsTheVideoAndOffersOnlyTheExit) {
    // The controls need both no follow reading and showControls; with showControls off the hint
    // takes their place. In the three follow states showControls makes no difference: the exit tag
    // stands alone over a dimmed video.
    const struct {
        FollowReadingState follow;
        bool showControls;
        bool controls;
        bool hint;
        bool exit;
    } cases[] = {
        {FollowReadingState::none, true, true, false, false},
        {FollowReadingState::none, false, false, true, false},
        {FollowReadingState::playReading, true, false, false, true},
        {FollowReadingState::followReading, false, false, false, true},
        {FollowReadingState::followDone, true, false, false, true},
    };
    // One layer goes through all the rows, so a row also proves that the parts of the row before
    // it were removed.
    ArticleVideoControllerWidget layer(testNormalExamServices().tasks, nullptr, &setup_.scheduler);
    for (const auto& c : cases) {
        publishReady(c.follow, c.showControls);
        const std::string label = toString(c.follow).toStdString();
        EXPECT_EQ(layer.playButton() != nullptr, c.controls) << label;
        EXPECT_EQ(layer.testButton() != nullptr, c.controls) << label;
        EXPECT_EQ(layer.seekBar() != nullptr, c.controls) << label;
        EXPECT_EQ(layer.hintRow() != nullptr, c.hint) << label;
        EXPECT_EQ(layer.exitTag() != nullptr, c.exit) << label;
        EXPECT_EQ(layer.isDimmed(), c.exit) << label;
    }

    // followDone is still set from the last row, so the exit tag would show here if the top
    // position did not remove it.
    publish([](ArticleReadingModel& m) { m.panelPosition = PanelPosition::top; });
    EXPECT_EQ(layer.exitTag(), nullptr);
    EXPECT_EQ(layer.roomSpacer(), nullptr);
    EXPECT_TRUE(layer.testAttribute(Qt::WA_TransparentForMouseEvents)) << "at the top, no taps";
}

TEST_F(ArticleVideoLayersTest, ThePlayButtonAndTheSeekBarFollowTheVideoOnceItExists) {
    // The state claims a ready video although no player exists, which brings up the controls
    // without a controller behind them.
    publishReady(FollowReadingState::none, true);
    const auto screen = blackScreen();
    ArticleVideoControllerWidget& layer =
        *onScreen(*screen, new ArticleVideoControllerWidget(testNormalExamServices().tasks,
                                                            screen.get(), &setup_.scheduler));
    EXPECT_EQ(layer.playLabel(), "立即播放");
    EXPECT_EQ(layer.playImage(), QString()) << "no controller yet: no picture";
    ASSERT_NE(layer.seekBar(), nullptr);
    EXPECT_EQ(layer.seekBar()->total(), milliseconds(0));
    // The bar gets a size by hand because the screen has not been shown, so that the press at 150
    // falls on its middle.
    layer.seekBar()->resize(300, 38);
    pressAndRelease(layer.seekBar(), 150);  // seeks nothing, breaks nothing

    publish([](ArticleReadingModel& m) {
        m.isShowEndMark = true;
        // The mark is set at 120000 ms, two thirds of the 180000 ms video mounted next.
        m.word400Timestamp = milliseconds(120000);
    });
    const auto video = mountVideo(180000);
    FakeMediaEngine& engine = *setup_.engines.last();
    ASSERT_TRUE(engine.isPlaying());
    EXPECT_EQ(layer.playLabel(), "暂停");
    EXPECT_EQ(layer.playImage(), kPlayingImage);
    EXPECT_EQ(layer.seekBar()->total(), milliseconds(180000));

    reading().videoPlayerController()->seekTo(60000);
    // The pause comes from the engine and not from the button, so the label and picture can change
    // only if the layer listens to the player.
    engine.pause();
    EXPECT_EQ(layer.playLabel(), "立即播放");
    EXPECT_EQ(layer.playImage(), kPausedImage);
    EXPECT_EQ(layer.seekBar()->progress(), milliseconds(60000));
    EXPECT_TRUE(layer.seekBar()->markerCenterX().has_value());

    // The screen must be shown before barArea is read below, since showing it lays the bar out at
    // its real width.
    screen->show();
    ASSERT_TRUE(saveControlGrab(*screen, QStringLiteral("article_video_controls_marker")));

    // Three quarters along the thumb's travel; the bar is 2.5 units (3 pixels) thick.
    const QRectF bar = layer.seekBar()->barArea();
    // The thumb's centre starts half a thickness, 1.5 pixels, inside the left end and travels the
    // width less 3 pixels. At 0.75 of that the time is 0.75 * 180000 = 135000 ms.
    pressAndRelease(layer.seekBar(), bar.left() + 1.5 + (bar.width() - 3) * 0.75);
    ASSERT_FALSE(engine.seeks.empty());
    EXPECT_EQ(engine.seeks.back(), 135000);
}

TEST_F(ArticleVideoLayersTest, TheVideoIsTheReadingStatesKeyAndLoadsEachNewAddress) {
    auto video = mountVideo(10000);
    // The key is the inner player, not the ArticleVideoWidget around it.
    EXPECT_EQ(reading().videoKey(), video->player());
    EXPECT_EQ(video->player()->url(), kVideoAddress);

    // The width is 844 * 9 / 16 = 474.75, so 475, and the left edge (390 - 475) / 2 = -42.5, which
    // lands on -42. The sides are cut off rather than the height reduced.
    video->resize(390, 844);
    video->show();
    // An upright 9 : 16 frame of the screen's height, centred: wider than the screen.
    EXPECT_EQ(video->player()->geometry(), QRect(-42, 0, 475, 844));

    const QString next = QStringLiteral("https://a.example/next.mp4");
    publish([&](ArticleReadingModel& m) { m.videoUrl = next; });
    advanceAndSettle(setup_.scheduler, 300);
    // The engine is asked for again, as the new address need not be loaded by the engine of the
    // first one.
    ASSERT_NE(setup_.engines.last(), nullptr);
    EXPECT_EQ(setup_.engines.last()->loads.back().location, next);
    EXPECT_EQ(reading().videoPlayerController()->url(), next);

    // The player clears the key as it goes, so the reading state is not left with a dangling
    // pointer.
    video.reset();
    EXPECT_EQ(reading().videoKey(), nullptr);
}

TEST(ArticleVideoStateEndTest, TheEndCountsInTheLastSecondOrAtTheFourHundredMark) {
    // Without the mark the end is less than 1000 ms away: 59001 of 60000 leaves 999 and counts,
    // 59000 leaves 1000 and does not. A loop end other than 0 switches this off. With the mark the
    // end begins 100 ms before it, at 119900 for 120000, and holds after it. Position 0 never
    // counts, even with a mark at 50 ms, where 50 - 100 lies below 0.
    const struct {
        qint64 position;
        qint64 duration;
        bool is400More;
        qint64 word400;
        qint64 loopEnd;
        bool ended;
    } cases[] = {
        {59000, 60000, false, 0, 0, false},       {59001, 60000, false, 0, 0, true},
        {59999, 60000, false, 0, 45000, false},  // a sentence is looped
        {119899, 180000, true, 120000, 0, false}, {119900, 180000, true, 120000, 0, true},
        {150000, 180000, true, 120000, 0, true},  {0, 0, false, 0, 0, false},
        {0, 60000, true, 50, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            videoStateReachedEnd(milliseconds(c.position), milliseconds(c.duration), c.is400More,
                                 milliseconds(c.word400), milliseconds(c.loopEnd)),
            c.ended)
            << c.position << " of " << c.duration;
    }
}

TEST_F(ArticleVideoLayersTest, TheStatusLayerCoversTheVideoUntilReadyAndAtItsEnd) {
    NormalExamCourseContentEntity content;
    content.contentName = QStringLiteral("第三课 春");
    publish([&](ArticleReadingModel& m) { m.currentContent = content; });
    const auto screen = blackScreen();
    VideoStateWidget& layer = *onScreen(
        *screen,
        new VideoStateWidget(testNormalExamServices().tasks, testPreferences(), screen.get()));
    screen->show();
    ASSERT_NE(layer.loadingLayer(), nullptr);
    // While loading, the layer keeps the taps for itself, so they do not reach the controls
    // beneath.
    EXPECT_FALSE(layer.testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_TRUE(saveControlGrab(*screen, QStringLiteral("article_video_state_loading")));

    const auto video = mountVideo(60000);
    EXPECT_EQ(layer.loadingLayer(), nullptr);
    EXPECT_EQ(layer.completedLayer(), nullptr);
    EXPECT_TRUE(layer.testAttribute(Qt::WA_TransparentForMouseEvents)) << "taps reach the controls";

    MiniController* controller = reading().videoPlayerController();
    // 59000 of 60000 leaves a full second and is not yet the end; one millisecond more is.
    controller->seekTo(59000);
    EXPECT_EQ(layer.completedLayer(), nullptr);
    controller->seekTo(59001);
    ASSERT_NE(layer.completedLayer(), nullptr);
    EXPECT_FALSE(layer.testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_TRUE(saveControlGrab(*screen, QStringLiteral("article_video_state_completed")));

    FakeMediaEngine& engine = *setup_.engines.last();
    // The playback state is passed on unchanged, so buffering is the one thing the layer can react
    // to.
    emit engine.stateChanged(engine.playbackState(), MediaProcessingState::buffering);
    ASSERT_NE(layer.bufferingRing(), nullptr);
    // Qt paints later children over earlier ones, so a lower index means lying underneath.
    const QObjectList stack = layer.children();
    EXPECT_LT(stack.indexOf(layer.bufferingRing()), stack.indexOf(layer.completedLayer()))
        << "the ring lies under the completed panel";
    emit engine.stateChanged(engine.playbackState(), MediaProcessingState::ready);
    EXPECT_EQ(layer.bufferingRing(), nullptr);

    // Seeking back must take the panel down again; the flush after it destroys the panel if it was
    // dropped with deleteLater.
    controller->seekTo(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(layer.completedLayer(), nullptr) << "the start is never the end";
}

TEST_F(ArticleVideoLayersTest, TheErrorScreenHidesTheVideoWithItsMessage) {
    const auto screen = blackScreen();
    auto* error = onScreen(*screen, new VideoStateErrorWidget(screen.get()));
    screen->show();
    const auto* text = error->findChild<CustomText*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->span().text, QStringLiteral("加载失败，请检查网络设置"));
    ASSERT_TRUE(saveControlGrab(*screen, QStringLiteral("article_video_state_error")));
}

// The completed panel on a page of the root navigator, for the way back.
class ArticleVideoCompletedBackTest : public RootNavigatorWindowTest {
protected:
    void SetUp() override {
        // The container comes first, because the state below is written through globalProvider().
        installProviderContainer();
        ArticleReadingModel model;
        NormalExamCourseContentEntity content;
        // The review sheet is expected to carry this id, which shows that it took its content from
        // the reading state.
        content.courseId = QStringLiteral("course-9");
        model.currentContent = content;
        globalProvider().readNotifier(articleReadingProvider).setState(std::move(model));
        open({390, 844});
    }

    ControlsTapper tapper_;
};

TEST_F(ArticleVideoCompletedBackTest, BackAsksForAReviewUntilOneWasGivenUnlessSwitchedOff) {
    // The sheet needs the remote switch on and no review given yet; either one missing lets back
    // leave the page at once.
    const struct {
        const char* remote;
        bool reviewed;
        bool sheet;
    } cases[] = {{"off", false, false}, {"on", true, false}, {"on", false, true}};
    for (const auto& c : cases) {
        OnlineParamModel params = globalProvider().read(onlineParamProvider);
        params.open_article_practice_evaluate = QString::fromLatin1(c.remote);
        globalProvider().readNotifier(onlineParamProvider).setState(params);
        // The stored flag is written in every round, because preferences would otherwise keep the
        // value of the row before.
        testPreferences().putBool(PreferenceKeys::getArticleVideoReadingReviewWhether, c.reviewed);

        auto* page = new QWidget;
        auto* panel =
            new VideoStateCompletedWidget(testPreferences(), {}, {}, {}, QStringLiteral("第一课"));
        (new QVBoxLayout(page))->addWidget(panel);
        (void)navigator_->push(
            std::make_unique<Route>(RouteSettings{QStringLiteral("videoPage"), {}}, page));
        // The page's entry has to finish before the tap, and the sheet's entry or the page's exit
        // before the routes are counted.
        animations_.advance(300);
        tapper_.tap(panel->backButton());
        animations_.advance(300);

        const std::string label = std::string(c.remote) + (c.reviewed ? " reviewed" : "");
        // The cast gives null when the top page is of another type, so it doubles as the test for
        // the sheet.
        auto* sheet = qobject_cast<ArticleVideoBottomReviewSheet*>(topPage());
        EXPECT_EQ(sheet != nullptr, c.sheet) << label;
        if (sheet) {
            EXPECT_EQ(sheet->content()->courseId(), "course-9");
            // The root page, the video page and the sheet make three; when the page was left, the
            // root alone remains.
            EXPECT_EQ(routeCount(), 3);
        } else {
            EXPECT_EQ(routeCount(), 1) << label << ": the page was left";
        }
        // Takes down the sheet and the page, so that the next row starts from the root again.
        while (routeCount() > 1) {
            navigator_->pop();
            animations_.advance(300);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
