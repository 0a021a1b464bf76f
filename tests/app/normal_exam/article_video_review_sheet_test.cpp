#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <nlohmann/json.hpp>

#include "framework/service_settings.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"
#include "standin_server.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/idle_tasks.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/test_app_context.h"
#include "utils/toast_utils.h"

namespace {

using article_video_review::CustomBottomSheetContent;
using article_video_review::CustomTextFieldState;

const QString kReviewPath = QStringLiteral("/nuvoPay/zelTestBaseCourse/saveVideoEvaluation.do");

// The tag is kept as an index, not as a text: index 1 chosen under level 3 reads as the second
// label of level 0 once that level is selected.
TEST(ArticleVideoReviewStateTest, TheTagKeepsItsPlaceWhenTheLevelChanges) {
    CustomTextFieldState state;
    EXPECT_TRUE(state.tagList.isEmpty());
    EXPECT_FALSE(state.selectedTag().has_value());
    state.selectLevel(3);
    state.selectedTagIndex = 1;
    state.selectLevel(0);
    EXPECT_EQ(state.selectedLevelIndex, 0);
    EXPECT_EQ(state.tagList, state.levels[0].labelList);
    EXPECT_EQ(state.selectedTag().value_or(QString()), QStringLiteral("资料很多错误"));
    EXPECT_TRUE(state.levels[0].isSelected);
    EXPECT_FALSE(state.levels[3].isSelected);
    // Stored with a Kangxi radical for 老, as sent.
    EXPECT_EQ(state.levels[2].labelList[0].front(), QChar(0x2F7C));
}

}  // namespace

// The sheet on a root navigator whose first page stands for the page that opened it.
class ArticleVideoReviewSheetTest : public RootNavigatorWindowTest {
protected:
    // The services are pointed at the server before any sheet can send. The preference is removed
    // so that a value stored by an earlier test cannot pass for this test's result.
    void SetUp() override {
        ASSERT_TRUE(server_.isRunning());
        useStandinServices(server_);
        open({800, 900});
        testPreferences().remove(PreferenceKeys::getArticleVideoReadingReviewWhether);
    }

    // Returns null when the top page is not the review sheet, so callers assert on it before use.
    // The future kept in `closed_` finishes with the value the sheet closes with.
    CustomBottomSheetContent* showSheet(bool isBack = false) {
        closed_ = ArticleVideoBottomReviewSheet::show(basePage(), testPreferences(),
                                                      QStringLiteral("course-7"), isBack);
        animations_.advance(300);
        auto* sheet = qobject_cast<ArticleVideoBottomReviewSheet*>(topPage());
        return sheet ? sheet->content() : nullptr;
    }

    // Taps "提交" and waits for its toast.
    QString submit(CustomBottomSheetContent* content) {
        // Replaces a toast still showing from before, or the loop below would end at once on the
        // old message.
        toastUtils().show(QString());
        tapper_.tap(content->submitButton());
        QElapsedTimer waited;
        waited.start();
        // The reply arrives through the event loop, so the wait has to keep it turning. After 10
        // seconds without a toast the method returns an empty string instead of hanging.
        while (toastUtils().current().value_or(ToastEntry{}).message.isEmpty() &&
               waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        animations_.advance(300);
        return toastUtils().current().value_or(ToastEntry{}).message;
    }

    // The level comes first: the tag list is empty until one is selected, and the tag controls are
    // fetched only after that tap.
    void chooseTag(CustomBottomSheetContent* content, int level, int tag) {
        tapper_.tap(content->levelControl(level));
        tapper_.tap(content->tagControls()[tag]);
    }

    StandinServer server_;
    ControlsTapper tapper_;
    QFuture<QVariant> closed_;
};

TEST_F(ArticleVideoReviewSheetTest, AFullCommentTakesNoFurtherCharacterWhereverItIsTyped) {
    CustomBottomSheetContent* content = showSheet();
    ASSERT_NE(content, nullptr);
    QPlainTextEdit* comment = content->commentField();
    comment->setFocus();
    // 99 letters and a closing "z" make exactly 100 characters, so the "x" typed next is the 101st
    // and is dropped. The "z" marks the end: a limit that cut the tail after an insertion in front
    // would lose it.
    const QString full = QString(99, u'a') + u'z';
    QTest::keyClicks(comment, full + u'x');
    EXPECT_EQ(comment->toPlainText(), full);
    comment->moveCursor(QTextCursor::Start);
    QTest::keyClicks(comment, QStringLiteral("b"));
    // Nothing of the comment is pushed out by a character typed in front of it.
    EXPECT_EQ(comment->toPlainText(), full);

    // A paste into a shorter comment keeps what fits.
    comment->setPlainText(QString(95, u'a'));
    // Setting the text puts the cursor at the start. From the end, 95 characters leave room for 5
    // of the 10 pasted digits.
    comment->moveCursor(QTextCursor::End);
    comment->insertPlainText(QStringLiteral("0123456789"));
    EXPECT_EQ(comment->toPlainText(), QString(95, u'a') + QStringLiteral("01234"));
}

TEST_F(ArticleVideoReviewSheetTest, WithoutATagNothingIsSent) {
    CustomBottomSheetContent* content = showSheet();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(submit(content), "请选择标签");
    EXPECT_TRUE(server_.requests(kReviewPath).isEmpty());
    // Two routes are the opening page and the sheet, which is still there.
    EXPECT_EQ(routeCount(), 2);
}

TEST_F(ArticleVideoReviewSheetTest, AnAcceptedReviewIsRememberedAndClosesWithTrue) {
    const QString referer = QStringLiteral("https://referer.kavro.example/");
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.apiBase = server_.baseUrl().toString();
    settings.makerWebUrl = referer;
    // Applied before the sheet opens, with the API address set again because these settings
    // replace those from SetUp.
    TestAppContext::current().useSettings(settings);
    ClogTail log;
    CustomBottomSheetContent* content = showSheet();
    ASSERT_NE(content, nullptr);
    chooseTag(content, 4, 2);
    ASSERT_TRUE(saveControlGrab(*window_, "article_video_review_sheet"));
    // The sheet goes once it has closed.
    const QString tag = content->state().levels[4].labelList[2];
    EXPECT_EQ(submit(content), "感谢反馈，我们会更加努力");
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed_.isFinished(); }, 5000));
    EXPECT_TRUE(closed_.result().toBool());
    EXPECT_EQ(routeCount(), 1);
    EXPECT_TRUE(testPreferences().getBool(PreferenceKeys::getArticleVideoReadingReviewWhether));
    const QJsonArray sent = server_.requests(kReviewPath);
    ASSERT_EQ(sent.size(), 1);
    // The server records the body as a string inside its own JSON, so it is parsed a second time.
    // Level and tag go out differently: the level as its index 4, the tag as its text.
    const QJsonObject body =
        QJsonDocument::fromJson(sent[0].toObject().value("body").toString().toUtf8()).object();
    EXPECT_EQ(body.value("courseId").toString(), "course-7");
    EXPECT_EQ(body.value("satisfactionLevel").toInt(), 4);
    EXPECT_EQ(body.value("evaluationContent").toString(), tag);
    // The referer the service checks is the configured one, and no log line holds it.
    EXPECT_EQ(sent[0].toObject()["headers"].toObject()["referer-token"].toString(), referer);
    EXPECT_TRUE(log.linesWith(referer).isEmpty());
}

