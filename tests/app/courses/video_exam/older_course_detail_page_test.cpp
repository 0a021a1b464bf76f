/*
 * Drives the whole course detail page through taps and checks what it shows, what the provider
 * holds and which video address reaches the player. A tap changes the provider's state, the page
 * follows it, and the fake player engine records the load once the start delay has been advanced
 * by hand. Most tests go through one helper that pushes the page and waits for its first lesson,
 * so it suits just the courses whose load succeeds. Two tests at the end of the brief's checks
 * call its address helpers directly, without opening a page.
 */
#include <gtest/gtest.h>

#include <QUrl>

#include "courses/video_exam/older_course_detail_fixture.h"
#include "lib_base/route/shared_axis_transition.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "lib_base/widgets/width_fitted_image.h"
#include "motion_wait.h"
#include "new/pages/study/course/course_detail/course_catalogue_region/course_catalogue_region_view.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_score_chart_card.h"
#include "page/exam/video_exam/course_detail_page.h"
#include "page/exam/video_exam/video_course_key.h"
#include "page/exam/video_exam/widget/course_brief.h"
#include "page/exam/video_exam/widget/course_catalogue.h"
#include "page/exam/video_exam/widget/video_course_expansion_tile.h"
#include "support/controls_grab.h"
#include "support/courses_services_fixture.h"
#include "support/shown_texts.h"
#include "support/web_view_fake_engine.h"
#include "widget/bottom_sheet/bottom_course_teacher_sheet.h"
#include "widget/expansion_tile/two_level_expansion_list.h"
#include "widget/video_player/ohos_video_player.h"

namespace {

using OlderCourseDetailPage = video_exam::CourseDetailPage;
using video_exam::VideoDetailState;

class OlderCourseDetailPageTest : public OlderCourseDetailTest {
protected:
    // The page of `courseId` on top of the navigator, loaded, its first video started.
    VideoDetailState& open(const QString& courseId, bool isRegion) {
        CourseDetailPageArgs args{courseId, isRegion};
        // The page is built by the navigator when the route is made, so the arguments are captured
        // by value and do not depend on this call's locals.
        ones().to([this, args] {
            return new OlderCourseDetailPage(args, testCoursesServices(), media_.environment());
        });
        EXPECT_TRUE(QTest::qWaitFor([this] { return page() != nullptr; }));
        // The push's picture over the page, taken before the page had loaded, goes first.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return navigator_->findChildren<SharedAxisTransition*>().isEmpty(); }));
        // This wait needs a load that finds a lesson; with a failing detail request it would run
        // into its timeout.
        EXPECT_TRUE(QTest::qWaitFor([] { return model().currentCourse.has_value(); }));
        EXPECT_TRUE(settled());
        // The player loads its address after a start delay measured by the fake scheduler, so
        // without this step no load would be recorded.
        media_.scheduler.advance(OhosVideoPlayer::startDelayMs);
        QCoreApplication::processEvents();
        return *page()->state();
    }

    // The top route's page may be the detail page itself or a widget around it, so both are tried.
    // The result is null while another page is on top.
    OlderCourseDetailPage* page() const {
        QWidget* top = navigator_->currentRoute()->page();
        auto* found = qobject_cast<OlderCourseDetailPage*>(top);
        return found ? found : top->findChild<OlderCourseDetailPage*>();
    }

    // Lets the pictures of the brief arrive from the content host.
    static bool picturesLoaded(const QWidget& root) {
        return QTest::qWaitFor([&root] {
            // Anything other than loading ends the wait, a failed picture included, and so does a
            // root without pictures. A test that needs the picture itself still has to check for
            // ready.
            for (const ImageItem* picture : root.findChildren<ImageItem*>()) {
                if (picture->state() == ImageItem::State::loading) {
                    return false;
                }
            }
            return true;
        });
    }

    void grab(const QString& name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(saveControlGrab(overlay.window, name));
    }

