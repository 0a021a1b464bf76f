#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "courses/video_exam/older_course_detail_fixture.h"
#include "framework/controller_registry.h"
#include "framework/event_bus_util.h"
#include "new/pages/study/course/course_detail/course_catalogue_region/course_catalogue_region_logic.h"
#include "new/pages/study/course/course_detail/course_catalogue_region/course_catalogue_region_view.h"
#include "support/controls_grab.h"
#include "support/courses_services_fixture.h"
#include "support/shown_texts.h"
#include "widget/expansion_tile/two_level_expansion_list.h"

namespace {

using RegionLesson = GetCourseWithRegionDataCourseChapterListCourseContents;

class CourseCatalogueRegionTest : public OlderCourseDetailTest {
protected:
    // The catalogue of `courseId` on the shell's window, shown and loaded.
    CourseCatalogueRegionWidget& open(const QString& courseId) {
        // On a second call within one test the new widget is built before the assignment destroys
        // the old one, so for a moment both exist.
        view_ = std::make_unique<CourseCatalogueRegionWidget>(
            courseId, [this](const RegionLesson& lesson) { picked_.push_back(lesson); },
            testCoursesServices());
        // The window becomes the Qt parent while view_ stays the owner, so the widget must be
        // deleted through view_ before the window deletes its children.
        view_->setParent(&overlay.window);
        view_->setGeometry(0, 0, 432, 760);
        view_->show();
        QCoreApplication::processEvents();  // ready after the frame that shows it
        EXPECT_TRUE(settled());
        // Handles what was posted while the load was finishing, so that callers find the rows in
        // place.
        QCoreApplication::processEvents();
        return *view_;
    }

    // Fires the event alone and leaves the stored regionPy preference as it was; a test that needs
    // both writes the preference itself.
    static void setRegion(const QString& regionPy) {
        EventBusUtil::getInstance().fire(EventSetRegion{QString(), regionPy});
    }

    void TearDown() override {
        // Reset comes first because the base TearDown may take the window away, and the parent
        // would then delete a widget that view_ still owns.
        view_.reset();
        OlderCourseDetailTest::TearDown();
    }

    std::unique_ptr<CourseCatalogueRegionWidget> view_;
    std::vector<RegionLesson> picked_;
    ControlsTapper tapper_;
};

TEST_F(CourseCatalogueRegionTest, ContentNamesShowTwoBlanksForEveryFullStop) {
    // A name grows by one character per full stop: "1.2.变调" has two stops, so its 6 characters
    // become 8. Names without a stop, and the empty name, come back unchanged.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {{"1.平舌音与翘舌音", "1  平舌音与翘舌音"},
                 {"12.轻声", "12  轻声"},
                 {"1.2.变调", "1  2  变调"},
                 {"没有序号", "没有序号"},
                 {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(CourseCatalogueRegionWidget::shownContentName(QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.shown));
    }
}

TEST_F(CourseCatalogueRegionTest, TheFirstChapterOpensWithItsFirstLessonLearning) {
    CourseCatalogueRegionWidget& view = open(QStringLiteral("QYKC1122"));
    EXPECT_EQ(requestCount(kRegionPath), 1) << "one request when the catalogue starts";
    TwoLevelExpansionListState* list = view.chapterList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isExpanded(0));
    EXPECT_FALSE(list->isExpanded(1));
    ASSERT_TRUE(list->selection());
    // Chapter and lesson both count from 0. The lesson being learnt has a fourth text in its row,
    // which the row after it lacks.
    EXPECT_EQ(*list->selection(), TwoLevelExpansionListState::Selection(0, 0));
    EXPECT_EQ(shownTexts(list->headerOf(0)), QStringLiteral("第一章 声母辨正|共4课时"));
    EXPECT_EQ(shownTexts(list->headerOf(2)), QStringLiteral("第三章 声调与语流|共6课时"));
    EXPECT_EQ(shownTexts(list->lessonRowOf(0, 0)),
              QStringLiteral("1  平舌音与翘舌音|4 MB|03:05|学习中"));
    EXPECT_EQ(shownTexts(list->lessonRowOf(0, 1)), QStringLiteral("2  鼻音与边音|5 MB|03:52"));
    const QUrlQuery query = queryOf(lastRequest(kRegionPath));
    EXPECT_EQ(query.queryItemValue("courseId"), "QYKC1122");
    EXPECT_EQ(query.queryItemValue("userId"), "123");
}

