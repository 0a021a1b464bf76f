/*
 * Sets up what the prone-word course tests share: a root window for sheets and hints, a second
 * window for the tab's pages, and one fake clock behind players and timers. A test usually opens
 * the pager with openPagerFromList(), which goes through the list page and taps a row, and may
 * then open the practice with openPractice(). Both return null or fail the test when the page does
 * not come up, so the result is checked first. Waiting goes through run() or runUntil(), since the
 * fake clock moves only when it is driven. TearDown() takes the pages down before the clock,
 * context and server they use.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QTest>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/get_extension.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "lib_base/route/navigator.h"
#include "lib_base/swiper/card_swiper.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/tap_target.h"
#include "motion_wait.h"
#include "new/base/page_builders/courses_prone_routes.h"
#include "new/pages/exam/course/courses_prone/courses_prone_page.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_item.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_page.h"
#include "new/pages/exam/course/word_character_practice/word_character_practice_component.h"
#include "new/route/navigator_wrapper.h"
#include "new/route/root_navigation.h"
#include "new/route/route_page.h"
#include "new/utils/session_services.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/courses_services_fixture.h"
#include "support/pinned_score_train_engine.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"
#include "support/standin_learner.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "utils/file_utils.h"
#include "utils/toast_utils.h"

// The prone-word course on the stand-in: the list and the pager opened by their names on a tab
// of their own (the pager on fake players and a scripted engine), the application's root
// navigator for the sheets and hints, one hand-driven clock for the players, the controls timer
// and the application's delays.
class CoursesProneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.isRunning());
        useStandinRoot(context_, server_);
        signInLearner(context_, QStringLiteral("123"));
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        FileUtils::initFileLocalPath();
        // toastSink_ is the context object of the connection, so the lambda, which uses this, is
        // disconnected when the fixture is destroyed.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastSink_,
                         [this](const ToastEntry& entry) { toasts << entry.message; });

        root_.reset(RootNavigation::build(testNavigation(), QStringLiteral("/tab3"),
                                          RoutePage::tables(), nullptr));
        root_->resize(432, 768);
        root_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
        // The tab stands in a window of its own and not inside root_. Tests therefore look for
        // sheets and hints below root_ and for pages in the tab's navigator.
        NavigatorWrapperConfig config;
        config.tabIndex = 0;
        config.tabKey = QStringLiteral("/mine");
        config.tabNavigatorKey = &tabKey_;
        tab_ = std::make_unique<NavigatorWrapper>(config, tables_);
        tab_->resize(432, 768);
        tab_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab_.get()));
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&tabKey_});
    }

    void TearDown() override {
        // Stops at the tab's first route, which cannot be popped.
        while (tabNavigator().canPop()) {
            tabNavigator().pop();
        }
        EXPECT_TRUE(waitForStillApp());
        // The windows go before the host. Routes closed on the way are released afterwards, and
        // the running tasks are waited for last, while context and server still exist.
        tab_.reset();
        root_.reset();
        host_.reset();
        releaseClosedRoutes();
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }

    // Every pager gets the same engine factory and the same scoring engine, so a test can inspect
    // or script them through the fixture's members.
    CoursesProneServices services() { return {testCoursesServices(), engines.factory(), engine}; }

    Navigator& tabNavigator() const { return *tab_->navigator(); }
    QString currentRoute() const { return tabNavigator().currentRoute()->name(); }
    template <class Page>
    Page* topPage() const {
        QWidget* shown = tabNavigator().currentRoute()->page();
        // The route's page may be the wanted one itself or a wrapper around it, so its descendants
        // are searched next. The result is null if neither fits.
        auto* page = qobject_cast<Page*>(shown);
        return page ? page : (shown ? shown->findChild<Page*>() : nullptr);
    }

    // Opens a route by its name and gives its page once `ready` holds for it.
    template <class Page>
    Page* open(const QString& name, const QVariant& arguments,
               const std::function<bool(Page&)>& ready) {
        EXPECT_TRUE(GetExtension::toNamedAuto(name, arguments).has_value());
        Page* page = nullptr;
        // The page is looked up anew on each pass, because it may not exist yet on the first ones.
        // `ready` is called only with an existing page. If time runs out, the pointer returned may
        // be null or a page that is not ready.
        EXPECT_TRUE(runUntil([&] {
            page = topPage<Page>();
            return page && ready(*page);
        }));
        return page;
    }

    // The pager opened from the list's row, once its page stands.
    CoursesProneVideoPage* openPagerFromList(int row) {
        auto* list = open<CoursesPronePage>(
            CoursesProneRoutes::kList, QStringLiteral("ne-base-1"),
            [](CoursesPronePage& page) { return page.logic().dataList().size() == 5; });
        if (!list) {
            return nullptr;
        }
        QList<QWidget*> rows;
        for (QWidget* found : list->findChildren<QWidget*>(QStringLiteral("proneRow"))) {
            rows << found;
        }
        EXPECT_EQ(rows.size(), 5);
        // A row past the end would be read out of range, so the pager is given up here after the
        // failed count above.
        if (rows.size() <= row) {
            return nullptr;
        }
        tap(rows[row]);
        CoursesProneVideoPage* pager = nullptr;
        EXPECT_TRUE(runUntil([&] {
            pager = topPage<CoursesProneVideoPage>();
            // The pager can be on top before its current item is built, and callers use that item
            // right away.
            return pager && pager->currentItem();
        }));
        return pager;
    }

    // The practice panel of the item shown, once its sections arrived.
    WordCharacterPracticeComponent* openPractice(CoursesProneVideoItem& item, size_t sections) {
        tap(item.practiceButton());
        WordCharacterPracticeComponent* panel = nullptr;
        EXPECT_TRUE(runUntil([&] {
            panel = item.practice();
            // The number must match exactly. Too few sections and too many both let the wait run
            // out.
            return panel && panel->logic().state().resultMap.size() == sections;
        }));
        return panel;
    }

    // Far enough apart that the click debounce of the sheets' rows lets every tap through.
    void tap(QWidget* control) { tapper_.tap(control); }

    // For checks at an exact time, such as 3999 ms and then 1 ms around a limit of four seconds.
    // runUntil() is for events whose time does not matter.
    void run(qint64 ms) { advanceAndSettle(*clock_, ms); }

    // Runs the clock on in small steps until `done` holds; false after 5 s.
    bool runUntil(const std::function<bool()>& done) { return advanceUntil(*clock_, done); }

    // Has to stay ahead of context_, whose initialiser uses the clock. Members are initialised in
    // the order of their declaration and destroyed in the reverse order, so the clock also
    // outlives the context.
    std::shared_ptr<FakeMediaScheduler> clock_ = std::make_shared<FakeMediaScheduler>();
    TestAppContext context_{std::make_unique<MediaClockDelays>(*clock_), nullptr, clock_};
    StandinServer server_;
    FakeMediaEngines engines;
    std::shared_ptr<PinnedScoreTrainEngine> engine = std::make_shared<PinnedScoreTrainEngine>();
    QStringList toasts;
    std::unique_ptr<Navigator> root_;

private:
    ControlsTapper tapper_;
    RouteTables tables_{{},
                        {{QStringLiteral("/mine"),
                          {{QStringLiteral("/mine"), [] { return new QWidget; }, {}},
                           {CoursesProneRoutes::kList,
                            [] { return new CoursesPronePage(testCoursesServices()); },
                            {}},
                           {CoursesProneRoutes::kVideo,
                            [this] { return new CoursesProneVideoPage(services()); },
                            {}}}}}};
    QObject toastSink_;
    // The wrapper and the host are both given the address of this key. Declared ahead of them, it
    // is destroyed after them.
    NavigatorKey tabKey_;
    std::unique_ptr<NavigatorWrapper> tab_;
    std::unique_ptr<FakeMainTabHost> host_;
};
