#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/service_locator.h"
#include "lib_base/base/history_route_observer.h"
#include "lib_base/widgets/image_item.h"
#include "main/app_init.h"
#include "page/exam/normal_exam/chapter_page/normal_exam_chapter_page.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/widget/normal_exam_chapter_expansion_tile.h"
#include "standin_server.h"
#include "support/catalogue_tile_fixture.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/normal_exam_services.h"
#include "support/route_test_pages.h"
#include "support/standin_paths.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"

namespace {

// The compact chapter page on a root navigator, loading its course from the stand-in.
class NormalExamChapterPageTest : public RootNavigatorWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.isRunning());
        useStandinServices(server_);
        setupServiceLocator(getIt());
        // The tiles' averages read the local papers.
        initializeEntityRegistry();
        // An empty database keeps papers stored by another test out of the averages.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        open({420, 860});
    }

    static NormalExamChapterProvider& chapters() {
        return globalProvider().readNotifier(normalExamChapterProvider);
    }

    // One course detail as the service sends it, with the given extra fields.
    bool scriptCourse(const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
        nlohmann::ordered_json detail{{"courseId", "course-9"},
                                      {"title", "多音节词语"},
                                      {"description", "双音节词语的轻重格式"},
                                      {"txtType", 1},
                                      {"chapters", nlohmann::json::array()}};
        // update() adds the extra keys and overwrites those already there, so a case can also
        // replace a default field.
        detail.update(extra);
        const nlohmann::ordered_json body{
            {"success", true}, {"code", 200}, {"msg", "success"}, {"data", {detail}}};
        return server_.script(StandinServer::Script(kBaseCourseDetailPath)
                                  .body(QByteArray::fromStdString(body.dump())));
    }

    NormalExamChapterPage* openPage(const QString& courseId) {
        // Counted before the push: the provider may still hold the finished state of an earlier
        // page, and only a higher count proves that this page has asked.
        const int loads = int(server_.requests(kBaseCourseDetailPath).size());
        auto* page = new NormalExamChapterPage(testNormalExamServices().tasks, testPreferences(),
                                               courseId, 1);
        (void)navigator_->push(std::make_unique<Route>(
            RouteSettings{QStringLiteral("NormalExamChapterPage"), {}}, page));
        animations_.advance(300);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return int(server_.requests(kBaseCourseDetailPath).size()) > loads &&
                       !chapters().state().isLoading;
            },
            5000));
        // Widgets handed to deleteLater during the load are destroyed here, so a later
        // findChildren doesn't meet them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page;
    }
    // Pointers from openPage must not be used after this, as the pop is followed by the pending
    // deletions.
    void closePage() {
        navigator_->pop();
        animations_.advance(300);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    StandinServer server_;
    ControlsTapper tapper_;
};

TEST_F(NormalExamChapterPageTest, WithoutAnIconTheBannerShowsTitleAndDescriptionOnly) {
    ASSERT_TRUE(scriptCourse());
    NormalExamChapterPage* page = openPage(QStringLiteral("course-9"));
    ASSERT_NE(page->banner(), nullptr);
    // The scripted detail carries no icon field, and the page then builds no icon at all rather
    // than an empty one.
    EXPECT_EQ(page->courseIcon(), nullptr);
    EXPECT_TRUE(page->banner()->findChildren<ImageItem*>().isEmpty());
    EXPECT_EQ(shownTexts(*page->banner()), (QStringList{"多音节词语", "双音节词语的轻重格式"}));
}

TEST_F(NormalExamChapterPageTest, OnlyShowYCCourseOneOffersTheProneCourseWithTheCourseId) {
    const struct {
        const char* name;
        // Merged into the scripted detail; the first case adds nothing, so the field is missing
        // there.
        nlohmann::ordered_json extra;
        bool shown;
    } cases[] = {
        {"absent", nlohmann::ordered_json::object(), false},
        {"0", {{"showYCCourse", "0"}}, false},
        {"other text", {{"showYCCourse", "yes"}}, false},
        {"1", {{"showYCCourse", "1"}}, true},
    };
    NavigatorKey tabKey;
    FakeMainTabHost host({&tabKey});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scriptCourse(c.extra));
        NormalExamChapterPage* page = openPage(QStringLiteral("course-9"));
        // A course that doesn't offer the button has a null pointer here, not a hidden widget.
        EXPECT_EQ(page->proneCourseButton() != nullptr, c.shown);
        if (page->proneCourseButton()) {
            EXPECT_TRUE(page->proneCourseButton()->isVisible());
            // Cleared before the tap so that the list compared below holds just the route this tap
            // adds.
            testNavigation().routeHistory().clearCustomRoutes();
            tapper_.tap(page->proneCourseButton());
            EXPECT_EQ(testNavigation().routeHistory().customRoutes(),
                      QStringList{"/tab0/exam/Courses/Prone"});
            EXPECT_EQ(host.tabArguments(), QVariant(QStringLiteral("course-9")));
            testNavigation().routeHistory().clearCustomRoutes();
        }
        closePage();
    }
}

TEST_F(NormalExamChapterPageTest, TheStandinsBaseCourseIsGrabbedForALook) {
    NormalExamChapterPage* page = openPage(QStringLiteral("ne-base-1"));
    ASSERT_NE(page->courseIcon(), nullptr);
    ASSERT_NE(page->proneCourseButton(), nullptr);
    auto* tile = page->findChild<NormalExamChapterExpansionTile*>();
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->chapters().empty());
    // The pictures come from the stand-in's content host.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The wait ends when no picture is in the loading state, so one that failed doesn't
            // hold it up.
            for (const ImageItem* image : page->findChildren<ImageItem*>()) {
                if (image->state() == ImageItem::State::loading) {
                    return false;
                }
            }
            return true;
        },
        5000));
    // Lets pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(*window_, "normal_exam_chapter_page"));
}

}  // namespace