    // These members are destroyed after TearDown has deleted the navigator, so the fakes are still
    // there while the pages go.
    FakeMediaSetup media_;
    FakeWebEngines webEngines_;
    ControlsTapper tapper_;
};

TEST_F(OlderCourseDetailPageTest, APlainCourseShowsItsVideoBriefAndTeacherSwitch) {
    VideoDetailState& state = open(QStringLiteral("KBC0528"), false);
    EXPECT_EQ(shownTexts(state.titleView()), QStringLiteral("普通话水平测试考前冲刺"));
    EXPECT_NE(state.teacherSwitch(), nullptr) << "two teachers";
    ASSERT_NE(state.player(), nullptr);
    // The app-wide key must point at this page's player and not at one from another page.
    EXPECT_EQ(videoCourseKey().currentPlayer(), state.player());
    // Checked first because last() needs at least one engine.
    ASSERT_FALSE(media_.engines.created.empty());
    EXPECT_EQ(media_.engines.last()->loads.back().location, lessonUrl("KBC0528", 1011));

    CourseBrief* brief = state.brief();
    ASSERT_NE(brief, nullptr);
    const QString texts = shownTexts(brief);
    for (const char* shown :
         {"普通话水平测试考前冲刺", "精品课程", "2.3万人已学", "课时数", "5节", "--课程详情--"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown)))
            << shown << " in " << texts.toStdString();
    }
    // Found below the description alone, so other pictures of the brief do not count.
    const auto pictures = brief->description()->findChildren<WidthFittedImage*>();
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0]->picture()->source(),
              base() + QStringLiteral("zeltest/picture/course_detail_KBC0528.png"));
    ASSERT_TRUE(picturesLoaded(*brief));
    EXPECT_EQ(pictures[0]->picture()->state(), ImageItem::State::ready);
    // At its proportions, leaving the tabs most of the page.
    EXPECT_GT(state.player()->height(), 0);
    // The player's height must stay under half the page's.
    EXPECT_LT(state.player()->height(), state.height() / 2);
    grab(QStringLiteral("older_course_detail_brief"));

    // The lesson count leads to the catalogue, where a tapped lesson plays.
    tapper_.tap(brief->lessonCountRow());
    EXPECT_EQ(state.tabController()->index(), 1);
    ASSERT_NE(state.catalogue(), nullptr);
    VideoCourseExpansionTile* tile = state.catalogue()->tile();
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->chapters().size(), 2u);
    // Row 2 is the third lesson of the first chapter, which gives content id 1013 and lesson index
    // 2.
    tapper_.tap(tile->chapters()[0]->children()[2]);
    EXPECT_EQ(model().currentCourse->contentId, 1013);
    EXPECT_EQ(model().currentCourseIndex, 2);
    // A change of lesson waits for the start delay again before the new address is loaded.
    media_.scheduler.advance(OhosVideoPlayer::startDelayMs);
    EXPECT_EQ(media_.engines.last()->loads.back().location, lessonUrl("KBC0528", 1013));
    grab(QStringLiteral("older_course_detail_catalogue"));
}

TEST_F(OlderCourseDetailPageTest, TheTeacherSheetSwitchesTheChaptersAndTheLesson) {
    VideoDetailState& state = open(QStringLiteral("KBC0528"), false);
    ASSERT_NE(state.teacherSwitch(), nullptr);
    tapper_.tap(state.teacherSwitch());
    const auto rows = [this] {
        auto found = overlay.window.findChildren<TeacherSheetItem*>();
        // Drops the rows that are not visible in the window, so that the count and the row
        // positions match what a user sees.
        found.removeIf(
            [this](TeacherSheetItem* row) { return !row->isVisibleTo(&overlay.window); });
        return found;
    };
    // The rows are looked up anew on every poll because the sheet appears some time after the tap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 2; }));
    EXPECT_TRUE(waitForStillApp());  // the sheet's rise
    EXPECT_TRUE(rows()[0]->isHighlighted());
    grab(QStringLiteral("older_course_detail_teacher_sheet"));

    tapper_.tap(rows()[1]->tapArea());
    // Tapping a row picks a teacher in the sheet; the provider's state is checked after this
    // button has been tapped.
    auto* confirm = overlay.window.findChild<QWidget*>(QStringLiteral("course_teacher_confirm"));
    ASSERT_NE(confirm, nullptr);
    tapper_.tap(confirm);
    EXPECT_EQ(model().currentTeacherIndex, 1);
    EXPECT_EQ(model().currentCourseChapterList.front().chapterId, 201);
    ASSERT_TRUE(model().currentCourse);
    // The page opened on place 0 of chapter 0, so the second teacher's lesson at the same place is
    // 2011 in chapter 201.
    EXPECT_EQ(model().currentCourse->contentId, 2011) << "the first lesson's place";
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The tile is fetched on each poll and may be null, as the catalogue can replace it when
        // the chapters change.
        return state.catalogue()->tile() &&
               shownTexts(state.catalogue()->tile()).contains(QStringLiteral("考试流程与评分"));
    }));
    media_.scheduler.advance(OhosVideoPlayer::startDelayMs);
    EXPECT_EQ(media_.engines.last()->loads.back().location, lessonUrl("KBC0528", 2011));
}

