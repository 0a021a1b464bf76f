/*
 * Follows one course, n-l, from the catalogue through its test to the deletion of the stored
 * result, with the real pages and the real database access in between. Each step taps a control of
 * the page on top, lets everything settle and then takes the new top page by its type, so a step
 * depends on all steps before it. Effects are checked on two sides, in the stored data and in the
 * page or provider that shows it. Waiting times are passed by advancing a scheduler.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <QTest>

#include <nlohmann/json.hpp>

#include "base/global_audio_desktop_manager.h"
#include "courses/compare_course/compare_record_cards.h"
#include "courses/record_dialog_tags.h"
#include "database/ai_paper_dao.h"
#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "lib_base/route/shared_axis_transition.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/page_builders/compare_chapter_list_desk_top_page_builder.h"
#include "new/utils/session_services.h"
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"
#include "page/exam/compare_course/compare_course_learned_storage.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "page/exam/compare_course/compare_course_video_provider.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "page/windows/practice/page/compare_course/compare_chapter_list_desk_top_page.h"
#include "page/windows/practice/page/compare_course/compare_course_pages.h"
#include "page/windows/practice/page/compare_course/compare_course_record_desk_top_page.h"
#include "page/windows/practice/page/compare_course/compare_course_result_desk_top_page.h"
#include "page/windows/practice/page/compare_course/compare_course_video_desk_top_page.h"
#include "page/windows/practice/page/compare_course/widgets/course_item.h"
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_desktop_page.h"
#include "support/audio_test_fakes.h"
#include "support/courses_services_fixture.h"
#include "support/normal_exam_test/article_reading_test_page_fixture.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "widget/test_progress_bar/test_progress_bar.h"

namespace {

using std::chrono::milliseconds;

// A learner goes through one course the way the desktop leads: catalogue, course screen, the
// course test on the engine stand-in, its result, the records, the stored result again and its
// deletion. Only the course video plays on fake engines.
class CompareCourseEndToEndTest : public ArticleReadingTestPageFixture {
protected:
    void SetUp() override {
        ArticleReadingTestPageFixture::SetUp();
        // Blocks until the coroutine has finished, so that no later step meets compute half
        // initialised.
        QCoro::waitFor(appContext().compute().initialize());
        // The learned list is kept per user. With nobody signed in the mark after the test would
        // be dropped and the count would stay 0.
        sessionStore().putObject(PreferenceKeys::userInfo, nlohmann::json{{"userId", "123"}});
        // Registers all the course pages first and then replaces the builder of the video page. In
        // the other order the regular builder would overwrite the one with fake engines.
        registerCompareCoursePages(testCoursesServices());
        CompareCourseVideoDeskTopPageBuilder::set(
            [this](const CompareCourseVideoDeskTopPageArgs& args) -> QWidget* {
                return new CompareCourseVideoDeskTopPage(
                    args.courseInfo, testCoursesServices(),
                    {media.environment(), nullptr, PronounceAudio{&tipsAudio, &media.scheduler}});
            });
    }

    // The base class tears down first; the registration then replaces the builder that captured
    // this fixture and its media, which are about to be destroyed.
    void TearDown() override {
        ArticleReadingTestPageFixture::TearDown();
        registerCompareCoursePages(testCoursesServices());
        sessionStore().remove(PreferenceKeys::userInfo);
    }

    template <class Page>
    Page* top() const {
        // Gives null both when there is no route and when the page on top is of another type, so a
        // null check also proves which page is shown.
        const Route* route = navigator()->currentRoute();
        return route ? qobject_cast<Page*>(route->page()) : nullptr;
    }

    void settleAll() { settleAllOn(media.scheduler); }

    // Read from the container at every call, so that each check sees the current state and not one
    // saved before a step.
    static const CompareCourseVideoModel& course() {
        return globalProvider().read(compareCourseVideoProvider);
    }

    FakeMediaSetup media;
    // Built from the factory and scheduler of media, so media has to be declared before it and
    // outlive it.
    GlobalAudioDesktopManager tipsAudio{media.engines.factory(), media.scheduler};
};

}  // namespace

// The order is the learner's own: the result exists only after the test, the records list it, and
// deleting it there must empty both the list and the table.
TEST_F(CompareCourseEndToEndTest, ACourseTestIsStoredShownListedReopenedAndDeleted) {
    ones().to(CompareChapterListDeskTopPageBuilder::pageOf({}, "CompareChapterListDeskTopPage"));
    settleAll();
    auto* catalogue = top<CompareChapterListDeskTopPage>();
    ASSERT_NE(catalogue, nullptr);
    CourseItem* nl = nullptr;
    for (CourseItem* item : catalogue->courseItems()) {
        if (item->course().title == QStringLiteral("n-l")) {
            nl = item;
        }
    }
    ASSERT_NE(nl, nullptr);
    tapper.tap(nl->tapArea());
    settleAll();

    auto* screen = top<CompareCourseVideoDeskTopPage>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(course().currentChapter, QStringLiteral("n-l"));
    ASSERT_FALSE(course().testParagraphs->empty()) << "the course's test words arrived";
    EXPECT_TRUE(course().lineData.empty());
    // Opening the course does not count as learning it; the count rises once its test is finished.
    EXPECT_EQ(CompareCourseLearnedStorage::getLearnedCount(testPreferences()), 0);

    engine->attempts.push_back({{{95, 60, 90}}, std::nullopt, false, 1000});
    tapper.tap(screen->testEntry());
    settleAll();
    auto* test = top<ArticleReadingTestDesktopPage>();
    ASSERT_NE(test, nullptr);
    // Three waits in a row: the delay before the test is ready, the preparation countdown, given
    // in seconds and so multiplied by 1000, and three seconds of reading before the submit.
    advance(milliseconds(ArticleReadingTestDesktopPage::kReadyDelayMs));
    advance(milliseconds(ArticleReadingTestDesktopPage::kPrepareSeconds * 1000));
    advance(milliseconds(3000));
    ASSERT_NE(test->progressBar(), nullptr);
    test->progressBar()->submit();
    settle();
    advance(milliseconds(1000));
    settleAll();

    // Asks the database through a DAO of its own, past the pages. The 0 is the course id of n-l.
    const std::vector<AiPaper> stored =
        AiPaperDao(appContext().database()).get5NewestCompareAiPaper(0);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().type, 2);
    // A missing score is read as 0 and so fails just like a score of 0.
    EXPECT_GT(stored.front().termScore.value_or(0), 0);
    EXPECT_EQ(CompareCourseLearnedStorage::getLearnedCount(testPreferences()), 1);
    // The course screen lies below the result at this moment, so its line must have been updated
    // without the learner returning to it.
    ASSERT_EQ(course().lineData.size(), 1u) << "the course screen's line has the new test";
    EXPECT_DOUBLE_EQ(course().lineData.front(), stored.front().termScore.value_or(0));
    EXPECT_EQ(course().barData->size(), 2u);

    auto* result = top<CompareCourseResultDeskTopPage>();
    ASSERT_NE(result, nullptr) << "the result replaces the test";
    EXPECT_FALSE(result->shownScore().isEmpty());
    EXPECT_FALSE(result->shownSuggestion().isEmpty());
    EXPECT_EQ(result->scoreBars().size(), 2);
    // Kept as text to compare with the result reopened from the records, which has to be rebuilt
    // from stored data alone.
    const QString shownScore = result->shownScore();
    const QString shownSuggestion = result->shownSuggestion();
    grab(QStringLiteral("compare_course_end_to_end_result"));

    navigator()->pop();
    settleAll();
    // The same widget as before the test, not a new one: the result took the place of the test, so
    // one pop leads back here.
    ASSERT_EQ(top<CompareCourseVideoDeskTopPage>(), screen);
    // One learned course out of the 20 in the table is 5 percent.
    EXPECT_TRUE(screen->progressText().startsWith(QStringLiteral("已学5%")));
    tapper.tap(screen->recordsLink());
    settleAll();
    auto* records = top<CompareCourseRecordDeskTopPage>();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(recordCardsOf(records).size(), 1);

    tapper.tap(recordCardsOf(records).front()->detailsButton());
    settleAll();
    auto* reopened = top<CompareCourseResultDeskTopPage>();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->shownScore(), shownScore);
    EXPECT_EQ(reopened->shownSuggestion(), shownSuggestion);
    navigator()->pop();
    settleAll();

    // The list page stayed below the reopened result, so its cards can still be used.
    ASSERT_EQ(top<CompareCourseRecordDeskTopPage>(), records);
    tapper.tap(recordCardsOf(records).front()->deleteButton());
    window.settleShows();
    auto* dialog = dialogTagged(kDeleteRecordTag);
    ASSERT_NE(dialog, nullptr);
    tapper.tap(dialog->confirmButton());
    settleAll();
    // Deleting must reach the stored row as well as the card. With the last card gone the page
    // shows its empty view.
    EXPECT_TRUE(AiPaperDao(appContext().database()).get5NewestCompareAiPaper(0).empty());
    EXPECT_TRUE(recordCardsOf(records).isEmpty());
    EXPECT_NE(records->emptyView(), nullptr);
}
