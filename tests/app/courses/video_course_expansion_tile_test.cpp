/*
 * Tests the tile that lists a video course's chapters and lessons: the texts of its rows, which
 * chapter is open, and the mark on the lesson being played. The same chapter fixture goes into the
 * course detail provider and into the tile. A tap on a row changes the provider's current course,
 * and the tile then moves its mark. The tests therefore let the event loop settle after a tap
 * before they read either side.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "page/exam/video_exam/course_detail_provider.h"
#include "page/exam/video_exam/widget/video_course_expansion_tile.h"
#include "support/catalogue_tile_fixture.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"

namespace {

using video_course_expansion_tile::formatDuration;
using video_course_expansion_tile::formatFileSize;

CourseContentsEntity videoLesson(int64_t chapterId, int64_t contentId, const QString& name,
                                 int64_t bytes, int64_t seconds) {
    CourseContentsEntity lesson;
    lesson.chapterId = chapterId;
    lesson.contentId = contentId;
    lesson.contentName = name;
    lesson.mp4FileSize = bytes;
    lesson.mp4Duration = seconds;
    return lesson;
}

// Lesson id 7 occurs in chapters 1 and 2 on purpose, so a lesson can be identified only by chapter
// and content id together. The third chapter leaves its contents unset, which the tile has to
// treat as no lessons.
std::vector<VideoCourseChapterEntity> chaptersFixture() {
    VideoCourseChapterEntity first;
    first.chapterId = 1;
    first.chapterName = QStringLiteral("第一章 声母的发音要领与常见错误辨析");
    first.courseContents = std::vector<CourseContentsEntity>{
        videoLesson(1, 7, "双唇音", 15 * 1048576, 65), videoLesson(1, 8, "舌尖音", 1572864, 59)};
    VideoCourseChapterEntity second;
    second.chapterId = 2;
    second.chapterName = QStringLiteral("第二章 韵母");
    second.courseContents = std::vector<CourseContentsEntity>{videoLesson(2, 7, "单韵母", 0, 3600)};
    VideoCourseChapterEntity empty;
    empty.chapterId = 3;
    empty.chapterName = QStringLiteral("第三章 待更新");
    return {first, second, empty};
}

class VideoCourseTileTest : public ::testing::Test {
protected:
    // Runs before every test, so each one starts with the chapters loaded and no current course.
    VideoCourseTileTest() {
        installProviderContainer();
        CourseDetailModel model;
        model.currentCourseChapterList = chaptersFixture();
        globalProvider().readNotifier(courseDetailProvider).setState(model);
    }
    // Collects the names of all marked rows and not just the first, so a comparison with a
    // one-element list also proves that no other row is marked.
    static QStringList playingMarks(const VideoCourseExpansionTile& tile) {
        QStringList marks;
        for (const CatalogueChapter* chapter : tile.chapters()) {
            for (const QWidget* row : chapter->children()) {
                if (shownTexts(*row).contains("学习中")) {
                    // A row shows its number first and its name second, so index 1 is the lesson
                    // name.
                    marks.append(shownTexts(*row).at(1));
                }
            }
        }
        return marks;
    }
};

// Minutes run past 59 without hours: 3600 s is 60:00. Sizes are divided by 1048576 and rounded to
// whole megabytes, so 1572864 bytes, which is 1.5 MB, show as 2MB, and one byte under a megabyte
// shows as 1MB. Missing values read like zero.
TEST_F(VideoCourseTileTest, DurationsAndSizesAreFormattedForTheRow) {
    const struct {
        std::optional<int64_t> seconds;
        const char* text;
    } durations[] = {
        {65, "01:05"}, {3600, "60:00"}, {0, "00:00"}, {59, "00:59"}, {std::nullopt, "00:00"}};
    for (const auto& d : durations) {
        EXPECT_EQ(formatDuration(d.seconds), d.text);
    }
    const struct {
        std::optional<int64_t> bytes;
        const char* text;
    } sizes[] = {{15 * 1048576, "15MB"},
                 {0, "0MB"},
                 {1572864, "2MB"},
                 {1048575, "1MB"},
                 {std::nullopt, "0MB"}};
    for (const auto& s : sizes) {
        EXPECT_EQ(formatFileSize(s.bytes), s.text);
    }
}

TEST_F(VideoCourseTileTest, EachChapterCountsItsLessonsAndTheRowsShowTheirFacts) {
    VideoCourseExpansionTile tile(chaptersFixture());
    ASSERT_EQ(tile.chapters().size(), 3u);
    EXPECT_EQ(shownTexts(*tile.chapters()[0]->header()).last(), "共2课时");
    EXPECT_EQ(shownTexts(*tile.chapters()[2]->header()).last(), "共0课时");
    EXPECT_TRUE(tile.chapters()[2]->children().empty());
    EXPECT_EQ(shownTexts(*tile.chapters()[0]->children()[0]),
              QStringList({"1", "双唇音", "15MB", "01:05"}));
    EXPECT_EQ(shownTexts(*tile.chapters()[0]->children()[1]),
              QStringList({"2", "舌尖音", "2MB", "00:59"}));
    // With no current course, the first chapter is the one that starts open.
    EXPECT_TRUE(tile.chapters()[0]->isExpanded());
    EXPECT_FALSE(tile.chapters()[1]->isExpanded());
}

TEST_F(VideoCourseTileTest, OnlyTheLessonOfThePlayingChapterIsMarkedAndATapMovesTheMark) {
    ControlsTapper tapper;
    VideoCourseExpansionTile tile(chaptersFixture());
    EXPECT_TRUE(playingMarks(tile).isEmpty());
    // Lesson 7 exists in chapters 1 and 2: the chapter tells them apart.
    tapper.tap(tile.chapters()[1]->children()[0]);
    settle();
    const auto& state = globalProvider().read(courseDetailProvider);
    ASSERT_TRUE(state.currentCourse.has_value());
    EXPECT_EQ(state.currentCourse->chapterId, 2);
    EXPECT_EQ(playingMarks(tile), QStringList{"单韵母"});
    // This tap goes to another chapter, so the old mark has to disappear from a row outside the
    // chapter that was tapped.
    tapper.tap(tile.chapters()[0]->children()[1]);
    settle();
    EXPECT_EQ(playingMarks(tile), QStringList{"舌尖音"});
    // The index counts from zero, so the second row gives 1 although it is labelled "2".
    EXPECT_EQ(globalProvider().read(courseDetailProvider).currentCourseIndex, 1);
}

TEST_F(VideoCourseTileTest, ATileWithOneChapterOpen) {
    // The course is chosen before the tile exists, so the tile must take its mark from the
    // provider's state when it is built and not from a later change.
    globalProvider()
        .readNotifier(courseDetailProvider)
        .changeCurrentCourse(videoLesson(1, 8, "舌尖音", 1572864, 59));
    VideoCourseExpansionTile tile(chaptersFixture());
    tile.resize(qRound(316 * 1.2), 420);
    tile.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    EXPECT_TRUE(saveControlGrab(tile, "video_course_tile"));
}

}  // namespace
