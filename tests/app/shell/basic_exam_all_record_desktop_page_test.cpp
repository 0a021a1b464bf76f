#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "page/exam/normal_exam/normal_exam_record_provider.h"
#include "page/windows/mine/basic_exam_all_record_desktop_page.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/exam_home_fixture.h"
#include "support/standin_paths.h"
#include "widget/desktop/desktop_load_state_view.h"

namespace {

const QString kRecordDeletePath = QStringLiteral("/nuvoPay/scores/baseCourse/delete.do");
const QString kRecordDeleteTag = QStringLiteral("delete_record_dialog");

// Owns the page through a raw pointer. A test that deletes the page itself must set the pointer to
// null or open another page, or the teardown would delete it a second time. A null pointer is fine
// there, as for the test that opens no page.
class BasicExamAllRecordDesktopPageTest : public ExamHomeStandinTest {
protected:
    void TearDown() override {
        // Dialogs go first, while the page they were opened from still exists, and the base
        // fixture is torn down last.
        closeDialogs();
        delete page;
        globalProvider().readNotifier(mineDesktopProvider).clear();
        ExamHomeStandinTest::TearDown();
    }

    // Returns once the first load has ended and its events have been processed, so callers can
    // check rows and status straight away. It overwrites the page pointer without deleting an
    // earlier page, which the caller has to do.
    BasicExamAllRecordDesktopState* openPage() {
        page = new BasicExamAllRecordDesktopPage(window.page);
        page->setGeometry(window.page->rect());
        page->show();
        window.settleShows();
        waitForTasks();
        QCoreApplication::processEvents();
        return page->state();
    }

    QList<QWidget*> rows() const {
        return page->findChildren<QWidget*>(QStringLiteral("basicRecordRow"));
    }

    // Renders the row and reads one pixel close to its top left corner, which gives the fill
    // colour of the row.
    static QRgb backgroundOf(QWidget* row) { return row->grab().toImage().pixel(2, 2); }

    void grab(const QString& name) {
        window.settleShows();
        ASSERT_TRUE(saveControlGrab(window.window, name));
    }

    // Cast to a signed int so that a test can compare it with an earlier value plus one.
    int triggerRefresh() const {
        return static_cast<int>(globalProvider().read(normalExamRecordProvider).triggerRefresh);
    }

