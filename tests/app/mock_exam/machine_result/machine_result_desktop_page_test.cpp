/*
 * Checks the desktop result page from its load view to its two tabs, the test analysis with the
 * score chart and the error analysis with the recordings. The page gets a shell that records its
 * calls as strings and a fake media environment, and it takes the result and the remote parameters
 * from global providers. Tests that need only the widgets build the page without showing it and
 * set the result state by hand. Those that need its own load use showLoaded, which waits for that
 * load to end before it publishes the fixture's result. The remote parameters are saved before
 * each test and put back after it.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QCoreApplication>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "constant/exam_constants.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "mock_exam/machine_result/machine_result_desktop_shell_fake.h"
#include "mock_exam/machine_result/machine_result_fixture.h"
#include "page/exam/machine_exam/machine_result/machine_result_analy_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_builder.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_state.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_shell.h"
#include "page/exam/machine_exam/machine_result/pronunciation_analysis.h"
#include "page/exam/machine_exam/machine_result/sticky_tab_bar_delegate.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "service/machine_exam_pending_uploads.h"
#include "service/online_args/online_param_provider.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/floating_clearance.h"
#include "utils/file_utils.h"
#include "utils/score_result/score_utils.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/text/custom_text.h"
#include "widget/user_info_popup.h"

namespace {

class MachineResultDesktopPageTest : public MachineResultFixture {
protected:
    void SetUp() override {
        MachineResultFixture::SetUp();
        FileUtils::initFileLocalPath();
        // Saved for each test, changed or not, so TearDown can restore it without a check. The
        // copy must be taken before a test calls useCompleteness.
        savedRemote_ = globalProvider().read(onlineParamProvider);
    }
    void TearDown() override {
        globalProvider().readNotifier(onlineParamProvider).setState(*savedRemote_);
        MachineResultFixture::TearDown();
    }

    // isFromTest has three states: true, false and not given. ensureBuilt creates the widgets
    // without showing the page, so a test can read and tap them without waiting for a load. The
    // caller owns the page, while the shell and the media setup belong to the fixture and outlive
    // it.
    std::unique_ptr<MachineResultDesktopPageState> openPage(
        std::optional<bool> isFromTest = std::nullopt, std::optional<int64_t> taskId = {},
        const AiPaper& exam = paper()) {
        auto page = std::make_unique<MachineResultDesktopPageState>(
            MachineResultDesktopPageState::Args{exam, isFromTest, taskId}, shell,
            installedMockExamServices(), media.environment());
        page->resize(1200, 900);
        page->ensureBuilt();
        return page;
    }

    // Shows the page, lets its own load of the paper end, then publishes the fixture exam.
    void showLoaded(MachineResultDesktopPageState& page, const MachineResultModel& state) {
        page.show();
        // "leave exam" is the last call the load records, after the comment and home calls, so it
        // marks the end. Publishing the fixture's result earlier could let the load's own outcome
        // replace it.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return shell->calls.contains(QStringLiteral("leave exam")); }, 10000));
        resultNotifier().setState(state);
        QCoreApplication::processEvents();
    }

    // Swaps the whole parameter object, so keys from an earlier call do not linger, while the
    // other remote fields keep their values.
    static void useCompleteness(const nlohmann::ordered_json& param) {
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel next = remote.state();
        next.completeness_param = JsonMap(param);
        remote.setState(std::move(next));
    }

    // Held by both the test and the page: the page's calls are recorded here, and the test reads
    // or clears the same list.
    std::shared_ptr<RecordingResultShell> shell = std::make_shared<RecordingResultShell>();
    FakeMediaSetup media;
    std::optional<OnlineParamModel> savedRemote_;
};

TEST_F(MachineResultDesktopPageTest, TheLoadViewStandsUntilTheAnalysisIsIn) {
    auto page = openPage();
    ASSERT_NE(page->loadView(), nullptr);
    EXPECT_EQ(page->loadView()->status(), DesktopLoadStatus::loading);
    EXPECT_EQ(page->banner(), nullptr);

    // The failure is published to the page that is already open, and it swaps the loading view for
    // an error view with a retry button. The model published next removes the load view
    // altogether.
    MachineResultModel failed;
    failed.loadError = true;
    resultNotifier().setState(failed);
    ASSERT_NE(page->loadView(), nullptr);
    EXPECT_EQ(page->loadView()->status(), DesktopLoadStatus::error);
    EXPECT_NE(page->loadView()->retryButton(), nullptr);

    resultNotifier().setState(model());
    EXPECT_EQ(page->loadView(), nullptr);
    ASSERT_NE(page->banner(), nullptr);
    EXPECT_EQ(page->gradeText(), ScoreUtils::getRatingByScore(87.5));
    EXPECT_EQ(page->scoreText(), QStringLiteral("预估分数87.5分"));
    ASSERT_NE(page->pronunciationAnalysis(), nullptr);
    ASSERT_NE(page->analyPage(), nullptr);
    ASSERT_NE(page->scoreChartView(), nullptr);
}

TEST_F(MachineResultDesktopPageTest, AnExamWaitingForItsUploadSaysSoInItsBanner) {
    const struct {
        bool queued;
        const char* grab;
    } cases[] = {
        {true, "machine_result_desktop_waiting_upload"},
        {false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queued);
        MachineExamPendingUploads queue;
        if (c.queued) {
            // The page is never handed this queue object and finds the entry through what the two
            // share, so the paper has to be queued before the page opens.
            ASSERT_TRUE(queue.put(paper()));
        }
        auto page = openPage(true);
        showLoaded(*page, model());
        if (c.queued) {
            ASSERT_NE(page->waitingNotice(), nullptr);
            EXPECT_TRUE(page->waitingNotice()->isVisible());
            const auto* notice = qobject_cast<const CustomText*>(page->waitingNotice());
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->span().text, QStringLiteral("已保存，待上传"));
            EXPECT_TRUE(page->banner()->isAncestorOf(notice));
            EXPECT_TRUE(saveControlGrab(*page, QString::fromLatin1(c.grab)));
        } else {
            EXPECT_EQ(page->waitingNotice(), nullptr);
        }
        // Runs in both cases, so remove must also succeed for a paper that was not queued. It
        // keeps the entry from reaching the next case.
        ASSERT_TRUE(queue.remove(paper().id));
    }
}

TEST_F(MachineResultDesktopPageTest, BothTabsOfAnExamWithAPreviousOne) {
    useCompleteness(nlohmann::ordered_json::object());
    auto page = openPage(true);
    showLoaded(*page, model());
    EXPECT_EQ(page->tabs()->currentIndex(), 0);
    // Index 0 is this exam's line and index 1 the previous exam's, here with a point for each of
    // its four scores.
    ASSERT_EQ(page->scoreChartView()->processedChartData().size(), 2u);
    EXPECT_EQ(page->scoreChartView()->processedChartData()[1].spots.size(), 4u);
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("machine_result_desktop_test_analysis")));

    // The tap goes through the shared result state: currentTabIndex becomes 1 there, and the
    // stacked tabs show the same index.
    tapResultControl(page->tabLabel(1));
    EXPECT_EQ(globalProvider().read(machineResultProvider).currentTabIndex, 1);
    EXPECT_EQ(page->tabs()->currentIndex(), 1);
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("machine_result_desktop_error_analysis")));
}

TEST_F(MachineResultDesktopPageTest, LeavingTheErrorAnalysisStopsItsRecordingButEnteringItDoesNot) {
    resultNotifier().setState(model());
    auto page = openPage();
    tapResultControl(page->tabLabel(1));
    // The error analysis must be open and the scheduler moved on before a player is asked for.
    media.scheduler.advance(100);
    MachineResultAudioDesktopPlayer* player = page->analyPage()->player(0);
    ASSERT_NE(player, nullptr);
    machineResultAudioPlayControl(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(player->isPlaying());
    // Tapping the tab that is already open is not leaving it, so playback goes on. Only the next
    // tap, to tab 0, stops it.
    tapResultControl(page->tabLabel(1));
    EXPECT_TRUE(player->isPlaying());
    tapResultControl(page->tabLabel(0));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(page->tabs()->currentIndex(), 0);
}

TEST_F(MachineResultDesktopPageTest, AnUploadedExamRemindsItsTaskOrAwardsPointsAfterATest) {
    // After a test, an uploaded paper with a task id reminds the task, and one without a task id
    // awards points. The third row is uploaded but not marked as coming from a test, so neither
    // happens. An empty urlPath stands for not uploaded and rules out both.
    const struct {
        std::optional<bool> isFromTest;
        std::optional<int64_t> taskId;
        QString urlPath;
        const char* call;
    } cases[] = {
        {true, 7, paper().urlPath.value(), "remind 7 0 87.5"},
        {true, std::nullopt, paper().urlPath.value(), "points p2026a"},
        {std::nullopt, std::nullopt, paper().urlPath.value(), nullptr},
        // Not uploaded: neither the task nor the points hear of it.
        {true, 7, QString(), nullptr},
        {true, std::nullopt, QString(), nullptr},
    };
    for (const auto& c : cases) {
        // The shell is shared by all cases. Clearing its list lets showLoaded wait for this page's
        // own "leave exam" and keeps earlier calls out of the comparison.
        shell->calls.clear();
        AiPaper exam = paper();
        exam.urlPath = c.urlPath;
        auto page = openPage(c.isFromTest, c.taskId, exam);
        showLoaded(*page, model());
        // These three calls come in this order in each case, uploaded or not. The task or points
        // call, if there is one, comes before them, and comparing whole lists also rules out extra
        // calls.
        QStringList expected{"comment p2026a 1", "home", "leave exam"};
        if (c.call) {
            expected.prepend(c.call);
        }
        EXPECT_EQ(shell->calls, expected) << c.urlPath.toStdString();
    }
}

TEST_F(MachineResultDesktopPageTest, ACommentThatComesBackShowsTheCommentButton) {
    // No reply, a JSON null and an empty list all mean that there is no comment; only the object
    // with its fields yields one.
    const struct {
        const char* reply;
        bool shown;
    } cases[] = {
        {nullptr, false},
        {"null", false},
        {"[]", false},
        {R"({"commentTitle": "朗读点评", "commentContent": "后鼻音还要多练。",
             "adminName": "王老师", "createTime": 1765000000, "newComment": 1})",
         true},
    };
    for (const auto& c : cases) {
        shell->calls.clear();
        // Without the reset a case with no reply would be given the previous case's.
        shell->commentReply.reset();
        if (c.reply) {
            shell->commentReply = JsonValue(nlohmann::ordered_json::parse(c.reply));
        }
        auto page = openPage(true);
        showLoaded(*page, model());
        EXPECT_EQ(page->showsCommentButton(), c.shown) << c.reply;
        // The button widget exists in each case; only its visibility follows the comment.
        ASSERT_NE(page->floatButton(), nullptr);
        EXPECT_EQ(page->floatButton()->isVisible(), c.shown) << c.reply;
        // An ASSERT, because the checks below dereference the comment when one is expected.
        ASSERT_EQ(page->comment().has_value(), c.shown);
        if (c.shown) {
            EXPECT_EQ(page->comment()->adminName, QStringLiteral("王老师"));
            EXPECT_EQ(page->comment()->commentContent, QStringLiteral("后鼻音还要多练。"));
            EXPECT_EQ(page->comment()->createTime, 1765000000);
        }
    }
}

TEST_F(MachineResultDesktopPageTest, BackLeavesTwoPagesAfterATestAndOneFromARecord) {
    // Only an explicit true leaves two pages. False and not given are treated alike and leave one.
    const struct {
        std::optional<bool> isFromTest;
        const char* call;
    } cases[] = {{true, "back 2"}, {std::nullopt, "back 1"}, {false, "back 1"}};
    for (const auto& c : cases) {
        shell->calls.clear();
        auto page = openPage(c.isFromTest);
        // The page was never shown, so no load has added calls and the list holds this one alone.
        page->back();
        EXPECT_EQ(shell->calls, QStringList{c.call});
    }
}

TEST_F(MachineResultDesktopPageTest, AGradeWithoutABadgeShowsTheThirdGradeBadge) {
    // A grade such as 四级 falls back to the 3yi picture instead of an empty path, while a known
    // grade gives the same path as examLevelBadge.
    EXPECT_EQ(MachineResultDesktopPageState::gradeBadge(QStringLiteral("四级")),
              QStringLiteral("assets/image/machine_exam/result/examgrade_img_3yi.png"));
    EXPECT_EQ(MachineResultDesktopPageState::gradeBadge(QStringLiteral("一级甲等")),
              *examLevelBadge(QStringLiteral("一级甲等")));
}

TEST_F(MachineResultDesktopPageTest, TheTabBarStaysPinnedWhileTheContentScrollsUnderIt) {
    auto page = openPage();
    showLoaded(*page, model());
    KXScrollView* scroll = page->scrollView();
    ASSERT_NE(scroll, nullptr);
    const int resting = page->tabBar()->pinnedGeometry().top();
    EXPECT_GT(resting, 0);
    // The pinned top falls by exactly the distance scrolled. Subtracting the halved value keeps
    // odd numbers right: a resting top of 301 scrolled by 150 leaves 151, not 150.
    scroll->verticalScrollBar()->setValue(resting / 2);
    EXPECT_EQ(page->tabBar()->pinnedGeometry().top(), resting - resting / 2);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // Guards the last check: unless the content can scroll further than the bar's resting place,
    // the bar could not be pushed against the top and held there.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), resting);
    EXPECT_EQ(page->tabBar()->pinnedGeometry().top(), 0);
}

TEST_F(MachineResultDesktopPageTest, AnotherTabOpensAtItsTopUnderThePinnedBar) {
    auto page = openPage();
    showLoaded(*page, model());
    QScrollBar* bar = page->scrollView()->verticalScrollBar();
    // The bar's y within the content is also the scroll offset at which it starts to stick.
    const int pinnedAt = page->tabBar()->y();
    ASSERT_GT(bar->maximum(), pinnedAt);
    bar->setValue(bar->maximum());
    tapResultControl(page->tabLabel(1));
    // From the far end, the switch moves the offset back to where the bar just sticks, so the new
    // tab begins right under it. An offset smaller than that, such as half of it below, is left
    // alone.
    EXPECT_EQ(bar->value(), pinnedAt);
    EXPECT_EQ(page->tabBar()->pinnedGeometry().top(), 0);

    // Above the bar, the offset stays.
    bar->setValue(pinnedAt / 2);
    tapResultControl(page->tabLabel(0));
    EXPECT_EQ(bar->value(), pinnedAt / 2);
}

TEST_F(MachineResultDesktopPageTest, TheChartKeepsItsHeightAtEveryWindowSize) {
    // Empty for the first window size, which has nothing to compare with; from then on each height
    // is compared with the one before it.
    std::optional<int> height;
    for (const QSize& content : kMainWindowContentSizes) {
        SCOPED_TRACE(mainWindowSizeName(content).toStdString());
        // Each size opens a new page on the same shell, so the old "leave exam" has to go or the
        // wait for this page's load would end at once.
        shell->calls.clear();
        auto page = openPage();
        page->resize(content);
        showLoaded(*page, model());
        ASSERT_NE(page->scrollView(), nullptr);
        const MachineResultScoreChart* chart = page->scoreChartView();
        ASSERT_NE(chart, nullptr);
        // The chart's height is read only after its plot area has been laid out, not while the
        // page is still settling.
        ASSERT_TRUE(QTest::qWaitFor([chart] { return chart->plotRect().height() > 100; }, 5000));
        if (height) {
            EXPECT_EQ(chart->height(), *height) << "the chart's block has one fixed height";
        }
        height = chart->height();
        saveControlGrab(
            *page, QStringLiteral("machine_result_desktop_%1").arg(mainWindowSizeName(content)));
    }
}

TEST_F(MachineResultDesktopPageTest, DisposingThePageClearsTheResultState) {
    MachineResultModel state = model();
    // Set to 1 so that the 0 found afterwards shows a reset and not just the default value.
    state.currentTabIndex = 1;
    resultNotifier().setState(state);
    // The temporary pointer destroys the page within this statement. The result state lives in a
    // global provider, so the page has to clear it on its way out or the next page would start
    // with this exam's marks and tab.
    openPage().reset();
    const MachineResultModel& after = globalProvider().read(machineResultProvider);
    EXPECT_TRUE(after.wordPins->empty());
    EXPECT_TRUE(after.currentTestSpots.empty());
    EXPECT_EQ(after.currentTabIndex, 0);
}

TEST_F(MachineResultDesktopPageTest, TheChartLinesAreThisTestFirstLabelledAndThePreviousPlain) {
    MachineResultModel state = model();
    state.previousTestSpots.clear();
    resultNotifier().setState(state);
    auto page = openPage();
    // The list keeps two lines even without a previous exam, so the index tells which exam a line
    // belongs to.
    const std::vector<LineChartBarData> lines = page->lineBarsData1();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].color, QColor(0x2B, 0xC5, 0xD6));
    EXPECT_TRUE(lines[0].show);
    ASSERT_TRUE(lines[0].belowBarColor.has_value());
    // The label is the point's y value with one decimal, so 85 reads "85.0".
    EXPECT_EQ(lines[0].dotPainter(QPointF(0, 85)).label(), QStringLiteral("85.0"));
    EXPECT_TRUE(lines[0].dotPainter(QPointF(0, 85)).showLabel());
    // No previous exam: the yellow line draws nothing and carries no labels.
    EXPECT_EQ(lines[1].color, QColor(0xFC, 0xD3, 0x00));
    EXPECT_TRUE(lines[1].spots.empty());
    EXPECT_FALSE(lines[1].belowBarColor.has_value());
    EXPECT_FALSE(lines[1].dotPainter(QPointF(0, 85)).showLabel());

    // The page is not reopened: the line data is worked out from the current state when it is
    // asked for, so an exam without points hides its line.
    state.currentTestSpots.clear();
    resultNotifier().setState(state);
    EXPECT_FALSE(page->lineChartBarData2_1().show);
}

TEST_F(MachineResultDesktopPageTest, TheCompletenessSwitchAndTipFollowTheRemoteParameter) {
    // Only the number 1 opens the score; the string "1" does not. The tip is looser: a number is
    // turned into text, so 5 becomes "5", and a missing one falls back to the built-in sentence.
    const struct {
        const char* param;
        bool open;
        const char* toast;
    } cases[] = {
        {"{}", false, "完整度评分是跟读测试过程中，字词漏读情况进行智能评估。"},
        {R"({"completeIsOpen": 1})", true,
         "完整度评分是跟读测试过程中，字词漏读情况进行智能评估。"},
        {R"({"completeIsOpen": "1", "completeToast": "看看"})", false, "看看"},
        {R"({"completeIsOpen": 1, "completeToast": 5})", true, "5"},
    };
    for (const auto& c : cases) {
        useCompleteness(nlohmann::ordered_json::parse(c.param));
        EXPECT_EQ(MachineResultDesktopPageState::completenessOpen(), c.open) << c.param;
        EXPECT_EQ(MachineResultDesktopPageState::completenessToast(), QString(c.toast)) << c.param;
    }
    resultNotifier().setState(model());
    // Set before the page is built, so the chart has the completeness title as its fifth, beside
    // the four it has when the score is closed.
    useCompleteness(nlohmann::ordered_json::parse(R"({"completeIsOpen": 1})"));
    auto page = openPage();
    EXPECT_NE(page->completenessIcon(), nullptr);
    EXPECT_EQ(page->scoreChartView()->titles().size(), 5);
    EXPECT_EQ(page->scoreChartView()->completenessTarget()->findChildren<ImageItem*>().size(), 0);
}

// An exam with something in every section of the test analysis.
MachineResultModel fullAnalysis(bool withPrevious) {
    MachineResultModel state = MachineResultFixture::model();
    if (!withPrevious) {
        state.previousTestSpots.clear();
    }
    // The summaries hold letters in round, angle and square brackets, and <ang> would be taken for
    // a tag if the text were read as markup.
    state.problemSummaries = {QStringLiteral("本次测试相对薄弱的有(zh、ch)，注意翘舌。"),
                              QStringLiteral("后鼻音<ang>收音不足，[eng]偏前。")};
    state.weaknessWords = MachineResultFixture::pins({"八", "爸", "北方"}, "1");
    state.wrongWords = MachineResultFixture::pins({"朋友"}, "2");
    state.smLetters = {{"zh", 52}, {"ch", 58}, {"sh", 61}, {"r", 66}};
    state.ymLetters = {{"ang", 55}, {"eng", 60}};
    state.speed1 = 2;
    state.speed2 = 1;
    state.speed3 = 3;
    state.speed4 = 2;
    state.speedEvaluate = QStringLiteral("单音节语速适中，短文朗读偏快，注意停连。");
    return state;
}

TEST_F(MachineResultDesktopPageTest, TheTestAnalysisHoldsEverySectionWithOrWithoutAPreviousExam) {
    useCompleteness(nlohmann::ordered_json::object());
    for (const bool withPrevious : {true, false}) {
        auto page = openPage(true);
        showLoaded(*page, fullAnalysis(withPrevious));
        // The sections are looked up by object name inside the first tab only, so renaming one of
        // these widgets breaks the test even if the page looks the same.
        QWidget* test = page->tabs()->widget(0);
        for (const char* name :
             {"problemSummary", "wordPracticeCard", "letterPracticeCard", "speedAnalysis"}) {
            EXPECT_NE(test->findChild<QWidget*>(name), nullptr) << name << withPrevious;
        }
        const auto& lines = page->scoreChartView()->processedChartData();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].spots.size(), 4u);
        // Without a previous exam the second line is still there but has no points, which keeps
        // the chart at two lines.
        EXPECT_EQ(lines[1].spots.size(), withPrevious ? 4u : 0u);
        EXPECT_TRUE(saveControlGrab(
            *test, withPrevious ? QStringLiteral("machine_result_desktop_sections")
                                : QStringLiteral("machine_result_desktop_sections_first_exam")));
    }
}

TEST_F(MachineResultDesktopPageTest, OnlyAnOpenedCompletenessScoreHasAnIconAndItsTip) {
    // A tip text alone does not open the score: the second parameter has one, but its switch is 0,
    // so the icon and the fifth title stay away.
    for (const char* closed : {"{}", R"({"completeIsOpen": 0, "completeToast": "看看"})"}) {
        useCompleteness(nlohmann::ordered_json::parse(closed));
        resultNotifier().setState(fullAnalysis(true));
        auto page = openPage();
        EXPECT_EQ(page->completenessIcon(), nullptr) << closed;
        EXPECT_EQ(page->scoreChartView()->titles().size(), 4) << closed;
    }

    useCompleteness(nlohmann::ordered_json::parse(
        R"({"completeIsOpen": 1, "completeToast": "完整度看的是有没有漏读的字词。"})"));
    auto page = openPage();
    showLoaded(*page, fullAnalysis(true));
    ASSERT_NE(page->completenessIcon(), nullptr);
    // Checked before the tap, so that the popup found afterwards is the one this tap opened.
    EXPECT_FALSE(UserInfoPopup::isShown());
    tapResultControl(page->completenessIcon());
    ASSERT_TRUE(UserInfoPopup::isShown());
    QStringList texts;
    for (const TextView* view : UserInfoPopup::panel()->findChildren<TextView*>()) {
        texts << view->span().text;
    }
    // The list is compared as a whole: the panel holds one text, the remote tip, with no built-in
    // sentence beside it.
    EXPECT_EQ(texts, QStringList{"完整度看的是有没有漏读的字词。"});
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("machine_result_desktop_completeness_tip")));
    // The popup is reached through static calls and does not belong to this fixture, so it is
    // closed here and not left for a later test to find.
    UserInfoPopup::hide();
}

TEST_F(MachineResultDesktopPageTest, TheBuilderGivesTheRunCoreThisPage) {
    // The page comes as a general builder, so its concrete type can only be told by a dynamic
    // cast.
    ASSERT_NE(dynamic_cast<MachineResultDesktopPageBuilder*>(machineResultDesktopPage().get()),
              nullptr);
    MachineResultPageArgs args;
    args.aiPaper = std::make_shared<AiPaper>(paper());
    args.isFromTest = true;
    args.taskId = 42;
    // build returns a plain pointer to a widget without an owner, which the unique_ptr takes over
    // here.
    std::unique_ptr<QWidget> built(machineResultDesktopPage()->build(args));
    auto* page = qobject_cast<MachineResultDesktopPageState*>(built.get());
    ASSERT_NE(page, nullptr);
    // The builder receives the paper through a shared pointer, whereas the page's arguments expose
    // it directly. These checks show that the paper, its origin and the task id all come through
    // that step.
    EXPECT_EQ(page->args().aiPaper.id, QStringLiteral("p2026a"));
    EXPECT_EQ(page->args().isFromTest, true);
    EXPECT_EQ(page->args().taskId, 42);
}

}  // namespace