TEST_F(CourseCatalogueRegionTest, OnlyAnotherLessonIsHandedOnAndOnlyOnce) {
    CourseCatalogueRegionWidget& view = open(QStringLiteral("QYKC1122"));
    TwoLevelExpansionListState* list = view.chapterList();
    ASSERT_NE(list, nullptr);
    tapper_.tap(list->lessonRowOf(0, 0));
    EXPECT_TRUE(picked_.empty()) << "the lesson learning already";
    tapper_.tap(list->lessonRowOf(0, 2));
    // The empty list before this tap matters: the tap on the selected row added nothing, so the
    // single entry comes from row (0, 2).
    ASSERT_EQ(picked_.size(), 1u);
    EXPECT_EQ(picked_[0].contentId, 40013);
    // The first tap made (0, 2) the selected lesson, so tapping it again falls under the same rule
    // as (0, 0) did earlier and the count stays at 1.
    tapper_.tap(list->lessonRowOf(0, 2));
    EXPECT_EQ(picked_.size(), 1u);
    EXPECT_EQ(shownTexts(list->lessonRowOf(0, 2)),
              QStringLiteral("3  唇齿音与舌根音|6 MB|04:39|学习中"));
    EXPECT_TRUE(saveControlGrab(view, QStringLiteral("older_course_region_catalogue_picked")));
}

TEST_F(CourseCatalogueRegionTest, ARegionChangeReloadsOnceForTheNewRegion) {
    CourseCatalogueRegionWidget& view = open(QStringLiteral("QYKC1122"));
    ASSERT_EQ(requestCount(kRegionPath), 1);
    // Stored before the event is fired, so the preference and the event name the same region by
    // the time the reload starts.
    session_->setPreference(QStringLiteral("regionPy"), QStringLiteral("sichuan"));
    setRegion(QStringLiteral("sichuan"));
    // This wait ends at the second request; the count is checked again after the tasks have
    // settled, to catch a third one that comes later.
    ASSERT_TRUE(QTest::qWaitFor([] { return requestCount(kRegionPath) == 2; }));
    ASSERT_TRUE(settled());
    QCoreApplication::processEvents();
    EXPECT_EQ(requestCount(kRegionPath), 2) << "one request per region change";
    EXPECT_EQ(queryOf(lastRequest(kRegionPath)).queryItemValue("region"), "sichuan");
    ASSERT_NE(view.chapterList(), nullptr);
    // The default catalogue has a third chapter and this one has two, so the old list was replaced
    // and not added to.
    EXPECT_EQ(view.state().courseChapterList.size(), 2u);
    EXPECT_EQ(shownTexts(view.chapterList()->headerOf(1)),
              QStringLiteral("第二章 韵母辨正|共3课时"));
}

TEST_F(CourseCatalogueRegionTest, AnAnswerWithoutChaptersOrAFailureShowsNothing) {
    const struct {
        const char* what;
        int status;
        Json data;
    } cases[] = {
        {"no chapters", 200, {{"courseId", "QYKC1122"}, {"courseChapterList", Json::array()}}},
        {"no data", 200, Json()},
        {"a failed request", 500, Json()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The check for exactly one request in each pass relies on the counts starting afresh
        // here.
        ASSERT_TRUE(server().reset());
        if (c.status == 200) {
            // Json() is null, so the "no data" case is a successful reply whose data field is
            // null, unlike the 500 below.
            ASSERT_TRUE(scriptData(kRegionPath, c.data));
        } else {
            ASSERT_TRUE(server().script(StandinServer::Script(kRegionPath).status(c.status)));
        }
        CourseCatalogueRegionWidget& view = open(QStringLiteral("QYKC1122"));
        EXPECT_EQ(requestCount(kRegionPath), 1);
        EXPECT_EQ(view.chapterList(), nullptr);
        EXPECT_TRUE(view.state().courseChapterList.empty());
    }
}

TEST_F(CourseCatalogueRegionTest, WithoutACourseNothingIsAsked) {
    CourseCatalogueRegionWidget& view = open(QString());
    setRegion(QStringLiteral("sichuan"));
    // Waiting before counting gives a request set off by the event time to show up.
    ASSERT_TRUE(settled());
    QCoreApplication::processEvents();
    EXPECT_EQ(requestCount(kRegionPath), 0);
    EXPECT_EQ(view.chapterList(), nullptr);
}

TEST_F(CourseCatalogueRegionTest, TheLogicGoesWithItsViewAndHearsNoLaterRegion) {
    open(QStringLiteral("QYKC1122"));
    // Without this check the nullptr after the reset would prove nothing, as the logic might never
    // have been registered.
    ASSERT_NE(ControllerRegistry::instance().find<CourseCatalogueRegionLogic>(), nullptr);
    view_.reset();
    EXPECT_EQ(ControllerRegistry::instance().find<CourseCatalogueRegionLogic>(), nullptr);
    setRegion(QStringLiteral("sichuan"));
    ASSERT_TRUE(settled());
    QCoreApplication::processEvents();
    EXPECT_EQ(requestCount(kRegionPath), 1);

    // A later catalogue gets a logic and a state of its own.
    CourseCatalogueRegionWidget& again = open(QStringLiteral("QYKC1122"));
    EXPECT_EQ(again.state().courseId, "QYKC1122");
    // One request from each catalogue; the region event fired between them added none.
    EXPECT_EQ(requestCount(kRegionPath), 2);
}

}  // namespace
