#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QTest>

#include "database/ai_paper_dao.h"
#include "database/dye_word_pin_dao.h"
#include "framework/app_context.h"
#include "new/base/page_builders/rkl_chapter_desk_top_page_builder.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_desktop_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_and_record_pages.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_record_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page.h"
#include "support/audio_test_fakes.h"
#include "support/courses_services_fixture.h"
#include "support/normal_exam_test/article_reading_test_page_fixture.h"
#include "utils/date_time_utils.h"

namespace {

using std::chrono::milliseconds;

// The whole tongue-twister course on the engine stand-in and the stand-in server: every page is
// the real one, opened the way the one below it opens it; the players are fakes and the clocks
// move by hand.
class RklCourseWalkTest : public ArticleReadingTestPageFixture {
protected:
    void SetUp() override {
        ArticleReadingTestPageFixture::SetUp();
        registerRklChapterAndRecordPages(testCoursesServices());
        DetailsDesktopPageBuilder::set([this](const DetailsDesktopPageArgs& args) -> QWidget* {
            return new DetailsDesktopPage(args, testCoursesServices(), media.environment());
        });
        RklTestServices services = composeRklTestServices();
        services.engine = engine;
        services.showSpeechError = [this](std::function<void()> onExit,
                                          std::function<void()> onRetry) {
            speechErrors.push_back({std::move(onExit), std::move(onRetry)});
        };
        services.refreshTasks = [this] { refreshes << QStringLiteral("tasks"); };
        registerRklTestAiDeskTopPage(testCoursesServices(), services);
        RklResultDeskTopPageBuilder::set([this](const RklResultDeskTopPageArgs& args) -> QWidget* {
            RklResultDeskTopHooks hooks;
            hooks.addPointShow = [this](const AiPaper& paper) { awarded << paper.id; };
            hooks.showTaskTab = [] {};
            return new RklResultDeskTopPage(args, testCoursesServices(), hooks,
                                            media.environment());
        });
    }

    void TearDown() override {
        ArticleReadingTestPageFixture::TearDown();
        RklChapterDeskTopPageBuilder::set({});
        RklrecordDeskTopPageBuilder::set({});
        DetailsDesktopPageBuilder::set({});
        RklTestAiDeskTopPageBuilder::set({});
        RklResultDeskTopPageBuilder::set({});
        setExamTesting(false);
    }

    // About as fast as the real clock between two looks of a wait, so the pages' short waits
    // pass and no request's time limit comes near.
    void moveClocks() {
        media.scheduler.advance(10);
        scheduler->advance(milliseconds(10));
    }

    // The page of type Page on top of the navigator, once it is there; the catalogue's wait for
    // the study page keeps a task running, so this waits on the route, not on the tasks.
    template <class Page>
    Page* waitForTop() {
        Page* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                moveClocks();
                const Route* route = navigator()->currentRoute();
                QWidget* top = route ? route->page() : nullptr;
                page = top ? qobject_cast<Page*>(top) : nullptr;
                if (!page && top) {
                    page = top->findChild<Page*>();
                }
                return page && window.window.findChildren<SharedAxisTransition*>().isEmpty();
            },
            15000));
        pump();
        return page;
    }

    // Waits for `ready`, the clocks moving on a little at each turn.
    void waitUntil(const std::function<bool()>& ready) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                moveClocks();
                return ready();
            },
            15000));
        pump();
    }

    void tap(QWidget* target) {
        ASSERT_NE(target, nullptr);
        tapper.tap(target);
        pump();
    }

    FakeMediaSetup media;
    QStringList awarded;
};

