#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QFileInfo>
#include <QTest>
#include <QWindow>

#include "database/test_word_dao.h"
#include "database/train_ai_paper_dao.h"
#include "framework/app_context.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/pop_menu/pop_menu_util.h"
#include "lib_base/widgets/text_view.h"
#include "new/pages/main/user_info_menu.h"
#include "new/utils/user_util.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "page/windows/practice/page/practice_tab/practice_tab_tiles.h"
#include "page/windows/practice/page/practice_windows_page.h"
#include "support/basic_train/basic_train_test_desktop_page_fixture.h"
#include "support/leave_doors.h"
#include "support/normal_exam_services.h"
#include "support/test_navigation.h"
#include "widget/bottom_sheet/train_setup_bottom_bar.h"
#include "widget/dialog/desktop_dialog/train_setting_dialog.h"

namespace {

// Runs from the training setup dialog through the desktop page to the result page, reading
// every group on the engine stand-in with the model readings of the stand-in's content host.
class BasicTrainDesktopRunTest : public BasicTrainDesktopPageTest {
protected:
    // The setup dialog as the practice tab's tile opens it, confirmed as it stands.
    BasicTrainTestDesktopPage* openFromSetupDialog(BasicTrainType type = BasicTrainType::all) {
        TrainSettingDialogOptions options;
        options.basicTrainType = type;
        showTrainSettingDialog(appContext().controls(), TrainType::basic, options);
        return startFromSetupDialog();
    }

    // The practice tab on the navigator, its first basic-training tile (综合训练) tapped.
    BasicTrainTestDesktopPage* openFromPracticeTab() {
        ones().to([] { return new PracticeWindowsPage(testNormalExamServices()); });
        PracticeWindowsPage* tab = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const Route* route = navigator()->currentRoute();
                tab = route ? qobject_cast<PracticeWindowsPage*>(route->page()) : nullptr;
                return tab && !tab->trainTiles().isEmpty();
            },
            30000));
        if (!tab) {
            return nullptr;
        }
        settle();
        EXPECT_EQ(tab->trainTiles().at(0)->item().type, BasicTrainType::all);
        tapper.tap(tab->trainTiles().at(0)->tapArea());
        return startFromSetupDialog();
    }

    // Waits for the open setup dialog and confirms it as it stands.
    BasicTrainTestDesktopPage* startFromSetupDialog() {
        DialogContent* content = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                content = qobject_cast<DialogContent*>(newestDialog());
                return content && content->bottomBar() && content->bottomBar()->isStartEnabled();
            },
            30000));
        if (!content) {
            return nullptr;
        }
        settle();
        tapper.tap(content->bottomBar()->startButton());
        return waitForGroup();
    }

    // Waits for group `index` (from 0) to be on screen with its model reading.
    void waitForGroupAt(int index) {
        ASSERT_TRUE(QTest::qWaitFor(
            [index] {
                return model().currentSubIndex == index && model().audioPrepared &&
                       model().currentTrainState == TrainStatus::notStart;
            },
            30000));
        settle();
        advance(0);
    }

    BaseDialogDesktopBuilder* quitDialog() {
        EXPECT_TRUE(openTags().contains(QString::fromLatin1(kQuitTrainDialogTag)));
        return qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
    }

    // Taps a button of the quit dialog and waits for it to be gone.
    void answerQuitDialog(QWidget* (BaseDialogDesktopBuilder::*button)() const) {
        BaseDialogDesktopBuilder* dialog = quitDialog();
        ASSERT_NE(dialog, nullptr);
        tapper.tap((dialog->*button)());
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !openTags().contains(QString::fromLatin1(kQuitTrainDialogTag)); },
            5000));
        settle();
    }
};

