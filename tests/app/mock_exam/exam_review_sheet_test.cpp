#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/machine_exam/machine_result/widget/exam_bottom_review_sheet.h"
#include "standin_server.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/toast_utils.h"

namespace {

using exam_review::CustomBottomSheetContent;
using exam_review::ReviewReply;

const QString kOwnScore = QStringLiteral("123_1797228000000");
const QString kSavePath = QStringLiteral("/nuvoPay/scores/saveScoreEvaluation.do");

TEST(ExamReviewReplyTest, EachReplyCodeHasItsMessage) {
    struct Case {
        const char* answer;
        const char* toast;
        bool closes;
    };
    const Case cases[] = {
        {R"({"code":200})", "评价成功", true},
        {R"({"code":501,"msg":"x"})", "参数不完整", false},
        {R"({"code":502})", "参数错误", false},
        {R"({"code":503})", "重复评价", false},
        {R"({"code":403,"msg":"不能评价他人的成绩"})", "不能评价他人的成绩", false},
        {R"({"code":500})", "评价失败", false},
        {R"({"code":500,"msg":null})", "评价失败", false},
        {"<html>busy</html>", "评价失败", false},
        {R"([200])", "评价失败", false},
    };
    for (const Case& c : cases) {
        const ReviewReply reply = exam_review::reviewReplyOf(QString::fromUtf8(c.answer));
        EXPECT_EQ(reply.toast, QString::fromUtf8(c.toast)) << c.answer;
        EXPECT_EQ(reply.closes, c.closes) << c.answer;
    }
}

TEST(ExamReviewReplyTest, TheLevelsCarryTheirRemarksAndChoosingAnotherClearsTheRemark) {
    exam_review::CustomTextFieldState state;
    ASSERT_EQ(state.levels.size(), 5u);
    EXPECT_FALSE(state.levelSelected());
    EXPECT_EQ(state.levels[2].labelList.first(), QStringLiteral("⽼师发⾳⼀般"));
    EXPECT_EQ(state.levels[4].label, QStringLiteral("强烈推荐"));
    state.selectLevel(1);
    state.selectRemark(2);
    state.selectLevel(3);
    EXPECT_EQ(state.selectedRemarkIndex, -1);
    EXPECT_EQ(state.labelList, state.levels[3].labelList);
    EXPECT_TRUE(state.levels[3].isSelected);
    EXPECT_FALSE(state.levels[1].isSelected);
}

// The sheet on a root navigator, its calls answered by the stand-in.
class ExamReviewSheetTest : public RootNavigatorWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        useStandinServices(server);
        signIn(QStringLiteral("123"));
        open({800, 900});
    }

    void signIn(const QString& userId) {
        sessionStore().putObject(PreferenceKeys::userInfo, {{"userId", userId.toStdString()}});
    }

    CustomBottomSheetContent* showSheet(const QString& scoreId) {
        closed_ = ExamReviewSheet::show(basePage(), scoreId, appContext().tasks());
        animations_.advance(300);
        auto* sheet = qobject_cast<ExamReviewSheet*>(topPage());
        return sheet ? sheet->content() : nullptr;
    }

    // Submits and waits until the answer's toast shows.
    QString submit(CustomBottomSheetContent* content) {
        toastUtils().show(QString());
        tapper.tap(content->submitButton());
        QElapsedTimer waited;
        waited.start();
        while (toastUtils().current().value_or(ToastEntry{}).message.isEmpty() &&
               waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        animations_.advance(300);
        return toastUtils().current().value_or(ToastEntry{}).message;
    }

    QJsonObject lastRating() const {
        const QJsonArray sent = server.requests(kSavePath);
        if (sent.isEmpty()) {
            return {};
        }
        const QByteArray body = sent.last().toObject().value("body").toString().toUtf8();
        return QJsonDocument::fromJson(body).object();
    }

    StandinServer server;
    ControlsTapper tapper;
    QFuture<QVariant> closed_;
};