TEST_F(OlderCourseDetailPageTest, NoTeacherSwitchWithoutTwoTeachersAndThreePicturesForOneCourse) {
    VideoDetailState& state = open(QStringLiteral("DLN0705"), false);
    EXPECT_TRUE(model().teacherList.empty());
    EXPECT_EQ(state.teacherSwitch(), nullptr);
    const auto pictures = state.brief()->description()->findChildren<WidthFittedImage*>();
    // The file names count from 1, so picture i must end in i + 1: _1, _2 and _3.
    ASSERT_EQ(pictures.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(
            pictures[i]->picture()->source(),
            base() + QStringLiteral("zeltest/picture/course_detail_DLN0705_%1.png").arg(i + 1));
    }
    ASSERT_TRUE(picturesLoaded(*state.brief()));
    grab(QStringLiteral("older_course_detail_brief_three_pictures"));
}

TEST_F(OlderCourseDetailPageTest, ARegionalCourseShowsItsRegionAndPlaysThePickedRegionalLesson) {
    // Stored before the page opens, because both the region request and the address of the
    // description page take it from there.
    session_->setPreference(QStringLiteral("regionPy"), QStringLiteral("guangdong"));
    VideoDetailState& state = open(QStringLiteral("QYKC1122"), true);
    EXPECT_EQ(shownTexts(state.titleView()), QStringLiteral("广东方言区纠音课"));
    EXPECT_EQ(state.teacherSwitch(), nullptr) << "one teacher";
    // The default regional chapters hold 4 + 5 + 6 lessons, which the brief shows as one total.
    EXPECT_TRUE(shownTexts(state.brief()).contains(QStringLiteral("15节")));
    // A regional course has its description in a web view, so an engine must have been made before
    // last() is read.
    ASSERT_FALSE(webEngines_.made.empty());
    EXPECT_EQ(webEngines_.last().loadedUrls.value(0),
              QStringLiteral("http://127.0.0.1:%1/zeltest/web/course_region_detail.html"
                             "?userId=123&region=guangdong")
                  .arg(server().port()));

    tapper_.tap(state.brief()->lessonCountRow());
    CourseCatalogueRegionWidget* catalogue = state.regionCatalogue();
    ASSERT_NE(catalogue, nullptr);
    // The regional catalogue loads its own chapters, and its list stays null until they have
    // arrived.
    ASSERT_TRUE(QTest::qWaitFor([catalogue] { return catalogue->chapterList() != nullptr; }));
    TwoLevelExpansionListState* list = catalogue->chapterList();
    tapper_.tap(list->lessonRowOf(0, 1));
    ASSERT_TRUE(model().currentCourse);
    EXPECT_EQ(model().currentCourse->contentId, 40012);
    // The state keeps the name as the server sent it, full stop included; the two blanks exist in
    // the shown row alone.
    EXPECT_EQ(model().currentCourse->contentName, QStringLiteral("2.鼻音与边音"));
    // The catalogue's lesson is turned into one the player can use, with an address made from the
    // course id and the lesson's id.
    EXPECT_EQ(model().currentCourse->mp4Url, lessonUrl("QYKC1122", 40012));
    media_.scheduler.advance(OhosVideoPlayer::startDelayMs);
    EXPECT_EQ(media_.engines.last()->loads.back().location, lessonUrl("QYKC1122", 40012));
    grab(QStringLiteral("older_course_detail_region_catalogue"));
}

