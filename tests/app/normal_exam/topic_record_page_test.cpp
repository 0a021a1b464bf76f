/*
 * Opens the finish page through the same builder and navigation calls the application uses, then
 * checks its texts and that either control only goes back. The fixture registers a builder, shows
 * a navigator with one blank page and names it as the current desktop navigator, so a push made
 * through ones() lands there. The topic's title reaches the page through topicProvider's state,
 * which a test sets before opening the page. Tear-down clears the navigation source and the
 * builder, since both outlive a single test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QTest>

#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "motion_wait.h"
#include "page/exam/normal_exam/topic/topic_record_page.h"
#include "page/exam/normal_exam/topic/topic_record_page_builder.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"

namespace {

// The finish page opened over a first page of a shown navigator, as the result saving opens it.
class TopicRecordPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new container for each test keeps a topic set by one test out of the next.
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        TopicRecordPageBuilder::set([](const TopicRecordPageArgs& args) -> QWidget* {
            return new TopicRecordPage(args.audioPath);
        });
        Navigator::Options options;
        options.key = &key;
        options.onGenerateRoute = [](const RouteSettings& settings) {
            return std::make_unique<Route>(settings, new QWidget());
        };
        options.initialRoute = QStringLiteral("/");
        navigator = std::make_unique<Navigator>(options);
        navigator->resize(375, 812);
        // The source hands out a pointer to this fixture's key, so TearDown has to clear it before
        // the fixture is gone.
        testNavigation().setCurrentDesktopNavigatorSource([this] { return &key; });
        navigator->show();
    }

    void TearDown() override {
        testNavigation().setCurrentDesktopNavigatorSource({});
        navigator.reset();
        TopicRecordPageBuilder::set({});
    }

    // The page's push or pop is over and what it dropped is gone.
    static void settle() {
        EXPECT_TRUE(waitForStillApp());
        settleEventLoop();
    }

    TopicRecordPage* open(const QString& audioPath) {
        ones().to(TopicRecordPageBuilder::pageOf(TopicRecordPageArgs{audioPath},
                                                 QStringLiteral("TopicRecordPage")));
        settle();
        // The blank first page and the pushed page make two routes; any other count gives null,
        // which the caller's ASSERT_NE reports.
        if (navigator->routes().size() != 2) {
            return nullptr;
        }
        return qobject_cast<TopicRecordPage*>(navigator->routes().last()->page());
    }

    static TopicProvider& topic() { return globalProvider().readNotifier(topicProvider); }

    TestAppContext context;
    ControlsTapper tapper;
    NavigatorKey key;
    std::unique_ptr<Navigator> navigator;
};

TEST_F(TopicRecordPageTest, ThePageShowsTheTopicAndItsNoteAndBothControlsJustGoBack) {
    TopicModel model;
    model.title = QStringLiteral("我的愿望");
    topic().setState(model);
    const struct {
        const char* name;
        std::function<QWidget*(TopicRecordPage&)> control;
    } cases[] = {
        {"the close icon", [](TopicRecordPage& page) { return page.closeButton(); }},
        {"再次练习", [](TopicRecordPage& page) { return page.againButton(); }},
    };
    // Each case opens its own page, and the pop must bring the count back to one or the next
    // open() would find three routes and fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TopicRecordPage* page = open(QStringLiteral("/tmp/none/ne/123_1.mp3"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->titleText(), QStringLiteral("我的愿望"));
        EXPECT_EQ(page->noteText(), QStringLiteral("注：本次命题说话录音不保存"));
        EXPECT_EQ(page->audioPath(), QStringLiteral("/tmp/none/ne/123_1.mp3"));
        ASSERT_TRUE(saveControlGrab(*navigator, "topic_record_page"));
        tapper.tap(c.control(*page));
        settle();
        EXPECT_EQ(navigator->routes().size(), 1);
        // Neither control starts a test by itself.
        EXPECT_EQ(topic().state().resetTestStatus, 0);
        EXPECT_FALSE(topic().state().isStarTesting);
    }
}

TEST_F(TopicRecordPageTest, AfterTheTopicIsClearedTheTitleLineIsEmpty) {
    TopicModel model;
    model.title = QStringLiteral("我的愿望");
    topic().setState(model);
    // The title is set first so that an empty line proves the clearing, not merely a state that
    // was never filled.
    topic().clear();
    TopicRecordPage page(QStringLiteral("a.mp3"));
    EXPECT_TRUE(page.titleText().isEmpty());
    page.setAudioPath(QStringLiteral("b.mp3"));
    EXPECT_EQ(page.audioPath(), QStringLiteral("b.mp3"));
}

}  // namespace