TEST_F(ExamReviewSheetTest, ARatingIsSentOnceWithTheLaterLevelAndATrimmedComment) {
    CustomBottomSheetContent* content = showSheet(kOwnScore);
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(saveControlGrab(*window_, "exam_review_sheet_empty"));
    // Dimmed without a level, "提交" takes no tap; asked anyway, the sheet says what is missing.
    toastUtils().show(QString());
    tapper.tap(content->submitButton());
    animations_.advance(300);
    EXPECT_EQ(toastUtils().current().value_or(ToastEntry{}).message, QString());
    appContext().tasks().start(content->submit());
    EXPECT_EQ(toastUtils().current().value_or(ToastEntry{}).message,
              QStringLiteral("请选择满意度"));
    EXPECT_TRUE(server.requests(kSavePath).isEmpty());

    tapper.tap(content->levelControl(1));
    ASSERT_EQ(content->remarkControls().size(), 5);
    tapper.tap(content->remarkControls()[2]);
    EXPECT_EQ(content->state().selectedRemarkIndex, 2);
    tapper.tap(content->levelControl(3));
    EXPECT_EQ(content->state().selectedRemarkIndex, -1);
    tapper.tap(content->remarkControls()[4]);
    tapper.tap(content->remarkControls()[4]);  // tapping the chosen remark keeps it
    EXPECT_EQ(content->state().selectedRemarkIndex, 4);
    content->commentField()->setPlainText(QStringLiteral("  发音很清楚  "));
    animations_.advance(100);
    EXPECT_TRUE(saveControlGrab(*window_, "exam_review_sheet"));

    EXPECT_EQ(submit(content), QStringLiteral("评价成功"));
    const QJsonObject rating = lastRating();
    EXPECT_EQ(rating.value("scoreId").toString(), kOwnScore);
    EXPECT_EQ(rating.value("userId").toString(), QStringLiteral("123"));
    EXPECT_EQ(rating.value("evaluationLevel").toInt(), 4);
    EXPECT_EQ(rating.value("evaluationContent").toString(), QStringLiteral("练习发⾳有效"));
    EXPECT_EQ(rating.value("evaluationTag").toString(), QStringLiteral("发音很清楚"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed_.isFinished(); }, 3000));
    EXPECT_EQ(closed_.result(), QVariant(true));
    EXPECT_EQ(routeCount(), 1);

    MachineResultProvider& provider = globalProvider().readNotifier(machineResultProvider);
    const auto rated = [&]() -> QCoro::Task<bool> {
        co_return co_await provider.getScoreEvaluation(kOwnScore, QStringLiteral("123"));
    };
    EXPECT_TRUE(QCoro::waitFor(rated()));

    // The same score again: refused as a repeat, the sheet stays.
    content = showSheet(kOwnScore);
    ASSERT_NE(content, nullptr);
    tapper.tap(content->levelControl(0));
    EXPECT_EQ(submit(content), QStringLiteral("重复评价"));
    EXPECT_EQ(routeCount(), 2);
    EXPECT_FALSE(closed_.isFinished());
}

TEST_F(ExamReviewSheetTest, BlanksAloneAndNoRemarkSendEmptyTexts) {
    CustomBottomSheetContent* content = showSheet(kOwnScore);
    ASSERT_NE(content, nullptr);
    tapper.tap(content->levelControl(4));
    content->commentField()->setPlainText(QStringLiteral("   "));
    EXPECT_EQ(submit(content), QStringLiteral("评价成功"));
    const QJsonObject rating = lastRating();
    EXPECT_EQ(rating.value("evaluationLevel").toInt(), 5);
    EXPECT_EQ(rating.value("evaluationContent").toString(), QString());
    EXPECT_EQ(rating.value("evaluationTag").toString(), QString());
}

TEST_F(ExamReviewSheetTest, AnotherUsersScoreAndAMissingUserAreRefused) {
    const struct {
        QString scoreId;
        QString userId;
        QString toast;
        bool sent;
    } cases[] = {
        {QStringLiteral("999_1797228000000"), QStringLiteral("123"),
         QStringLiteral("不能评价他人的成绩"), true},
        {kOwnScore, QString(), QStringLiteral("参数错误"), false},
        {QString(), QStringLiteral("123"), QStringLiteral("参数错误"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast.toStdString());
        signIn(c.userId);
        const qsizetype before = server.requests(kSavePath).size();
        CustomBottomSheetContent* content = showSheet(c.scoreId);
        ASSERT_NE(content, nullptr);
        tapper.tap(content->levelControl(2));
        EXPECT_EQ(submit(content), c.toast);
        EXPECT_EQ(server.requests(kSavePath).size() > before, c.sent);
        EXPECT_EQ(routeCount(), 2);
        navigator_->pop();
        animations_.advance(300);
    }
    MachineResultProvider& provider = globalProvider().readNotifier(machineResultProvider);
    const auto rated = [&]() -> QCoro::Task<bool> {
        co_return co_await provider.getScoreEvaluation(QStringLiteral("999_1797228000000"),
                                                       QStringLiteral("123"));
    };
    EXPECT_FALSE(QCoro::waitFor(rated()));
}

TEST_F(ExamReviewSheetTest, TheHintShowsOnlyWhileTheCommentIsEmptyAndUnfocused) {
    CustomBottomSheetContent* content = showSheet(kOwnScore);
    ASSERT_NE(content, nullptr);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QPlainTextEdit* comment = content->commentField();
    EXPECT_TRUE(content->state().hintShown);

    comment->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return comment->hasFocus(); }));
    EXPECT_FALSE(content->state().hintShown);
    EXPECT_FALSE(content->hintRow()->isVisibleTo(content));

    content->submitButton()->setFocusPolicy(Qt::StrongFocus);
    content->submitButton()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !comment->hasFocus(); }));
    EXPECT_TRUE(content->state().hintShown);

    comment->setFocus();
    QTest::keyClicks(comment, QString(101, QChar(u'a')));
    EXPECT_EQ(comment->toPlainText().size(), exam_review::kReviewCommentLimit);
    content->submitButton()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !comment->hasFocus(); }));
    EXPECT_FALSE(content->state().hintShown);
}

TEST_F(ExamReviewSheetTest, TheCloseControlClosesWithoutAValue) {
    CustomBottomSheetContent* content = showSheet(kOwnScore);
    ASSERT_NE(content, nullptr);
    tapper.tap(content->closeControl());
    animations_.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed_.isFinished(); }, 3000));
    EXPECT_FALSE(closed_.result().isValid());
    EXPECT_EQ(routeCount(), 1);
}

}  // namespace
