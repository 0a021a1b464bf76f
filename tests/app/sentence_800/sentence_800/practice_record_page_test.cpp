#include <gtest/gtest.h>

#include <optional>

#include <QCoroTask>
#include <QFuture>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/route/get_route.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "motion_wait.h"
#include "network/sentence_800/sentence_models.h"
#include "new/utils/session_services.h"
#include "page/sentence_800/practice_record/practice_record_page.h"
#include "page/sentence_800/practice_record/widgets/practice_record_list.h"
#include "page/sentence_800/practice_record/widgets/record_stats_row.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/http_test_fixture.h"
#include "support/root_navigator_window.h"
#include "support/scoped_environment.h"
#include "support/standin_paths.h"
#include "widget/text/custom_text.h"

namespace {

using sentence800::DailyListData;
using sentence800::PracticeRecord;
using sentence800::SentenceItem;

const QString kRecords = kCommonSentenceService + QStringLiteral("practiceRecords");
const QString kDaily = kCommonSentenceService + QStringLiteral("dailyList");
const QString kDelete = kCommonSentenceService + QStringLiteral("deletePracticeRecord");
// The seeded rounds, newest first.
const QString kNewest = QStringLiteral("sentence_123_1765778400000");
const QString kOldest = QStringLiteral("sentence_123_1765500000000");

// Wraps data in the success envelope the service answers with. Passing nullptr gives "data": null,
// which the deletion test uses.
QByteArray answer(const nlohmann::json& data) {
    return QByteArray::fromStdString(nlohmann::json{
        {"success", true},
        {"code", 200},
        {"msg", "success"},
        {"data", data}}.dump());
}

// The list is null rather than an empty array, so the page has to take null as no rounds.
const QByteArray kNoRecords =
    answer({{"avgScore", 0}, {"masteredCount", 0}, {"practiceDays", 0}, {"list", nullptr}});
const QByteArray kEmptyDaily =
    answer({{"roundId", "round_123_20261215"}, {"level", "二级甲等"}, {"sentences", nullptr}});

// findChildren searches the whole subtree, so nested texts are found too, and hidden ones are not
// filtered out.
QStringList textsIn(const QWidget* root) {
    QStringList texts;
    for (const CustomText* text : root->findChildren<CustomText*>()) {
        texts << text->span().text;
    }
    return texts;
}

// The record page of the stand-in's user "123" on a root navigator, with its files in a
// temporary HOME.
class PracticeRecordPageTest : public HttpStandinTest {
protected:
    // User id "123" stored here is the one the deletion test expects back in the request body.
    void SetUp() override {
        HttpStandinTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        sessionStore().putObject(PreferenceKeys::userInfo, nlohmann::json{{"userId", "123"}});
    }
    void TearDown() override {
        sessionStore().remove(PreferenceKeys::userInfo);
        EXPECT_TRUE(waitForStillApp());
        // Deferred deletions otherwise wait for an event loop to handle them. They are flushed
        // here, after the app is still and before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HttpStandinTest::TearDown();
    }

    // Pushes a new record page and waits for its first load and its entry.
    PracticeRecordPage* open() {
        // Overwrites page_ and popped_, so after a second call both refer to the newest page.
        // popped_ finishes when that page's route is popped and carries its result.
        page_ = new PracticeRecordPage(sentence800Services());
        popped_ = w.navigator->push(getRoute({}, page_));
        // EXPECT is used because gtest's ASSERT macros need a function returning void. A load that
        // times out is therefore reported, but the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !page_->isLoading(); }, 5000));
        EXPECT_TRUE(settled());
        return page_;
    }
    // Whether the page moved in and no transition is left.
    bool settled() { return waitForStill(w.window); }
    int requestsTo(const QString& path) const {
        return static_cast<int>(server().requests(path).size());
    }
    bool script(const QString& path, const QByteArray& body, int delayMs = 0) {
        return server().script(StandinServer::Script(path).body(body).delayMs(delayMs));
    }
    // Returns a copy, or a default record with an empty practiceId when the page has no such
    // round. Callers test for that empty id to prove a round is gone.
    PracticeRecord recordOnPage(const QString& practiceId) const {
        for (const PracticeRecord& record : page_->records()) {
            if (record.practiceId == practiceId) {
                return record;
            }
        }
        return {};
    }

