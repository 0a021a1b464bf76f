#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QRegularExpression>
#include <QTest>

#include "constant/exam_grade_images.h"
#include "database/train_ai_paper_dao.h"
#include "entity/train_ai_paper.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "page/windows/practice/page/train_record_desktop_page.h"
#include "service/train_serivce.h"
#include "support/controls_grab.h"
#include "support/desktop_tab_page_fixture.h"
#include "support/normal_exam_services.h"
#include "support/oss_standin_suite.h"
#include "support/utils_fixed_clock.h"
#include "utils/oss_client.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/text/custom_text.h"

namespace {

using namespace std::chrono_literals;

const QString kDeletePath = QStringLiteral("/nuvoPay/zelTest/words/delWordScoreByWid.do");
const QString kSaveScorePath = QStringLiteral("/nuvoPay/zelTest/words/saveScore.do");
const QString kDeleteTag = QStringLiteral("delete_train_record_dialog");
const QString kSeedBasic = QStringLiteral("123_train_basic_1797055200000");
const QString kSeedIntensive = QStringLiteral("123_train_intensive_1796882400000");
constexpr int64_t kDayMs = 86'400'000;

// The store lives outside the pages, so what one page loaded is still there when the next one
// opens, unless open() puts in an empty model first.
MachineExamResultRecordProvider& recordStore() {
    return globalProvider().readNotifier(machineExamResultRecordProvider);
}

// Keeps the order of the cards, so a comparison checks their sorting as well as their presence.
QStringList idsOf(const QList<TrainScoreCardItem*>& cards) {
    QStringList ids;
    for (const TrainScoreCardItem* card : cards) {
        ids << card->paper().id;
    }
    return ids;
}

// One run of the fixture learner as the service keeps it.
struct PostedRun {
    // Tests fill this struct by position, so a field added in between or moved would shift the
    // values of their runs.
    const char* id;
    // Runs of type 1 are listed on the tab with index 0, runs of type 2 on the tab with index 1.
    int64_t trainType = 1;
    double score = 80;
    int64_t wordCount = 4;
    int64_t wrongCount = 1;
    int64_t wordType = 1;
    // Milliseconds by default. A test may pass seconds to check that the unit is recognised, or
    // nullopt for a run without a date.
    std::optional<int64_t> timeStamp = 1'797'000'000'000;
};

// The training records page of the fixture learner "123" on a tab navigator in a shown window,
// pushed the way the practice tab pushes it, against the stand-in's training records. The result
// page is a stand-in that keeps its run; the cards' clock stands still.
class TrainRecordPageTest : public DesktopTabPageTest {
protected:
    void SetUp() override {
        DesktopTabPageTest::SetUp();
        // The clock and the page builder are set through static functions and refer to this
        // fixture, one to a member, the other through the captured this. TearDown has to take both
        // back, or they would outlive the object they point to.
        ScoreCardItem::setClock(&clock_);
        BasicTrainResultDesktopPageBuilder::set(
            [this](const BasicTrainResultDesktopPageArgs& args) -> QWidget* {
                // The run is copied, so a test can still examine it once the result page is
                // closed. The builder relies on trainAiPaper being set.
                opened_.push_back(*args.trainAiPaper);
                auto* page = new QWidget;
                page->setObjectName(QStringLiteral("TrainResultStandIn"));
                return page;
            });
    }

    void TearDown() override {
        ScoreCardItem::setClock(nullptr);
        BasicTrainResultDesktopPageBuilder::set({});
        DesktopTabPageTest::TearDown();
    }

    // Both post() and handIn() send the toJsonOss form of this paper, so a run has the same shape
    // whichever way it reaches the service.
    static TrainAiPaper paperOf(const PostedRun& run) {
        TrainAiPaper paper;
        paper.id = QString::fromLatin1(run.id);
        paper.trainType = run.trainType;
        paper.score = run.score;
        paper.wordCount = run.wordCount;
        paper.wrongCount = run.wrongCount;
        paper.wordType = run.wordType;
        paper.timeStamp = run.timeStamp;
        return paper;
    }

    // Posts `run` to the stand-in, after the seeded runs.
    void post(const PostedRun& run) {
        // Waiting for the upload makes sure the service has the run before a page asks for the
        // list. A failed upload ends only this helper, not the test that called it.
        ASSERT_TRUE(
            QCoro::waitFor(TrainService::uploadTrainAiPaper(JsonValue(paperOf(run).toJsonOss()))));
    }

