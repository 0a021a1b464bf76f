#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/route/app_navigation.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/normal_exam/normal_exam_record_provider.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/practice/page/normal_exam/record/normal_exam_record_desktop_page.h"
#include "page/windows/practice/reading_record_detail_desktop_page_builder.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/exam_home_fixture.h"
#include "support/normal_exam_services.h"
#include "support/route_test_pages.h"
#include "support/standin_paths.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"

namespace {

using DesktopRecordPageState = normal_exam_record_desktop::NormalExamRecordPageState;
using normal_exam_record_desktop::RecordListing;

const QString kDeleteTag = QStringLiteral("delete_reading_record_dialog");
// Has to equal the contentId of r1 to r5 below. r6 carries C-2, and the server sends it all the
// same, so a page that skipped the lesson filter would show a sixth card.
const QString kLesson = QStringLiteral("C-1");

// The lesson's records under each learn type, scored and unscored, and one of another lesson.
const char* const kLessonRecords = R"({"success":true,"code":200,"msg":"","data":[
  {"id":"r1","contentId":"C-1","courseId":"A_1","roomType":1,"score":85.0,"subIndex":2,
   "timeStamp":1765760400000},
  {"id":"r2","contentId":"C-1","courseId":"A_1","roomType":1,"score":0,"subIndex":2,
   "topicSpeakSec":75,"timeStamp":1765764000000,"articleTitle":"海滨仲夏夜"},
  {"id":"r3","contentId":"C-1","courseId":"A_1","roomType":2,"score":0,"subIndex":2,
   "timeStamp":1765767600000},
  {"id":"r4","contentId":"C-1","courseId":"A_1","roomType":3,"score":70.0,"subIndex":2,
   "timeStamp":1765771200000},
  {"id":"r5","contentId":"C-1","courseId":"A_1","roomType":3,"score":0,"subIndex":2,
   "timeStamp":1765774800000},
  {"id":"r6","contentId":"C-2","courseId":"A_1","roomType":1,"score":90.0,"subIndex":2,
   "timeStamp":1765778400000}
]})";

// Keeps the order of the cards, so a comparison checks sorting as well as membership. A widget of
// another type becomes a placeholder text, which makes the comparison fail readably instead of
// dereferencing null. std::get throws if a card's record holds something other than an AiPaper, so
// use this for test cards.
QStringList idsOf(const QList<QWidget*>& cards) {
    QStringList ids;
    for (QWidget* widget : cards) {
        auto* card = qobject_cast<ScoreCardItem*>(widget);
        ids << (card ? std::get<AiPaper>(card->record()).id : QStringLiteral("not a record card"));
    }
    return ids;
}

class NormalExamRecordDesktopPageTest : public ExamHomeStandinTest {
protected:
    // The host gets the address of key_ before the tab is shown with that same key, and the page
    // names are cleared last so that showing the tab leaves none behind. A fatal failure of the
    // script at the end skips the test body, but TearDown still runs.
    void SetUp() override {
        ExamHomeStandinTest::SetUp();
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key_});
        tab_ = showExamTestTab(key_, window.page);
        ones().clearPageNames();
        // Puts a plain widget in place of the detail page and keeps the arguments it was opened
        // with. The lambda holds this fixture's pointer, so TearDown must replace the builder
        // before the fixture is destroyed.
        ReadingRecordDetailDesktopPageBuilder::set(
            [this](const ReadingRecordDetailDesktopPageArgs& args) -> QWidget* {
                details_.push_back(args);
                auto* page = new QWidget;
                page->setObjectName(QStringLiteral("ReadingRecordDetail"));
                return page;
            });
        // Every load of the test gets the lesson's records.
        ASSERT_TRUE(server.script(
            StandinServer::Script(kBaseCourseRecordsPath).body(kLessonRecords).times(1000)));
    }

    // Dialogs and the tab go before the host and the global state they may use. The tasks are
    // waited for before mineDesktopProvider is cleared, so that a late one does not fill it again
    // for the next test.
    void TearDown() override {
        closeDialogs();
        delete tab_;
        releaseClosedRoutes();
        host_.reset();
        ones().clearPageNames();
        ReadingRecordDetailDesktopPageBuilder::set({});
        waitForTasks();
        globalProvider().readNotifier(mineDesktopProvider).clear();
        ExamHomeStandinTest::TearDown();
    }

    Navigator* navigator() const { return tab_->navigator(); }

    // Pushes a record page for kLesson and returns its state once the page is the current route
    // and its load has settled. Returns null after a recorded failure if that takes more than five
    // seconds, so callers have to check the result. It uses EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    DesktopRecordPageState* open(const QString& learnType) {
        NormalExamRecordDesktopPageArgs args;
        args.contentId = kLesson;
        args.learnType = learnType;
        ones().to([args]() -> QWidget* {
            return new NormalExamRecordDesktopPage(args, testNormalExamServices());
        });
        NormalExamRecordDesktopPage* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const Route* route = navigator()->currentRoute();
                page = route ? qobject_cast<NormalExamRecordDesktopPage*>(route->page()) : nullptr;
                return page != nullptr;
            },
            5000));
        settle();
        return page ? page->state() : nullptr;
    }

    // Background tasks come first, because their results are what the page then draws. The extra
    // event turns let work run that was queued by the turn before.
    void settle() {
        waitForTasks();
        window.settleShows();
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }

    // Leaves the navigator as it was before open(), so the loops below can push a new page for the
    // next case. The closed route is released before settling, so whatever its page does on the
    // way out has happened when this returns.
    void closeTop() {
        closeDialogs();
        ones().back();
        releaseClosedRoutes();
        settle();
    }

    NavigatorKey key_;
    NavigatorWrapper* tab_ = nullptr;
    std::unique_ptr<FakeMainTabHost> host_;
    ControlsTapper tapper_;
    // Arguments of the detail pages opened so far, oldest first.
    std::vector<ReadingRecordDetailDesktopPageArgs> details_;
};

