/*
 * Opens the compare course record page in a shown window over the app database and checks what it
 * lists, deletes, reloads and opens. The fixture installs builders for the record and result
 * pages; a page test then prepares the AiPaper table, calls open() and reads the outcome from the
 * cards, the database and the global record provider. Page and test share that provider, so its
 * state shows what the page did. The table has to be ready before open(), because opening the page
 * starts the read. The last test calls the provider directly, without a page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTest>

#include "courses/compare_course/compare_record_cards.h"
#include "courses/record_dialog_tags.h"
#include "database/ai_paper_dao.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/route/shared_axis_transition.h"
#include "new/base/page_builders/compare_course_result_desk_top_page_builder.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "page/exam/compare_course/compare_course_record_provider.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "page/windows/practice/page/compare_course/compare_course_record_desk_top_page.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/courses_services_fixture.h"
#include "support/desktop_tab_page_fixture.h"
#include "support/route_test_pages.h"
#include "utils/file_utils.h"
#include "widget/desktop/desktop_load_state_view.h"

namespace {

// Serves both as the course name given to the page and as the name of the course's folder under
// the local root.
const QString kCourse = QStringLiteral("s-sh");
constexpr int64_t kCourseId = 3;
constexpr int64_t kHourMs = 3'600'000;
constexpr int64_t kMorningMs = 1'765'760'400'000;

// Type 2 is the kind the record page lists; types 0 and 1 are passed for papers that have to be
// left out. The hour counts forward from kMorningMs: hour 5 gives 1765760400000 + 5 * 3600000 =
// 1765778400000.
AiPaper compareRecord(const QString& id, int64_t hour, double score, int64_t type = 2,
                      int64_t testIndex = kCourseId) {
    AiPaper paper;
    paper.id = id;
    paper.type = type;
    paper.testIndex = testIndex;
    paper.timeStamp = kMorningMs + hour * kHourMs;
    paper.score = score;
    return paper;
}

// Keeps the order of the cards, so comparing the result with a list of ids checks the sorting too.
// std::get throws if a card holds another kind of record, which fails the test.
QStringList idsOf(const QList<ScoreCardItem*>& cards) {
    QStringList ids;
    for (const ScoreCardItem* card : cards) {
        ids << std::get<AiPaper>(card->record()).id;
    }
    return ids;
}

CompareCourseRecordProvider& recordProvider() {
    return globalProvider().readNotifier(compareCourseRecordProvider);
}

// The record page of the fixture learner on a tab navigator in a shown window, pushed the way
// the course screen pushes it; the result page is a stand-in that keeps its arguments.
class CompareCourseRecordPageTest : public DesktopTabPageTest {
protected:
    void SetUp() override {
        DesktopTabPageTest::SetUp();
        CompareCourseRecordDeskTopPageBuilder::set(
            [](const CompareCourseRecordDeskTopPageArgs& args) -> QWidget* {
                return new CompareCourseRecordDeskTopPage(args, testCoursesServices());
            });
        // The lambda captures this, so it must not outlive the fixture; TearDown() replaces it
        // with an empty builder.
        CompareCourseResultDeskTopPageBuilder::set(
            [this](const CompareCourseResultDeskTopPageArgs& args) -> QWidget* {
                results_.push_back(args);
                auto* page = new QWidget;
                page->setObjectName(QStringLiteral("CompareCourseResultStandIn"));
                return page;
            });
    }

    void TearDown() override {
        CompareCourseRecordDeskTopPageBuilder::set({});
        CompareCourseResultDeskTopPageBuilder::set({});
        DesktopTabPageTest::TearDown();
    }

    // Waits up to five seconds for the pushed page to finish its first read. The page pointer is
    // set before the other conditions are met, so after a timeout it can be non-null while still
    // loading; the failed EXPECT_TRUE then marks the test. Callers check for null before using it.
    CompareCourseRecordDeskTopPage* open() {
        ones().to(CompareCourseRecordDeskTopPageBuilder::pageOf(
            {kCourse, kCourseId}, QStringLiteral("CompareCourseRecordDeskTopPage")));
        CompareCourseRecordDeskTopPage* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // There may be no current route yet, or one with another page; both give null and
                // the wait goes on.
                const Route* route = tab_->navigator()->currentRoute();
                page =
                    route ? qobject_cast<CompareCourseRecordDeskTopPage*>(route->page()) : nullptr;
                // An error status counts as finished as well, which lets the failed read test use
                // open().
                return page && page->loadStateView() && recordProvider().state().dataLoaded &&
                       page->loadStateView()->status() != DesktopLoadStatus::loading;
            },
            5000));
        settle();
        return page;
    }

    // Closes dialogs before going back, then releases the popped route and settles, so that a
    // check made afterwards sees the provider as the closed page left it.
    void closeTop() {
        closeDialogs();
        ones().back();
        releaseClosedRoutes();
        settle();
    }

    // Arguments of the result pages built during one test, in order. GoogleTest creates a new
    // fixture object for each test, so the list starts empty.
    std::vector<CompareCourseResultDeskTopPageArgs> results_;
};

}  // namespace

TEST_F(CompareCourseRecordPageTest, ListsOnlyTheCoursesTestsTheLastStoredFirst) {
    // Three of the six rows are to be dropped: one for its testIndex and two for their type. The
    // hours rise in the order of insertion, so the last stored row is also the newest.
    DBHelper::insertAll(appContext().database(),
                        std::vector<AiPaper>{
                            compareRecord(QStringLiteral("first"), 0, 71.5),
                            compareRecord(QStringLiteral("other course"), 1, 60, 2, kCourseId + 1),
                            compareRecord(QStringLiteral("mock exam"), 2, 88, 0),
                            compareRecord(QStringLiteral("course practice"), 3, 77, 1),
                            compareRecord(QStringLiteral("second"), 4, 83),
                            compareRecord(QStringLiteral("third"), 5, 95.25),
                        });
    CompareCourseRecordDeskTopPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->loadStateView()->status(), DesktopLoadStatus::success);
    EXPECT_EQ(page->emptyView(), nullptr);
    const QList<ScoreCardItem*> cards = recordCardsOf(page);
    EXPECT_EQ(idsOf(cards), (QStringList{"third", "second", "first"}));
    ASSERT_EQ(cards.size(), 3);
    // Each card is keyed by its record's place in the table.
    EXPECT_EQ(cards.front()->objectName(), QStringLiteral("2"));
    // The number counts the listed records alone: "third" is the sixth row inserted but its card
    // is named 2, and "first" is 0.
    EXPECT_EQ(cards.back()->objectName(), QStringLiteral("0"));
    // 95.25 has an exact binary value, so rounding half to even would print 95.2; the expected
    // 95.3 fixes rounding half up.
    EXPECT_EQ(cards.front()->scoreLine(), QStringLiteral("一级乙等  95.3分"));
    const QStringList texts = examHomeTexts(page);
    for (const char* text : {"测试记录", "没有更多了", "查看详情"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("compare_course_records")));

    closeTop();
    // Leaving empties the list for the next course.
    EXPECT_FALSE(recordProvider().state().dataLoaded);
    // Both fields are checked because an empty list by itself could also be a loaded course
    // without records.
    EXPECT_TRUE(recordProvider().state().records.empty());
}

TEST_F(CompareCourseRecordPageTest, DeletingAsksFirstAndTheLastRecordLeavesTheWayToTheTest) {
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        // The cancelled pass leaves its row stored, so the confirmed pass needs a fresh database
        // before it inserts the same id again.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        DBHelper::insertAll(appContext().database(),
                            std::vector<AiPaper>{compareRecord(QStringLiteral("only"), 0, 80)});
        CompareCourseRecordDeskTopPage* page = open();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(recordCardsOf(page).size(), 1);
        // Taken after the page has loaded, so the difference below comes from the dialog's outcome
        // and not from opening the page.
        const int64_t refreshBefore = recordProvider().state().triggerRefresh;

        BaseDialogDesktopBuilder* dialog =
            openDeleteDialog(recordCardsOf(page).front()->deleteButton(), kDeleteRecordTag);
        ASSERT_NE(dialog, nullptr);
        const QStringList asked = examHomeTexts(dialog);
        for (const char* text : {"提示", "测试记录删除后将无法找回，请谨慎操作", "删除"}) {
            EXPECT_TRUE(asked.contains(QString::fromUtf8(text))) << text;
        }
        tapper_.tap(confirm ? dialog->confirmButton() : dialog->cancelButton());
        settle();

        EXPECT_FALSE(window.openTags().contains(kDeleteRecordTag));
        // Looks in the database as well as at the cards: empty() is true just when the deletion
        // was confirmed.
        EXPECT_EQ(
            AiPaperDao(appContext().database()).getAiPaperById(QStringLiteral("only")).empty(),
            confirm);
        EXPECT_EQ(recordCardsOf(page).size(), confirm ? 0 : 1);
        // The empty view and its training button appear with the loss of the only record, so after
        // a cancel both have to be null.
        EXPECT_EQ(page->emptyView() != nullptr, confirm);
        EXPECT_EQ(page->trainNowButton() != nullptr, confirm);
        // The reload and the deletion each raise the count.
        EXPECT_EQ(recordProvider().state().triggerRefresh, refreshBefore + (confirm ? 2 : 0));
        if (confirm) {
            const QStringList texts = examHomeTexts(page);
            EXPECT_TRUE(texts.contains(QStringLiteral("空空如也，快去训练吧")));
            EXPECT_TRUE(texts.contains(QStringLiteral("立即训练")));
            ASSERT_TRUE(
                saveControlGrab(window.window, QStringLiteral("compare_course_records_empty")));
        }
        closeTop();
    }
}

TEST_F(CompareCourseRecordPageTest, AFailedReadShowsTheErrorAndReloadingReadsAgain) {
    // Without the table the page's first read fails. open() still returns without a timeout, which
    // means that a failed read sets dataLoaded too.
    AppDatabase::instance().database()->execute("DROP TABLE ai_paper");
    CompareCourseRecordDeskTopPage* page = open();
    ASSERT_NE(page, nullptr);
    DesktopLoadStateView* failed = page->loadStateView();
    EXPECT_EQ(failed->status(), DesktopLoadStatus::error);
    EXPECT_TRUE(recordCardsOf(page).isEmpty());
    EXPECT_TRUE(examHomeTexts(page).contains(QStringLiteral("加载失败，请点击重试")));
    ASSERT_NE(failed->retryButton(), nullptr);

    // The table has to exist again, with its row, before the retry button is clicked, or the
    // second read would fail like the first.
    ASSERT_TRUE(AppDatabase::instance().startFresh());
    DBHelper::insertAll(appContext().database(),
                        std::vector<AiPaper>{compareRecord(QStringLiteral("kept"), 0, 66)});
    QTest::mouseClick(failed->retryButton(), Qt::LeftButton);
    // Asks the page for its load view on each turn instead of using the earlier pointer, and takes
    // a null view as not ready.
    ASSERT_TRUE(QTest::qWaitFor(
        [page] {
            return page->loadStateView() &&
                   page->loadStateView()->status() == DesktopLoadStatus::success;
        },
        5000));
    settle();
    EXPECT_EQ(idsOf(recordCardsOf(page)), QStringList{"kept"});
    // The retry has to read for the same course, so the provider must still hold its name after
    // the failure.
    EXPECT_EQ(recordProvider().courseName(), kCourse);
}

TEST_F(CompareCourseRecordPageTest, DetailsOpenTheStoredTestsResultAsARecord) {
    DBHelper::insertAll(appContext().database(),
                        std::vector<AiPaper>{compareRecord(QStringLiteral("older"), 0, 70),
                                             compareRecord(QStringLiteral("newer"), 1, 90)});
    CompareCourseRecordDeskTopPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(recordCardsOf(page).size(), 2);
    // The last stored record comes first, so the front card belongs to "newer".
    tapper_.tap(recordCardsOf(page).front()->detailsButton());
    settle();
    ASSERT_EQ(results_.size(), 1u);
    // Refers to an element of results_, so it is valid only while no further result page is built.
    const CompareCourseResultDeskTopPageArgs& opened = results_.front();
    ASSERT_NE(opened.aiPaper, nullptr);
    EXPECT_EQ(opened.aiPaper->id, QStringLiteral("newer"));
    ASSERT_NE(opened.testSubject, nullptr);
    // A record carries no test subject of its own: the page gets an object that is not null but
    // has no id.
    EXPECT_FALSE(opened.testSubject->id.has_value());
    EXPECT_EQ(opened.courseId, kCourseId);
    EXPECT_TRUE(opened.fromRecord);
    const Route* top = tab_->navigator()->currentRoute();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->page()->objectName(), QStringLiteral("CompareCourseResultStandIn"));
}

TEST_F(CompareCourseRecordPageTest, OnlyTheCoursesOwnFolderIsListed) {
    FileUtils::initFileLocalPath();
    const QDir root(FileUtils::localRootPath());
    ASSERT_TRUE(root.mkpath(kCourse));
    QFile inCourse(root.filePath(kCourse + QStringLiteral("/one.mp3")));
    // Opening for writing creates the file, and an empty one is enough, since only file names are
    // compared.
    ASSERT_TRUE(inCourse.open(QIODevice::WriteOnly));
    QFile atRoot(root.filePath(QStringLiteral("root.json")));
    ASSERT_TRUE(atRoot.open(QIODevice::WriteOnly));
    // An empty name joined to the root would give the root itself and list root.json, and ".."
    // would leave the root; both have to yield no files.
    const struct {
        const char* name;
        QString courseName;
        QStringList files;
    } cases[] = {
        {"the course folder", kCourse, {"one.mp3"}},
        {"a missing folder", QStringLiteral("n-l"), {}},
        {"no name, not the local folder itself", QString(), {}},
        {"a name that climbs out", QStringLiteral(".."), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The provider is not cleared between the cases, so the empty lists also prove that
        // one.mp3 from the first case was replaced.
        recordProvider().getRecordList(c.courseName);
        QStringList listed;
        for (const QFileInfo& file : *recordProvider().state().localFiles) {
            listed << file.fileName();
        }
        EXPECT_EQ(listed, c.files);
        // A folder that is missing or refused still counts as loaded, with an empty list rather
        // than an error.
        EXPECT_TRUE(recordProvider().state().dataLoaded);
        EXPECT_EQ(recordProvider().courseName(), c.courseName);
    }
}