TEST_F(OlderCourseDetailPageTest, TheRegionalPageAddsTheLearnerAndRegionOnlyToAWebAddress) {
    // An http or https address gets the userId and, if there is one, the region, joined with &
    // when it already has a query. Other schemes and an empty address give an empty page. The
    // region is encoded as a value: "gd&userId=1" becomes "gd%26userId%3D1" and adds no second
    // userId.
    const struct {
        const char* what;
        const char* detailUrl2;
        const char* region;
        const char* page;
    } cases[] = {
        {"with a region", "https://pages.example/region.html", "sichuan",
         "https://pages.example/region.html?userId=123&region=sichuan"},
        {"without a region", "http://pages.example/region.html", "",
         "http://pages.example/region.html?userId=123"},
        {"after a query of its own", "https://pages.example/r?from=app", "",
         "https://pages.example/r?from=app&userId=123"},
        {"a region that would add a parameter", "https://pages.example/r", "gd&userId=1",
         "https://pages.example/r?userId=123&region=gd%26userId%3D1"},
        {"a script address", "javascript:alert(1)", "", ""},
        {"a local file", "file:///etc/passwd", "", ""},
        {"none", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QUrl page = CourseBrief::descriptionPage(
            QString::fromUtf8(c.detailUrl2), QStringLiteral("123"), QString::fromUtf8(c.region));
        // Compared fully encoded, so that the escaped characters in the region stay visible in the
        // text.
        EXPECT_EQ(page.toString(QUrl::FullyEncoded), QString::fromUtf8(c.page));
    }
}

TEST_F(OlderCourseDetailPageTest, DescriptionPicturesNeedAnIdThatStandsInAPath) {
    const QString folder = base() + QStringLiteral("zeltest/picture/course_detail_");
    EXPECT_EQ(CourseBrief::descriptionPictures(QStringLiteral("KBC0528")),
              QStringList{folder + QStringLiteral("KBC0528.png")});
    EXPECT_EQ(CourseBrief::descriptionPictures(QStringLiteral("DLN0705")).size(), 3);
    // These ids are empty, name a parent folder or contain a separator, so they would change the
    // path instead of naming a file in it. The answer is an empty list, not an error.
    for (const char* id : {"", "..", "a/b", "a\\b"}) {
        EXPECT_TRUE(CourseBrief::descriptionPictures(QString::fromUtf8(id)).isEmpty()) << id;
    }
}

TEST_F(OlderCourseDetailPageTest, TheMockExamResultsAdvancedPracticeOpensThisPage) {
    // Without the course's detail the page's load ends before any video.
    ASSERT_TRUE(server().script(StandinServer::Script(kJoinPath).status(500)));
    // The link has the window as its parent but is owned here, and it is deleted at the end of the
    // test body, before TearDown touches the window.
    std::unique_ptr<QWidget> link(machine_result_score_card::_buildAdvancedPractice());
    link->setParent(&overlay.window);
    link->show();
    auto* target = link->findChild<QWidget*>(QStringLiteral("advancedPractice"));
    ASSERT_NE(target, nullptr);
    tapper_.tap(target);
    // Waits for the page alone, since the fixture's open() would also wait for a lesson that never
    // comes here.
    ASSERT_TRUE(QTest::qWaitFor([this] { return page() != nullptr; }));
    // No regional catalogue means that the link opened the page as a plain course.
    EXPECT_EQ(page()->state()->regionCatalogue(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return requestCount(kJoinPath) == 1; }));
    EXPECT_EQ(queryOf(lastRequest(kJoinPath)).queryItemValue("courseId"), "KBC0528");
    ones().back();
    EXPECT_TRUE(settled());
    // The load ended at the failed detail request, so the teachers were never asked for, even
    // after the page was closed.
    EXPECT_EQ(requestCount(kTeachersPath), 0);
}

}  // namespace