TEST_F(NormalExamRecordDesktopPageTest, RecordingLengthsAreMinutesAndTwoDigitSeconds) {
    // 75 seconds are 1 minute and 15 seconds. The seconds are padded to two digits and the minutes
    // are not, so 0 gives 0分00秒 and 600 gives 10分00秒.
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{75, "1分15秒"}, {0, "0分00秒"}, {59, "0分59秒"}, {600, "10分00秒"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RecordListing::formatDuration(c.seconds), QString::fromUtf8(c.text));
    }
}

TEST_F(NormalExamRecordDesktopPageTest, EachLearnTypeListsItsRecordsInItsMode) {
    // The expected cards follow from kLessonRecords. Learn type 1 splits into the scored r1 on the
    // tests tab and the unscored r2 on the recordings tab. Type 2 shows r3 as a recording, and
    // type 3 shows r4 but leaves out r5, which has no score. The tests_only case takes r1 to r5
    // whatever their room type or score.
    const struct {
        const char* name;
        const char* learnType;
        int tab;
        bool tabs;
        QStringList testCards;  // newest first
        int readingCards;
        bool prefix;
    } cases[] = {
        {"tests_only", "", 0, false, {"r5", "r4", "r3", "r2", "r1"}, 0, false},
        {"recordings_only", "2", 0, false, {}, 1, true},
        {"both_tests_tab", "1", 0, true, {"r1"}, 0, true},
        {"both_recordings_tab", "1", 1, true, {}, 1, true},
        {"other_type", "3", 0, false, {"r4"}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The request log grows through all cases, so each one compares with its own starting
        // size.
        const qsizetype loads = server.requests(kBaseCourseRecordsPath).size();
        DesktopRecordPageState* state = open(QString::fromLatin1(c.learnType));
        ASSERT_NE(state, nullptr);
        ASSERT_EQ(server.requests(kBaseCourseRecordsPath).size(), loads + 1);
        const QUrlQuery query(
            server.requests(kBaseCourseRecordsPath).last().toObject().value("query").toString());
        EXPECT_EQ(query.queryItemValue("courseIdPrefix"), c.prefix ? "A_" : "");
        ASSERT_EQ(state->tabBar() != nullptr, c.tabs);
        // Tab 0 is the one shown on opening. A case with another tab also expects a tab bar, so
        // the assertion above has already ruled out null here.
        if (c.tab != 0) {
            const qsizetype asked = server.requests(kBaseCourseRecordsPath).size();
            tapper_.tap(state->tabBar()->tabs().at(c.tab)->findChild<TouchRipple*>());
            settle();
            // Switching tabs only redraws.
            EXPECT_EQ(server.requests(kBaseCourseRecordsPath).size(), asked);
        }
        ASSERT_NE(state->loadStateView(), nullptr);
        EXPECT_EQ(state->loadStateView()->status(), DesktopLoadStatus::success);
        EXPECT_EQ(idsOf(state->testCards()), c.testCards);
        EXPECT_EQ(state->readingCards().size(), c.readingCards);
        const QStringList texts = examHomeTexts(state);
        EXPECT_TRUE(texts.contains(QStringLiteral("训练记录")));
        EXPECT_TRUE(texts.contains(QStringLiteral("没有更多了")));
        if (c.readingCards > 0) {
            // Learn type 1 shows r2, whose topicSpeakSec is 75. Learn type 2 shows r3, which has
            // no such field and so counts as zero seconds.
            const QString expected = QString::fromLatin1(c.learnType) == "1"
                                         ? QStringLiteral("朗读录音：1分15秒")
                                         : QStringLiteral("朗读录音：0分00秒");
            EXPECT_TRUE(texts.contains(expected)) << texts.join('|').toStdString();
        }
        ASSERT_TRUE(
            saveControlGrab(window.window, QStringLiteral("normal_exam_record_desktop_") + c.name));
        closeTop();
        // Leaving clears the records for the next page.
        EXPECT_FALSE(globalProvider().read(normalExamRecordProvider).dataLoaded);
    }
}

TEST_F(NormalExamRecordDesktopPageTest, ARecordingOpensItsDetailWithThePassage) {
    NormalExamRecordDesktopPageArgs args;
    args.contentId = kLesson;
    args.learnType = QStringLiteral("1");
    // One paragraph of one line. The page has to hand it on to the detail page, where its size is
    // checked; open() takes no passage, so this test pushes the page itself.
    args.paragraph = {{LineContentEntity()}};
    ones().to([args]() -> QWidget* {
        return new NormalExamRecordDesktopPage(args, testNormalExamServices());
    });
    settle();
    const Route* route = navigator()->currentRoute();
    auto* page = qobject_cast<NormalExamRecordDesktopPage*>(route->page());
    ASSERT_NE(page, nullptr);
    tapper_.tap(page->state()->tabBar()->tabs().at(1)->findChild<TouchRipple*>());
    settle();
    ASSERT_EQ(page->state()->readingCards().size(), 1);
    tapper_.tap(page->findChild<QWidget*>(QStringLiteral("readingRecordDetails")));
    settle();
    ASSERT_EQ(details_.size(), 1u);
    // r2 is the unscored record of learn type 1, so it is the single card on the second tab.
    EXPECT_EQ(details_.front().aiPaper.id, QStringLiteral("r2"));
    EXPECT_EQ(details_.front().paragraph.size(), 1u);
}

TEST_F(NormalExamRecordDesktopPageTest, ARecordingDeleteIsConfirmedAndAFailureIsTold) {
    // The refused reply carries its own message, but the expected toast is the page's longer text,
    // not the server's. A successful delete shows no toast at all.
    const struct {
        const char* name;
        const char* reply;
        QStringList toasts;
    } cases[] = {
        {"deleted", R"({"success":true,"code":200,"msg":"success","data":null})", {}},
        {"refused",
         R"({"success":false,"code":500,"msg":"删除失败","data":null})",
         {QStringLiteral("删除失败，请稍后重试")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            server.script(StandinServer::Script(kBaseCourseRecordDeletePath).body(c.reply)));
        toasts.clear();
        DesktopRecordPageState* state = open(QStringLiteral("2"));
        ASSERT_NE(state, nullptr);
        ASSERT_EQ(state->readingCards().size(), 1);
        // Counted after the page's first load, so the one further request expected below is the
        // reload that follows the delete. The scripted list never changes, which is why r3 is
        // there again for the second case.
        const qsizetype loads = server.requests(kBaseCourseRecordsPath).size();
        const qsizetype deletes = server.requests(kBaseCourseRecordDeletePath).size();
        tapper_.tap(state->findChild<QWidget*>(QStringLiteral("readingRecordDelete")));
        window.settleShows();
        ASSERT_TRUE(window.openTags().contains(kDeleteTag));
        auto* dialog = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
        ASSERT_NE(dialog, nullptr);
        const QStringList texts = examHomeTexts(dialog);
        for (const char* text : {"提示", "朗读录音删除后将无法找回，请谨慎操作", "删除", "取消"}) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        }
        tapper_.tap(dialog->confirmButton());
        settle();
        EXPECT_FALSE(window.openTags().contains(kDeleteTag));
        const QJsonArray asked = server.requests(kBaseCourseRecordDeletePath);
        ASSERT_EQ(asked.size(), deletes + 1);
        // r3 is the one record of learn type 2, so its id must be the one sent.
        EXPECT_EQ(QUrlQuery(asked.last().toObject().value("query").toString()).queryItemValue("id"),
                  QStringLiteral("r3"));
        EXPECT_EQ(toasts, c.toasts);
        // The list comes from the server again either way.
        EXPECT_EQ(server.requests(kBaseCourseRecordsPath).size(), loads + 1);
        closeTop();
    }
}

TEST_F(NormalExamRecordDesktopPageTest, AnEmptyListLeadsBackToTheTraining) {
    // A page under the record page, so that going back has somewhere to land other than the tab's
    // first page.
    ones().to([] { return new QWidget; });
    settle();
    NormalExamRecordDesktopPageArgs args;
    // The server still answers with all six records. The list is empty because none of them has
    // this contentId.
    args.contentId = QStringLiteral("no-such-lesson");
    ones().to([args]() -> QWidget* {
        return new NormalExamRecordDesktopPage(args, testNormalExamServices());
    });
    settle();
    auto* page = qobject_cast<NormalExamRecordDesktopPage*>(navigator()->currentRoute()->page());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->state()->emptyView(), nullptr);
    EXPECT_TRUE(examHomeTexts(page).contains(QStringLiteral("空空如也，快去训练吧")));
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("normal_exam_record_desktop_empty")));
    // The tab's first page, the blank page and the record page. The button closes the record page
    // alone, which leaves two.
    ASSERT_EQ(navigator()->routes().size(), 3);
    tapper_.tap(page->state()->trainNowButton());
    releaseClosedRoutes();
    settle();
    EXPECT_EQ(navigator()->routes().size(), 2);
}

}  // namespace
