/*
 * Checks the provider behind the compare course's video screen against a test database and compute
 * worker, with timers that move only when a test advances them. Database tests store papers and
 * marks, open a course, wait for the background tasks to drain and then read the provider's state.
 * Loads run as tasks, so state read before settled() may still lack their results; some tests use
 * this to start a second action while a load is running. A second fixture adds a page stack and
 * page builders that record the arguments pages are opened with. Tests without a fixture check the
 * score scale, the packaged words and the subtitles.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QTest>
#include <QVariantMap>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "engine_model.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/video_course/subtitle.h"
#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "new/base/page_builders/compare_chapter_list_desk_top_page_builder.h"
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "page/exam/compare_course/compare_course_video_provider.h"
#include "reference_text.h"
#include "support/catalogue_tile_fixture.h"
#include "support/clog_tail.h"
#include "support/default_online_params.h"
#include "support/manual_delay_scheduler.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/ai_paper_utils.h"
#include "utils/compute_manager.h"
#include "utils/string_utils.h"
#include "utils/xml_utils.h"

namespace {

using namespace std::chrono_literals;

// Returns a copy, so a caller may alter the record without touching the table. An unknown title is
// reported with ADD_FAILURE because the ASSERT macros need a void function; the caller then
// carries on with an empty record.
CompareCourseRecord compareCourse(const QString& title) {
    for (const CompareCourseRecord& record : compare_course::courseTable()) {
        if (record.title == title) {
            return record;
        }
    }
    ADD_FAILURE() << "no course " << title.toStdString();
    return {};
}

// Keeps the order of the bars, so comparing the result checks order as well as content. barData
// must point to a list; after clear() that list is empty.
QStringList compareLetters(const CompareCourseVideoModel& model) {
    QStringList letters;
    for (const CompareCourseLetterScore& bar : *model.barData) {
        letters << bar.letter;
    }
    return letters;
}

// Flattens paragraphs, lines and marks in reading order. A mark without a word adds an empty
// string, so the length of the result still equals the number of marks.
QStringList compareTestWords(const CompareCourseVideoModel& model) {
    QStringList words;
    for (const ArticleParagraph& paragraph : *model.testParagraphs) {
        for (const LineContentEntity& line : paragraph) {
            for (const auto& mark : line.wordList) {
                words << mark->word.value_or(QString());
            }
        }
    }
    return words;
}

// One character's mark with the given initial score; finals and tones score 90.
DyeWordPin compareMark(const QString& paperId, const QString& word, const QString& pinyin,
                       const QString& initialScore) {
    // Scores are stored as text. The fixed 90s reveal a bar that mixes finals or tones into an
    // initial's average: one initial of 97 averages 97, but together with a final of 90 it would
    // give 93.5.
    DyeWordPin mark;
    mark.paperId = paperId;
    mark.word = word;
    mark.pinyin = pinyin;
    mark.consonantScore = initialScore;
    mark.rhymeScore = QStringLiteral("90");
    mark.toneScore = QStringLiteral("90");
    return mark;
}

// The course logic over this test's database, compute worker and timers, with the catalogue's
// display order in place.
class CompareCourseVideoProviderTest : public testing::Test {
protected:
    // The container has to be installed before globalProvider() is used further down, and the
    // compute worker is waited for so that it is ready when a test opens its first course. If the
    // database cannot start, the fatal assertion also keeps the test body from running.
    void SetUp() override {
        registerDefaultOnlineParams();
        initializeEntityRegistry();
        installProviderContainer();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        QCoro::waitFor(context_.context().compute().initialize());
        globalProvider().readNotifier(compareCourseChapterListProvider).initSort();
        // Counts publications, which lets a test tell "published the same values again" from
        // "published nothing"; comparing the state alone cannot show that.
        published_ =
            provider().addListener([this](const CompareCourseVideoModel&,
                                          const CompareCourseVideoModel&) { ++publishedCount_; });
    }

    // The listener captures this fixture, so it is removed before the fixture goes away. Waiting
    // afterwards keeps tasks of one test from running on into the next.
    void TearDown() override {
        provider().removeListener(published_);
        EXPECT_TRUE(settled());
    }

    static CompareCourseVideoProvider& provider() {
        return globalProvider().readNotifier(compareCourseVideoProvider);
    }
    static const CompareCourseVideoModel& model() { return provider().state(); }

    // Turns the event loop until no task is running, for at most ten seconds, and returns false if
    // some still are. Callers must check the result, or they would go on to read a half-loaded
    // state.
    static bool settled() {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000);
    }

    // The tests use type 0 for a mock exam, 1 for practice and 2 for a course test. testIndex ties
    // a test to its course id and timeStamp decides which papers are newest. Passing std::nullopt
    // stores a paper that has no term score, which differs from the default of 0.
    static void storePaper(const QString& id, int64_t type, int64_t timeStamp, int64_t testIndex,
                           std::optional<double> termScore = 0.0) {
        AiPaper paper;
        paper.id = id;
        paper.type = type;
        paper.timeStamp = timeStamp;
        paper.testIndex = testIndex;
        paper.termScore = termScore;
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
    }

    static void storeMarks(std::vector<DyeWordPin> marks) {
        DBHelper::insertAll(appContext().database(), marks);
    }

    // Opens the course as the course screen does and waits for its loads.
    static void open(const QString& title) {
        // Returns void because ASSERT_TRUE requires it. The assertion ends this helper only, so
        // the calling test continues with its own checks after a timeout.
        provider().initCourseInfo(compareCourse(title));
        ASSERT_TRUE(settled());
    }

    // Reads the scores again as a separate task, so bars and line reflect papers stored or tables
    // changed since the course was opened.
    static void scores() {
        appContext().tasks().start(provider().getPhonemeScores());
        ASSERT_TRUE(settled());
    }

    // Must stay declared above context_: members are initialised in declaration order, and
    // context_'s initialiser is what fills this pointer. In the reverse order the nullptr here
    // would overwrite it. The context owns the scheduler, so it is never deleted through this
    // pointer.
    ManualDelayScheduler* scheduler_ = nullptr;
    TestAppContext context_{ownedScheduler(scheduler_)};
    int64_t published_ = 0;
    int publishedCount_ = 0;
};

// The expected values fit (average - 1) times a factor: 1 at 91, 0.95 from 92 to 96 and 0.9 above
// 96. So 92 gives 91 * 0.95 = 86.45 and 97 gives 96 * 0.9 = 86.4. The result can drop as the
// average rises, as from 96 (90.25) to 96.5 (85.95), and averages below 1 give 0 instead of a
// negative bar.
TEST(CompareCourseBarScore, LetterAveragesOnTheProductScale) {
    const struct {
        double average;
        double bar;
    } cases[] = {{0, 0},     {0.5, 0},    {1, 0},        {91, 90},   {92, 86.45},
                 {95, 89.3}, {96, 90.25}, {96.5, 85.95}, {97, 86.4}, {100, 89.1}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(compare_course::barScoreOf(c.average), c.bar) << "average " << c.average;
    }
}

// Without papers the two charts differ: the bars keep one entry per letter with score 0, so the
// letters can still be shown, while the line has no points at all, not even a zero.
TEST_F(CompareCourseVideoProviderTest, NoStoredPaperGivesAZeroBarPerLetterAndNoLine) {
    open(QStringLiteral("j-q-x"));
    scores();
    EXPECT_EQ(compareLetters(model()), QStringList({"j", "q", "x"}));
    for (const CompareCourseLetterScore& bar : *model().barData) {
        EXPECT_EQ(bar.score, 0) << bar.letter.toStdString();
    }
    EXPECT_TRUE(model().lineData.empty());
}

TEST_F(CompareCourseVideoProviderTest, BarsPoolTheTwoNewestMockExamsOrTestsOfTheCourse) {
    const QString last = QStringLiteral("u_test");
    // The course's last test, then two mock exams after it: only the mock exams count.
    storePaper(last, 2, 100, 0, 70.5);
    // The scores of 10 make a leak visible: with this paper pooled in, n would average (10 + 90 +
    // 94) / 3, about 64.7, instead of 92.
    storeMarks({compareMark(last, "南", "nán", "10"), compareMark(last, "蓝", "lán", "10")});
    storePaper(QStringLiteral("u_mock1"), 0, 200, 0);
    storeMarks({compareMark(QStringLiteral("u_mock1"), "南", "nán", "90")});
    storePaper(QStringLiteral("u_mock2"), 0, 300, 0);
    storeMarks({compareMark(QStringLiteral("u_mock2"), "能", "néng", "94"),
                compareMark(QStringLiteral("u_mock2"), "蓝", "lán", "97")});
    // Newer, but of another course or a practice paper.
    storePaper(QStringLiteral("u_other"), 2, 400, 3);
    // This paper and the practice paper below are newer than both mock exams, so picking papers by
    // time alone would choose them and pull both bars to 0.
    storeMarks({compareMark(QStringLiteral("u_other"), "南", "nán", "0")});
    storePaper(QStringLiteral("u_practice"), 1, 500, 0);
    storeMarks({compareMark(QStringLiteral("u_practice"), "蓝", "lán", "0")});

    open(QStringLiteral("n-l"));
    scores();
    ASSERT_EQ(compareLetters(model()), QStringList({"n", "l"}));
    // Marks are pooled over both papers before averaging: n has 90 and 94, so 92, and (92 - 1) *
    // 0.95 = 86.45. l appears in the second paper only; its absence from the first does not count
    // as a zero, so the average stays 97 and the bar is 96 * 0.9 = 86.4.
    EXPECT_DOUBLE_EQ((*model().barData)[0].score, 86.45) << "n averages 92";
    EXPECT_DOUBLE_EQ((*model().barData)[1].score, 86.4) << "l averages 97";
    // The line uses the term scores of the course's own tests. Had the mock exams been included,
    // their default term score of 0 would appear as further points.
    EXPECT_EQ(model().lineData, std::vector<double>({70.5}));
}

TEST_F(CompareCourseVideoProviderTest, LineHoldsTheFiveNewestTestsOfTheCourse) {
    // Papers are stored oldest first, and index 6 is the id of j-q-x. The line runs newest first,
    // so the result is the reverse of this list without 61, the sixth newest. The missing score
    // becomes a point of 0 and is not skipped; otherwise 61 would move up into the five.
    const std::optional<double> termScores[] = {61, 62, std::nullopt, 64, 65, 66};
    for (int i = 0; i < 6; ++i) {
        storePaper(QStringLiteral("u_t%1").arg(i), 2, 1000 + i, 6, termScores[i]);
    }
    // The newest paper of all, but with index 7, so its 99 must not appear.
    storePaper(QStringLiteral("u_other"), 2, 2000, 7, 99);
    open(QStringLiteral("j-q-x"));
    scores();
    EXPECT_EQ(model().lineData, std::vector<double>({66, 65, 64, 0, 62}));
}

// A read that fails must not look like a course without papers, which would replace the shown
// scores by zero bars and an empty line.
TEST_F(CompareCourseVideoProviderTest, AFailedReadKeepsTheShownScores) {
    storePaper(QStringLiteral("u_t"), 2, 1000, 0, 80);
    open(QStringLiteral("n-l"));
    scores();
    ASSERT_EQ(model().lineData, std::vector<double>({80}));
    const int published = publishedCount_;

    ClogTail log;
    // Dropping the table makes the next query fail inside the provider. The log tail is created
    // first so that it catches the message of that failure, and exactly one line is expected.
    AppDatabase::instance().database()->execute("DROP TABLE ai_paper", {});
    scores();
    EXPECT_EQ(log.linesWith(QStringLiteral("getWordPins error: ")).size(), 1);
    EXPECT_EQ(model().lineData, std::vector<double>({80}));
    EXPECT_EQ(compareLetters(model()), QStringList({"n", "l"}));
    EXPECT_EQ(publishedCount_, published) << "nothing published";
}

// All words of a course form one paragraph with one line. testString holds the same words with a
// numbered pinyin after each character, the form that is later handed to the test page.
TEST_F(CompareCourseVideoProviderTest, OpeningACourseLoadsItsTestWords) {
    open(QStringLiteral("j-q-x"));
    const QStringList words = compareTestWords(model());
    ASSERT_EQ(model().testParagraphs->size(), 1u);
    ASSERT_EQ((*model().testParagraphs)[0].size(), 1u) << "one line of all the words";
    ASSERT_GE(words.size(), 10);
    EXPECT_EQ(words.front(), QStringLiteral("机器"));
    EXPECT_TRUE(model().testString->startsWith(QStringLiteral("机(ji1)器(qi4) 技(ji4)巧(qiao3)")))
        << model().testString->toStdString();
    EXPECT_EQ(model().currentChapter, QStringLiteral("j-q-x"));
    EXPECT_EQ(model().currentTabIndex, compare_course::displayOrder().indexOf("j-q-x"));
}

TEST_F(CompareCourseVideoProviderTest, TheWordsOfAnOvertakenLoadAreDropped) {
    // The first load's words are still on the worker when the course changes.
    provider().initCourseInfo(compareCourse(QStringLiteral("n-l")));
    // No wait separates the two calls. If the first load could still store its result, the list
    // would hold a second paragraph or begin with a word of n-l.
    provider().changeCourse(compareCourse(QStringLiteral("h-f")));
    ASSERT_TRUE(settled());
    ASSERT_EQ(model().testParagraphs->size(), 1u);
    EXPECT_EQ(compareTestWords(model()).front(), QStringLiteral("恢复"));

    // Choosing the same course twice in a row still leaves one set of words.
    provider().changeCourse(compareCourse(QStringLiteral("h-f")));
    // Here both loads belong to the same course, so comparing titles alone could not tell the
    // overtaken one from the current one; two paragraphs would mean both had been added.
    provider().changeCourse(compareCourse(QStringLiteral("h-f")));
    ASSERT_TRUE(settled());
    EXPECT_EQ(model().testParagraphs->size(), 1u);
}

TEST_F(CompareCourseVideoProviderTest, TheSingleCharacterUmlautOfCourseElevenIsNoCourse) {
    // The table spells this title with u followed by the combining mark U+0308. Only the local
    // copy gets the other spelling, which looks the same on screen but is a different string to
    // every lookup. The provider then falls back to empty words, an empty address and tab -1.
    CompareCourseRecord unknown = compareCourse(QStringLiteral("ie-u\u0308e"));
    unknown.title = QStringLiteral("ie-üe");
    provider().initCourseInfo(unknown);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(model().testString->isEmpty());
    EXPECT_TRUE(model().testParagraphs->empty());
    EXPECT_TRUE(model().currentVideoUrl().isEmpty());
    EXPECT_EQ(model().currentTabIndex, -1);
    EXPECT_EQ(model().firstTeacherVideoUrls.count(unknown.title), 0u);
}

TEST_F(CompareCourseVideoProviderTest, VideoAddressesOfBothTeachers) {
    const QString base = serviceSettings().contentBase + QStringLiteral("zeltest/video/duibi/");
    // File names do not follow from the titles by a simple rule: z-zh is stored as zh-z, j-q-x as
    // jqx-zcs, and finals lie under yunmu instead of shengmu. The ün title maps to a file name
    // with the combining mark, so the spelling of both sides matters here.
    const struct {
        const char16_t* title;
        const char16_t* first;
        const char16_t* second;
    } cases[] = {
        {u"n-l", u"lin/shengmu/1920/n-l.mp4", u"zhou/shengmu/1920/n-l.mp4"},
        {u"z-zh", u"lin/shengmu/1920/zh-z.mp4", u"zhou/shengmu/1920/zh-z.mp4"},
        {u"c-ch", u"lin/shengmu/1920/ch-c.mp4", u"zhou/shengmu/1920/ch-c.mp4"},
        {u"s-sh", u"lin/shengmu/1920/sh-s.mp4", u"zhou/shengmu/1920/sh-s.mp4"},
        {u"j-q-x", u"lin/shengmu/1920/jqx-zcs.mp4", u"zhou/shengmu/1920/jqx-zcs.mp4"},
        {u"h-f", u"lin/shengmu/1920/h-f.mp4", u"zhou/shengmu/1920/h-f.mp4"},
        {u"e-o", u"lin/yunmu/1920/e-o.mp4", u"zhou/yunmu/1920/e-o.mp4"},
        {u"ie-u\u0308e", u"lin/yunmu/1920/ie-u\u0308e.mp4", u"zhou/yunmu/1920/ie-u\u0308e.mp4"},
        {u"ün-iong", u"lin/yunmu/1920/u\u0308n-iong.mp4", u"zhou/yunmu/1920/u\u0308n-iong.mp4"},
        {u"in-ing", u"lin/yunmu/1920/in-ing.mp4", u"zhou/yunmu/1920/in-ing.mp4"},
    };
    // Both maps are already filled before a course is opened, with one address per course and
    // teacher.
    EXPECT_EQ(model().firstTeacherVideoUrls.size(), 20u);
    EXPECT_EQ(model().secondTeacherVideoUrls.size(), 20u);
    for (const auto& c : cases) {
        const QString title = QString::fromUtf16(c.title);
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(model().firstTeacherVideoUrls.at(title), base + QString::fromUtf16(c.first));
        EXPECT_EQ(model().secondTeacherVideoUrls.at(title), base + QString::fromUtf16(c.second));
    }
}

TEST_F(CompareCourseVideoProviderTest, AnyTeacherButTheFirstIsTheSecond) {
    open(QStringLiteral("n-l"));
    appContext().tasks().start(provider().loadSubtitle());
    ASSERT_TRUE(settled());
    ASSERT_FALSE(model().subtitleList->empty());
    EXPECT_TRUE(model().subtitleList->front().text.startsWith(QStringLiteral("大家好")));

    ClogTail log;
    // 1 is the regular index of the second teacher; 5 shows that any other non-zero index selects
    // the same teacher and does not leave video and subtitles empty.
    for (int index : {1, 5}) {
        SCOPED_TRACE(index);
        provider().changeTeacher(index);
        ASSERT_TRUE(settled());
        EXPECT_TRUE(
            model().currentVideoUrl().endsWith(QStringLiteral("/zhou/shengmu/1920/n-l.mp4")));
        ASSERT_FALSE(model().subtitleList->empty());
        EXPECT_TRUE(model().subtitleList->front().text.startsWith(QStringLiteral("同学们好")));
    }
    provider().changeTeacher(0);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(model().currentVideoUrl().endsWith(QStringLiteral("/lin/shengmu/1920/n-l.mp4")));
    EXPECT_TRUE(model().subtitleList->front().text.startsWith(QStringLiteral("大家好")));
    // The lines give the old index, then the new one. "5 ,0" shows that the index is kept as
    // passed in and not reduced to 1.
    EXPECT_EQ(log.linesWith(QStringLiteral("changeTeacher ")),
              QStringList({"changeTeacher 0 ,1", "changeTeacher 1 ,5", "changeTeacher 5 ,0"}));
}

TEST_F(CompareCourseVideoProviderTest, TheTabBarMovesAfterItsDelayAndOnEveryCourseChange) {
    std::vector<int> moves;
    open(QStringLiteral("n-l"));
    provider().initTabController([&moves](int index) { moves.push_back(index); });
    // One millisecond short of the delay nothing may move; the next one completes the 200 ms and
    // delivers the index of the current course.
    scheduler_->advance(199ms);
    EXPECT_TRUE(moves.empty());
    scheduler_->advance(1ms);
    EXPECT_EQ(moves, std::vector<int>({3})) << "n-l's place in the display order";

    // Once the controller is set up, a course change moves the tab within the call itself, which
    // is why the result is checked before settled().
    provider().changeCourse(compareCourse(QStringLiteral("z-zh")));
    EXPECT_EQ(moves, std::vector<int>({3, 0}));
    provider().changeCourse({});
    EXPECT_EQ(moves, std::vector<int>({3, 0})) << "no record changes nothing";
    ASSERT_TRUE(settled());
}

// The ways out of the course screen, on a tab's navigator.
class CompareCourseVideoProviderPagesTest : public CompareCourseVideoProviderTest {
protected:
    // The base part runs first because it installs the container the provider lives in. The
    // builders record their arguments and return a bare widget, so navigation is tested without
    // building the actual pages.
    void SetUp() override {
        CompareCourseVideoProviderTest::SetUp();
        ArticleReadingTestDesktopPageBuilder::set(
            [this](const ArticleReadingTestDesktopPageArgs& args) {
                tests.push_back(args);
                return new QWidget;
            });
        CompareCoursePracticeDeskTopPageBuilder::set(
            [this](const CompareCoursePracticeDeskTopPageArgs& args) {
                practices.push_back(args);
                return new QWidget;
            });
        CompareChapterListDeskTopPageBuilder::set(
            [](const CompareChapterListDeskTopPageArgs&) { return new QWidget; });
        stack = std::make_unique<CataloguePageStack>();
    }

    // Two of the builders capture this fixture and are replaced by empty ones before it is
    // destroyed. The page stack goes first, and the base part comes last since it ends with the
    // wait for running tasks.
    void TearDown() override {
        stack.reset();
        ArticleReadingTestDesktopPageBuilder::set({});
        CompareCoursePracticeDeskTopPageBuilder::set({});
        CompareChapterListDeskTopPageBuilder::set({});
        CompareCourseVideoProviderTest::TearDown();
    }

    // Opens the test as a task and waits. The 1 arrives at the page as its textType.
    static void test(const QString& title) {
        const CompareCourseRecord course = compareCourse(title);
        appContext().tasks().start(provider().directToTestPage(1, course.courseId, course.title));
        ASSERT_TRUE(settled());
    }

    std::unique_ptr<CataloguePageStack> stack;
    std::vector<ArticleReadingTestDesktopPageArgs> tests;
    std::vector<CompareCoursePracticeDeskTopPageArgs> practices;
};

TEST_F(CompareCourseVideoProviderPagesTest, TheTestOpensOnlyWithItsWords) {
    // Deliberately not open(): without the wait the words are not there yet when the test is
    // requested. The wait inside test() then lets them arrive, so the second request succeeds.
    provider().initCourseInfo(compareCourse(QStringLiteral("j-q-x")));
    test(QStringLiteral("j-q-x"));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(tests.empty()) << "the words were still on the worker";

    test(QStringLiteral("j-q-x"));
    ASSERT_EQ(tests.size(), 1u);
    const ArticleReadingTestDesktopPageArgs& args = tests.front();
    EXPECT_EQ(args.uniqueString, *model().testString);
    EXPECT_EQ(args.textType, 1);
    EXPECT_EQ(args.title, QStringLiteral("j-q-x"));
    EXPECT_EQ(args.secondTitle, QStringLiteral("j-q-x"));
    EXPECT_TRUE(args.isCompareCourse);
    EXPECT_EQ(args.courseId, 6);
    EXPECT_TRUE(args.learnType.isEmpty());
    ASSERT_EQ(args.paragraphs.size(), 1u);
    ASSERT_EQ(args.paragraphs[0].size(), 1u);
    EXPECT_EQ(args.paragraphs[0][0].wordList.size(),
              static_cast<std::size_t>(compareTestWords(model()).size()));
    EXPECT_EQ(stack->depth(), 2);

    // Clearing empties the words too, which puts the provider back into the state in which a test
    // request is ignored.
    provider().clear();
    test(QStringLiteral("j-q-x"));
    EXPECT_EQ(tests.size(), 1u) << "nothing after clear";
    EXPECT_TRUE(model().barData->empty());
    EXPECT_TRUE(model().lineData.empty());
}

TEST_F(CompareCourseVideoProviderPagesTest, PracticeOpensForTheCurrentCourse) {
    open(QStringLiteral("r-y"));
    provider().directToPracticePage();
    ASSERT_EQ(practices.size(), 1u);
    EXPECT_EQ(practices[0].title, QStringLiteral("r-y"));
    EXPECT_EQ(practices[0].courseId, 5);
}

TEST_F(CompareCourseVideoProviderPagesTest, ACourseChosenInTheCatalogueBecomesCurrent) {
    open(QStringLiteral("n-l"));
    provider().clear();
    ClogTail log;

    // Closed without a choice: nothing changes.
    appContext().tasks().start(provider().directToChapterPage());
    ASSERT_EQ(stack->depth(), 2);
    // The task runs up to showing the catalogue and then waits for that page to close, so the page
    // and its arguments can be inspected before back() hands over a result.
    EXPECT_EQ(ones().getArgs(stack->top<QWidget>()).toMap().value("isFromVideoPage"),
              QVariant(true));
    const int published = publishedCount_;
    ones().back();
    ASSERT_TRUE(settled());
    EXPECT_EQ(publishedCount_, published);
    EXPECT_TRUE(model().testParagraphs->empty());

    // The current course chosen again is published and reloaded.
    appContext().tasks().start(provider().directToChapterPage());
    // Clearing removed the loaded content but not the current course. Choosing that same course
    // must therefore count as a change, or the screen would stay empty.
    ones().back(QVariantMap{{"courseInfo", QVariant::fromValue(compareCourse("n-l"))}});
    ASSERT_TRUE(settled());
    EXPECT_GT(publishedCount_, published);
    EXPECT_EQ(model().testParagraphs->size(), 1u);
    EXPECT_EQ(compareLetters(model()), QStringList({"n", "l"}));
    EXPECT_FALSE(model().subtitleList->empty());

    appContext().tasks().start(provider().directToChapterPage());
    ones().back(QVariantMap{{"courseInfo", QVariant::fromValue(compareCourse("s-sh"))}});
    ASSERT_TRUE(settled());
    EXPECT_EQ(model().currentCourseInfo.title, QStringLiteral("s-sh"));
    EXPECT_EQ(compareTestWords(model()).front(), QStringLiteral("私事"));
    EXPECT_EQ(log.linesWith(QStringLiteral("page args: ")),
              QStringList({"page args: null", "page args: {courseInfo: n-l}",
                           "page args: {courseInfo: s-sh}"}));
}

// The content the course reads: every course has test words that the engine accepts, and
// subtitles of both teachers.
TEST(CompareCourseContent, EveryCourseHasTestWordsTheEngineReads) {
    const QStringList items = QCoro::waitFor(XmlUtils::getXmlStringArray(
        QStringLiteral("new_zel_compare_array_new"),
        QStringLiteral("assets/res/compare/new_zel_compare_array_new.xml")));
    // Words are looked up by position, so item n of the resource must belong to title n; a
    // differing count would shift or lose courses.
    ASSERT_EQ(items.size(), compare_course::courseTitles().size());
    soe::EngineModel engine;
    engine.lang = "zh-cmn-Hans-CN";
    for (qsizetype course = 0; course < items.size(); ++course) {
        SCOPED_TRACE(compare_course::courseTitles()[course].toStdString());
        const DyeWordPinList marks =
            AiPaperUtils::get24DyeWordPins({static_cast<int64_t>(course), 999, items});
        EXPECT_GE(marks.size(), 10u);
        EXPECT_LE(marks.size(), 20u);
        std::size_t characters = 0;
        for (const auto& mark : marks) {
            // Pinyin is comma separated with one syllable per character, so a two-character word
            // needs exactly two parts.
            EXPECT_EQ(mark->pinyin->split(u',').size(), mark->word->size())
                << mark->word->toStdString();
            characters += static_cast<std::size_t>(mark->word->size());
        }
        std::string error;
        const auto reference = soe::parseReferenceText(
            StringUtils::getKTSingleTermTestString(items[course]).toStdString(), engine, error);
        ASSERT_TRUE(reference.has_value()) << error;
        // The engine must find as many syllables as the words have characters: "机(ji1)器(qi4)"
        // counts as 2. A smaller number would mean that characters were lost in parsing.
        EXPECT_EQ(reference->syllableCount(), characters);
    }
}

TEST(CompareCourseContent, BothTeachersHaveSubtitlesOfEveryCourse) {
    for (int teacher : {0, 1}) {
        const QString set = compare_course::teacherOf(teacher).subtitleSet;
        for (const QString& title : compare_course::courseTitles()) {
            SCOPED_TRACE((set + u' ' + title).toStdString());
            const std::vector<Subtitle> subtitles = AiPaperUtils::getCompareVideoSubtitle(
                QCoro::waitFor(XmlUtils::getCompareSubtitleItems(set, title)));
            EXPECT_GE(subtitles.size(), 2u);
        }
    }
    EXPECT_NE(compare_course::teacherOf(0).displayName, compare_course::teacherOf(1).displayName);
}

}  // namespace