TEST_F(BasicTrainDesktopRunTest, ATabTileRunReadsEveryGroupAndTheResultPageReplacesThePage) {
    BasicTrainTestDesktopPage* page = openFromPracticeTab();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("综合训练"));
    ASSERT_EQ(model().subCount, 5) << "the dialog starts with 100 words";
    const QString paperId = model().trainAiPaper->id;

    for (int group = 0; group < 5; ++group) {
        SCOPED_TRACE(group);
        waitForGroupAt(group);
        EXPECT_EQ(runOf(page)->progressText(), QStringLiteral("练习进度 %1/5").arg(group + 1));
        ASSERT_NE(runOf(page)->wordArea(), nullptr);
        EXPECT_EQ(runOf(page)->wordArea()->wordList().size(),
                  (*model().testWordList)[static_cast<size_t>(group)].size());
        // The group's model reading came from the content host and plays by itself.
        EXPECT_GT(QFileInfo(model().currentAudioPath).size(), 1000);
        EXPECT_TRUE(runOf(page)->isPlayerEnabled());
        advance(500);
        EXPECT_TRUE(runOf(page)->audioPlayer()->isPlaying());

        read(page, 90);
        if (group == 4) {
            break;
        }
        ASSERT_EQ(model().currentTrainState, TrainStatus::finished);
        EXPECT_FALSE(runOf(page)->audioPlayer()->isPlaying())
            << "the press paused the model reading";
        EXPECT_FALSE(runOf(page)->isPlayerEnabled());
        EXPECT_EQ(shownTexts(runOf(page)->actionArea()->bottomLine()),
                  QStringLiteral("总体得分|%1|分")
                      .arg(BasicTrainTestActionArea::scoreText(model().currentSubScore)));
        // The next group comes by itself after five seconds.
        seconds(4);
        EXPECT_EQ(model().currentSubIndex, group);
        seconds(1);
    }

    // The last group's pass replaces the test page with the result of the run.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            const Route* route = navigator()->currentRoute();
            return route && route->page() &&
                   route->page()->objectName() == QStringLiteral("resultStandIn");
        },
        30000));
    ASSERT_TRUE(opened && opened->trainAiPaper);
    EXPECT_EQ(opened->trainAiPaper->id, paperId);
    EXPECT_EQ(opened->trainAiPaper->overCount, 5);
    releaseClosedRoutes();
    settle();
    EXPECT_TRUE(model().testWordList->empty()) << "the page went and cleared the run";
    EXPECT_EQ(engine->stops, 5);
}

// Groups read at 70 pass with every word marked inexact, the case in which the frequent-word
// update writes the group's words back into the store.
TEST_F(BasicTrainDesktopRunTest, TheCounterCountsPassedGroupsAndLowestGroupsDrawUnreadWords) {
    BasicTrainTestDesktopPage* page = openFromSetupDialog();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(model().subCount, 5);
    for (int group = 0; group < 4; ++group) {
        SCOPED_TRACE(group);
        waitForGroupAt(group);
        read(page, 70);
        ASSERT_EQ(model().currentTrainState, TrainStatus::finished);
        // A passed group counts as finished: the counter reads the next one.
        EXPECT_EQ(runOf(page)->progressText(), QStringLiteral("练习进度 %1/5").arg(group + 2));
        if (group == 1) {
            grab(QStringLiteral("basic_train_test_desktop_page_group2_scored"));
        }
        tapper.tap(runOf(page)->actionArea()->skipButton());
    }
    waitForGroupAt(4);

    // Groups 2 and 4 take the lowest-scored words. Group 2's words hold their reading's score
    // now, so group 4 is drawn from words not read yet. (A polyphone read in another of its
    // readings is stored under that reading; the one it was chosen by stays unread.)
    const auto& groups = *model().testWordList;
    const auto& pins = (*model().dyeWornPinList)[1];
    QStringList read;
    for (const TestWord& word : groups[1]) {
        const auto pin = std::find_if(pins.begin(), pins.end(), [&word](const auto& p) {
            return p->word == word.word && p->pinyin == word.pinyin;
        });
        if (pin == pins.end()) {
            continue;
        }
        read << word.word;
        const std::vector<TestWord> stored =
            TestWordDao(appContext().database()).getTestWords(word.pinyin, word.word);
        ASSERT_EQ(stored.size(), 1u) << word.word.toStdString();
        EXPECT_DOUBLE_EQ(stored.front().score, (*pin)->score.value_or(-1))
            << word.word.toStdString();
    }
    ASSERT_GE(read.size(), 12);
    for (const TestWord& word : groups[3]) {
        EXPECT_FALSE(read.contains(word.word)) << word.word.toStdString();
    }
}