    RootNavigatorWindow w;
    ControlsTapper tapper;
    PracticeRecordPage* page_ = nullptr;
    QFuture<QVariant> popped_;

private:
    QTemporaryDir home_;
    // Must stay below home_, whose path it reads when it is initialised. Members are destroyed in
    // reverse order, so this one goes before the directory does.
    ScopedEnvironment homeVariable_{"HOME", home_.path().toUtf8()};
};

}  // namespace

TEST_F(PracticeRecordPageTest, ListsTheRoundsUnderTheirTotals) {
    const int dailyBefore = requestsTo(kDaily);
    open();
    EXPECT_EQ(requestsTo(kRecords), 1);
    EXPECT_EQ(requestsTo(kDaily), dailyBefore + 1) << "today's list is asked with the rounds";
    ASSERT_EQ(page_->records().size(), 4u);
    EXPECT_EQ(page_->records().front().practiceId, kNewest);
    EXPECT_TRUE(page_->dailyAvailable());
    EXPECT_EQ(page_->loadingView(), nullptr);
    EXPECT_EQ(page_->emptyView(), nullptr);
    EXPECT_TRUE(textsIn(page_).contains("每日20句练习记录"));

    ASSERT_TRUE(page_->statsRow());
    const auto& totals = page_->statsRow()->items();
    // The totals stand in the order average, practice days, mastered count.
    EXPECT_EQ(totals[0]->label(), "平均分/分");
    EXPECT_EQ(totals[1]->figure(), "3");
    EXPECT_EQ(totals[2]->figure(), QString::number(page_->recordData().masteredCount));

    ASSERT_TRUE(page_->recordList());
    EXPECT_EQ(page_->recordList()->rows().size(), 2u);
    // cards() runs across the rows in one sequence, so its last entry is the oldest round.
    EXPECT_EQ(page_->recordList()->cards().back()->record().practiceId, kOldest);
    // At the main window's start size.
    w.window.resize(1229, 768);
    w.navigator->setGeometry(w.window.rect());
    settleEventLoop();  // the layouts the new size asked for
    EXPECT_TRUE(saveControlGrab(w.window, "practice_record_page"));
}

TEST_F(PracticeRecordPageTest, WritesTheAverageWithTwoDecimalsAndTheCountsAsWholeNumbers) {
    // The counts differ, 0 days against 7 mastered, so swapped columns would fail. The average is
    // sent as the integer 85 and must still come out as "85.00". The extra braces around the
    // record make the list an array holding one object.
    ASSERT_TRUE(script(kRecords, answer({{"avgScore", 85},
                                         {"masteredCount", 7},
                                         {"practiceDays", 0},
                                         {"list", {{{"practiceId", "p1"}, {"score", 85}}}}})));
    open();
    ASSERT_TRUE(page_->statsRow());
    const auto& totals = page_->statsRow()->items();
    EXPECT_EQ(totals[0]->figure(), "85.00");
    EXPECT_EQ(totals[1]->figure(), "0");
    EXPECT_EQ(totals[2]->figure(), "7");
}