    ControlsTapper tapper;
    BasicExamAllRecordDesktopPage* page = nullptr;
};

// The first record shows its topic title as the category, while the one with subIndex 5 and no
// title falls back to 测评得分. Scores keep one decimal, so 90 is shown as 90.0分, after the grade:
// 82.5 gives 二级乙等 and 90 gives 二级甲等. A missing score time becomes an empty text.
TEST_F(BasicExamAllRecordDesktopPageTest, RowTextsFollowTheRecord) {
    const struct {
        const char* name;
        std::optional<int> subIndex;
        std::optional<QString> topicTitle;
        double score;
        std::optional<QString> scoreTime;
        BasicRecordRowTexts shown;
    } cases[] = {
        {"topic",
         3,
         QStringLiteral("我的家乡"),
         82.5,
         QStringLiteral("2026-03-08 14:25"),
         {QStringLiteral("我的家乡"), QStringLiteral("paper"), QStringLiteral("二级乙等 82.5分"),
          QStringLiteral("2026-03-08 14:25")}},
        {"evaluation, whole score, no date",
         5,
         std::nullopt,
         90,
         std::nullopt,
         {QStringLiteral("测评得分"), QStringLiteral("paper"), QStringLiteral("二级甲等 90.0分"),
          QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AiPaper record;
        record.subIndex = c.subIndex;
        record.topicTitle = c.topicTitle;
        record.contentName = QStringLiteral("paper");
        record.score = c.score;
        record.scoreTime = c.scoreTime;
        const BasicRecordRowTexts texts = BasicRecordRowTexts::of(record);
        EXPECT_EQ(texts.category, c.shown.category);
        EXPECT_EQ(texts.name, c.shown.name);
        EXPECT_EQ(texts.result, c.shown.result);
        EXPECT_EQ(texts.date, c.shown.date);
    }
}

TEST_F(BasicExamAllRecordDesktopPageTest, OpeningLoadsTheRecordsIntoStripedRows) {
    BasicExamAllRecordDesktopState* state = openPage();
    EXPECT_EQ(server.requests(kBaseCourseRecordsPath).size(), 1);
    ASSERT_NE(state->loadStateView(), nullptr);
    EXPECT_EQ(state->loadStateView()->status(), DesktopLoadStatus::success);
    const QList<QWidget*> shown = rows();
    ASSERT_EQ(shown.size(),
              static_cast<qsizetype>(
                  globalProvider().read(mineDesktopProvider).basicResultAllList.size()));
    // Three rows are the fewest that show the stripes alternating: white, grey, then white again.
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(backgroundOf(shown[0]), qRgb(255, 255, 255));
    EXPECT_EQ(backgroundOf(shown[1]), qRgb(0xF8, 0xFA, 0xFB));
    EXPECT_EQ(backgroundOf(shown[2]), qRgb(255, 255, 255));
    const QStringList texts = examHomeTexts(page);
    for (const char* text : {"训练记录", "课程类别", "试卷名称", "考试成绩", "考试日期", "操作",
                             "查看详情", "没有更多了"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    grab(QStringLiteral("basic_exam_all_record_full"));
}

TEST_F(BasicExamAllRecordDesktopPageTest, AFailedLoadOffersARetryAndAnEmptyListTheWayBack) {
    // Without a signed-in learner the load fails.
    sessionStore().remove(PreferenceKeys::userInfo);
    BasicExamAllRecordDesktopState* state = openPage();
    ASSERT_NE(state->loadStateView(), nullptr);
    EXPECT_EQ(state->loadStateView()->status(), DesktopLoadStatus::error);
    ASSERT_NE(state->loadStateView()->retryButton(), nullptr);
    EXPECT_TRUE(examHomeTexts(page).contains(QStringLiteral("加载失败，请点击重试")));
    grab(QStringLiteral("basic_exam_all_record_error"));

    // The learner and the empty reply must be in place before the tap, since the retry starts the
    // load at once.
    signIn({{"userId", "123"}});
    ASSERT_TRUE(server.script(StandinServer::Script(kBaseCourseRecordsPath)
                                  .body(R"({"success":true,"code":200,"msg":"","data":[]})")));
    tapper.tap(state->loadStateView()->retryButton());
    waitForTasks();
    QCoreApplication::processEvents();
    // The single request is the retry's. The load without a learner failed before it asked the
    // service.
    EXPECT_EQ(server.requests(kBaseCourseRecordsPath).size(), 1);
    EXPECT_EQ(state->loadStateView()->status(), DesktopLoadStatus::success);
    EXPECT_TRUE(rows().isEmpty());
    const QStringList texts = examHomeTexts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("空空如也，快去训练吧")));
    EXPECT_TRUE(texts.contains(QStringLiteral("立即训练")));
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("basicRecordTrainNow")), nullptr);
    grab(QStringLiteral("basic_exam_all_record_empty"));
}

// Each case opens a fresh page and answers the dialog for the first record. Cancelling sends no
// delete request. A confirmed delete sends one, removes the record from the database and reloads
// the list. A refused one also sends one, but the record and its row stay and a toast tells the
// learner.
TEST_F(BasicExamAllRecordDesktopPageTest, DeletingAsksFirstAndKeepsWhatTheServiceRefused) {
    const struct {
        const char* name;
        const char* reply;  // none: the service confirms
        bool confirm;
        bool removed;
        QStringList toasts;
    } cases[] = {
        {"cancelled", nullptr, false, false, {}},
        {"confirmed", nullptr, true, true, {}},
        {"refused",
         R"({"success":false,"code":500,"msg":"删除失败","data":null})",
         true,
         false,
         {QStringLiteral("删除失败，请稍后重试")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the request counts afresh and drops the replies scripted by the case before, so
        // the counts below belong to this case alone.
        ASSERT_TRUE(server.reset());
        if (c.reply) {
            ASSERT_TRUE(server.script(StandinServer::Script(kRecordDeletePath).body(c.reply)));
        }
        toasts.clear();
        delete page;
        page = nullptr;
        openPage();
        const int refreshBefore = triggerRefresh();
        // A copy, because the provider's list is replaced by the reload while the id is still
        // needed for the database check.
        const AiPaper first = globalProvider().read(mineDesktopProvider).basicResultAllList.front();
        ASSERT_FALSE(AiPaperDao(appContext().database()).getAiPaperById(first.id).empty());
        const qsizetype rowsBefore = rows().size();
        // The reload after a delete finds the list empty: nothing stores the record again.
        ASSERT_TRUE(server.script(StandinServer::Script(kBaseCourseRecordsPath)
                                      .body(R"({"success":true,"code":200,"msg":"","data":[]})")));

        auto deletes = page->findChildren<QWidget*>(QStringLiteral("basicRecordDelete"));
        ASSERT_FALSE(deletes.isEmpty());
        tapper.tap(deletes.front());
        window.settleShows();
        ASSERT_TRUE(window.openTags().contains(kRecordDeleteTag));
        auto* dialog = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
        ASSERT_NE(dialog, nullptr);
        const QStringList texts = examHomeTexts(dialog);
        for (const char* text : {"提示", "测试记录删除后将无法找回，请谨慎操作", "删除", "取消"}) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        }
        tapper.tap(c.confirm ? dialog->confirmButton() : dialog->cancelButton());
        window.settleShows();
        waitForTasks();
        QCoreApplication::processEvents();

        EXPECT_FALSE(window.openTags().contains(kRecordDeleteTag));
        const QJsonArray asked = server.requests(kRecordDeletePath);
        // Confirming is what sends the request, so the refused case counts one as well, although
        // nothing is removed.
        ASSERT_EQ(asked.size(), c.confirm ? 1 : 0);
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_EQ(AiPaperDao(appContext().database()).getAiPaperById(first.id).empty(), c.removed);
        // Only a delete reloads the list and tells the record lists.
        EXPECT_EQ(server.requests(kBaseCourseRecordsPath).size(), c.removed ? 2 : 1);
        EXPECT_EQ(triggerRefresh(), refreshBefore + (c.removed ? 1 : 0));
        EXPECT_EQ(rows().size(), c.removed ? 0 : rowsBefore);
    }
}

TEST_F(BasicExamAllRecordDesktopPageTest, LeavingThePageMarksTheNormalExamRecordsNotLoaded) {
    openPage();
    NormalExam& records = globalProvider().readNotifier(normalExamRecordProvider);
    NormalExamRecordModel loaded = records.state();
    // Set to true by hand, so that the false read at the end can come from nothing but the page's
    // removal.
    loaded.dataLoaded = true;
    records.setState(loaded);
    delete page;
    // Keeps the teardown from deleting the page again.
    page = nullptr;
    EXPECT_FALSE(globalProvider().read(normalExamRecordProvider).dataLoaded);
}

}  // namespace
