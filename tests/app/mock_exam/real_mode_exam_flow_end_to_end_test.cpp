#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "config/size_extension.h"
#include "lib_audio_record/du_cue_player.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "mock_exam/exam_flow_end_to_end_fixture.h"
#include "new/pages/main/main_logic.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_intro_desktop_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_parts.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_widget.h"
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_speech_widget.h"
#include "page/windows/exam/page/chapter_practice_desk_top_page.h"
#include "page/windows/exam/widget/paper_view_action_bar.h"

namespace {

// The exam room sat from the exam home of the running program: its own pages, times and
// dialogs over the same test run, engine stand-in and stores as the mock test.
class RealModeExamFlowEndToEnd : public ExamFlowEndToEnd {
protected:
    static RealModeExamProvider& room() {
        return globalProvider().readNotifier(realModeExamProvider);
    }
    bool mainEnabled(RealModeTestDesktopPage& page) const {
        return page.mainButton()->property("enabled").toBool();
    }
    // The tapper moves the guard's clock past its interval before each tap.
    void press(QWidget* control) { tapper.tap(control); }
    void press(QWidget& inside, const QString& text) { tapText(inside, text); }
    // Waits for the part's own bar, no longer interrupted, then counts the seconds of its
    // preparation until it records; -1 when either never came.
    int preparationOf(RealModeTestDesktopPage& page, int part) {
        const QString key = QString::number(part) + QStringLiteral("falsefalse");
        if (!driveUntil(
                [&] { return page.progressStrip() && page.progressStrip()->objectName() == key; },
                30000)) {
            return -1;
        }
        for (int second = 1; second <= 15; ++second) {
            seconds(1);
            if (page.progressBar() && page.progressBar()->testing()) {
                return second;
            }
        }
        return -1;
    }
    // Whether a visible text of the window reads `text`.
    bool showsText(const QString& text) const {
        const QList<TextView*> views = root->findChildren<TextView*>();
        return std::any_of(views.cbegin(), views.cend(), [&](const TextView* view) {
            return view->isVisible() && view->span().text == text;
        });
    }
    // Moves the clock on until the main button may be used; false when it never could.
    bool untilMainEnabled(RealModeTestDesktopPage& page, int limitSeconds) {
        for (int second = 0; second < limitSeconds && !mainEnabled(page); ++second) {
            seconds(1);
        }
        return mainEnabled(page);
    }
};

TEST_F(RealModeExamFlowEndToEnd, TheExamRoomFromTheExamHomeEndsOnItsResultPage) {
    signInThroughLoginWindow();
    ASSERT_FALSE(HasFatalFailure());
    Navigator* exam = examNavigator();
    MachineExamDesktopPage* paperView = openPaperViewFromExamTab();
    ASSERT_NE(paperView, nullptr);
    const MachineExamModel paperShown = globalProvider().read(machineExamProvider);
    grab(*root, QStringLiteral("roomflow_paper_view"));

    // "模拟考场测试" opens the room on the same navigator with its introduction.
    press(paperView->actionBar()->examRoomButton());
    auto* roomPage = waitForPage<RealModeExamPage>(false);
    ASSERT_NE(roomPage, nullptr);
    EXPECT_EQ(examNavigator(), exam);
    EXPECT_EQ(exam->routes().size(), 3);
    EXPECT_FALSE(roomPage->args().directExamination);
    EXPECT_TRUE(globalProvider().read(machineExamProvider).isInRealModeExam);
    RealModeExamIntroDesktopPage* intro = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            intro = qobject_cast<RealModeExamIntroDesktopPage*>(roomPage->child());
            return intro != nullptr;
        },
        5000));
    seconds(1);
    EXPECT_EQ(intro->currentStep(), 0);
    const QString ticket = room().state().examNumber;
    EXPECT_FALSE(ticket.isEmpty());
    grab(*root, QStringLiteral("roomflow_intro_login"));

    // The introduction's three steps, walked by their buttons.
    press(*intro, QStringLiteral("登录"));
    EXPECT_EQ(intro->currentStep(), 1);
    press(*intro, QStringLiteral("我已知晓"));
    EXPECT_EQ(intro->currentStep(), 2);
    grab(*root, QStringLiteral("roomflow_intro_personal_info"));
    // A long name, which the examinee card must keep clear of the instruction button.
    nlohmann::ordered_json stored = *sessionStore().getObject(PreferenceKeys::userInfo);
    stored["nickName"] = QString(40, QChar(u'长')).toStdString();
    sessionStore().putObject(PreferenceKeys::userInfo, stored);
    press(*intro, QStringLiteral("确定"));
    ASSERT_TRUE(room().state().isTestMode);
    RealModeTestDesktopPage* page = nullptr;
    ASSERT_TRUE(driveUntil(
        [&] {
            page = qobject_cast<RealModeTestDesktopPage*>(intro->testContent());
            return page != nullptr;
        },
        10000))
        << "no test page in the introduction";
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return test().state().aiPaper && !test().state().aiPaper->id.isEmpty(); }, 5000));
    const QString paperId = test().state().aiPaper->id;
    EXPECT_EQ(room().state().examNumber, ticket);

    // The sound check: 9 s of preparation, then 20 s of the learner reading the sentence,
    // loud enough to pass; its verdict confirmed.
    ASSERT_TRUE(room().state().isAudition);
    EXPECT_EQ(page->getTestTitle(), RealModeTestDesktopPage::sectionTitles()[0]);
    seconds(9);
    ASSERT_TRUE(page->progressBar()->testing());
    // The meter polls the level on the event loop's clock, the recorder runs on the app's: both
    // move together until the bar ends the check at 20 s with its verdict.
    ASSERT_TRUE(driveUntil(
        [this] { return showsText(QStringLiteral("试音成功，点击“确定”按钮继续考试！")); }, 25000))
        << "no passed sound check";
    press(*root, QStringLiteral("确定"));

    // Part 1: 10 s of preparation; "下一题" dimmed until the recording passes them, then used.
    EXPECT_EQ(preparationOf(*page, 0), 10);
    EXPECT_FALSE(room().state().isAudition);
    ASSERT_EQ(currentPart(), 0);
    EXPECT_EQ(page->getTestTitle(), RealModeTestDesktopPage::sectionTitles()[1]);
    ASSERT_TRUE(page->progressBar()->testing());
    EXPECT_EQ(page->progressBar()->timeText(), QStringLiteral("您已录制00分00秒"));
    grab(*root, QStringLiteral("roomflow_test_part1"));
    {
        const auto* name = page->findChild<RealModeShrinkingText*>(QStringLiteral("nameText"));
        const QWidget* button = intro->introAudioPlayerView();
        ASSERT_NE(name, nullptr);
        ASSERT_NE(button, nullptr);
        const QRect nameRect(name->mapTo(root.get(), QPoint(0, 0)), name->size());
        const QRect buttonRect(button->mapTo(root.get(), QPoint(0, 0)), button->size());
        EXPECT_FALSE(nameRect.intersects(buttonRect)) << "the name runs under the button";
        EXPECT_TRUE(name->shownText().endsWith(QStringLiteral("…")));
        EXPECT_GE(name->fittedPixelSize(),
                  qRound(SizeExtension::setWidth(RealModeShrinkingText::kLeastDesignSize)));
    }
    ASSERT_TRUE(speak(9)) << "the recorder never started";
    EXPECT_FALSE(mainEnabled(*page));
    ASSERT_TRUE(untilMainEnabled(*page, 3));
    EXPECT_EQ(page->mainButton()->property("buttonText").toString(), QStringLiteral("下一题"));
    press(page->mainButton());
    ASSERT_TRUE(driveUntil([this] { return currentPart() == 1; })) << "part 1 never moved on";

    // Part 2: left to the room's limit, 9 s of preparation and 2:30 of recording.
    EXPECT_EQ(preparationOf(*page, 1), 9);
    ASSERT_TRUE(page->progressBar()->testing());
    EXPECT_EQ(page->progressBar()->timeText(), QStringLiteral("您已录制00分00秒"));
    ASSERT_TRUE(speak(149)) << "the recorder never started";
    EXPECT_TRUE(page->progressBar()->testing());
    seconds(1);
    EXPECT_FALSE(page->progressBar()->testing());
    ASSERT_TRUE(driveUntil([this] { return currentPart() == 2; })) << "part 2 never moved on";
    EXPECT_EQ(test().state().termTest->time, 150);

    // Part 3: 6 s of preparation, 4:00 of recording, "下一题" once enabled.
    EXPECT_EQ(preparationOf(*page, 2), 6);
    ASSERT_TRUE(page->progressBar()->testing());
    EXPECT_EQ(page->progressBar()->timeText(), QStringLiteral("您已录制00分00秒"));
    ASSERT_TRUE(speak(6)) << "the recorder never started";
    ASSERT_TRUE(untilMainEnabled(*page, 3));
    press(page->mainButton());
    ASSERT_TRUE(driveUntil([this] { return currentPart() == 3; })) << "part 3 never moved on";

    // Part 4: no strip while the topic is chosen; a tap in the first 13 s does nothing.
    RealModeSpeechWidget* topic = page->speechWidget();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(page->progressStrip(), nullptr);
    EXPECT_EQ(page->getTestTitle(), RealModeTestDesktopPage::sectionTitles()[4]);
    ASSERT_EQ(topic->options().size(), 2);
    const QString chosen = paperShown.topic.value(1);
    seconds(5);
    press(*topic, chosen);
    EXPECT_EQ(topic->builtStep(), 0);
    seconds(8);
    ASSERT_TRUE(room().state().topicStepOnePrepared);
    press(*topic, chosen);
    EXPECT_EQ(test().state().aiPaper->topicSelectedTitle, chosen);
    ASSERT_TRUE(driveUntil([&] { return topic->builtStep() == 1; }, 2000));
    // Prepared: 7 s, then the 30 s count-down; the cue, then speaking to the 3:00 limit.
    int prepared = 0;
    while (topic->builtStep() == 1 && prepared < 40) {
        seconds(1);
        ++prepared;
    }
    ASSERT_EQ(topic->builtStep(), 2);
    EXPECT_GE(prepared, 37);
    EXPECT_TRUE(DuCuePlayer::current().isBusy());
    clock->advance(0);
    QCoreApplication::processEvents();
    ASSERT_NE(page->progressBar(), nullptr);
    ASSERT_TRUE(page->progressBar()->testing());
    EXPECT_EQ(page->progressBar()->timeText(), QStringLiteral("您已录制00分00秒"));
    grab(*root, QStringLiteral("roomflow_test_topic_speaking"));
    ASSERT_TRUE(speakTalk(180));
    EXPECT_EQ(test().state().topicTest->time, 180);

    // Scored, saved, uploaded: the result page in the exam room's place, with the paper's
    // grade and score, and the paper in the database.
    MachineResultDesktopPageState* result = waitForScoredResult();
    ASSERT_NE(result, nullptr) << "no result page";
    grab(*root, QStringLiteral("roomflow_result"));
    const AiPaper& paper = *test().state().aiPaper;
    EXPECT_EQ(result->args().aiPaper.id, paperId);
    // A topic of the room's two.
    EXPECT_EQ(paper.topicChoose, 3);
    // The pins of the mock test's full exam give the same parts and total: 93.1.
    EXPECT_EQ(paper.score, 93.1);
    EXPECT_EQ(result->scoreText(), QStringLiteral("预估分数93.1分"));
    EXPECT_EQ(result->gradeText(), QStringLiteral("一级乙等"));
    EXPECT_EQ(storedPaperScores(paperId), std::vector<double>{93.1});
    // The room's page gave its place to the result; the room's flag is down and the tab bar
    // is back.
    const QList<Route*>& routes = examNavigator()->routes();
    EXPECT_EQ(routes.size(), 3);
    EXPECT_TRUE(std::none_of(routes.begin(), routes.end(), [](const Route* route) {
        return qobject_cast<RealModeExamPage*>(route->page()) != nullptr;
    }));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !globalProvider().read(machineExamProvider).isInRealModeExam; }, 5000));
    const std::shared_ptr<MainLogic> main = appContext().controllers().find<MainLogic>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->state().showTab.value());
    EXPECT_TRUE(main->state().showDesktopHeader.value());
}

TEST_F(RealModeExamFlowEndToEnd, ThePaperViewsPracticeLinkOpensThePracticeOfItsPaper) {
    signInThroughLoginWindow();
    ASSERT_FALSE(HasFatalFailure());
    MachineExamDesktopPage* paperView = openPaperViewFromExamTab();
    ASSERT_NE(paperView, nullptr);
    ASSERT_NE(paperView->practiceLink(), nullptr);
    const QString paperShown = paperView->paperNameView()->span().text;
    EXPECT_FALSE(paperShown.isEmpty());
    press(paperView->practiceLink());
    auto* practice = waitForPage<ChapterPracticeDeskTopPage>(false);
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(examNavigator()->routes().size(), 3);
    // The practice loads the same paper's parts for reading.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            const ChapterPracticeModel& paper = globalProvider().read(chapterPracticeProvider);
            return !paper.loadError && !paper.wordLine.empty() && !paper.topic.isEmpty();
        },
        10000));
    EXPECT_EQ(practice->state()->paperName(), paperShown);
    grab(*root, QStringLiteral("roomflow_practice"));
}

}  // namespace