TEST_F(PracticeRecordPageTest, WithoutRoundsOffersTodaysRoundOnlyWhenItHasSentences) {
    const struct {
        const char* name;
        bool emptyDaily;
        bool button;
    } cases[] = {
        {"today's list empty", true, false},
        {"today's list has sentences", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(script(kRecords, kNoRecords));
        if (c.emptyDaily) {
            ASSERT_TRUE(script(kDaily, kEmptyDaily));
        }
        open();
        EXPECT_EQ(page_->statsRow(), nullptr);
        EXPECT_EQ(page_->recordList(), nullptr);
        ASSERT_TRUE(page_->emptyView());
        const QStringList texts = textsIn(page_->emptyView());
        EXPECT_TRUE(texts.contains("空空如也，快去进行每日20句练习吧"));
        EXPECT_EQ(page_->startButton() != nullptr, c.button);
        EXPECT_EQ(texts.contains("立即练习"), c.button);
        if (c.button) {
            EXPECT_TRUE(saveControlGrab(w.window, "practice_record_page_empty"));
        }
        // Closes this case's page and waits out the transition, so that the next case opens on a
        // navigator at rest.
        w.navigator->pop();
        ASSERT_TRUE(settled());
    }
}

TEST_F(PracticeRecordPageTest, AFailedLoadShowsTheEmptyStateWithoutAMessage) {
    ASSERT_TRUE(server().script(StandinServer::Script(kRecords).status(500)));
    open();
    EXPECT_TRUE(page_->records().empty());
    EXPECT_FALSE(page_->dailyAvailable()) << "without rounds nothing is known of today";
    ASSERT_TRUE(page_->emptyView());
    EXPECT_EQ(page_->startButton(), nullptr);
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(PracticeRecordPageTest, StartsTodaysRoundOnceAndReloadsWhenItCloses) {
    ASSERT_TRUE(script(kRecords, kNoRecords));
    open();
    ASSERT_TRUE(page_->startButton());
    // Counted after the opening, whose own load has already sent one request to each path.
    const int dailyBefore = requestsTo(kDaily);
    const int recordsBefore = requestsTo(kRecords);
    ASSERT_TRUE(script(
        kDaily,
        answer(
            {{"roundId", ""}, {"level", "二级甲等"}, {"sentences", {{{"sentenceNumber", "1"}}}}}),
        300));
    tapper.tap(page_->startButton());
    // Checked without waiting: the flag has to be set within the tap itself, or a quick second tap
    // would get through.
    EXPECT_TRUE(page_->isStarting());
    tapper.tap(page_->startButton());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return qobject_cast<SentenceLearningPage*>(w.navigator->currentRoute()->page()); },
        3000));
    EXPECT_EQ(requestsTo(kDaily), dailyBefore + 1) << "the second tap sent nothing";
    EXPECT_TRUE(page_->isStarting()) << "until the round closes";
    ASSERT_TRUE(settled());

    w.navigator->pop();
    // The flag drops only after the reload, so the request count and the four rounds can be
    // compared at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page_->isStarting(); }, 5000));
    EXPECT_EQ(requestsTo(kRecords), recordsBefore + 1);
    EXPECT_EQ(page_->records().size(), 4u) << "the reload shows the stand-in's rounds";
    // The pop closed the learning page alone; the record page's own route is still open.
    EXPECT_FALSE(popped_.isFinished());
}

TEST_F(PracticeRecordPageTest, TodaysRoundOpensWithTheDailySentencesAndItsRoundId) {
    const struct {
        const char* name;
        QString roundId;
        std::optional<QString> passed;
    } cases[] = {
        {"a round id", QStringLiteral("round_123_20261215"), QStringLiteral("round_123_20261215")},
        {"an empty one is none", QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DailyListData daily;
        daily.roundId = c.roundId;
        daily.sentences.resize(2);
        // Numbers 4 and 9 are neither consecutive nor equal to their positions, which shows that
        // sentences are passed on unchanged and that initialIndex 0 is a place in the list.
        daily.sentences[0].sentenceNumber = QStringLiteral("4");
        daily.sentences[1].sentenceNumber = QStringLiteral("9");
        const SentenceLearningArgs args = PracticeRecordPage::dailyLearningArgs(daily);
        ASSERT_EQ(args.sentences.size(), 2u);
        EXPECT_EQ(args.sentences[1].sentenceNumber, "9");
        EXPECT_EQ(args.title, "每日20句");
        EXPECT_EQ(args.initialIndex, 0);
        EXPECT_EQ(args.practiceType, sentence800::SentencePracticeType::daily);
        EXPECT_EQ(args.roundId, c.passed);
        EXPECT_TRUE(args.initialResults.empty());
    }
}

TEST_F(PracticeRecordPageTest, TodaysListTurningOutEmptyClosesThePageForTheDailyTab) {
    ASSERT_TRUE(script(kRecords, kNoRecords));
    open();
    ASSERT_TRUE(page_->startButton());
    // Scripted after the opening: the first load must see sentences for the button to exist, and
    // only the tap's request gets the empty list.
    ASSERT_TRUE(script(kDaily, kEmptyDaily));
    tapper.tap(page_->startButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return popped_.isFinished(); }, 3000));
    // The route's result tells whoever pushed the page to go on to the daily tab.
    EXPECT_EQ(popped_.result().toString(), "go_daily");
}

