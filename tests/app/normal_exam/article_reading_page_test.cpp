#include <gtest/gtest.h>

#include <optional>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

#include "common/provider/app_providers.h"
#include "common/provider/word_follow_provider.h"
#include "config/size_config.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "page/exam/normal_exam/article_reading/article_reading_page.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "service/online_args/online_param_provider.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/normal_exam_services.h"
#include "widget/bottom_sheet/top_article_reading_sheet.h"
#include "widget/bottom_sheet/top_word_follow_sheet.h"
#include "widget/text/article_widget.h"

namespace {

// The folder serves twice: kWords loads from a path ending in /words/ and gets the content id
// "c-words".
struct ContentKind {
    int64_t textType;
    const char* folder;
};

constexpr ContentKind kCharacters{0, "chars"};
constexpr ContentKind kWords{1, "words"};
constexpr ContentKind kPassage{2, "passage"};

// The text page on a root navigator, reading the stand-in's normal-exam contents; its audio
// plays on fake engines.
class ArticleReadingPageTest : public RootNavigatorWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.isRunning());
        useStandinServices(server_);
        setupServiceLocator(getIt());
        // The parameters are read, changed in one field and written back, so the rest keep their
        // values.
        OnlineParamModel params = globalProvider().read(onlineParamProvider);
        params.switch_400_word = QStringLiteral("on");
        globalProvider().readNotifier(onlineParamProvider).setState(params);
        // The reading lives in the global provider and not in the page, so a test has to start
        // from a default state.
        reading().setState({});
        // Fixed metrics equal to the size of the window opened below keep the layout independent
        // of the screen the test runs on.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(420, 860), 1.0};
        });
        open({420, 860});
        // Stands in for the test page: the arguments are kept in tested_ and an empty widget is
        // shown. The lambda holds this fixture, so TearDown has to clear it.
        ArticleReadingTestDesktopPageBuilder::set(
            [this](const ArticleReadingTestDesktopPageArgs& args) {
                tested_ = args;
                return new QWidget;
            });
    }
    void TearDown() override {
        ArticleReadingTestDesktopPageBuilder::set({});
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
        RootNavigatorWindowTest::TearDown();
    }

    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }
    QString folderOf(const ContentKind& kind) const {
        return server_
            .url(QStringLiteral("/zeltest/normal_exam/") + QString::fromLatin1(kind.folder) + u'/')
            .toString();
    }

    // Pushes the page over the first content of the kind; it starts its load after its first
    // frame.
    ArticleReadingPage* openPage(const ContentKind& kind) {
        ArticleReadingPageArgs args;
        args.content.contentId = QStringLiteral("c-") + QString::fromLatin1(kind.folder);
        args.content.contentName = QStringLiteral("第一课");
        args.content.courseId = QStringLiteral("ne-base-1");
        args.content.contentIndex = 0;
        args.content.contentVersion2 = 1;
        args.fileUrlPath2 = folderOf(kind);
        args.textType = kind.textType;
        // The returned pointer is only borrowed. Once closeAbove has popped the route and run the
        // deferred deletes, the page is gone.
        auto* page =
            new ArticleReadingPage(std::move(args), testNormalExamServices(), media_.environment());
        (void)navigator_->push(
            std::make_unique<Route>(RouteSettings{QStringLiteral("ArticleReadingPage"), {}}, page));
        animations_.advance(300);
        return page;
    }
    // Both conditions are needed: the load starts only after the first frame, so "not loading"
    // alone could pass before it has begun. After 5 s without any paragraph this returns false, so
    // callers assert it.
    static bool waitForLoaded() {
        return QTest::qWaitFor(
            [] { return !reading().state().isLoading && !reading().state().paragraph->empty(); },
            5000);
    }
    // Pops until the given number of routes is left; closeAbove(1) removes an open settings sheet
    // as well as the page under it.
    void closeAbove(int routes) {
        while (routeCount() > routes) {
            navigator_->pop();
            animations_.advance(300);
        }
        // Objects given to deleteLater would otherwise live until the event loop handles them;
        // this destroys them now, so that checks on QPointers hold right after the call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    StandinServer server_;
    ControlsTapper tapper_;
    FakeMediaSetup media_;
    // Empty until the test page is asked for, so having a value proves that the navigation took
    // place.
    std::optional<ArticleReadingTestDesktopPageArgs> tested_;
};