    // Hands `run` in as a finished training does; false when it stays in the upload queue.
    static bool handIn(const PostedRun& run) {
        BasicTrainPendingUpload upload;
        upload.paperId = QString::fromLatin1(run.id);
        // For the run 123_train_basic_waiting the key is
        // zeltest/train/result/kt_123_train_basic_waiting.json. The word list stored under it is
        // empty, as the tests look only at the run itself.
        upload.wordsKey =
            QStringLiteral("zeltest/train/result/kt_") + upload.paperId + QStringLiteral(".json");
        upload.wordsJson = QStringLiteral(R"({"wordsList":[]})");
        upload.paperForm = paperOf(run).toJsonOss();
        return QCoro::waitFor(BasicTrainPendingUploads::upload(std::move(upload), {}));
    }

    // A page on the tab opened over a blank first page, once its records are in.
    TrainRecordDesktopPage* open(int index) {
        // A fresh store: the page's own load is what ends the loading state.
        recordStore().setState(MachineExamResultRecordModel{});
        // Lies beneath the records page so that going back from it has somewhere to lead.
        ones().to([]() -> QWidget* { return new QWidget; });
        ones().to([index]() -> QWidget* {
            return new TrainRecordDesktopPage(index, testNormalExamServices());
        });
        TrainRecordDesktopPage* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Looked up anew at each poll, because the route, its page and the load state view
                // need not exist yet. After a timeout the result may be null, so callers check it
                // before use.
                const Route* route = tab_->navigator()->currentRoute();
                page = route ? qobject_cast<TrainRecordDesktopPage*>(route->page()) : nullptr;
                return page && page->loadStateView() &&
                       page->loadStateView()->status() != DesktopLoadStatus::loading;
            },
            5000));
        settle();
        return page;
    }

    void selectTab(TrainRecordDesktopPage* page, int index) {
        // Switches by tapping the tab's ripple instead of setting the controller's index, so the
        // tab bar's own handling is tested too. An index beyond the tabs makes at() throw.
        tapper_.tap(page->tabBar()->tabs().at(std::size_t(index))->findChild<TouchRipple*>());
        settle();
    }

    // Checks the wording of the dialog, confirms it and returns as soon as the run has left the
    // store, which can be before the service answers. Callers that need the final outcome settle
    // afterwards.
    void confirmDelete(TrainScoreCardItem* card) {
        BaseDialogDesktopBuilder* dialog = openDeleteDialog(card->deleteButton(), kDeleteTag);
        ASSERT_NE(dialog, nullptr);
        const QStringList asked = examHomeTexts(dialog);
        for (const char* text : {"提示", "训练记录删除后将无法找回，请谨慎操作", "取消", "删除"}) {
            EXPECT_TRUE(asked.contains(QString::fromUtf8(text))) << text;
        }
        tapper_.tap(dialog->confirmButton());
        // The run leaves the store's lists before the service answers.
        const QString id = card->paper().id;
        // Only the basic list is polled, so this helper fits runs of the first tab: an intensive
        // run is not in that list and would count as gone at once. The list must already be
        // loaded, which open() sees to.
        EXPECT_TRUE(QTest::qWaitFor(
            [&id] {
                for (const TrainAiPaper& run : *recordStore().state().basicTrainResultList) {
                    if (run.id == id) {
                        return false;
                    }
                }
                return true;
            },
            1000));
    }

    // The cards measure the age of a run against this moment. The default stamp of PostedRun lies
    // about a week before it, so such runs stay within the sixty days whenever the tests are run.
    FixedClock clock_{FixedClock::at(QDateTime(QDate(2026, 12, 19), QTime(10, 0)))};
    std::vector<TrainAiPaper> opened_;
};

}  // namespace