TEST_F(RklCourseWalkTest, ACourseIsStudiedTestedStoredShownListedReopenedAndDeleted) {
    // The catalogue, opened as the practice tab's course card opens it.
    ones().to(RklChapterDeskTopPageBuilder::pageOf({}, QStringLiteral("RklChapterDeskTopPage")));
    RklChapterPageState* catalogue = waitForTop<RklChapterPageState>();
    ASSERT_NE(catalogue, nullptr);
    waitUntil([catalogue] { return !catalogue->courseItems().isEmpty(); });
    ASSERT_EQ(catalogue->chapters().size(), 8u);
    ASSERT_FALSE(catalogue->categories().empty());
    ASSERT_FALSE(catalogue->categories().front()->rkls.empty());
    const std::shared_ptr<RklContent> content = catalogue->categories().front()->rkls.front();
    EXPECT_EQ(catalogue->lastStudyContentId(), QString()) << "a first start marks nothing";

    // The first card opens the study page on its content.
    tap(catalogue->courseItems().front());
    DetailsDesktopPage* study = waitForTop<DetailsDesktopPage>();
    ASSERT_NE(study, nullptr);
    _DetailsDesktopPage& details = *study->state();
    waitUntil([&details] { return !details.lines().empty(); });
    EXPECT_EQ(details.contentId(), content->contentId);

    // "计时训练" opens the timed test on the study page's lines.
    tap(details.testButton());
    _RklTestAiPage* test = waitForTop<_RklTestAiPage>();
    ASSERT_NE(test, nullptr);
    waitUntil([test] { return !test->refText().isEmpty(); });
    const QString paperId = test->aiPaper()->id;
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
    test->tapAction();
    EXPECT_TRUE(isExamTesting());
    ASSERT_GT(test->limitMs(), 3000);
    advance(milliseconds(3000));
    EXPECT_EQ(test->timeText(), QStringLiteral("00:03.00"));
    test->tapAction();

    // Stored, uploaded and posted; the result page takes the test's place.
    RklResultDeskTopPage* result = waitForTop<RklResultDeskTopPage>();
    ASSERT_NE(result, nullptr);
    const std::vector<AiPaper> stored = AiPaperDao(appContext().database()).getAiPaperById(paperId);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().contentId, content->contentId);
    EXPECT_EQ(stored.front().type, 1);
    EXPECT_EQ(stored.front().subIndex, 2);
    EXPECT_EQ(stored.front().duration, 3000);
    EXPECT_FALSE(
        DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(paperId).empty());
    EXPECT_GE(requestIndex(objectRequest(QStringLiteral("zeltest/test_org_bc/") + paperId +
                                         QStringLiteral("_article.mp3"))),
              0);
    EXPECT_EQ(lastPostedBody(kScoreRecordRequest)["id"].toString(), paperId);
    EXPECT_TRUE(result->args().fromTest);
    waitUntil([result] { return result->paper().has_value(); });
    EXPECT_EQ(result->shownTime(), DateTimeUtils::getRklTestTimeByPaper(3000));
    EXPECT_FALSE(result->dyeWordGroups().empty());
    EXPECT_EQ(awarded, QStringList{paperId}) << "a fresh test outside a task earns the points";
    grab(QStringLiteral("rkl_walk_result"));

    // Back on the study page, its records list the test.
    result->back();
    ASSERT_EQ(waitForTop<DetailsDesktopPage>(), study);
    EXPECT_FALSE(isExamTesting());
    tap(details.recordsLink());
    RklrecordDeskTopPage* records = waitForTop<RklrecordDeskTopPage>();
    ASSERT_NE(records, nullptr);
    waitUntil([records] { return records->recordCards().size() == 1; });
    ASSERT_EQ(records->papers().size(), 1u);
    EXPECT_EQ(records->papers().front().id, paperId);

    // Its details reopen the stored result, without points this time.
    tap(RklrecordDeskTopPage::detailsButtonOf(records->recordCards().front()));
    RklResultDeskTopPage* reopened = waitForTop<RklResultDeskTopPage>();
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->args().fromTest);
    EXPECT_EQ(reopened->args().aiPaper->id, paperId);
    waitUntil([reopened] { return reopened->paper().has_value(); });
    EXPECT_EQ(awarded.size(), 1);
    reopened->back();
    ASSERT_EQ(waitForTop<RklrecordDeskTopPage>(), records);

    // Deleting asks first, then the record goes from the list and the database.
    tap(RklrecordDeskTopPage::deleteButtonOf(records->recordCards().front()));
    BaseDialogDesktopBuilder* dialog = dialogTagged(QStringLiteral("delete_record_dialog"));
    ASSERT_NE(dialog, nullptr);
    tap(dialog->confirmButton());
    waitUntil([records] { return records->papers().empty(); });
    EXPECT_TRUE(AiPaperDao(appContext().database()).getAiPaperById(paperId).empty());
    ASSERT_NE(records->trainNowButton(), nullptr);
    EXPECT_TRUE(records->trainNowButton()->isVisibleTo(records));

    // "立即训练" leads back to the study page, and leaving it refreshes the catalogue's mark.
    tap(records->trainNowButton());
    ASSERT_EQ(waitForTop<DetailsDesktopPage>(), study);
    ones().back();
    ASSERT_EQ(waitForTop<RklChapterPageState>(), catalogue);
    waitUntil(
        [catalogue, &content] { return catalogue->lastStudyContentId() == content->contentId; });
    EXPECT_EQ(content->lastDuration, 0) << "its only test was deleted";
}

}  // namespace