TEST_F(ArticleReadingPageTest, OnlyAPassageOffersTheVideoAndEachKindOpensItsOwnSettings) {
    // A null sheet means that a tap on the settings button must leave the page on top.
    const struct {
        ContentKind kind;
        bool video;
        const char* sheet;
    } cases[] = {
        {kCharacters, false, nullptr},
        {kWords, false, "ERSetting"},
        {kPassage, true, "ArticleReadingSetting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.folder);
        ArticleReadingPage* page = openPage(c.kind);
        ASSERT_TRUE(waitForLoaded());
        EXPECT_EQ(page->videoChip() != nullptr, c.video);
        EXPECT_EQ(page->videoBanner() != nullptr, c.video);
        ASSERT_NE(page->settingsButton(), nullptr);
        tapper_.tap(page->settingsButton());
        animations_.advance(300);
        if (!c.sheet) {
            EXPECT_EQ(topPage(), page);
            EXPECT_FALSE(reading().state().isExpandedSetting);
        } else {
            EXPECT_NE(topPage(), page);
            bool found = false;
            for (QWidget* child : topPage()->findChildren<QWidget*>()) {
                // The sheet is recognised by the exact class name of some widget inside the top
                // page, so renaming that class breaks this check.
                found = found || QString::fromLatin1(child->metaObject()->className()) == c.sheet;
            }
            EXPECT_TRUE(found);
        }
        // Closing clears the reading, so the next waitForLoaded waits for the next kind's text and
        // does not pass on this one's.
        closeAbove(1);
    }
}

TEST_F(ArticleReadingPageTest, WhileTheLoadRunsTheListHasNoItemsAtAll) {
    // The essay is served with its real content but 600 ms late, which keeps the loading state up
    // long enough to be looked at and still lets the load succeed.
    QFile passage(QStringLiteral(SONARA_TEST_SOURCE_DIR
                                 "/../standins/services/data/content/zeltest/normal_exam/passage/"
                                 "v1/essay_0_0.txt"));
    ASSERT_TRUE(passage.open(QIODevice::ReadOnly));
    ASSERT_TRUE(
        server_.script(StandinServer::Script("/zeltest/normal_exam/passage/v1/essay_0_0.txt")
                           .body(passage.readAll())
                           .contentType("text/plain; charset=utf-8")
                           .delayMs(600)));
    ArticleReadingPage* page = openPage(kPassage);
    ASSERT_TRUE(QTest::qWaitFor([] { return reading().state().isLoading; }, 5000));
    EXPECT_EQ(page->listItemCount(), 0);
    EXPECT_EQ(page->testCard(), nullptr);

    ASSERT_TRUE(waitForLoaded());
    const auto paragraphs = int(reading().state().paragraph->size());
    // One item for each paragraph and one more: 3 paragraphs would give 4 items. The key list
    // checked below counts the paragraph views alone.
    EXPECT_EQ(page->listItemCount(), paragraphs + 1);
    EXPECT_NE(page->testCard(), nullptr);
    EXPECT_EQ(reading().articleDarkWidgetKeyList().size(), paragraphs);
    // The views added to a shown list show on the next turn of the loop.
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(*window_, "article_reading_page"));
}

TEST_F(ArticleReadingPageTest, SwitchingTheCutRebuildsTheListAndReplacesThePlayer) {
    ArticleReadingPage* page = openPage(kPassage);
    ASSERT_TRUE(waitForLoaded());
    // The starting value is read and not assumed, so the test holds whichever way the cut stands
    // at first.
    const bool cut = reading().state().is400More;
    const auto wordsShown = [] {
        int words = 0;
        for (const QPointer<QWidget>& view : reading().articleDarkWidgetKeyList()) {
            // The cast gives null for a view already destroyed or of another type, and such a view
            // adds no words.
            if (auto* article = qobject_cast<ArticleWidget*>(view.data())) {
                words += int(article->wordList().size());
            }
        }
        return words;
    };
    const int before = wordsShown();
    // A QPointer turns null when its object is destroyed. Comparing addresses would prove less, as
    // a new player could be placed where the old one was.
    const QPointer<ArticleAudioPlayer> oldPlayer = page->audioPlayer();
    ASSERT_FALSE(oldPlayer.isNull());

    reading().toggleEndMark(!cut);
    // The replaced player and views may only be marked for deletion so far; this finishes them
    // before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(reading().state().is400More, cut);
    // The cut article shows fewer words than the whole one.
    EXPECT_EQ(wordsShown() < before, !cut);
    EXPECT_NE(wordsShown(), before);
    EXPECT_TRUE(oldPlayer.isNull());
    ASSERT_NE(page->audioPlayer(), nullptr);
    EXPECT_EQ(page->audioPlayer()->contentId(), "c-passage");
    EXPECT_EQ(page->listItemCount(), int(reading().state().paragraph->size()) + 1);
}

TEST_F(ArticleReadingPageTest, TheTestCardHandsTheContentToTheTestWithThePagesKind) {
    ArticleReadingPage* page = openPage(kWords);
    ASSERT_TRUE(waitForLoaded());
    ASSERT_NE(page->testCard(), nullptr);
    auto* button = page->testCard()->findChild<QWidget*>(QStringLiteral("testButton"));
    ASSERT_NE(button, nullptr);
    tapper_.tap(button);
    // The arguments come from the builder set in SetUp, which may run some turns after the tap.
    ASSERT_TRUE(QTest::qWaitFor([this] { return tested_.has_value(); }, 5000));
    EXPECT_EQ(tested_->textType, kWords.textType);
    EXPECT_EQ(tested_->contentId, "c-words");
}

TEST_F(ArticleReadingPageTest, LeavingThePageClearsTheReading) {
    ArticleReadingPage* page = openPage(kCharacters);
    ASSERT_TRUE(waitForLoaded());
    const QPointer<ArticleReadingPage> shown(page);
    closeAbove(1);
    ASSERT_TRUE(shown.isNull());
    // The cleared state still has a paragraph list to dereference; it is just empty.
    EXPECT_TRUE(reading().state().paragraph->empty());
    EXPECT_TRUE(reading().state().mp3.isEmpty());
    EXPECT_TRUE(reading().articleDarkWidgetKeyList().isEmpty());
}

}  // namespace