TEST_F(BasicTrainDesktopRunTest, QuitGoesBackContinueKeepsTheGroupAndTheUnfinishedRunResumes) {
    BasicTrainTestDesktopPage* page = openFromSetupDialog();
    ASSERT_NE(page, nullptr);
    const QString paperId = model().trainAiPaper->id;
    read(page, 90);
    ASSERT_EQ(model().currentTrainState, TrainStatus::finished);
    tapper.tap(runOf(page)->actionArea()->skipButton());
    waitForGroupAt(1);
    EXPECT_EQ(runOf(page)->progressText(), QStringLiteral("练习进度 2/5"));

    // Back during a recording drops it before the question is asked.
    startRecording(page);
    const int stops = engine->stops;
    page->goBack();
    waitForState(TrainStatus::notStart);
    EXPECT_EQ(engine->stops, stops + 1);
    BaseDialogDesktopBuilder* dialog = quitDialog();
    ASSERT_NE(dialog, nullptr);
    const QString asked = shownTexts(dialog);
    EXPECT_TRUE(asked.contains(QStringLiteral("确定要退出基础训练吗?"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("继续训练需要重读本题"))) << asked.toStdString();
    advance(300);
    grab(QStringLiteral("basic_train_test_desktop_page_quit"));
    answerQuitDialog(&BaseDialogDesktopBuilder::confirmButton);
    EXPECT_EQ(waitForTop<BasicTrainTestDesktopPage>(), page);
    EXPECT_EQ(model().currentSubIndex, 1);
    EXPECT_EQ(shownTexts(runOf(page)->actionArea()->bottomLine()), QStringLiteral("点击开始录音"));

    // A group sent back keeps "点击重新录音" over the question; a new press reads it afresh, so
    // a recording dropped then leaves the plain prompt.
    read(page, 30);
    ASSERT_EQ(model().wrongState, 2);
    page->goBack();
    settle();
    answerQuitDialog(&BaseDialogDesktopBuilder::closeButton);
    EXPECT_EQ(shownTexts(runOf(page)->actionArea()->bottomLine()), QStringLiteral("点击重新录音"));
    startRecording(page);
    page->goBack();
    waitForState(TrainStatus::notStart);
    answerQuitDialog(&BaseDialogDesktopBuilder::confirmButton);
    EXPECT_EQ(shownTexts(runOf(page)->actionArea()->bottomLine()), QStringLiteral("点击开始录音"));

    // "退出训练" goes back; the passed group stays stored.
    page->goBack();
    settle();
    answerQuitDialog(&BaseDialogDesktopBuilder::cancelButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !navigator()->canPop(); }, 5000));
    releaseClosedRoutes();
    settleOnMediaClock();
    const std::optional<TrainAiPaper> stored =
        TrainAiPaperDao(appContext().database())
            .getUnfinishedBasicTrainAiPaper(static_cast<int64_t>(BasicTrainType::all));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, paperId);
    EXPECT_EQ(stored->overCount, 1);

    // Opened as the unfinished-run entry opens it, with the words read so far, the run goes on
    // at its second group.
    BasicTrainTestDesktopPageArgs resume;
    resume.wordCount = static_cast<int>(stored->wordCount);
    page = open(resume);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(model().trainAiPaper->id, paperId);
    EXPECT_EQ(model().currentSubIndex, 1);
    EXPECT_EQ(runOf(page)->progressText(), QStringLiteral("练习进度 2/5"));
}

// Both ways out of a recording group (the back bar, a tab change) ask the quit question first:
// "继续训练" keeps the run at its group, "退出训练" ends the page.
TEST_F(BasicTrainDesktopRunTest, EveryWayOutAsksFirstAndOnlyLeavingEndsThePage) {
    for (const LeaveDoor door : {LeaveDoor::back, LeaveDoor::tab}) {
        SCOPED_TRACE(leaveDoorName(door));
        BasicTrainTestDesktopPage* page = open();
        ASSERT_NE(page, nullptr);
        const int group = model().currentSubIndex;
        startRecording(page);
        const auto stay = knockOnLeaveDoor(door, page, navigator());
        waitForState(TrainStatus::notStart);
        answerQuitDialog(&BaseDialogDesktopBuilder::confirmButton);
        settle();
        EXPECT_EQ(waitForTop<BasicTrainTestDesktopPage>(), page);
        EXPECT_EQ(model().currentSubIndex, group);
        EXPECT_EQ(stay->answered, door == LeaveDoor::tab);
        EXPECT_FALSE(stay->left);

        const auto leave = knockOnLeaveDoor(door, page, navigator());
        settle();
        answerQuitDialog(&BaseDialogDesktopBuilder::cancelButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !navigator()->canPop(); }, 5000));
        EXPECT_EQ(leave->left, door == LeaveDoor::tab);
        releaseClosedRoutes();
        settleOnMediaClock();
    }
}

// The user menu's "退出登录" entry as the menu would run it.
void tapLogoutEntry() {
    for (const PopMenuItem& item : userInfoMenuItems(appContext().tasks(), testNavigation())) {
        const QList<TextView*> texts = item.child->findChildren<TextView*>();
        const bool logout = std::any_of(texts.begin(), texts.end(), [](const TextView* text) {
            return text->span().text == QStringLiteral("退出登录");
        });
        if (logout) {
            item.onTap();
        }
        delete item.child;
    }
}

