/*
 * Opens the desktop course page inside a fake main tab and checks it through user actions:
 * switching course or teacher, changing the score tab, scrolling, leaving and closing. SetUp
 * replaces the page builders, so the course page gets fake media and a fixed clock, and the pages
 * it opens become blank widgets that are noted by name. A test first stores its papers or learned
 * courses, then calls open, acts, and calls settle before reading the page or the provider state.
 * Time moves only when a test sets the clock or settle advances the media scheduler.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "base/global_audio_desktop_manager.h"
#include "config/size_extension.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "motion_wait.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "new/base/page_builders/compare_chapter_list_desk_top_page_builder.h"
#include "new/route/navigator_wrapper.h"
#include "new/utils/session_services.h"
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"
#include "page/exam/compare_course/compare_course_learned_storage.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "page/exam/compare_course/compare_course_table.h"
#include "page/exam/compare_course/compare_course_video_provider.h"
#include "page/home/home_provider.h"
#include "page/windows/practice/page/compare_course/compare_course_score_chart.h"
#include "page/windows/practice/page/compare_course/compare_course_video_desk_top_page.h"
#include "page/windows/practice/page/compare_course/desktop_compare_video_key.h"
#include "page/windows/practice/page/compare_course/widgets/compare_course_choice_items.h"
#include "page/windows/practice/page/compare_course/widgets/pronounce_widget.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/courses_services_fixture.h"
#include "support/default_online_params.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"
#include "support/test_app_context.h"
#include "support/utils_fixed_clock.h"
#include "utils/compute_manager.h"
#include "utils/toast_utils.h"
#include "widget/desktop/desktop_card.h"
#include "widget/machine_result_problem_summary.h"
#include "widget/text/custom_text.h"
#include "widget/user_info_popup.h"
#include "widget/video_player/desktop_video_players.h"

namespace {

using std::chrono::milliseconds;

const QString kWeakTag = QStringLiteral("assets/image/compare_course/contrast_tag_weak@2x.png");
const QString kEnhanceTag =
    QStringLiteral("assets/image/compare_course/contrast_tag_enhance@2x.png");
const QString kGoodTag = QStringLiteral("assets/image/compare_course/contrast_tag_good@2x.png");
// Ids of the courses used here. They are also positions in the course table, which open() indexes
// with them.
constexpr int64_t kNl = 0;
constexpr int64_t kJqx = 6;
// Noon of a day in 2026, in milliseconds since the epoch.
constexpr int64_t kOpenedMs = 1'797'228'000'000;

// Looked up on every call instead of being kept, because SetUp installs a provider container for
// each test.
CompareCourseVideoProvider& videoProvider() {
    return globalProvider().readNotifier(compareCourseVideoProvider);
}

const CompareCourseVideoModel& videoModel() {
    return videoProvider().state();
}

// A character mark of a stored paper whose initial and final scored as given.
DyeWordPin storedMark(const QString& paperId, int64_t index, const char* word, const char* pinyin,
                      const char* consonant, const char* rhyme) {
    DyeWordPin mark;
    mark.paperId = paperId;
    mark.index = index;
    mark.word = QString::fromUtf8(word);
    mark.pinyin = QString::fromUtf8(pinyin);
    mark.consonantScore = QString::fromUtf8(consonant);
    mark.rhymeScore = QString::fromUtf8(rhyme);
    // Tone and total score are the same for each mark; only the initial and final scores vary
    // between tests.
    mark.toneScore = QStringLiteral("90");
    mark.score = 85;
    mark.sub = 0;
    return mark;
}

// The course screen pushed on the exam tab's navigator as the catalogue pushes it, its video on
// fake engines and its switch guard on a clock that stands still; the pages it leaves for are
// recorded instead of built.
class CompareCourseVideoPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerDefaultOnlineParams();
        initializeEntityRegistry();
        installProviderContainer();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        // Blocks until the coroutine has finished, so the page never meets a compute manager that
        // is still starting.
        QCoro::waitFor(appContext().compute().initialize());
        sessionStore().putObject(PreferenceKeys::userInfo, nlohmann::json{{"userId", "123"}});
        // The catalogue fills its display order when it opens.
        globalProvider().readNotifier(compareCourseChapterListProvider).initSort();
        // The fixture's own QObject is the connection's context, so the connection ends with the
        // fixture and the captured this is not used afterwards.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
        // The builders must be in place before a test opens or leaves the course page, as each
        // push creates its widget through them.
        CompareCourseVideoDeskTopPageBuilder::set(
            [this](const CompareCourseVideoDeskTopPageArgs& args) -> QWidget* {
                return new CompareCourseVideoDeskTopPage(
                    args.courseInfo, testCoursesServices(),
                    {media.environment(), &clock, PronounceAudio{&tipsAudio, &media.scheduler}});
            });
        CompareCourseRecordDeskTopPageBuilder::set(
            [this](const CompareCourseRecordDeskTopPageArgs& args) {
                return left("records", args);
            });
        CompareCoursePracticeDeskTopPageBuilder::set(
            [this](const CompareCoursePracticeDeskTopPageArgs& args) {
                return left("practice", args);
            });
        // The catalogue and the reading test are noted by name only; leftWith is filled just by
        // the two builders above, which go through left().
        CompareChapterListDeskTopPageBuilder::set(
            [this](const CompareChapterListDeskTopPageArgs&) -> QWidget* {
                opened << QStringLiteral("catalogue");
                return new QWidget;
            });
        ArticleReadingTestDesktopPageBuilder::set(
            [this](const ArticleReadingTestDesktopPageArgs&) -> QWidget* {
                opened << QStringLiteral("test");
                return new QWidget;
            });
        window.resize(1229, 768);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        host = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key});
        tab = showExamTestTab(key, &window);
    }

    // The page goes first and its tasks are waited for while the media, clock and audio members
    // still exist. The builders are emptied because their lambdas capture this fixture, which is
    // about to be destroyed.
    void TearDown() override {
        delete tab;
        releaseClosedRoutes();
        host.reset();
        // Expects rather than asserts, so a task that hangs does not keep the clean-up below from
        // running.
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }));
        CompareCourseVideoDeskTopPageBuilder::set({});
        CompareCourseRecordDeskTopPageBuilder::set({});
        CompareCoursePracticeDeskTopPageBuilder::set({});
        CompareChapterListDeskTopPageBuilder::set({});
        ArticleReadingTestDesktopPageBuilder::set({});
        sessionStore().remove(PreferenceKeys::userInfo);
    }

    // A template because the practice and records arguments are separate types that share only the
    // title and courseId read here.
    template <class Args>
    QWidget* left(const char* page, const Args& args) {
        opened << QString::fromUtf8(page);
        leftWith.push_back({args.title, args.courseId});
        return new QWidget;
    }

    // Opens the course as the catalogue does and waits until its first scores are in.
    CompareCourseVideoDeskTopPage* open(int64_t courseId) {
        // Set before the page is built, so its video's build time is exactly kOpenedMs and at()
        // can count from there.
        clock.set(FixedClock::at(QDateTime::fromMSecsSinceEpoch(kOpenedMs)));
        ones().to(CompareCourseVideoDeskTopPageBuilder::pageOf(
            {compare_course::courseTable().at(static_cast<size_t>(courseId))},
            QStringLiteral("CompareCourseVideoDeskTopPage")));
        // The navigator's current route is the course page that was just pushed. The cast gives
        // null if another page is on top.
        page =
            qobject_cast<CompareCourseVideoDeskTopPage*>(tab->navigator()->currentRoute()->page());
        EXPECT_NE(page, nullptr);
        settle();
        return page;
    }
    // The pushes have moved in.
    void settlePushes() { EXPECT_TRUE(waitForStill(window)); }
    // The pushes have moved in and every load the page started has ended.
    void settle() {
        settlePushes();
        // A new video's reload waits out its pauses on the media clock.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                media.scheduler.advance(100);
                return appContext().tasks().running() == 0;
            },
            5000));
        // Delivers what the last tasks posted as they ended.
        QCoreApplication::processEvents();
    }
    // Counts from the opening and not from the previous call: at(1200) followed by at(2400) leaves
    // 1200 ms between them.
    void at(int64_t msAfterOpening) {
        clock.set(FixedClock::at(QDateTime::fromMSecsSinceEpoch(kOpenedMs + msAfterOpening)));
    }
    // Needs an open page with its video player mounted, since nothing here is checked for null.
    FakeMediaEngine& videoEngine() const {
        return *qobject_cast<FakeMediaEngine*>(page->videoPlayer()->controller().videoController());
    }
    // Clicks the middle of the tab with a real mouse event, so the page's own handling of the tab
    // bar runs. A failed assertion leaves only this helper, and the calling test goes on.
    void tapScoreTab(int index) {
        auto* bar = page->scoreSwitch()->findChild<TabBarWidget*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center().toPoint());
    }

    // Stores a paper of type 0 with its character marks. The marks must carry the same paper id,
    // since that is their only link to the paper.
    static void storeMockExam(const QString& id, int64_t timeStamp, std::vector<DyeWordPin> marks) {
        AiPaper paper;
        paper.id = id;
        paper.type = 0;
        paper.timeStamp = timeStamp;
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
        DBHelper::insertAll(appContext().database(), marks);
    }
    // Stores a paper of type 2, tied to its course through testIndex. The score may be absent,
    // which is stored as a missing value and not as zero.
    static void storeCourseTest(const QString& id, int64_t courseId, int64_t timeStamp,
                                std::optional<double> score) {
        AiPaper paper;
        paper.id = id;
        paper.type = 2;
        paper.testIndex = courseId;
        paper.timeStamp = timeStamp;
        paper.termScore = score;
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
    }

    FakeMediaSetup media;
    // Must be declared after media, whose engine factory and scheduler it takes when it is
    // constructed.
    GlobalAudioDesktopManager tipsAudio{media.engines.factory(), media.scheduler};
    FixedClock clock;
    ControlsTapper tapper;
    QWidget window;
    NavigatorKey key;
    std::unique_ptr<FakeMainTabHost> host;
    // Deleted by hand in TearDown, before the host and the other members go.
    NavigatorWrapper* tab = nullptr;
    // Set by open() and not owned. Once the page has been popped, it must not be used until the
    // next open().
    CompareCourseVideoDeskTopPage* page = nullptr;
    QObject toastContext;
    QStringList toasts;
    QStringList opened;
    std::vector<std::pair<QString, int64_t>> leftWith;
};

}  // namespace

// Three of twenty courses give 15%. Learned courses add up within the test, so the case with none
// has to come first.
TEST_F(CompareCourseVideoPageTest, TheProgressTellsTheShareOfCoursesLearned) {
    struct Case {
        std::vector<int64_t> learned;
        QString text;
    };
    for (const Case& c : {Case{{}, "已学0%•共20节"}, Case{{0, 1, 2}, "已学15%•共20节"}}) {
        SCOPED_TRACE(c.text.toStdString());
        for (const int64_t id : c.learned) {
            CompareCourseLearnedStorage::markAsLearned(testPreferences(), id);
        }
        open(kNl);
        EXPECT_EQ(page->findChild<DesktopCard*>()->subtitle(), c.text);
        // Closes this page before the next case, which opens a new one and reads the progress
        // afresh.
        tab->navigator()->pop();
        settle();
    }
    // With no courses at all, the share is 0% and nothing is divided by zero.
    EXPECT_EQ(CompareCourseVideoDeskTopPage::progressTextOf(0, 0), "已学0%•共0节");
    EXPECT_EQ(CompareCourseVideoDeskTopPage::progressTextOf(19, 20), "已学95%•共20节");
}

// The course is marked in storage while the page is up, and the score reload that follows must
// bring the subtitle to one in twenty, 5%.
TEST_F(CompareCourseVideoPageTest, TheProgressFollowsACourseLearnedWhileThePageIsOpen) {
    open(kNl);
    CompareCourseLearnedStorage::markAsLearned(testPreferences(), kNl);
    appContext().tasks().start(videoProvider().getPhonemeScores());  // as a stored test does
    settle();
    EXPECT_EQ(page->findChild<DesktopCard*>()->subtitle(), "已学5%•共20节");
}

// The limit is inclusive: 1199 ms after the build a switch is refused, at 1200 ms it goes through.
// Courses and teachers share the guard but have their own messages.
TEST_F(CompareCourseVideoPageTest, ASwitchWithin1200MsOfTheVideosBuildIsRefused) {
    open(kNl);
    ASSERT_EQ(page->lastVideoBuildTime(), kOpenedMs);
    ASSERT_TRUE(page->videoPlayer()->url().contains("/lin/shengmu/1920/n-l.mp4"));

    at(1199);
    tapper.tap(page->chipOf("z-zh"));
    tapper.tap(page->teacherCard(1));
    EXPECT_EQ(toasts, (QStringList{"请勿频繁切换课程", "请勿频繁切换教师"}));
    EXPECT_EQ(videoModel().currentChapter, "n-l");
    EXPECT_EQ(videoModel().currentTeacherIndex, 0);

    // Only one millisecond after the refused taps, so a refusal does not start the wait again.
    at(1200);
    tapper.tap(page->chipOf("z-zh"));
    settle();
    EXPECT_EQ(videoModel().currentChapter, "z-zh");
    EXPECT_TRUE(page->chipOf("z-zh")->box()->isSelected());
    EXPECT_FALSE(page->chipOf("n-l")->box()->isSelected());
    // The file name is not the chapter title: "z-zh" plays zh-z.mp4.
    EXPECT_TRUE(page->videoPlayer()->url().contains("/lin/shengmu/1920/zh-z.mp4"));
    // The accepted switch built a new video and so restarted the guard, which is why the next
    // switch waits until 2400.
    EXPECT_EQ(page->lastVideoBuildTime(), kOpenedMs + 1200);

    at(2400);
    tapper.tap(page->teacherCard(1));
    settle();
    EXPECT_EQ(videoModel().currentTeacherIndex, 1);
    EXPECT_TRUE(page->teacherCard(1)->isSelected());
    EXPECT_FALSE(page->teacherCard(0)->isSelected());
    EXPECT_TRUE(page->videoPlayer()->url().contains("/zhou/shengmu/1920/zh-z.mp4"));
    // Still the two messages from the refused taps; the accepted switches added none.
    EXPECT_EQ(toasts.size(), 2);
}

// The place in the ranking selects the group and the score then selects the tag. Among the first
// three, a score below 80 is weak, 80 up to but not including 90 is to be enhanced, and 90 or more
// has no tag. Among the last three, only 90 or more is good.
TEST_F(CompareCourseVideoPageTest, ChipTagsFollowTheWeakestAndStrongestThreeAtTheirBounds) {
    struct Case {
        std::vector<SoundScore> ranking;
        QString title;
        QString tag;
    };
    // With two entries both count among the first three, so "z-zh" gets no good tag in spite of
    // its 95.
    const std::vector<SoundScore> two{{"n-l", 75}, {"z-zh", 95}};
    // weakest first: the first three, then the last three
    const std::vector<SoundScore> six{{"n-l", 80},  {"z-zh", 90}, {"c-ch", 50},
                                      {"s-sh", 70}, {"r-l", 90},  {"r-y", 89.9}};
    // With four entries the groups overlap. "c-ch" is third from the start and second from the
    // end, and the first group wins, so its 95 gives no tag. "s-sh", with the same score, is only
    // in the last group and is good.
    const std::vector<SoundScore> four{{"n-l", 79.9}, {"z-zh", 85}, {"c-ch", 95}, {"s-sh", 95}};
    // "h-f" is not in the ranking at all, and the last case has an empty ranking; both must give
    // no tag.
    for (const Case& c :
         {Case{two, "n-l", kWeakTag}, Case{two, "z-zh", ""}, Case{six, "n-l", kEnhanceTag},
          Case{six, "z-zh", ""}, Case{six, "c-ch", kWeakTag}, Case{six, "s-sh", ""},
          Case{six, "r-l", kGoodTag}, Case{six, "r-y", ""}, Case{six, "h-f", ""},
          Case{four, "n-l", kWeakTag}, Case{four, "c-ch", ""}, Case{four, "s-sh", kGoodTag},
          Case{{}, "n-l", ""}}) {
        SCOPED_TRACE((c.title + " of " + QString::number(c.ranking.size())).toStdString());
        EXPECT_EQ(CompareCourseVideoDeskTopPage::tagImageOf(c.title, c.ranking), c.tag);
    }
}

TEST_F(CompareCourseVideoPageTest, TheChipsShowTheTagsOfTheRankingAsItChanges) {
    open(kNl);
    EXPECT_EQ(page->chipOf("n-l")->tag(), "");
    HomeProvider& home = globalProvider().readNotifier(homeProvider);
    // A copy of the current state, so that setState changes the ranking and leaves the rest as it
    // was.
    HomeModel ranked = home.state();
    ranked.allSortedScores = {{"n-l", 75}, {"z-zh", 95}};
    home.setState(ranked);
    // Read right after setState without settling: the chips must follow the ranking at once.
    EXPECT_EQ(page->chipOf("n-l")->tag(), kWeakTag);
    EXPECT_EQ(page->chipOf("z-zh")->tag(), "");
    // Four entries now, with "n-l" moved to the last place. Its 92 earns the good tag, and the
    // weak one it had before must go.
    ranked.allSortedScores = {{"z-zh", 60}, {"c-ch", 70}, {"s-sh", 75}, {"n-l", 92}};
    home.setState(ranked);
    EXPECT_EQ(page->chipOf("n-l")->tag(), kGoodTag);
    EXPECT_EQ(page->chipOf("z-zh")->tag(), kWeakTag);
}

// A score of zero and a missing score both reach the line as 0, so the line data is not empty. The
// empty text must therefore depend on whether there is any score above zero, not on the number of
// entries.
TEST_F(CompareCourseVideoPageTest, WithoutScoresBothTabsShowTheirEmptyState) {
    storeCourseTest("zero", kNl, kOpenedMs - 1000, 0);
    storeCourseTest("none", kNl, kOpenedMs - 2000, std::nullopt);
    open(kNl);
    EXPECT_TRUE(videoModel().barData->empty()) << "all-zero bars are emptied in place";
    ASSERT_EQ(videoModel().lineData, (std::vector<double>{0, 0}));
    EXPECT_EQ(page->emptyText(), "暂无单项成绩，快去测试吧");

    tapScoreTab(1);
    // The page and the chart each hold a tab index, and a tap has to move both.
    EXPECT_EQ(page->scoreTabIndex(), 1);
    EXPECT_EQ(page->scoreChartView()->shownTab(), 1);
    EXPECT_EQ(page->emptyText(), "暂无测试成绩，快去测试吧");
    tapScoreTab(0);
    EXPECT_EQ(page->scoreChartView()->shownTab(), 0);
    EXPECT_EQ(page->emptyText(), "暂无单项成绩，快去测试吧");
}

TEST_F(CompareCourseVideoPageTest, StoredResultsShowTheBarsAndTheLine) {
    // One character starting with n and one starting with l, so that both letters of the course
    // have something to score.
    storeMockExam("mock", kOpenedMs - 1000,
                  {storedMark("mock", 0, "你", "ni3", "76", "90"),
                   storedMark("mock", 1, "蓝", "lan2", "97", "90")});
    // Each later pass stores an older test: 70 is the newest, 90 the oldest.
    for (int i = 0; i < 3; ++i) {
        storeCourseTest(QStringLiteral("test%1").arg(i), kNl, kOpenedMs - 5000 - i * 1000,
                        70 + 10 * i);
    }
    open(kNl);
    ASSERT_EQ(videoModel().barData->size(), 2u);
    EXPECT_EQ(page->emptyText(), "");
    EXPECT_TRUE(page->emptyLayer()->isHidden());
    // The stored initials are 76 and 97 while the labels read 75 and 86, so the bars show a
    // computed score and not the stored ones.
    EXPECT_EQ(page->scoreChartView()->valueLabels(), (QStringList{"75", "86"}));
    EXPECT_TRUE(saveControlGrab(window, QStringLiteral("compare_course_video_page_bars")));

    tapScoreTab(1);
    EXPECT_EQ(page->emptyText(), "");
    EXPECT_EQ(page->scoreChartView()->shownTab(), 1);
    // The chart lays its series out on the next turns of the event loop and animates the line in
    // on its own timers, which nothing outside the chart module sees end.
    QTest::qWait(200);
    EXPECT_TRUE(saveControlGrab(window, QStringLiteral("compare_course_video_page_line")));
}

TEST_F(CompareCourseVideoPageTest, TheInfoIconExplainsBothTabsUntilATapCloses) {
    open(kNl);
    tapper.tap(page->infoIcon());
    // Asserted, because panel() is used from here on and needs a popup that is showing.
    ASSERT_TRUE(UserInfoPopup::isShown());
    QStringList lines;
    for (const CustomText* text : UserInfoPopup::panel()->findChildren<CustomText*>()) {
        lines << text->span().text;
    }
    EXPECT_EQ(lines, (QStringList{"测评成绩：近5次本课测评成绩曲线图",
                                  "单项掌握：近期机考及本课测试综合掌握情况"}));
    // The painter has no meta-object, so findChild cannot tell it from another widget.
    std::vector<const _WeakHintTrianglePainter*> triangles;
    for (const QWidget* child : UserInfoPopup::panel()->findChildren<QWidget*>()) {
        if (const auto* triangle = dynamic_cast<const _WeakHintTrianglePainter*>(child)) {
            triangles.push_back(triangle);
        }
    }
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0]->color(), QColor(0, 0, 0, qRound(255 * 0.7)));
    EXPECT_TRUE(saveControlGrab(window, QStringLiteral("compare_course_video_page_info")));
    QWidget* panel = UserInfoPopup::panel();
    // The deepest widget at the centre of the panel. Tapping it shows that a tap on the
    // explanation itself closes the popup.
    QWidget* inside = panel->childAt(panel->rect().center());
    ASSERT_NE(inside, nullptr);
    tapper.tap(inside);
    EXPECT_FALSE(UserInfoPopup::isShown());
}

TEST_F(CompareCourseVideoPageTest, LeavingThePagePausesTheVideoFirst) {
    open(kNl);
    struct Case {
        QString way;
        QWidget* control;
    };
    // The controls belong to the one page opened above, which stays beneath each pushed page, so
    // the pointers hold for the whole loop.
    for (const Case& c :
         {Case{"catalogue", page->allButton()}, Case{"practice", page->practiceEntry()},
          Case{"records", page->recordsLink()}, Case{"test", page->testEntry()}}) {
        SCOPED_TRACE(c.way.toStdString());
        opened.clear();
        videoEngine().play();
        ASSERT_TRUE(videoEngine().isPlaying());
        tapper.tap(c.control);
        // Checked straight after the tap, before the pushed page has moved in: the pause must not
        // wait for the animation.
        EXPECT_FALSE(videoEngine().isPlaying());
        // The catalogue's opening waits for the course chosen there until it closes.
        settlePushes();
        // value(0) gives an empty string when nothing was opened, so a dead control fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(opened.value(0), c.way);
        // Goes back to the course page. Here settle() can wait for all tasks, because a closed
        // catalogue ends the wait that began with its opening.
        while (tab->navigator()->currentRoute()->page() != page) {
            tab->navigator()->pop();
            settle();
        }
        EXPECT_FALSE(videoEngine().isPlaying()) << "the page does not resume it on return";
    }
    // The catalogue and the test are not in this list, so the two entries come from practice and
    // records, in loop order.
    const std::vector<std::pair<QString, int64_t>> courses{{"n-l", kNl}, {"n-l", kNl}};
    EXPECT_EQ(leftWith, courses) << "practice and records open the current course";
}

// A reload of the same course must keep the chosen letter. Another course must reset it: index 2
// stands for "x" among three letters but does not exist among "n" and "l".
TEST_F(CompareCourseVideoPageTest, TheTipsFollowTheCourseAndKeepTheirTabForTheSameCourse) {
    open(kJqx);
    PronounceWidget* tips = page->pronounceWidget();
    EXPECT_EQ(tips->letters(), (QStringList{"j", "q", "x"}));
    tips->tabController()->setIndex(2);
    appContext().tasks().start(videoProvider().getPhonemeScores());  // the same course rebuilds
    settle();
    EXPECT_EQ(tips->selectedIndex(), 2);

    // Well past the 1200 ms guard, so the switch is accepted.
    at(5000);
    tapper.tap(page->chipOf("n-l"));
    settle();
    EXPECT_EQ(tips->letters(), (QStringList{"n", "l"}));
    EXPECT_EQ(tips->selectedIndex(), 0);
}

TEST_F(CompareCourseVideoPageTest, TheSlideHintHidesNearTheEndOfTheContentAndReturns) {
    open(kNl);
    EXPECT_TRUE(page->showSlideHint()) << "no scroll yet";
    QScrollBar* bar = page->contentScroll()->verticalScrollBar();
    // The limit is scaled with the screen like the page's other sizes, so it is worked out here
    // and not written as 50.
    const int nearEnd = qRound(SizeExtension::setWidth(50));
    // With less to scroll, the first step would ask for a negative position, which the scroll bar
    // clamps to the top.
    ASSERT_GT(bar->maximum(), nearEnd) << "the content is taller than its column";
    struct Step {
        int fromEnd;
        bool hint;
    };
    // The hint shows only while more than the limit remains, so exactly nearEnd already hides it.
    // The last step is back at the top and proves that the hint returns.
    for (const Step& step : {Step{nearEnd + 1, true}, Step{nearEnd, false}, Step{0, false},
                             Step{bar->maximum(), true}}) {
        SCOPED_TRACE(step.fromEnd);
        bar->setValue(bar->maximum() - step.fromEnd);
        EXPECT_EQ(page->showSlideHint(), step.hint);
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // parents.
        EXPECT_EQ(page->slideHint()->isHidden(), !step.hint);
    }
}

TEST_F(CompareCourseVideoPageTest, ClosingThePageClearsTheScoresAndTestWordsAndLetsGoOfTheVideo) {
    storeCourseTest("t", kNl, kOpenedMs - 1000, 80);
    open(kNl);
    // Proves that there is a score to clear before the page is closed.
    ASSERT_EQ(videoModel().lineData, std::vector<double>{80});
    ASSERT_NE(desktopCompareVideoKey().currentPlayer(), nullptr);
    tab->navigator()->pop();
    settle();
    releaseClosedRoutes();
    // Deferred deletes wait for control to return to an event loop, which does not happen inside a
    // test body. Sending them by hand destroys the page before the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(videoModel().lineData.empty());
    EXPECT_TRUE(videoModel().testString->isEmpty());
    EXPECT_TRUE(videoModel().testParagraphs->empty());
    EXPECT_EQ(videoModel().currentChapter, "n-l") << "the course stays for the next visit";
    EXPECT_EQ(desktopCompareVideoKey().currentPlayer(), nullptr);
    // The key is global and outlives the page, so code may still call it when no player is
    // mounted.
    desktopCompareVideoKey().pause();  // nothing mounted: nothing happens
}
