#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "common/provider/app_providers.h"
#include "config/size_config.h"
#include "entity/test_subject.h"
#include "framework/service_locator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/article_video_reading/article_video_reading_page.h"
#include "service/online_args/online_param_provider.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/normal_exam_services.h"
#include "support/test_app_context.h"
#include "widget/text/article_widget.h"

namespace {

// The video page on a root navigator of a phone-sized window, reading the stand-in's short
// article; its players and animations run on a virtual clock.
class ArticleVideoReadingPageTest : public RootNavigatorWindowTest {
protected:
    static constexpr QSize kScreen{390, 844};

    void SetUp() override {
        ASSERT_TRUE(server_.isRunning());
        useStandinServices(server_);
        setupServiceLocator(getIt());
        // The provider is global, so paragraphs or a follow-reading state from an earlier test
        // would otherwise still be there when the page opens, and waitForLoaded could return too
        // early.
        reading().setState({});
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{QSizeF(kScreen), 1.0}; });
        open(kScreen);
    }
    void TearDown() override {
        // SizeConfig is a single instance that outlives the test, so the phone metrics are
        // replaced with default ones before the window is torn down.
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
        RootNavigatorWindowTest::TearDown();
    }

    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }
    static void setReviewOffer(const QString& parameter, bool reviewed) {
        // Only one field of the current parameters is changed; the others are put back as read.
        // The offer depends on this parameter and on the stored reviewed flag together, so both
        // are set here.
        OnlineParamModel params = globalProvider().read(onlineParamProvider);
        params.open_article_practice_evaluate = parameter;
        globalProvider().readNotifier(onlineParamProvider).setState(params);
        testPreferences().putBool(PreferenceKeys::getArticleVideoReadingReviewWhether, reviewed);
    }
    template <class Change>
    static void changeState(Change change) {
        // Works on a copy and hands it back through setState. The copy shares its paragraph list
        // with the current state, so a change to the paragraphs has to put in a new list instead
        // of editing the old one.
        ArticleReadingModel next = reading().state();
        change(next);
        reading().setState(std::move(next));
    }

    // Pushes the page over the stand-in's first passage; it loads after its first frame.
    ArticleVideoReadingPage* openPage() {
        ArticleVideoReadingPageArgs args;
        args.content.contentId = QStringLiteral("c-passage");
        args.content.contentName = QStringLiteral("第一课");
        args.content.courseId = QStringLiteral("ne-base-1");
        args.content.contentIndex = 0;
        args.content.contentVersion2 = 1;
        args.fileUrlPath2 = server_.url(QStringLiteral("/zeltest/normal_exam/passage/")).toString();
        args.textType = 2;
        auto* page = new ArticleVideoReadingPage(std::move(args), testNormalExamServices(),
                                                 media_.environment());
        (void)navigator_->push(std::make_unique<Route>(
            RouteSettings{QStringLiteral("ArticleVideoReadingPage"), {}}, page));
        // Runs the push transition to its end, so callers start with the page in place.
        animations_.advance(300);
        return page;
    }
    static bool waitForLoaded() {
        // Not loading is no proof by itself, since a state with no paragraphs yet may say the
        // same; the list must be filled too. The pointer is dereferenced unchecked, so states set
        // by tests need a list, even an empty one.
        return QTest::qWaitFor(
            [] { return !reading().state().isLoading && !reading().state().paragraph->empty(); },
            5000);
    }
    void grab(const char* name) {
        // Virtual time goes first, so that whatever it posts is handled by processEvents before
        // the picture is taken.
        advanceAndSettle(media_.scheduler, 200);
        QCoreApplication::processEvents();
        ASSERT_TRUE(saveControlGrab(*window_, QString::fromLatin1(name)));
    }

    StandinServer server_;
    ControlsTapper tapper_;
    FakeMediaSetup media_;
};

TEST_F(ArticleVideoReadingPageTest, TheArticleListRegistersOneKeyPerParagraph) {
    ArticleVideoReadingPage* page = openPage();
    ASSERT_TRUE(waitForLoaded());
    EXPECT_EQ(reading().scrollController(), page->articleList());
    EXPECT_EQ(reading().state().currentStudyMode, ArticleStudyMode::videoMode);
    const auto paragraphs = qsizetype(reading().state().paragraph->size());
    ASSERT_GT(paragraphs, 1);
    EXPECT_EQ(page->listItemCount(), paragraphs);
    ASSERT_EQ(reading().articleDarkWidgetKeyList().size(), paragraphs);
    for (const QPointer<QWidget>& key : reading().articleDarkWidgetKeyList()) {
        // A cast of a null pointer gives null, so this also fails for a key whose widget has been
        // deleted.
        EXPECT_NE(qobject_cast<ArticleWidget*>(key.data()), nullptr);
    }
    // A new list of the same paragraphs registers them afresh, not after the old ones.
    changeState([](ArticleReadingModel& s) {
        // The contents are equal but the pointer is new. With three paragraphs the key list must
        // hold three again, not six.
        s.paragraph = std::make_shared<ArticleParagraphs>(*s.paragraph);
    });
    EXPECT_EQ(reading().articleDarkWidgetKeyList().size(), paragraphs);
    changeState(
        [](ArticleReadingModel& s) { s.paragraph = std::make_shared<ArticleParagraphs>(); });
    EXPECT_EQ(page->listItemCount(), 0);
    EXPECT_TRUE(reading().articleDarkWidgetKeyList().isEmpty());
}