TEST_F(TrainRecordPageTest, TheInitialTabIsClampedAndEachTabShowsItsRunsAndTotals) {
    // With two tabs the index is held within 0 and 1: 5 opens the second tab and -3 the first. The
    // totals are compared as displayed, in the order number of runs, average score and words
    // practised.
    const struct {
        int index;
        int selected;
        QString runId;
        QStringList totals;
    } cases[] = {
        {0, 0, kSeedBasic, {"1", "82.0", "4"}},
        {1, 1, kSeedIntensive, {"1", "64.5", "2"}},
        {5, 1, kSeedIntensive, {"1", "64.5", "2"}},
        {-3, 0, kSeedBasic, {"1", "82.0", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        TrainRecordDesktopPage* page = open(c.index);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->tabController()->index(), c.selected);
        EXPECT_EQ(page->recordType(),
                  c.selected == 1 ? TestResultType::intensityTrain : TestResultType::basicTrain);
        EXPECT_EQ(page->loadStateView()->status(), DesktopLoadStatus::success);
        EXPECT_EQ(idsOf(page->recordCards()), QStringList{c.runId});
        EXPECT_EQ(page->totals(), c.totals);
        EXPECT_NE(page->noMoreLine(), nullptr);
        EXPECT_EQ(page->emptyView(), nullptr);
        const QStringList texts = examHomeTexts(page);
        for (const char* text : {"训练记录", "常规训练", "强化训练", "累计次数", "平均分",
                                 "总练习字数", "查看详情", "没有更多了"}) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        }
        // One step back for the records page and one for the blank page beneath it, so the next
        // row starts without leftovers of this one.
        ones().back();
        ones().back();
        releaseClosedRoutes();
        settle();
    }
}

TEST_F(TrainRecordPageTest, SwitchingTabsShowsTheOtherListWithoutLoadingAgain) {
    post({"123_train_basic_b2", 1, 91.5, 10, 0, 0});
    TrainRecordDesktopPage* page = open(0);
    ASSERT_NE(page, nullptr);
    const QStringList basic{kSeedBasic, QStringLiteral("123_train_basic_b2")};
    EXPECT_EQ(idsOf(page->recordCards()), basic);
    // The average of 82.0 and 91.5 is 86.75, shown rounded as 86.8; the words add up from 4 and 10
    // to 14.
    EXPECT_EQ(page->totals(), (QStringList{"2", "86.8", "14"}));
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("train_records_basic")));
    // Counted after the page has loaded, so the comparison at the end of the test reveals a list
    // request caused by switching tabs.
    const qsizetype pagesAsked =
        server.requests(QStringLiteral("/nuvoPay/zelTest/words/page.do")).size();

    selectTab(page, 1);
    EXPECT_EQ(page->recordType(), TestResultType::intensityTrain);
    EXPECT_EQ(idsOf(page->recordCards()), QStringList{kSeedIntensive});
    EXPECT_EQ(page->totals(), (QStringList{"1", "64.5", "2"}));
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("train_records_intensive")));
    selectTab(page, 0);
    EXPECT_EQ(idsOf(page->recordCards()), basic);
    EXPECT_EQ(server.requests(QStringLiteral("/nuvoPay/zelTest/words/page.do")).size(), pagesAsked);
}

TEST_F(TrainRecordPageTest, ATabWithoutRunsShowsTheEmptyStateAndTrainNowGoesBack) {
    ASSERT_TRUE(QCoro::waitFor(TrainService::deleteTrainAiPaper(kSeedIntensive)));
    TrainRecordDesktopPage* page = open(1);
    ASSERT_NE(page, nullptr);
    // Totals of the type that are not zero still show no panel over an empty list.
    MachineExamResultRecordModel withTotals = recordStore().state();
    // The totals may be absent from the state; a default TrainData then takes their place, so the
    // count of 7 is set either way.
    TrainData totals = withTotals.trainData.value_or(TrainData());
    totals.trainCount2 = 7;
    withTotals.trainData = totals;
    recordStore().setState(std::move(withTotals));
    settle();
    EXPECT_TRUE(page->recordCards().isEmpty());
    EXPECT_EQ(page->totalsPanel(), nullptr);
    EXPECT_EQ(page->noMoreLine(), nullptr);
    ASSERT_NE(page->emptyView(), nullptr);
    EXPECT_TRUE(examHomeTexts(page).contains(QStringLiteral("空空如也，快去训练吧")));
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("train_records_empty")));

    ASSERT_NE(page->trainNowButton(), nullptr);
    const qsizetype routes = tab_->navigator()->routes().size();
    tapper_.tap(page->trainNowButton());
    releaseClosedRoutes();
    settle();
    const Route* top = tab_->navigator()->currentRoute();
    ASSERT_NE(top, nullptr);
    // The cast gives null because the blank page is on top again. The route count below adds that
    // the page was really closed and that no other one was pushed over it.
    EXPECT_EQ(qobject_cast<TrainRecordDesktopPage*>(top->page()), nullptr);
    EXPECT_EQ(tab_->navigator()->routes().size(), routes - 1);
}

