/*
 * Checks the lesson catalogue tiles for article reading and speech: which lesson they mark as
 * studied, which score a row shows, and what a tap or the tile's appearance sets off. The fixture
 * installs a provider container and puts a course of eight lessons in it; a test then sets any
 * further provider state and builds its tile. Delays run on a scheduler that a test moves by hand,
 * so the instant before a delay ends can be checked as well as its end. What a tap has loaded is
 * read back from the providers and the log.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <set>

#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "page/exam/normal_exam/widget/normal_exam_article_reading_expansion_tile.h"
#include "page/exam/normal_exam/widget/normal_exam_speech_expansion_tile.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "support/catalogue_tile_fixture.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"
#include "widget/text/custom_text.h"

namespace {

using std::chrono::milliseconds;

// Two chapters of 3 and 5 lessons; lesson i of the course has index i and id "A<i>".
NormalExamCourseDetailEntity courseOfThreeAndFive(const QString& learnType = {}) {
    std::vector<NormalExamCourseContentEntity> first;
    std::vector<NormalExamCourseContentEntity> second;
    // The index and the id count from 0 and the titles from 1: i = 3 starts the second chapter as
    // A3, titled 第4篇.
    for (int i = 0; i < 8; ++i) {
        auto lesson = catalogueLesson(QStringLiteral("第%1篇 朗读短文").arg(i + 1),
                                      QStringLiteral("A%1").arg(i), i);
        (i < 3 ? first : second).push_back(lesson);
    }
    NormalExamCourseDetailEntity course;
    course.chapters = std::vector<NormalExamCourseChapterEntity>{
        catalogueChapter("作品一至三", first), catalogueChapter("作品四至八", second)};
    course.learnType = learnType;
    return course;
}

// A context of its own, whose delays the test moves on by hand.
class LessonCatalogueTest : public ::testing::Test {
protected:
    LessonCatalogueTest()
        : scheduler_(new ManualDelayScheduler),
          context_(std::unique_ptr<DelayScheduler>(scheduler_)) {
        // The container has to be in place before setCourse() asks it for a notifier.
        installProviderContainer();
        setCourse(courseOfThreeAndFive());
    }

    static void setCourse(NormalExamCourseDetailEntity course) {
        globalProvider().readNotifier(normalExamChapterProvider).setState({std::move(course)});
    }
    // Passages whose lessons each offer a video and an audio teacher, so that a load tells which
    // mode it ran in.
    static void readPassagesWithTeachers() {
        NormalExamCourseDetailEntity course = courseOfThreeAndFive();
        for (NormalExamCourseChapterEntity& chapter : *course.chapters) {
            for (NormalExamCourseContentEntity& lesson : *chapter.contents) {
                lesson.teachers = {teacher("视频老师")};
                lesson.audioTeachers = {teacher("音频老师")};
            }
        }
        setCourse(std::move(course));
        ArticleReadingModel passages;
        passages.textType = 2;
        globalProvider().readNotifier(articleReadingProvider).setState(passages);
    }
    static NormalExamCourseTeacherEntity teacher(const QString& name) {
        NormalExamCourseTeacherEntity made;
        made.teacherId = name;
        made.teacherName = name;
        return made;
    }
    static void read(const NormalExamCourseContentEntity& lesson) {
        // Replaces the whole reading state, so everything but the current lesson falls back to its
        // default, including a text type set earlier.
        ArticleReadingModel state;
        state.currentContent = lesson;
        globalProvider().readNotifier(articleReadingProvider).setState(state);
    }
    static QStringList highlighted(const LessonCatalogueTile& tile) {
        QStringList names;
        for (QWidget* row : tile.rows()) {
            for (const CustomText* text : row->findChildren<CustomText*>()) {
                // The text colour is what marks a lesson as studied. Names come in row order, and
                // a row adds one entry for each of its texts in this colour.
                if (text->span().style.color == QColor(0xFF2BC5D6)) {
                    names.append(text->span().text);
                }
            }
        }
        return names;
    }

    // Declared before context_ because members are initialised in this order: the constructor
    // creates the scheduler, then hands its ownership to the context. This pointer is only for
    // moving the time on and must not be deleted.
    ManualDelayScheduler* scheduler_;
    TestAppContext context_;
};

TEST_F(LessonCatalogueTest, EveryLessonHasItsRunningPositionAndTheStudiedOneIsTheTarget) {
    // Positions run on across the chapters, so A6 is at 6 although its row is numbered 4 within
    // its chapter, 6 - 3 + 1. Where no lesson matches, the target is 8, one past the last row, so
    // it must not be used as an index unchecked. The same id and index in another course do not
    // match.
    const struct {
        const char* name;
        std::optional<NormalExamCourseContentEntity> studied;
        int target;
        QStringList highlighted;
    } cases[] = {
        {"the fourth lesson of the second chapter",
         catalogueLesson("", "A6", 6),
         6,
         {"4.第7篇 朗读短文"}},
        {"a lesson of another course", catalogueLesson("", "A6", 6, "c2"), 8, {}},
        {"nothing studied", std::nullopt, 8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArticleReadingModel state;
        state.currentContent = c.studied;
        globalProvider().readNotifier(articleReadingProvider).setState(state);
        NormalExamArticleReadingExpansionTile tile;
        ASSERT_EQ(tile.rows().size(), 8u);
        // A set drops repeats, so a size of 8 means that no widget stands for two lessons.
        EXPECT_EQ(std::set<QWidget*>(tile.rows().begin(), tile.rows().end()).size(), 8u);
        EXPECT_EQ(tile.targetPosition(), c.target);
        EXPECT_EQ(highlighted(tile), c.highlighted);
        EXPECT_EQ(shownTexts(*tile.chapters()[1]->header()).join("|"), "作品四至八|共5课时");
    }
}

TEST_F(LessonCatalogueTest, ArticleScoresSkipZerosOnlyForSchoolCoursesAndSpeechCountsAll) {
    // A0 has a stored result of 0 and A1 has none, which keeps a score of zero apart from a lesson
    // never tested.
    globalProvider()
        .readNotifier(mineDesktopProvider)
        .setState(MineDesktopModel{.basicResultAllList = {paperOf("A0", 0)}});
    const struct {
        const char* name;
        bool speech;
        QString learnType;
        QString score;
    } cases[] = {
        {"article, ordinary course", false, "", "0.00分"},
        {"article, school course", false, "school", "未测试"},
        {"speech, school course", true, "school", "0.00分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setCourse(courseOfThreeAndFive(c.learnType));
        std::unique_ptr<QWidget> view(c.speech ? normalExamSpeechExpansionTile()
                                               : new NormalExamArticleReadingExpansionTile);
        auto* tile = qobject_cast<LessonCatalogueTile*>(view.get());
        EXPECT_EQ(shownTexts(*tile->rows()[0]).last(), c.score);
        // The second lesson has no result at all, so it reads as untested in all three cases.
        EXPECT_EQ(shownTexts(*tile->rows()[1]).last(), "未测试");
    }
}

TEST_F(LessonCatalogueTest, ASheetTapClosesAtOnceAndChangesTheLessonLater) {
    readPassagesWithTeachers();
    ClogTail log;
    ControlsTapper tapper;
    CataloguePageStack pages;
    ones().to([] { return new DetailTestPage; });  // the sheet over the reading page
    ASSERT_EQ(pages.depth(), 2);
    std::unique_ptr<QWidget> sheet(normalExamArticleReadingExpansionTile(true));
    auto* tile = qobject_cast<LessonCatalogueTile*>(sheet.get());
    // Row 4 is A4, the second lesson of the second chapter. The section index expected below is
    // therefore 4 - 3 = 1, while the file name keeps the 4.
    tapper.tap(tile->rows()[4]);
    EXPECT_EQ(pages.depth(), 1) << "the sheet closes at once";
    // One millisecond short of the delay nothing may have been loaded; the single step further
    // down completes the 700.
    scheduler_->advance(milliseconds(699));
    EXPECT_TRUE(log.linesWith("[loadContent] START").isEmpty());
    sheet.reset();  // the closed sheet goes; the change still comes
    scheduler_->advance(milliseconds(1));
    EXPECT_EQ(globalProvider().read(articleReadingProvider).sectionIndex, 1)
        << "the lesson's index in its chapter";
    const QStringList loaded = log.linesWith("[loadContent] Article URL: ");
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_TRUE(loaded.front().endsWith("essay_4_0.txt"));
    EXPECT_EQ(log.linesWith("[loadContent] selected teacher founded 视频老师").size(), 1);
}

TEST_F(LessonCatalogueTest, TheTipTellsItsOwnerAndChangesToTheTextPage) {
    readPassagesWithTeachers();
    ClogTail log;
    ControlsTapper tapper;
    int picked = 0;
    NormalExamArticleReadingExpansionTile tile([&] { ++picked; });
    tapper.tap(tile.rows()[2]);
    // The scheduler has not moved yet, so the owner is told at the tap itself and the lesson
    // changes only after the delay.
    EXPECT_EQ(picked, 1);
    scheduler_->advance(milliseconds(700));
    EXPECT_EQ(globalProvider().read(articleReadingProvider).sectionIndex, 2);
    const QStringList loaded = log.linesWith("[loadContent] Article URL: ");
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_TRUE(loaded.front().endsWith("essay_2_0.txt"));
    // The lesson offers both teachers, and a load started from the tip picks the audio one where
    // the sheet's load picks the video one.
    EXPECT_EQ(log.linesWith("[loadContent] selected teacher founded 音频老师").size(), 1);
}

TEST_F(LessonCatalogueTest, ASpeechTapMakesTheTopicCurrentThenTellsItsOwner) {
    ControlsTapper tapper;
    std::vector<QString> order;
    // The callback reads the provider itself, so the list records what was current at the moment
    // the owner was told: A5 means the topic was set first, and none would mean it came too late.
    std::unique_ptr<QWidget> view(normalExamSpeechExpansionTile([&] {
        const auto& topic = globalProvider().read(topicProvider).content;
        order.push_back(topic ? *topic->contentId : QStringLiteral("none"));
    }));
    auto* tile = qobject_cast<LessonCatalogueTile*>(view.get());
    tapper.tap(tile->rows()[5]);
    EXPECT_EQ(order, std::vector<QString>{"A5"});
    settle();
    EXPECT_EQ(tile->targetPosition(), 5);
    // Row 5 is the third lesson of the second chapter, 5 - 3 + 1, hence the number in front of the
    // title.
    EXPECT_EQ(highlighted(*tile), QStringList{"3.第6篇 朗读短文"});
}

TEST_F(LessonCatalogueTest, TheTipScrollsTheStudiedLessonToAFifthOfTheWayDown) {
    read(catalogueLesson("", "A6", 6));
    NormalExamArticleReadingExpansionTile tile;
    // Open the second chapter too, so that the target row is laid out.
    ControlsTapper tapper;
    tapper.tap(tile.chapters()[1]->header());
    settle();
    // A low tile leaves the rows taller than the viewport. Without something to scroll, the bar
    // would stay at 0 and the last check would fail.
    tile.resize(tile.width(), 160);
    tile.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    settle();
    EXPECT_EQ(tile.scrollAnimation().state(), QAbstractAnimation::Stopped);
    // Two separate spans of 200 ms: the scheduler's delay before the scrolling starts, then the
    // length of the animation itself.
    scheduler_->advance(milliseconds(200));
    ASSERT_EQ(tile.scrollAnimation().state(), QAbstractAnimation::Running);
    EXPECT_EQ(tile.scrollAnimation().duration(), 200);
    // Jumps to the end of the animation, so the test does not have to wait for it in real time.
    tile.scrollAnimation().setCurrentTime(200);
    QScrollArea* area = tile.scrollArea();
    const int rowTop = tile.rows()[6]->mapTo(area->widget(), QPoint(0, 0)).y();
    // A fifth of the viewport stays above the row, unless the bar's range ends first. With a row
    // top of 300 and a viewport 160 high, the value is 300 - 32 = 268, or the maximum if that is
    // smaller.
    EXPECT_EQ(area->verticalScrollBar()->value(),
              std::min(area->verticalScrollBar()->maximum(),
                       rowTop - qRound(0.2 * area->viewport()->height())));
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}

TEST_F(LessonCatalogueTest, ATipWithOneChapterOpen) {
    read(catalogueLesson("", "A1", 1));
    globalProvider()
        .readNotifier(mineDesktopProvider)
        .setState(MineDesktopModel{.basicResultAllList = {paperOf("A0", 92.5)}});
    NormalExamArticleReadingExpansionTile tile;
    tile.resize(tile.width(), 360);
    tile.show();
    // The tile has to be on screen before it is grabbed; the fatal check ends the test here if the
    // window never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    EXPECT_TRUE(saveControlGrab(tile, "article_reading_catalogue_tile"));
    std::unique_ptr<QWidget> speech(normalExamSpeechExpansionTile());
    speech->resize(420, 300);
    speech->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(speech.get()));
    EXPECT_TRUE(saveControlGrab(*speech, "speech_catalogue_tile"));
}

}  // namespace