// The window closed as the window system closes it (its title bar's close, Alt+F4) and the
// logout of the user menu end the page with the session: both ask the quit question of the
// recording group first, and only once the learner left it go on.
TEST_F(BasicTrainDesktopRunTest, ClosingTheWindowAndLoggingOutAskTheQuitQuestionFirst) {
    new ExitCloseGuard(window.window);
    QWindow* platformWindow = window.window.windowHandle();
    ASSERT_NE(platformWindow, nullptr);
    const QString exitTag = QStringLiteral("logout_dialog");

    BasicTrainTestDesktopPage* page = open();
    ASSERT_NE(page, nullptr);
    startRecording(page);
    EXPECT_FALSE(platformWindow->close());
    waitForState(TrainStatus::notStart);
    answerQuitDialog(&BaseDialogDesktopBuilder::confirmButton);
    EXPECT_FALSE(openTags().contains(exitTag)) << "继续训练 keeps the program too";
    EXPECT_TRUE(window.window.isVisible());
    EXPECT_EQ(waitForTop<BasicTrainTestDesktopPage>(), page);

    EXPECT_FALSE(platformWindow->close());
    settle();
    answerQuitDialog(&BaseDialogDesktopBuilder::cancelButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return openTags() == QStringList{exitTag}; }, 5000));
    auto* exitQuestion = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
    ASSERT_NE(exitQuestion, nullptr);
    tapper.tap(exitQuestion->cancelButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return openTags().isEmpty(); }, 5000));
    EXPECT_TRUE(window.window.isVisible());
    popToRoot();
    settleOnMediaClock();

    page = open();
    ASSERT_NE(page, nullptr);
    startRecording(page);
    ASSERT_TRUE(UserUtil::isLogin());
    tapLogoutEntry();
    waitForState(TrainStatus::notStart);
    answerQuitDialog(&BaseDialogDesktopBuilder::confirmButton);
    EXPECT_TRUE(UserUtil::isLogin()) << "继续训练 keeps the session";
    EXPECT_EQ(waitForTop<BasicTrainTestDesktopPage>(), page);

    tapLogoutEntry();
    settle();
    answerQuitDialog(&BaseDialogDesktopBuilder::cancelButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return !UserUtil::isLogin(); }, 30000));
    popToRoot();
    settleOnMediaClock();
}

TEST_F(BasicTrainDesktopRunTest, ARecordingIsEndedAndScoredAt45SecondsWithoutATap) {
    BasicTrainTestDesktopPageArgs args;
    args.wordCount = 40;
    BasicTrainTestDesktopPage* page = open(args);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(model().subCount, 2);
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
    startRecording(page);
    EXPECT_EQ(shownTexts(runOf(page)->actionArea()->bottomLine()), QStringLiteral("录音中: 00:45"));
    nowMs += 45000;
    seconds(44);
    EXPECT_EQ(model().currentTrainState, TrainStatus::processing);
    EXPECT_EQ(model().currentTestSpendTime, 44);
    EXPECT_EQ(engine->stops, 0);
    seconds(1);
    waitForState(TrainStatus::finished);
    EXPECT_EQ(engine->stops, 1);
    EXPECT_EQ(model().currentTestSpendTime, 45);
    EXPECT_EQ(model().trainAiPaper->overCount, 1);
}

TEST_F(BasicTrainDesktopRunTest, AWindowPauseDropsARunningRecordingAndKeepsAScoreOnScreen) {
    BasicTrainTestDesktopPage* page = open();
    ASSERT_NE(page, nullptr);

    // Recording: dropped once, however often the pause is reported; the group is read again.
    startRecording(page);
    page->didPageLifecycleChanged(AppLifecycleState::paused);
    page->didPageLifecycleChanged(AppLifecycleState::paused);
    waitForState(TrainStatus::notStart);
    EXPECT_EQ(engine->stops, 1);
    EXPECT_EQ(model().trainAiPaper->overCount, 0);
    page->didPageLifecycleChanged(AppLifecycleState::resumed);

    // Preparing: the recording never starts.
    QCoro::Task<void> press = run().clickActionButton();
    ASSERT_EQ(model().currentTrainState, TrainStatus::preparing);
    page->didPageLifecycleChanged(AppLifecycleState::paused);
    QCoro::waitFor(std::move(press));
    settle();
    EXPECT_EQ(model().currentTrainState, TrainStatus::notStart);
    EXPECT_EQ(engine->references.size(), 1) << "only the first recording started";
    page->didPageLifecycleChanged(AppLifecycleState::resumed);

    // A score on screen and a scoring under way stay as they are.
    read(page, 90);
    ASSERT_EQ(model().currentTrainState, TrainStatus::finished);
    const double score = model().currentSubScore;
    const int stops = engine->stops;
    page->didPageLifecycleChanged(AppLifecycleState::paused);
    settle();
    EXPECT_EQ(model().currentTrainState, TrainStatus::finished);
    EXPECT_DOUBLE_EQ(model().currentSubScore, score);
    EXPECT_EQ(engine->stops, stops);
    page->didPageLifecycleChanged(AppLifecycleState::resumed);
    show(TrainStatus::analyzing);
    page->didPageLifecycleChanged(AppLifecycleState::paused);
    settle();
    EXPECT_EQ(model().currentTrainState, TrainStatus::analyzing);
    EXPECT_EQ(engine->stops, stops);
}

}  // namespace