TEST_F(TrainRecordPageTest, ACardShowsTheRoundedScoreTheWrongCountAndTheRunsType) {
    const std::map<QString, QString>& badges = examGradeImageTable();
    // The grade comes from the unrounded score: 91.99 reads 92.0 but keeps the badge of 二级甲等. A
    // run of 0 words leaves out the wrong count, while 3 words with none wrong show "错字0个". The
    // same word type 1 has a different name per training type, 平翘舌 for type 1 and 收藏字 for type 2,
    // and the word type 9 has no name at all.
    const struct {
        double score;
        int64_t wordCount;
        int64_t wrongCount;
        int64_t trainType;
        int64_t wordType;
        const char* scoreLine;
        const char* typeText;
        const char* badgeOf;  // the grade whose badge is shown
    } cases[] = {
        // 59.96 reads 60.0 but is not graded: the lowest badge stands in for "不入级".
        {59.96, 6, 2, 1, 1, "60.0分  错字2个", "平翘舌", "三级乙等"},
        {85, 0, 0, 1, 0, "85.0分", "综合训练", "二级乙等"},
        {97, 3, 0, 1, 9, "97.0分  错字0个", "", "一级甲等"},
        {64.5, 2, 1, 2, 4, "64.5分  错字1个", "持续性错误字词", "三级乙等"},
        {91.99, 5, 3, 2, 1, "92.0分  错字3个", "收藏字", "二级甲等"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scoreLine);
        TrainAiPaper run;
        run.score = c.score;
        run.wordCount = c.wordCount;
        run.wrongCount = c.wrongCount;
        run.trainType = c.trainType;
        run.wordType = c.wordType;
        run.timeStamp = 1'797'000'000'000;
        // The card is built on its own, without a page or a posted run, so each row depends only
        // on the values of its paper.
        TrainScoreCardItem card(run, testNormalExamServices(), {});
        EXPECT_EQ(card.scoreLine(), QString::fromUtf8(c.scoreLine));
        EXPECT_EQ(card.typeText(), QString::fromUtf8(c.typeText));
        // Without a type name the card has no type widget at all, rather than an empty one.
        EXPECT_EQ(card.findChild<QWidget*>(QStringLiteral("trainCardType")) != nullptr,
                  *c.typeText != 0);
        EXPECT_EQ(card.badgePath(), badges.at(QString::fromUtf8(c.badgeOf)));
        // Only the form of the date is checked here, not which moment it shows.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$"))
                        .match(card.dateLine())
                        .hasMatch())
            << card.dateLine().toStdString();
    }
}

TEST_F(TrainRecordPageTest, DetailsOfARunOlderThanSixtyDaysOrWithoutADateAreNoLongerKept) {
    // Taken from the frozen clock that the cards use too, so 61 and 59 days stay on their own side
    // of the sixty-day limit however long the test takes.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch())
            .count();
    post({"123_train_basic_61", 1, 70, 4, 1, 1, now - 61 * kDayMs});
    post({"123_train_basic_59", 1, 71, 4, 1, 1, now - 59 * kDayMs});
    post({"123_train_basic_nodate", 1, 72, 4, 1, 1, std::nullopt});
    // Dividing by 1000 turns the stamp into seconds. Read as milliseconds it would lie only a few
    // weeks after the start of 1970 and the run would count as expired, so the row passes only if
    // the unit is recognised.
    post({"123_train_intensive_59", 2, 73, 4, 1, 0, (now - 59 * kDayMs) / 1000});
    TrainRecordDesktopPage* page = open(0);
    ASSERT_NE(page, nullptr);
    const struct {
        const char* id;
        int tab;
        bool kept;
    } cases[] = {
        {"123_train_basic_61", 0, false},
        {"123_train_basic_59", 0, true},
        {"123_train_basic_nodate", 0, false},
        {"123_train_intensive_59", 1, true},  // stamped in seconds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Emptied per row, because the size check below counts the result pages opened by this one
        // tap.
        opened_.clear();
        if (page->tabController()->index() != c.tab) {
            selectTab(page, c.tab);
        }
        TrainScoreCardItem* card = nullptr;
        for (TrainScoreCardItem* shown : page->recordCards()) {
            if (shown->paper().id == QString::fromLatin1(c.id)) {
                card = shown;
            }
        }
        ASSERT_NE(card, nullptr);
        tapper_.tap(card->detailsButton());
        settle();
        // Each tap has one of two outcomes: the dialog for a run that is no longer kept, or the
        // result page, noted once in opened_. Both are checked, so showing the two together would
        // fail.
        EXPECT_EQ(window.openTags().contains(QStringLiteral("no_details_dialog")), !c.kept);
        ASSERT_EQ(opened_.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(opened_.front().id, QString::fromLatin1(c.id));
            // Closes only the result page; the records page stays open for the next row.
            ones().back();
            releaseClosedRoutes();
        } else {
            EXPECT_TRUE(examHomeTexts(newestDialog())
                            .contains(QStringLiteral(
                                "本条训练记录已超过60天，仅保留分数等级，无法查看训练详情")));
            closeDialogs();
        }
        settle();
    }
}