TEST_F(PracticeRecordPageTest, AFailedDailyRequestOnlyReleasesTheButton) {
    ASSERT_TRUE(script(kRecords, kNoRecords));
    open();
    // Set after the opening so that the failure hits the tap's request and not the first load.
    ASSERT_TRUE(server().script(StandinServer::Script(kDaily).status(500)));
    tapper.tap(page_->startButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page_->isStarting(); }, 3000));
    EXPECT_EQ(w.navigator->currentRoute()->page(), page_);
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(PracticeRecordPageTest, DeletesARoundOnceAndReloads) {
    open();
    const PracticeRecord newest = recordOnPage(kNewest);
    const int recordsBefore = requestsTo(kRecords);
    // With the answer delayed by 300 ms, both calls below overlap, and the id held in
    // deletingIds() is what marks the round as busy.
    ASSERT_TRUE(server().script(StandinServer::Script(kDelete).delayMs(300).body(answer(nullptr))));
    appContext().tasks().start(page_->_handleDeleteRecord(newest));
    appContext().tasks().start(page_->_handleDeleteRecord(newest));
    EXPECT_TRUE(page_->deletingIds().contains(kNewest));
    EXPECT_TRUE(page_->recordList()->cards().front()->isDeleting());
    // The id is released only once the reload is done, so the counts below need no further wait.
    ASSERT_TRUE(QTest::qWaitFor([this] { return page_->deletingIds().isEmpty(); }, 5000));
    EXPECT_EQ(requestsTo(kDelete), 1);
    // Compared as exact text, so the order of the keys and the absence of spaces count as well.
    EXPECT_EQ(server().requests(kDelete).first().toObject().value("body").toString(),
              R"({"userId":"123","practiceId":"sentence_123_1765778400000"})");
    EXPECT_EQ(toasts_, QStringList{"删除成功"});
    EXPECT_EQ(requestsTo(kRecords), recordsBefore + 1);
}

TEST_F(PracticeRecordPageTest, ConfirmingOnACardDeletesItsRoundFromTheService) {
    open();
    PracticeRecordCard* oldest = page_->recordList()->cards().back();
    tapper.tap(oldest->deleteButton());
    auto* dialog = waitForShownChild<SentenceConfirmDialog>(w.window);
    ASSERT_TRUE(dialog);
    tapper.tap(dialog->confirmButton()->tapArea());
    ASSERT_TRUE(QTest::qWaitFor([this] { return page_->records().size() == 3u; }, 5000));
    EXPECT_EQ(toasts_, QStringList{"删除成功"});
    EXPECT_TRUE(recordOnPage(kOldest).practiceId.isEmpty());
    ASSERT_TRUE(page_->recordList());
    EXPECT_EQ(page_->recordList()->cards().size(), 3u);
}

TEST_F(PracticeRecordPageTest, ARoundWithoutPracticeIdCannotBeDeleted) {
    open();
    PracticeRecord nameless = recordOnPage(kNewest);
    nameless.practiceId.clear();
    // Blocks until the coroutine has finished, so the checks that nothing happened need no
    // timeout.
    QCoro::waitFor(page_->_handleDeleteRecord(nameless));
    EXPECT_EQ(requestsTo(kDelete), 0);
    EXPECT_TRUE(page_->deletingIds().isEmpty());
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(PracticeRecordPageTest, ARefusedDeletionKeepsTheRound) {
    open();
    const int recordsBefore = requestsTo(kRecords);
    // The refusal is carried by success false in the body; the script sets no HTTP error status.
    ASSERT_TRUE(script(kDelete, R"({"success":false,"code":500,"msg":"busy","data":null})"));
    appContext().tasks().start(page_->_handleDeleteRecord(recordOnPage(kNewest)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !toasts_.isEmpty(); }, 5000));
    EXPECT_EQ(toasts_, QStringList{"删除失败，请稍后重试"});
    // By the time the message is seen the id must already be released, so the round can be deleted
    // again.
    EXPECT_TRUE(page_->deletingIds().isEmpty());
    EXPECT_EQ(requestsTo(kRecords), recordsBefore) << "no reload";
    EXPECT_EQ(page_->records().size(), 4u);
    EXPECT_FALSE(page_->recordList()->cards().front()->isDeleting());
}

TEST_F(PracticeRecordPageTest, TheBackChipClosesThePage) {
    open();
    tapper.tap(page_->backChip());
    ASSERT_TRUE(QTest::qWaitFor([this] { return popped_.isFinished(); }, 3000));
    // Going back yields an invalid QVariant, which the opener can tell apart from "go_daily".
    EXPECT_FALSE(popped_.result().isValid());
}