// A refusal is still an answer: the sheet closes with true as after success, but the preference
// stays unset.
TEST_F(ArticleVideoReviewSheetTest, ARefusedReviewShowsItsMessageAndStillClosesWithTrue) {
    ASSERT_TRUE(server_.script(
        StandinServer::Script(kReviewPath)
            .body(R"({"success":false,"code":500,"msg":"评价太频繁","data":null})")));
    CustomBottomSheetContent* content = showSheet();
    ASSERT_NE(content, nullptr);
    chooseTag(content, 1, 0);
    EXPECT_EQ(submit(content), "评价太频繁");
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed_.isFinished(); }, 5000));
    EXPECT_TRUE(closed_.result().toBool());
    EXPECT_FALSE(testPreferences().getBool(PreferenceKeys::getArticleVideoReadingReviewWhether));
}

TEST_F(ArticleVideoReviewSheetTest, WithoutAnAnswerTheSheetStaysOpen) {
    ASSERT_TRUE(server_.script(StandinServer::Script(kReviewPath).status(502)));
    CustomBottomSheetContent* content = showSheet();
    ASSERT_NE(content, nullptr);
    chooseTag(content, 2, 3);
    submit(content);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server_.requests(kReviewPath).isEmpty(); }, 5000));
    // A recorded request shows only that it arrived. The sheet could still close while the reply
    // is handled, so the routes are counted after that work has ended.
    ASSERT_TRUE(waitForIdleTasks());  // the refused submission is over
    EXPECT_EQ(routeCount(), 2);
    EXPECT_FALSE(closed_.isFinished());
}

TEST_F(ArticleVideoReviewSheetTest, TheCloseIconLeavesThePageBelowOnlyWithIsBack) {
    for (const bool isBack : {false, true}) {
        SCOPED_TRACE(isBack);
        ASSERT_TRUE(navigator_->pushNamed(QStringLiteral("/result")).has_value());
        animations_.advance(300);
        ASSERT_EQ(routeCount(), 2);
        // Opened over "/result" rather than the base page, which gives the sheet a page below it
        // that can be left. With the sheet there are three routes; closing leaves two, or one with
        // `isBack`.
        closed_ = ArticleVideoBottomReviewSheet::show(topPage(), testPreferences(),
                                                      QStringLiteral("course-7"), isBack);
        animations_.advance(300);
        auto* sheet = qobject_cast<ArticleVideoBottomReviewSheet*>(topPage());
        ASSERT_NE(sheet, nullptr);
        tapper_.tap(sheet->content()->closeControl());
        animations_.advance(300);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed_.isFinished(); }, 5000));
        EXPECT_FALSE(closed_.result().toBool());
        QCoreApplication::processEvents();
        animations_.advance(300);
        EXPECT_EQ(routeCount(), isBack ? 1 : 2);
        // Without `isBack` the "/result" page remains and is popped here, so that the next round
        // again starts from one route.
        if (routeCount() == 2) {
            navigator_->pop();
            animations_.advance(300);
        }
    }
}
