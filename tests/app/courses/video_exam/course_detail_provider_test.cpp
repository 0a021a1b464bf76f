/*
 * Checks the state that the course detail provider holds after a load and after lesson or teacher
 * changes, with no page involved. A load asks for the course's detail, then for its teachers'
 * chapters and, for a regional course, its regional catalogue, and ends by choosing a first
 * lesson. The later calls move that choice within the loaded chapters, so a load has to come
 * first. The provider is shared and keeps its state between loads, which is why tests that load in
 * a loop reset it after each pass.
 */
#include <gtest/gtest.h>

#include <optional>

#include "courses/video_exam/older_course_detail_fixture.h"

namespace {

using CourseDetailProviderTest = OlderCourseDetailTest;

// Returns a copy, so a lesson taken from the live state can be passed to a call that changes that
// state. at() throws on a wrong chapter or lesson, but courseContents must hold a list.
CourseContentsEntity lessonOf(const CourseDetailModel& state, size_t chapter, size_t lesson) {
    return state.currentCourseChapterList.at(chapter).courseContents->at(lesson);
}

TEST_F(CourseDetailProviderTest, APlainCourseStartsWithItsFirstTeacherAndFirstLesson) {
    EXPECT_EQ(load(QStringLiteral("KBC0528"), false), QString());
    const CourseDetailModel& state = model();
    EXPECT_EQ(state.courseId, "KBC0528");
    EXPECT_EQ(state.courseDetailEntity.title, QStringLiteral("普通话水平测试考前冲刺"));
    EXPECT_EQ(state.courseDetailEntity.courseNum, 5);
    EXPECT_EQ(state.courseDetailEntity.tips2, QStringLiteral("2.3万人已学"));
    ASSERT_EQ(state.teacherList.size(), 2u);
    EXPECT_EQ(state.teacherList[1].teacherName, QStringLiteral("李老师"));
    ASSERT_EQ(state.teacherChapterList.size(), 2u);
    ASSERT_EQ(state.currentCourseChapterList.size(), 2u);
    EXPECT_EQ(state.currentCourseChapterList[0].chapterId, 101);
    ASSERT_TRUE(state.currentCourse);
    EXPECT_EQ(state.currentCourse->contentId, 1011);
    EXPECT_EQ(state.currentCourse->mp4Url, lessonUrl("KBC0528", 1011));
    EXPECT_EQ(state.currentCourseChapterId, 101);
    EXPECT_EQ(state.currentCourseContentId, 1011);
    // The index counts from 0 within the chapter, while the two ids above repeat those of the
    // chosen lesson.
    EXPECT_EQ(state.currentCourseIndex, 0);

    const QUrlQuery join = queryOf(lastRequest(kJoinPath));
    EXPECT_EQ(join.queryItemValue("courseId"), "KBC0528");
    EXPECT_EQ(join.queryItemValue("userId"), "123");
    // Even a plain course sends the region parameter; its value depends on the stored preference,
    // so just its presence is checked.
    EXPECT_TRUE(join.hasQueryItem("region"));
    EXPECT_EQ(queryOf(lastRequest(kTeachersPath)).queryItemValue("courseId"), "KBC0528");
    EXPECT_EQ(requestCount(kRegionPath), 0) << "a plain course asks for no region";
}

TEST_F(CourseDetailProviderTest, ARegionalCourseTakesCountTitleAndFirstLessonFromTheRegion) {
    const struct {
        const char* region;
        // The 15 is the sum of the default regional chapters, 4 + 5 + 6 lessons. It replaces the
        // count from the course detail, which is 1 for this course.
        int64_t lessons;
        const char* title;
        int64_t firstLesson;
    } cases[] = {{"", 15, "广东方言区纠音课", 40011}, {"sichuan", 5, "四川方言区纠音课", 50011}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        // Has to be stored before the load, because the region request made during the load
        // carries it. The empty value is sent as an empty region and brings the default catalogue.
        session_->setPreference(QStringLiteral("regionPy"), QString::fromUtf8(c.region));
        EXPECT_EQ(load(QStringLiteral("QYKC1122"), true), QString());
        const CourseDetailModel& state = model();
        EXPECT_EQ(state.courseDetailEntity.courseNum, c.lessons);
        EXPECT_EQ(state.courseDetailEntity.title, QString::fromUtf8(c.title));
        ASSERT_TRUE(state.currentCourse);
        EXPECT_EQ(state.currentCourse->contentId, c.firstLesson);
        // The regional lesson gets the course's id and a playable address built from that id and
        // its own: 40011 in the default catalogue, 50011 for sichuan.
        EXPECT_EQ(state.currentCourse->courseId, "QYKC1122");
        EXPECT_EQ(state.currentCourse->mp4Url, lessonUrl("QYKC1122", c.firstLesson));
        // The ids of the teacher's first lesson, as the catalogue of a plain course keeps them.
        EXPECT_EQ(state.currentCourseChapterId, 301);
        EXPECT_EQ(state.currentCourseContentId, 3011);
        ASSERT_EQ(state.teacherList.size(), 1u);
        const QUrlQuery region = queryOf(lastRequest(kRegionPath));
        EXPECT_EQ(region.queryItemValue("courseId"), "QYKC1122");
        EXPECT_EQ(region.queryItemValue("region"), QString::fromUtf8(c.region));
        // Empties the page fields so that the second region's checks cannot pass on the teachers
        // left by the first.
        provider().clear();
    }
}

TEST_F(CourseDetailProviderTest, FailedStepsEndTheLoadWhereTheyHappen) {
    // The chapter list itself is not empty here, just the first chapter's lessons, and the load
    // must still end with the error for empty chapters.
    const Json emptyFirstRegionalChapter = {
        {"courseId", "QYKC1122"},
        {"title", "空章节"},
        {"courseChapterList",
         {{{"chapterId", 1}, {"chapterName", "空"}, {"courseContents", Json::array()}}}}};
    const struct {
        const char* what;
        const char* courseId;
        bool isRegion;
        QString scriptedPath;
        std::optional<Json> scriptedData;  // none: the path answers 500
        // Empty means that the load threw nothing. That includes the first two cases, which end
        // quietly with no title and no lesson.
        const char* failure;
        const char* title;  // the record after the load
        int64_t courseNum;
        // Tells whether the load got past the detail request: the first two cases must stop before
        // the teachers are asked for, the others must reach them.
        bool chaptersAsked;
        bool hasLesson;
    } cases[] = {
        {"no detail data", "KBC0528", false, kJoinPath, Json(), "", "", 0, false, false},
        {"a failed detail request", "KBC0528", false, kJoinPath, std::nullopt, "", "", 0, false,
         false},
        {"no teacher group", "KBC0528", false, kTeachersPath, Json::array(),
         "course chapters are empty", "普通话水平测试考前冲刺", 5, true, false},
        {"a failed chapter request", "KBC0528", false, kTeachersPath, std::nullopt,
         "course chapters are empty", "普通话水平测试考前冲刺", 5, true, false},
        {"a first teacher without chapters", "KBC0528", false, kTeachersPath,
         Json::array({{{"courseChapterList", Json::array()}}}), "course chapters are empty",
         "普通话水平测试考前冲刺", 5, true, false},
        {"a first regional chapter without lessons", "QYKC1122", true, kRegionPath,
         emptyFirstRegionalChapter, "course chapters are empty", "空章节", 0, true, false},
        {"a failed regional request loads the plain course", "QYKC1122", true, kRegionPath,
         std::nullopt, "", "方言区专项纠音", 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server().reset());
        // A null Json still counts as scripted data and is sent with a 200 reply; std::nullopt
        // alone leads to the 500 branch.
        if (c.scriptedData) {
            ASSERT_TRUE(scriptData(c.scriptedPath, *c.scriptedData));
        } else {
            ASSERT_TRUE(server().script(StandinServer::Script(c.scriptedPath).status(500)));
        }
        EXPECT_EQ(load(QString::fromUtf8(c.courseId), c.isRegion), QString::fromUtf8(c.failure));
        const CourseDetailModel& state = model();
        EXPECT_EQ(state.courseId, QString::fromUtf8(c.courseId));
        // A missing title and an empty one are treated alike here, just as a missing lesson count
        // is compared as 0.
        EXPECT_EQ(state.courseDetailEntity.title.value_or(QString()), QString::fromUtf8(c.title));
        EXPECT_EQ(state.courseDetailEntity.courseNum.value_or(0), c.courseNum);
        EXPECT_EQ(requestCount(kTeachersPath) > 0, c.chaptersAsked);
        EXPECT_EQ(state.currentCourse.has_value(), c.hasLesson) << "the first load shows no video";
        if (!c.hasLesson) {
            EXPECT_TRUE(state.teacherList.empty());
            EXPECT_TRUE(state.currentCourseChapterList.empty());
        }
        provider().clear();
        // After a load that found a lesson, clear() leaves currentCourse set and keeps the
        // courseId. A fresh model is therefore put in place, so that has_value() in the next pass
        // speaks for that pass alone.
        provider().setState(CourseDetailModel{});
    }
}

TEST_F(CourseDetailProviderTest, TheLessonIndexCountsTheLessonsBeforeItInItsChapter) {
    ASSERT_EQ(load(QStringLiteral("KBC0528"), false), QString());
    // A copy and not a reference, since the calls in the loop change the live state from which the
    // lessons were taken.
    const CourseDetailModel loaded = model();
    CourseContentsEntity unknown = lessonOf(loaded, 0, 0);
    // Keeps the chapterId of the first chapter and changes just the contentId, so the chapter is
    // found but no lesson in it matches. Counting passes lessons 0, 1 and 2 and ends at 3, one
    // beyond the last valid index.
    unknown.contentId = 9999;
    const struct {
        const char* what;
        CourseContentsEntity lesson;
        int64_t index;
    } cases[] = {
        {"the second of the first chapter", lessonOf(loaded, 0, 1), 1},
        {"the second of the second chapter", lessonOf(loaded, 1, 1), 1},
        {"the first", lessonOf(loaded, 1, 0), 0},
        {"an unknown lesson counts its whole chapter", unknown, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Index, chapter id and content id follow from the lesson passed in. The lesson is stored
        // even when its chapter does not hold it.
        provider().changeCurrentCourse(c.lesson);
        EXPECT_EQ(model().currentCourseIndex, c.index);
        EXPECT_EQ(model().currentCourse, c.lesson);
        EXPECT_EQ(model().currentCourseChapterId, c.lesson.chapterId);
        EXPECT_EQ(model().currentCourseContentId, c.lesson.contentId);
    }
}

TEST_F(CourseDetailProviderTest, ATeacherChangeKeepsThePlaceOfTheLessonInTheNewChapters) {
    ASSERT_EQ(load(QStringLiteral("KBC0528"), false), QString());
    provider().changeCurrentCourse(lessonOf(model(), 1, 1));  // "命题说话" of the first teacher
    // This swaps the chapter list for the second teacher's; the lesson is moved by the separate
    // call below, which takes the old index.
    provider().changeCurrentTeacher(1);
    EXPECT_EQ(model().currentTeacherIndex, 1);
    ASSERT_EQ(model().currentCourseChapterList.size(), 2u);
    EXPECT_EQ(model().currentCourseChapterList[0].chapterId, 201);
    // The lesson was second in the second chapter, so its index is 1. The same place in the new
    // chapters is chapter 202, lesson 2022.
    provider().changeCurrentCourseWithTeacher(model().currentCourseIndex);
    ASSERT_TRUE(model().currentCourse);
    EXPECT_EQ(model().currentCourse->contentId, 2022);
    EXPECT_EQ(model().currentCourseChapterId, 202);
    EXPECT_EQ(model().currentCourseIndex, 1);

    // An index the new chapter does not hold, or none, keeps the lesson.
    for (const std::optional<int64_t> index :
         {std::optional<int64_t>(7), std::optional<int64_t>()}) {
        // Chapter 202 has no lesson at index 7, so both passes must leave 2022 chosen.
        provider().changeCurrentCourseWithTeacher(index);
        EXPECT_EQ(model().currentCourse->contentId, 2022);
    }
    // A teacher the course does not have changes nothing.
    provider().changeCurrentTeacher(5);
    EXPECT_EQ(model().currentTeacherIndex, 1);
}

TEST_F(CourseDetailProviderTest, ALaterLoadWinsOverAnEarlierOneStillUnderWay) {
    // The first course's detail answers after the second course has loaded.
    const Json slowDetail = {{"courseId", "KBC0528"}, {"title", "普通话水平测试考前冲刺"}};
    ASSERT_TRUE(scriptData(kJoinPath, slowDetail, 250));
    QString firstFailure;
    appContext().tasks().start(runLoad(QStringLiteral("KBC0528"), false, &firstFailure));
    // The second load may start only when the first one's request has reached the server;
    // otherwise the delayed answer could go to the wrong load.
    ASSERT_TRUE(QTest::qWaitFor([] { return requestCount(kJoinPath) == 1; }));
    // load() waits until no task is running, so the slower first load has ended too when this
    // returns. That also keeps firstFailure alive for as long as the coroutine may write to it.
    EXPECT_EQ(load(QStringLiteral("DLN0705"), false), QString());
    ASSERT_TRUE(settled());
    // A superseded load ends without an exception, so a caller cannot tell it from a successful
    // one by the error text.
    EXPECT_EQ(firstFailure, QString());
    EXPECT_EQ(model().courseId, "DLN0705");
    EXPECT_EQ(model().courseDetailEntity.title, QStringLiteral("朗读短文技巧精讲"));
    EXPECT_EQ(model().currentCourse->contentId, 7011);
    EXPECT_EQ(requestCount(kTeachersPath), 1) << "the superseded load stopped";
}

TEST_F(CourseDetailProviderTest, ClearResetsThePageFieldsInPlaceWithoutTellingAnyone) {
    ASSERT_EQ(load(QStringLiteral("KBC0528"), false), QString());
    // Moves the teacher index away from 0, so that the reset to 0 checked below is a real change.
    provider().changeCurrentTeacher(1);
    int heard = 0;
    const int64_t listener = provider().addListener(
        [&heard](const CourseDetailModel&, const CourseDetailModel&) { ++heard; });
    provider().clear();
    // The listener refers to a local variable while the provider outlives this test, so it has to
    // be removed before the test ends.
    provider().removeListener(listener);
    EXPECT_EQ(heard, 0);
    const CourseDetailModel& state = model();
    // The courseId and the teachers' chapter groups survive clear(); the teacher list, the current
    // chapters and the detail record do not.
    EXPECT_EQ(state.courseId, "KBC0528");
    EXPECT_EQ(state.teacherChapterList.size(), 2u);
    EXPECT_EQ(state.currentTeacherIndex, 0);
    EXPECT_EQ(state.currentCourseIndex, 0);
    EXPECT_TRUE(state.teacherList.empty());
    EXPECT_TRUE(state.currentCourseChapterList.empty());
    EXPECT_FALSE(state.courseDetailEntity.title);
    // The lesson stays set but loses its address, so after clear() a set currentCourse does not
    // mean that there is a video to play.
    ASSERT_TRUE(state.currentCourse);
    EXPECT_FALSE(state.currentCourse->mp4Url);
}

}  // namespace
