/*
 * Checks the tile that lists a course's chapters and lessons, built directly rather than through
 * its page. The fixture puts a course and a list of papers into the global providers, and the tile
 * takes its lessons and scores from there; text type, school flag and keyword come through its
 * constructor, the study mode from the preferences. Tests read headers and rows back as joined
 * texts, or tap a row and look at the page pushed or the toast raised. A later change to either
 * provider also reaches a tile that already exists.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "lib_base/click/touch_ripple.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/article_video_reading/article_video_reading_page.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/widget/normal_exam_chapter_expansion_tile.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/topic/topic_desktop_page.h"
#include "support/catalogue_tile_fixture.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/test_app_context.h"

namespace {

// Two chapters: "声母" with four lessons and "韵母" with two.
NormalExamCourseDetailEntity courseFixture() {
    NormalExamCourseDetailEntity course;
    // Handed on to the reading and video pages, where the tap test expects to find it unchanged.
    course.fileUrlPath2 = QStringLiteral("https://content.example/course/c1/");
    course.chapters = std::vector<NormalExamCourseChapterEntity>{
        catalogueChapter(
            "声母",
            {catalogueLesson("双唇音 b p m", "L1", 0), catalogueLesson("舌尖音 d t n l", "L2", 1),
             catalogueLesson("舌根音 g k h", "L3", 2), catalogueLesson("舌面音 j q x", "L4", 3)}),
        catalogueChapter("韵母",
                         {catalogueLesson("单韵母", "L5", 0), catalogueLesson("复韵母", "L6", 1)}),
    };
    return course;
}

class NormalExamChapterTileTest : public ::testing::Test {
protected:
    // The container goes in first because both setters write through globalProvider(). gtest
    // builds a new fixture object for each test, so each one begins with this course and no
    // papers.
    NormalExamChapterTileTest() {
        installProviderContainer();
        setCourse(courseFixture());
        setPapers({});
    }

    static void setCourse(NormalExamCourseDetailEntity course) {
        globalProvider().readNotifier(normalExamChapterProvider).setState({std::move(course)});
    }
    // Replaces the whole model: the papers given are the full list, not an addition, and the other
    // fields return to their defaults.
    static void setPapers(std::vector<AiPaper> papers) {
        globalProvider()
            .readNotifier(mineDesktopProvider)
            .setState(MineDesktopModel{.basicResultAllList = std::move(papers)});
    }

    // One string per lesson row, its shown texts joined with "|", as in "03.舌根音 g k h|暂未评分":
    // number and name first, then the score.
    static QStringList chapterTexts(const CatalogueChapter& chapter) {
        QStringList texts;
        for (QWidget* row : chapter.children()) {
            texts.append(shownTexts(*row).join("|"));
        }
        return texts;
    }
};

TEST_F(NormalExamChapterTileTest, AKeywordFiltersLessonsKeepingTheirNumbersAndHidesEmptyChapters) {
    // Numbers come from the lesson's place in the whole chapter, so 舌根 leaves one row that is
    // still 03, while the header counts only the matches, 共1课. 音 is in all four names of the first
    // chapter and in neither of the second, which therefore disappears. G does not match the small
    // g.
    const struct {
        const char* keyword;
        QStringList headers;
        std::vector<QStringList> rows;
    } cases[] = {
        {"",
         {"声母|共4课", "韵母|共2课"},
         {{"01.双唇音 b p m|暂未评分", "02.舌尖音 d t n l|暂未评分", "03.舌根音 g k h|暂未评分",
           "04.舌面音 j q x|暂未评分"},
          {"01.单韵母|暂未评分", "02.复韵母|暂未评分"}}},
        {"舌根", {"声母|共1课"}, {{"03.舌根音 g k h|暂未评分"}}},
        {"韵母", {"韵母|共2课"}, {{"01.单韵母|暂未评分", "02.复韵母|暂未评分"}}},
        {"音", {"声母|共4课"}, {}},
        {"G", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        NormalExamChapterExpansionTile tile(testPreferences(), 2, false, c.keyword);
        QStringList headers;
        for (const CatalogueChapter* chapter : tile.chapters()) {
            headers.append(shownTexts(*chapter->header()).join("|"));
        }
        EXPECT_EQ(headers, c.headers);
        // Runs over the expected rows, so the cases that list none check the headers alone. at()
        // throws if the tile shows fewer chapters than a case expects rows for.
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(chapterTexts(*tile.chapters().at(i)), c.rows[i]);
        }
    }
}

TEST_F(NormalExamChapterTileTest, NumbersArePaddedToTwoDigits) {
    // Two digits are a minimum width, not a limit: 100 keeps all three, and 0 becomes 00.
    const std::pair<int64_t, const char*> cases[] = {
        {1, "01"}, {9, "09"}, {12, "12"}, {100, "100"}, {0, "00"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(catalogue_tile::formatNumber(value), text) << value;
    }
}

TEST_F(NormalExamChapterTileTest, ScoresAverageTheLessonsPapersAndSchoolCoursesSkipZeros) {
    // L1 has two papers, (80 + 91) / 2 = 85.50. 77.125 is exact in binary, so it is a true tie at
    // the third decimal, and 77.13 shows that it rounds up. The papers with an empty id and with
    // L9 belong to no lesson here and must not affect a row. L2's only paper is a zero, shown as
    // 0.00 in an ordinary course and as not scored in a school course.
    setPapers({paperOf("L1", 80), paperOf("L1", 91), paperOf("L2", 0), paperOf("L3", 77.125),
               paperOf("", 60), paperOf("L9", 99)});
    const struct {
        const char* name;
        bool school;
        QStringList rows;
    } cases[] = {
        {"ordinary course",
         false,
         {"01.双唇音 b p m|85.50分", "02.舌尖音 d t n l|0.00分", "03.舌根音 g k h|77.13分",
          "04.舌面音 j q x|暂未评分"}},
        {"school course",
         true,
         {"01.双唇音 b p m|85.50分", "02.舌尖音 d t n l|暂未评分", "03.舌根音 g k h|77.13分",
          "04.舌面音 j q x|暂未评分"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NormalExamChapterExpansionTile tile(testPreferences(), 2, c.school);
        EXPECT_EQ(chapterTexts(*tile.chapters().at(0)), c.rows);
    }
}

TEST_F(NormalExamChapterTileTest, OnlyTheFirstChapterStartsOpenAndTheArrowFollowsItsFlag) {
    ControlsTapper tapper;
    NormalExamChapterExpansionTile tile(testPreferences(), 2);
    // Asserted rather than expected, because the lines below index both chapters.
    ASSERT_EQ(tile.chapters().size(), 2u);
    EXPECT_TRUE(tile.chapters()[0]->isExpanded());
    EXPECT_FALSE(tile.chapters()[1]->isExpanded());
    // The arrow's source is compared with the image for the closed flag here and for the open flag
    // after the tap, so the picture and isExpanded() have to change together.
    EXPECT_EQ(tile.chapters()[1]->header()->findChild<ImageItem*>()->source(),
              catalogue_tile::arrowImage(false));
    tapper.tap(tile.chapters()[1]->header());
    settle();
    EXPECT_TRUE(tile.chapters()[1]->isExpanded());
    EXPECT_EQ(tile.chapters()[1]->header()->findChild<ImageItem*>()->source(),
              catalogue_tile::arrowImage(true));

    // New papers keep the flags; a new course starts again from the first chapter.
    setPapers({paperOf("L5", 90)});
    settle();
    EXPECT_TRUE(tile.chapters()[1]->isExpanded());
    // L5 is the first lesson of the chapter just opened, so this checks that the new score arrives
    // in the same tile whose open flag was kept.
    EXPECT_EQ(chapterTexts(*tile.chapters()[1]).first(), "01.单韵母|90.00分");
    // The course is equal in content to the one before; setting it is enough to reset the flags,
    // so the tile does not compare what the chapters hold.
    setCourse(courseFixture());
    settle();
    EXPECT_TRUE(tile.chapters()[0]->isExpanded());
    EXPECT_FALSE(tile.chapters()[1]->isExpanded());
}

// The video page needs both text type 2 and study mode 1. Type 1 stays on the reading page even in
// mode 1, type 3 goes to the topic page in either mode, and a stored mode outside the known ones,
// such as 7, falls back to reading.
TEST_F(NormalExamChapterTileTest, ATapOpensThePageOfTheTextTypeAndStudyMode) {
    const struct {
        const char* name;
        int64_t textType;
        int64_t studyMode;
        const char* page;
    } cases[] = {
        {"text mode", 2, 0, "ArticleReadingDeskTopPage"},
        {"video mode", 2, 1, "ArticleVideoReadingPage"},
        {"video mode, words course", 1, 1, "ArticleReadingDeskTopPage"},
        {"topic course, text mode", 3, 0, "TopicDesktopPage"},
        {"topic course, video mode", 3, 1, "TopicDesktopPage"},
        {"unknown stored mode", 2, 7, "ArticleReadingDeskTopPage"},
    };
    ControlsTapper tapper;
    NormalExamCourseDetailEntity course = courseFixture();
    // Gives the learnType check below a value to find. The tile's own school argument is a
    // separate input and is left at its default in this test.
    course.learnType = QStringLiteral("school");
    setCourse(course);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, since the name check below allows exactly one opened page.
        CataloguePageStack pages;
        // Stored before the tile is built, so the mode is in place by the time of the tap.
        testPreferences().putInt(PreferenceKeys::articleReadingStudyModeIndex, c.studyMode);
        NormalExamChapterExpansionTile tile(testPreferences(), c.textType);
        // The third row, L3; the zero-based 2 is expected back as contentIndex, or as sectionIndex
        // on the video page.
        tapper.tap(tile.chapters()[0]->children()[2]);
        ASSERT_EQ(ones().pageNames(), QStringList{c.page});
        // top() gives null when the page on top is of another type, so this chain picks the checks
        // that fit. The name assertion above has already settled which page it should be.
        if (auto* page = pages.top<ArticleReadingDeskTopPage>()) {
            const auto& a = page->arguments();
            EXPECT_EQ(a.content.contentId, "L3");
            EXPECT_EQ(a.fileUrlPath2, "https://content.example/course/c1/");
            EXPECT_EQ(a.chapterIndex, 0);
            EXPECT_EQ(a.contentIndex, 2);
            EXPECT_EQ(a.textType, c.textType);
            EXPECT_EQ(a.learnType, "school");
        } else if (auto* video = pages.top<ArticleVideoReadingPage>()) {
            const auto& a = video->arguments();
            EXPECT_EQ(a.content.contentId, "L3");
            EXPECT_EQ(a.fileUrlPath2, "https://content.example/course/c1/");
            EXPECT_EQ(a.chapterIndex, 0);
            EXPECT_EQ(a.sectionIndex, 2);
            EXPECT_EQ(a.textType, c.textType);
        } else {
            auto* topic = pages.top<TopicDesktopPage>();
            ASSERT_NE(topic, nullptr);
            EXPECT_EQ(topic->arguments().content.contentId, "L3");
            EXPECT_EQ(topic->arguments().textType, 3);
            EXPECT_FALSE(topic->arguments().byTask);
        }
    }
}

// A school lesson opens only with an audio address and at least one paragraph that is not blank.
// "\n \n" is not an empty string, yet it splits into nothing but blank paragraphs and is refused
// like a missing text.
TEST_F(NormalExamChapterTileTest, ASchoolLessonWithoutABodyShowsTheToastAndOpensNothing) {
    const struct {
        const char* name;
        QString text;
        QString audio;
        bool opens;
    } cases[] = {
        {"text and audio", "第一段。\n第二段。", "https://content.example/a.mp3", true},
        {"no text", "", "https://content.example/a.mp3", false},
        {"no audio", "第一段。", "", false},
        {"only empty paragraphs", "\n \n", "https://content.example/a.mp3", false},
    };
    ControlsTapper tapper;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each row, so that one row's text and audio do not leak into the next.
        NormalExamCourseDetailEntity course = courseFixture();
        (*(*course.chapters)[0].contents)[0].contentText = c.text;
        (*(*course.chapters)[0].contents)[0].audioUrl = c.audio;
        setCourse(course);
        CataloguePageStack pages;
        NormalExamChapterExpansionTile tile(testPreferences(), 2, true);
        tapper.tap(tile.chapters()[0]->children()[0]);
        EXPECT_EQ(pages.top<ArticleReadingDeskTopPage>() != nullptr, c.opens);
        // A refused tap raises exactly one toast and an opened lesson none.
        EXPECT_EQ(pages.toasts, c.opens ? QStringList() : QStringList{"资料格式有误"});
    }
}

// A text that cannot be split ends in the same toast as an empty one; the failure must not escape
// from the tap.
TEST_F(NormalExamChapterTileTest, ATextTheSplitCannotReadCountsAsNoParagraph) {
    NormalExamCourseDetailEntity course = courseFixture();
    // A reading opened with "(" and never closed.
    (*(*course.chapters)[0].contents)[0].contentText = "第一段(di4。";
    (*(*course.chapters)[0].contents)[0].audioUrl = "https://content.example/a.mp3";
    // The audio address is set, so the text alone is what can stop this lesson from opening.
    setCourse(course);
    ControlsTapper tapper;
    CataloguePageStack pages;
    NormalExamChapterExpansionTile tile(testPreferences(), 2, true);
    tapper.tap(tile.chapters()[0]->children()[0]);
    EXPECT_EQ(pages.toasts, QStringList{"资料格式有误"});
    EXPECT_EQ(pages.top<ArticleReadingDeskTopPage>(), nullptr);
}

TEST_F(NormalExamChapterTileTest, ATileWithOneChapterOpen) {
    // L1 averages 85.50 and L3 has 66, while L2 and L4 have no papers, so the picture holds both
    // scored and unscored rows.
    setPapers({paperOf("L1", 80), paperOf("L1", 91), paperOf("L3", 66)});
    NormalExamChapterExpansionTile tile(testPreferences(), 2);
    tile.resize(420, 400);
    tile.show();
    // The grab comes after the window is exposed, so the tile has been shown and laid out at the
    // size set above.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    EXPECT_TRUE(saveControlGrab(tile, "normal_exam_chapter_tile"));
}

}  // namespace