TEST_F(ArticleVideoReadingPageTest, OneBackActionOffersTheReviewOnceOrLeavesOnce) {
    const struct {
        const char* name;
        const char* parameter;
        bool reviewed;
        bool sheet;
    } cases[] = {
        {"not reviewed yet", "on", false, true},
        {"switched off", "off", false, false},
        {"reviewed once", "on", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setReviewOffer(QString::fromLatin1(c.parameter), c.reviewed);
        const QPointer<ArticleVideoReadingPage> page = openPage();
        ASSERT_EQ(routeCount(), 2);
        // Two back requests arrive before any animation time passes, and only one may count. From
        // two routes, the result is three with the sheet or one after leaving; handling both would
        // add or remove a route too many.
        page->onPopInvoked(false);
        tapper_.tap(page->backButton());
        animations_.advance(300);
        // Deferred deletes are flushed by hand, as the test does not return to an event loop here.
        // Without this the QPointer could still be set after the page was popped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.sheet) {
            EXPECT_EQ(routeCount(), 3);
            EXPECT_NE(qobject_cast<ArticleVideoBottomReviewSheet*>(topPage()), nullptr);
        } else {
            EXPECT_EQ(routeCount(), 1);
            EXPECT_TRUE(page.isNull());
        }
        while (routeCount() > 1) {
            navigator_->pop();
            animations_.advance(300);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The parameter and the preference outlast this test, so they are left as on and not reviewed.
    setReviewOffer(QStringLiteral("on"), false);
}

TEST_F(ArticleVideoReadingPageTest, DuringFollowReadingTheTopBarsButtonsDoNothing) {
    // With the offer off, a back tap that got through would pop the page and drop the count to 1.
    setReviewOffer(QStringLiteral("off"), false);
    ArticleVideoReadingPage* page = openPage();
    ASSERT_TRUE(waitForLoaded());
    for (FollowReadingState state :
         {FollowReadingState::playReading, FollowReadingState::followReading,
          FollowReadingState::followDone}) {
        SCOPED_TRACE(toString(state).toStdString());
        changeState([state](ArticleReadingModel& s) { s.followReadingState = state; });
        for (QWidget* button :
             {page->backButton(), page->textModeButton(), page->settingsButton()}) {
            tapper_.tap(button);
            animations_.advance(300);
        }
        EXPECT_EQ(routeCount(), 2);
        // The count alone would miss a page that replaced this one, as it would stay at 2.
        EXPECT_EQ(topPage(), page);
        EXPECT_FALSE(reading().state().isExpandedSetting);
    }
}

TEST_F(ArticleVideoReadingPageTest, GrabsOfThePanelsPlacesAndTheFollowReadingSteps) {
    ArticleVideoReadingPage* page = openPage();
    ASSERT_TRUE(waitForLoaded());
    ArticleVideoDraggablePanelWidget* panel = page->panel();
    ASSERT_NE(panel, nullptr);
    for (const auto& [position, name] :
         {std::pair{PanelPosition::top, "article_video_panel_top"},
          std::pair{PanelPosition::middle, "article_video_panel_middle"},
          std::pair{PanelPosition::bottom, "article_video_panel_bottom"}}) {
        panel->changePanelPosition(position);
        grab(name);
    }
    panel->changePanelPosition(PanelPosition::bottom);
    // Written through the provider's pointer before the follow-reading states are set, so the
    // score is already there when those steps are drawn.
    globalProvider().readNotifier(articleReadingTestProvider).getTestSubject()->score = 83.4;
    for (const auto& [state, name] :
         {std::pair{FollowReadingState::playReading, "article_video_play_reading"},
          std::pair{FollowReadingState::followReading, "article_video_follow_reading"},
          std::pair{FollowReadingState::followDone, "article_video_follow_done"}}) {
        changeState([state](ArticleReadingModel& s) {
            s.followReadingState = state;
            s.panelPosition = PanelPosition::bottom;
            // The first line of the stand-in's paragraphs holds no words.
            s.sentenceIndex = 1;
        });
        grab(name);
    }
}

}  // namespace