TEST_F(TrainRecordPageTest, ADeletedRunLeavesAtOnceAndTheTotalsReload) {
    post({"123_train_basic_b2", 1, 90, 6, 1, 2});
    TrainRecordDesktopPage* page = open(0);
    ASSERT_NE(page, nullptr);
    // The seeded run has 82.0 and 4 words, the posted one 90 and 6, which gives an average of 86.0
    // and 10 words. Once the seeded run is deleted, 90.0 and 6 must remain.
    ASSERT_EQ(page->totals(), (QStringList{"2", "86.0", "10"}));
    TrainScoreCardItem* card = page->recordCards().front();
    ASSERT_EQ(card->paper().id, kSeedBasic);
    confirmDelete(card);
    settle();
    EXPECT_FALSE(window.openTags().contains(kDeleteTag));
    EXPECT_EQ(idsOf(page->recordCards()), QStringList{"123_train_basic_b2"});
    // The deletion has to reach the local database as well as the list on the page.
    EXPECT_TRUE(TrainAiPaperDao(appContext().database()).getTrainAiPaperById(kSeedBasic).empty());
    EXPECT_EQ(page->totals(), (QStringList{"1", "90.0", "6"}));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(TrainRecordPageTest, ARefusedOrFailedDeletionIsToldAndTheRunComesBack) {
    // A refusal arrives with HTTP status 200 and success false, and its own message is shown to
    // the learner. The server error has an empty body, so a general text takes its place.
    const struct {
        const char* name;
        int status;
        QByteArray body;
        const char* toast;
    } cases[] = {
        {"refused", 200, R"({"success":false,"code":501,"msg":"记录正在同步，请稍后删除"})",
         "记录正在同步，请稍后删除"},
        {"server error", 500, "", "删除失败，请稍后重试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        TrainRecordDesktopPage* page = open(0);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(idsOf(page->recordCards()), QStringList{kSeedBasic});
        // Makes sure the run is stored locally before the deletion, so finding it there at the end
        // means that it was kept or put back.
        ASSERT_FALSE(TrainAiPaperDao(appContext().database()).getAllTrainAiPaper().empty());
        // Late enough that the run is seen to leave before the answer brings it back.
        ASSERT_TRUE(server.script(
            StandinServer::Script(kDeletePath).status(c.status).body(c.body).delayMs(400)));
        confirmDelete(page->recordCards().front());
        // The answer is still held back at this point, so the run has left because of the
        // confirmation alone. It returns only after settle() has let the failure arrive.
        EXPECT_TRUE(page->recordCards().isEmpty());
        settle();
        EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
        EXPECT_EQ(idsOf(page->recordCards()), QStringList{kSeedBasic});
        EXPECT_EQ(page->totals(), (QStringList{"1", "82.0", "4"}));
        EXPECT_EQ(recordStore().state().basicTrainResultList->size(), 1u);
        EXPECT_FALSE(
            TrainAiPaperDao(appContext().database()).getTrainAiPaperById(kSeedBasic).empty());
        ones().back();
        ones().back();
        releaseClosedRoutes();
        settle();
    }
}

TEST_F(TrainRecordPageTest, WithoutALearnerThePageShowsNoRunsInsteadOfWaiting) {
    // An empty object carries no learner. open() waits for the loading state to end, so a page
    // that kept waiting for records would already fail there after five seconds.
    signIn(nlohmann::ordered_json::object());
    TrainRecordDesktopPage* page = open(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->loadStateView()->status(), DesktopLoadStatus::success);
    EXPECT_NE(page->emptyView(), nullptr);
    EXPECT_EQ(page->totalsPanel(), nullptr);
    EXPECT_TRUE(server.requests(QStringLiteral("/nuvoPay/zelTest/words/page.do")).isEmpty());
}

TEST_F(TrainRecordPageTest, TheTipsIconExplainsTheTotals) {
    TrainRecordDesktopPage* page = open(0);
    ASSERT_NE(page, nullptr);
    tapper_.tap(page->tipsButton());
    window.settleShows();
    ASSERT_TRUE(window.openTags().contains(QStringLiteral("train_record_tips")));
    QWidget* dialog = newestDialog();
    const QStringList texts = examHomeTexts(dialog);
    for (const char* text :
         {"训练记录说明", "累计次数", "平均分", "常错字词", "总练习字数",
          "指您在软件内训练的次数综合，训练记录删除或者过期，不影响您的累计次数。",
          "指当前您的常错字词集中，错误的字词数量。", "我知道了"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("train_records_tips")));
    QWidget* confirm = nullptr;
    for (TouchRipple* ripple : dialog->findChildren<TouchRipple*>()) {
        // The button is found by its text. The whole list must equal this one entry, so a ripple
        // that encloses further texts does not match.
        if (examHomeTexts(ripple) == QStringList{QStringLiteral("我知道了")}) {
            confirm = ripple;
        }
    }
    ASSERT_NE(confirm, nullptr);
    tapper_.tap(confirm);
    window.settleShows();
    EXPECT_FALSE(window.openTags().contains(QStringLiteral("train_record_tips")));
}

// The service lists the learner's runs but refuses the hand-in of new ones: each run waiting in
// the upload queue is listed first on its own tab, its card saying that it waits for the upload.
// Once the service takes them, each is listed once, as any other run.
TEST_F(TrainRecordPageTest, ARunWaitingInTheUploadQueueIsListedFirstAndSaysSo) {
    OssUtils::setSettings(
        {server.baseUrl(), QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
    ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
    // One refusal for each of the two runs. Both are used up by the first hand-ins, so the retry
    // further down meets a service that accepts.
    ASSERT_TRUE(server.script(StandinServer::Script(kSaveScorePath).status(500).times(2)));
    const struct {
        PostedRun run;
        int tab;
        QString seeded;
    } cases[] = {
        {{"123_train_basic_waiting", 1, 88, 5, 1, 1, 1'797'100'000'000}, 0, kSeedBasic},
        {{"123_train_intensive_waiting", 2, 75, 3, 2, 4, 1'797'100'000'000}, 1, kSeedIntensive},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(handIn(c.run)) << c.run.id;
        ASSERT_TRUE(BasicTrainPendingUploads::isWaiting(QString::fromLatin1(c.run.id)));
    }
    // Both hand-ins got as far as saving the score, so it is the scripted refusal that keeps them
    // in the queue, not an earlier step.
    ASSERT_EQ(server.requests(kSaveScorePath).size(), 2);

    TrainRecordDesktopPage* page = open(0);
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run.id);
        // The page opens on the first tab, so only the second case needs a tap.
        if (page->tabController()->index() != c.tab) {
            selectTab(page, c.tab);
        }
        const QList<TrainScoreCardItem*> cards = page->recordCards();
        ASSERT_EQ(idsOf(cards), (QStringList{QString::fromLatin1(c.run.id), c.seeded}));
        QWidget* notice = cards.front()->waitingNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        ASSERT_NE(qobject_cast<const CustomText*>(notice), nullptr);
        EXPECT_EQ(qobject_cast<const CustomText*>(notice)->span().text,
                  QStringLiteral("已保存，待上传"));
        // The seeded run, last in the list, is already with the service and must carry no notice.
        EXPECT_EQ(cards.back()->waitingNotice(), nullptr);
        ASSERT_TRUE(saveControlGrab(
            window.window, c.tab == 0 ? QStringLiteral("train_records_waiting")
                                      : QStringLiteral("train_records_waiting_intensive")));
    }

    // Retries the whole queue and expects both runs to be taken this time.
    ASSERT_EQ(QCoro::waitFor(BasicTrainPendingUploads::retryAll()), 2);
    // The page stays open and does not load by itself here, so the test reloads the store and
    // checks that the cards follow it.
    QCoro::waitFor(recordStore().getTrainListOnline());
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run.id);
        selectTab(page, c.tab);
        const QList<TrainScoreCardItem*> cards = page->recordCards();
        // A run must not appear twice, once from the queue and once from the service's list.
        EXPECT_EQ(idsOf(cards).count(QString::fromLatin1(c.run.id)), 1);
        for (const TrainScoreCardItem* card : cards) {
            EXPECT_EQ(card->waitingNotice(), nullptr) << card->paper().id.toStdString();
        }
    }
}
