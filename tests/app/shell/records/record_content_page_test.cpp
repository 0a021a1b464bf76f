/*
 * Tests the list of a task's attempt records: the type sent to the server, the order and look of
 * the rows, the unread mark and the result each row opens. Tests open the page by its route for
 * task 17, find the rows by object name and tap them; the badge test calls the logic alone. Each
 * page of records is shown reversed, so row 0 is the last record sent and row 3 the first. Results
 * come from the local database, which starts empty for each test, so a row whose paper was not
 * stored gives a toast.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "framework/app_context.h"
#include "framework/vodu_vodez.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "new/pages/mine/record/record_content_logic.h"
#include "new/pages/mine/record/record_content_page.h"
#include "page/exam/basic_train/basic_train_result_page.h"
#include "shell/records/record_pages_fixture.h"
#include "support/controls_grab.h"
#include "support/standin_paths.h"

namespace {

const QString kRecordsRoute = QStringLiteral("/mine/recordContent");

QVariantMap recordArguments(int type, int taskId, int subType) {
    return {{"type", type}, {"taskId", taskId}, {"subType", subType}};
}

// The stand-in's records of task detail 17, as sent: a mock exam with an unread comment, a word
// training with a read one, a mock exam overridden by a base course (91), a base course of 59.9.
class RecordContentPageTest : public RecordPagesTest {
protected:
    // The task is fixed at 17, the number that the query and route argument checks expect. Only
    // the kind of task varies.
    RecordContentPage* openRecords(int type = 1, int subType = 0) {
        return open<RecordContentPage>(kRecordsRoute, recordArguments(type, 17, subType),
                                       kTaskDetailRecordsPath);
    }

    // Looks the rows up afresh on each call. Ask again after a click rather than keeping the
    // pointers, as the list may have built new rows.
    static std::vector<TapTarget*> rows(RecordContentPage* page) {
        return rowsOf<TapTarget>(page, QStringLiteral("recordRow"));
    }

    // Clicks the row and lets the list show again.
    static void click(RecordContentPage* page, std::size_t row) {
        std::vector<TapTarget*> shown = rows(page);
        // A failed ASSERT here leaves only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_LT(row, shown.size());
        shown[row]->tap();
        releaseClosedRoutes();
    }

    // A row without a badge gives an empty string, which contains none of the expected names and
    // so fails the check instead of crashing it.
    static QString badgeOf(TapTarget* row) {
        auto* badge = row->findChild<ImageItem*>(QStringLiteral("recordBadge"));
        return badge ? badge->source() : QString();
    }
};

TEST_F(RecordContentPageTest, TheKindAskedForIsSentMappedWithTheTaskDetail) {
    const struct {
        int type;
        const char* sent;
    } cases[] = {{4, "3"}, {3, "2"}, {2, "2"}, {5, "5"}, {0, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        openRecords(c.type);
        const QUrlQuery query = lastQueryOf(kTaskDetailRecordsPath);
        EXPECT_EQ(query.queryItemValue("type"), c.sent);
        EXPECT_EQ(query.queryItemValue("studentTaskDetailId"), "17");
        EXPECT_EQ(query.queryItemValue("userId"), "123");
        EXPECT_EQ(query.queryItemValue("page"), "1");
        EXPECT_EQ(query.queryItemValue("size"), "10");
        // Leaves the root navigator as it was, so that the next kind opens a new page from the
        // same starting point.
        closeTop();
    }
}

TEST_F(RecordContentPageTest, RowsShowEachPageReversedWithTheLastPresentAttemptsScoreAndBadge) {
    RecordContentPage* page = openRecords();
    const std::vector<TapTarget*> shown = rows(page);
    ASSERT_EQ(shown.size(), 4u);
    // Local time, as on the page, but without the seconds that the comment cards show. The stamps
    // rise by a day from row to row, the effect of reversing a page sent newest first.
    const auto time = [](qint64 seconds) {
        return QDateTime::fromSecsSinceEpoch(seconds).toString("yyyy-MM-dd HH:mm");
    };
    const struct {
        QString texts;
        const char* badge;
        bool tag;
        bool dot;
        const char* itemId;
    } expected[] = {
        {"不入级 59.9分|" + time(1796968800), "badge_text_no", false, false, "123_article_3"},
        {"二级甲等 91.0分|" + time(1797055200), "examgrade_img_2jia", false, false, "123_word_1"},
        // A time stamp in milliseconds reads as such.
        {"三级甲等 76.0分|" + time(1797141600), "examgrade_img_3jia", true, false,
         "123_train_basic_1797055200000"},
        {"二级甲等 88.5分|" + time(1797228000), "examgrade_img_2jia", true, true,
         "123_1797228000000"},
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The score has one decimal even when whole, as in 91.0. Row 1 also carries a mock exam,
        // but its score, badge and item id are those of the base course.
        SCOPED_TRACE(i);
        EXPECT_EQ(textsOf(shown[i]), expected[i].texts);
        EXPECT_TRUE(badgeOf(shown[i]).contains(expected[i].badge))
            << badgeOf(shown[i]).toStdString();
        // The tag stands for a comment, the dot for an unread one: row 2 has the tag alone, row 3
        // has both.
        EXPECT_EQ(shown[i]->findChild<QWidget*>("recordCommentTag") != nullptr, expected[i].tag);
        EXPECT_EQ(shown[i]->findChild<QWidget*>("recordUnreadDot") != nullptr, expected[i].dot);
        EXPECT_EQ(page->logic().dataList()[i].itemId, expected[i].itemId);
    }
    // The picture is taken only once the rows are laid out and visible.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown.front()->isVisible() && shown.front()->height() > 0; }));
    EXPECT_TRUE(saveControlGrab(*page, "records_record_content"));
}

// Checks the edges of the lowest grade: 59.9 has no grade, while 60 and 69.9 share the same one.
// Only baseScore is set, as the badge follows from the score alone.
TEST_F(RecordContentPageTest, NoGradeHasTheNoGradeBadgeNotTheLowestGrades) {
    RecordContentLogic logic(appContext().shell(), std::make_shared<RecordContentState>());
    const struct {
        double score;
        const char* badge;
    } cases[] = {
        {59.9, "machine_exam/result/badge_text_no"},
        {60, "machine_exam/result/examgrade_img_3yi"},
        {69.9, "machine_exam/result/examgrade_img_3yi"},
        {97, "machine_exam/result/examgrade_img_1jia"},
    };
    for (const auto& c : cases) {
        DetailRecordsData record;
        record.baseScore = c.score;
        EXPECT_EQ(logic.getImagePath(record), c.badge) << c.score;
    }
}

TEST_F(RecordContentPageTest, PagesAreReversedOneByOneAndAppendedInTheOrderTheyCome) {
    // Every record has the same createTime, so the expected order cannot come from sorting by
    // time.
    const auto page = [](int first, int count) {
        Json records = Json::array();
        for (int id = first; id < first + count; ++id) {
            records.push_back(Json{
                {"id", id}, {"createTime", 1797228000}, {"score", {{"id", "s"}, {"score", id}}}});
        }
        return records;
    };
    // The two answers are queued and used in turn: a full page of ten, then a short one of two.
    ASSERT_TRUE(script(kTaskDetailRecordsPath, page(1, 10)));
    ASSERT_TRUE(script(kTaskDetailRecordsPath, page(11, 2)));
    RecordContentPage* shown = openRecords();
    ASSERT_EQ(shown->logic().dataList().size(), 10u);
    appContext().tasks().start(shown->logic().next());
    // The request is counted before its answer has been worked into the list, so the wait for the
    // second request is followed by settled().
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server_.requests(kTaskDetailRecordsPath).size() == 2; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastQueryOf(kTaskDetailRecordsPath).queryItemValue("page"), "2");
    std::vector<int64_t> ids;
    for (const DetailRecordsData& record : shown->logic().dataList()) {
        ids.push_back(record.id);
    }
    // Ids 1 to 10 become 10 to 1, and 11 and 12 are added as 12, 11. Reversing the joined list
    // would have put 12 first.
    EXPECT_EQ(ids, (std::vector<int64_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 12, 11}));
    EXPECT_EQ(rows(shown).size(), 12u);
}

TEST_F(RecordContentPageTest, OpeningACommentedRowReadsOneCommentAndTheCountStaysAtZero) {
    RecordContentPage* page = openRecords();
    // Goes through dataList() on each call, so it sees the current record and not a copy from
    // before the click.
    const auto unread = [page] { return page->logic().dataList()[3].comment->newComment; };
    ASSERT_EQ(unread(), 1);
    ASSERT_NE(rows(page)[3]->findChild<QWidget*>("recordUnreadDot"), nullptr);
    // The first click takes the count from 1 to 0; the second must leave it at 0 and not go to -1.
    // The tag stays, since the comment is still there.
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        // The loop variable hides the method of the same name, hence the explicit this.
        this->click(page, 3);
        EXPECT_EQ(unread(), 0);
        EXPECT_EQ(rows(page)[3]->findChild<QWidget*>("recordUnreadDot"), nullptr);
        EXPECT_NE(rows(page)[3]->findChild<QWidget*>("recordCommentTag"), nullptr);
    }
    // The read comment of the training stays at zero too.
    this->click(page, 2);
    EXPECT_EQ(page->logic().dataList()[2].comment->newComment, 0);
    // None of the papers is in this run's database.
    EXPECT_EQ(toasts_, QStringList({"暂无数据", "暂无数据", "暂无数据"}));
    EXPECT_EQ(tabPages(), QStringList{"empty box"});
}

TEST_F(RecordContentPageTest, EachAttemptKindOpensItsResultFromTheLocalDatabase) {
    storePaper(RecordPaperIds::machine, 88.5);
    storePaper(RecordPaperIds::baseCourse, 91);
    storeTraining(RecordPaperIds::training);
    RecordContentPage* page = openRecords();

    click(page, 0);  // its base-course paper is not stored
    EXPECT_EQ(toasts_, QStringList{"暂无数据"});
    EXPECT_EQ(tabPages(), QStringList{"empty box"});

    click(page, 1);  // the base course wins over the mock exam of the same record
    ASSERT_EQ(normalResults_.size(), 1u);
    EXPECT_EQ(normalResults_[0].aiPaper->id, RecordPaperIds::baseCourse);
    EXPECT_NE(normalResults_[0].testSubject, nullptr);
    EXPECT_TRUE(normalResults_[0].byTask);
    EXPECT_TRUE(machineResults_.empty());

    click(page, 2);
    // The root, the recorded normal result and the training make three. The training page is
    // really built, so it has to be waited for before its arguments are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabPages().size() == 3; }));
    auto* training = qobject_cast<BasicTrainResultPage*>(tab_->navigator()->currentRoute()->page());
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->args().trainAiPaper.id, RecordPaperIds::training);
    // The training is opened without the task, although the list belongs to task 17; the base
    // course above does carry byTask.
    EXPECT_FALSE(training->args().taskId.has_value());

    click(page, 3);
    ASSERT_EQ(machineResults_.size(), 1u);
    EXPECT_EQ(machineResults_[0].aiPaper.id, RecordPaperIds::machine);
    // The results stay stacked in the order of the clicks. The two plain widgets stand in for the
    // normal-exam and mock-exam pages that the fixture records.
    EXPECT_EQ(ones().pageNames().mid(ones().pageNames().size() - 3),
              QStringList({"QWidget", "BasicTrainResultPage", "QWidget"}));
    EXPECT_EQ(toasts_.size(), 1);
    ASSERT_TRUE(settled());
}

TEST_F(RecordContentPageTest, PropositionSpeakingTasksOpenTheirResultRouteWithTheTask) {
    storePaper(RecordPaperIds::baseCourse, 91);
    // The sub type makes the difference: row 1 holds the same base course that opens the normal
    // result page under the default sub type.
    RecordContentPage* page = openRecords(2, RecordContentLogic::kPropositionSubType);
    click(page, 1);
    EXPECT_TRUE(normalResults_.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabPages().size() == 2; }));
    EXPECT_EQ(tabPages().last(), "PropositionSpeakingResultPage");
    EXPECT_EQ(tab_->navigator()->currentRoute()->name(), "/tab0/exam/PropositionSpeaking/Result");
    const QVariantMap arguments = tabArguments();
    // QVariantMap keeps its keys sorted, so the list is alphabetical and also fails on an extra
    // argument. The taskId is the one the page was opened with; parentTaskId was not among its
    // arguments.
    EXPECT_EQ(arguments.keys(), QStringList({"aiPaper", "byTask", "parentTaskId", "taskId"}));
    EXPECT_EQ(arguments.value("aiPaper").value<AiPaper>().id, RecordPaperIds::baseCourse);
    EXPECT_EQ(arguments.value("taskId").toLongLong(), 17);
    EXPECT_TRUE(arguments.value("byTask").toBool());
    EXPECT_EQ(arguments.value("parentTaskId").toString(), "t-301");
}

}  // namespace
