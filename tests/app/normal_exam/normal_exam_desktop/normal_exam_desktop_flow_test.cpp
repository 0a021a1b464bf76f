#include <gtest/gtest.h>

#include <optional>

#include <QPointer>
#include <QTest>

#include "normal_exam/training_tab_walk_fixture.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/practice/page/normal_exam/topic/topic_desktop_page.h"
#include "support/leave_doors.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/text/article_widget.h"
#include "widget/text/letter_widget.h"

namespace {

// The training tab's passage and topic lessons, walked to their results.
class NormalExamDesktopFlowTest : public TrainingTabWalkTest {
protected:
    // Asks the main window for another tab, the way its tab bar does.
    void selectOtherTab() {
        const int other = logic->state().index.value() == 0 ? 1 : 0;
        appContext().tasks().start(logic->selectIndex(other));
        overlay.settleShows();
        QCoreApplication::processEvents();
    }

    // The words the result draws, each term coloured by its marks.
    static QString markedText(const NormalExamResultDeskTopPage& page) {
        QString text;
        for (ArticleWidget* block : page.articleWidgets()) {
            for (const LetterWidget* term : block->terms()) {
                const LetterWidget::Options& options = term->options();
                if (options.isIndent || term->isPlaceholderCell() || !options.dyeWordPin) {
                    continue;
                }
                EXPECT_TRUE(options.enableDyePin);
                text += options.dyeWordPin->word.value_or(QString());
            }
        }
        return text;
    }
};

TEST_F(NormalExamDesktopFlowTest, APassageIsReadTestedAndItsResultReplacesTheTest) {
    openFirstLessonOf(QStringLiteral("朗读短文"));
    ASSERT_FALSE(HasFatalFailure());
    // The content's text is loaded before its test is offered.
    ArticleReadingDeskTopPage* reading = waitForPassageReading();
    ASSERT_FALSE(HasFailure());
    QPointer<ArticleReadingTestDesktopPage> test = startPassageTest(*reading);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(isExamTesting());
    const int routesDuringTest = examNavigator()->routes().size();
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(92));
    pass(ArticleReadingTestDesktopPage::kPrepareSeconds * 1000);
    ASSERT_TRUE(test->progressBar()->testing());
    pass(1000);

    // In the first two seconds of the recording the switch is refused with the test's own prompt
    // as a toast; the test goes on.
    const int tabBefore = logic->state().index.value();
    toasts_.clear();
    selectOtherTab();
    EXPECT_EQ(logic->state().index.value(), tabBefore);
    EXPECT_TRUE(toasts_.contains(QStringLiteral("考试过程中"))) << toasts_.join(u'|').toStdString();
    EXPECT_TRUE(test->progressBar()->testing());
    pass(14000);
    test->progressBar()->submit();

    NormalExamResultDeskTopPage* result = waitForPassageResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(test.isNull()) << "the result replaced the test";
    EXPECT_EQ(examNavigator()->routes().size(), routesDuringTest);
    EXPECT_EQ(engine->stops, 1);
    EXPECT_EQ(result->shownTitle(),
              NormalExamResultDeskTopPage::titleText(result->args().aiPaper->score));
    EXPECT_GT(result->args().aiPaper->score, 80);
    // The passage's characters as read, in order.
    QString tested;
    for (const auto& pin : result->args().testSubject->dyeWordPins) {
        tested += pin->word.value_or(QString());
    }
    const QString marked = markedText(*result);
    EXPECT_FALSE(marked.isEmpty());
    EXPECT_TRUE(tested.startsWith(marked.left(8))) << marked.toStdString();
    QStringList labels;
    for (const auto& cell : result->scoreCells()) {
        labels << cell.first;
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("完整度")));
    drive([] { return appContext().tasks().running() == 0; });
    waitForTransitions();
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("normal_exam_flow_passage_result")));

    // A turn after the test page went the flag is down and a switch is not refused for it.
    EXPECT_FALSE(isExamTesting());
    toasts_.clear();
    selectOtherTab();
    EXPECT_FALSE(toasts_.contains(QStringLiteral("考试过程中")));
    EXPECT_EQ(dialogTagged(ArticleReadingTestProvider::kInterruptDialogTag), nullptr);
}

// A running test of the training tab is never left by accident. Its back bar opens its own
// leave question; a tab click does not switch but calls the passage test's prompt, which is that
// test's leave question while a passage test runs and the word "考试过程中" otherwise.
// "继续考试" keeps the page and restarts the test, "退出考试" drops the recording and leaves the
// test while the tab stays where it is.
TEST_F(NormalExamDesktopFlowTest, EveryWayOutOfARunningTestAsksAndTheTabStays) {
    struct Activity {
        const char* name;
        const char* grabName;
        QString dialogTag;
        // The question a tab click opens; none: the word only.
        std::optional<QString> tabDialogTag;
        // Whether the page stays, in its study view, when the test is left.
        bool leavingKeepsThePage;
    };
    const Activity activities[] = {
        {"passage test", "passage", ArticleReadingTestProvider::kInterruptDialogTag,
         ArticleReadingTestProvider::kInterruptDialogTag, false},
        {"topic test", "topic", TopicProvider::kInterruptDialogTag, std::nullopt, true},
    };
    const auto startTest = [this](const Activity& activity) -> DeskTopBasePageStateFit* {
        if (activity.dialogTag == ArticleReadingTestProvider::kInterruptDialogTag) {
            openFirstLessonOf(QStringLiteral("朗读短文"));
            ArticleReadingDeskTopPage* reading = waitForPassageReading();
            ArticleReadingTestDesktopPage* test = reading ? startPassageTest(*reading) : nullptr;
            pass(ArticleReadingTestDesktopPage::kPrepareSeconds * 1000);
            return test;
        }
        openFirstLessonOf(QStringLiteral("命题说话"));
        TopicDesktopPage* topic = waitForPage<TopicDesktopPage>();
        if (!topic || !drive([&] { return topic->practiceButton() != nullptr; })) {
            return nullptr;
        }
        tapAndSettle(topic->practiceButton());
        pass(TopicDesktopPage::kPrepareSeconds * 1000);
        return topic;
    };
    const auto answer = [this](const QString& tag,
                               QWidget* (BaseDialogDesktopBuilder::*button)() const) {
        BaseDialogDesktopBuilder* dialog = dialogTagged(tag);
        ASSERT_NE(dialog, nullptr) << "the leave question is asked";
        tapAndSettle((dialog->*button)());
        pass(1000);
    };
    for (const Activity& activity : activities) {
        for (const LeaveDoor door : {LeaveDoor::tab, LeaveDoor::back}) {
            SCOPED_TRACE(std::string(activity.name) + " by " + leaveDoorName(door));
            QPointer<DeskTopBasePageStateFit> page = startTest(activity);
            ASSERT_NE(page, nullptr);
            pass(4000);
            ASSERT_TRUE(isExamTesting());
            const auto goOut = [&] {
                if (door == LeaveDoor::tab) {
                    selectOtherTab();
                } else {
                    page->goBack();
                }
            };

            const QString tag = door == LeaveDoor::tab ? activity.tabDialogTag.value_or(QString())
                                                       : activity.dialogTag;
            if (tag.isEmpty()) {
                toasts_.clear();
                goOut();
                EXPECT_TRUE(toasts_.contains(QStringLiteral("考试过程中")))
                    << toasts_.join(u'|').toStdString();
                EXPECT_EQ(dialogTagged(activity.dialogTag), nullptr) << "no question of its own";
                EXPECT_EQ(logic->state().index.value(), MainLogic::kExamTab);
                EXPECT_EQ(shown<DeskTopBasePageStateFit>(), page.data());
                EXPECT_TRUE(isExamTesting()) << "the test goes on";
            } else {
                goOut();
                ASSERT_NE(dialogTagged(tag), nullptr);
                waitForTransitions();
                EXPECT_TRUE(saveControlGrab(
                    overlay.window,
                    QStringLiteral("leave_question_%1_%2")
                        .arg(activity.grabName, door == LeaveDoor::tab ? "tab" : "back")));
                answer(tag, &BaseDialogDesktopBuilder::confirmButton);
                EXPECT_EQ(logic->state().index.value(), MainLogic::kExamTab);
                EXPECT_EQ(shown<DeskTopBasePageStateFit>(), page.data());
                EXPECT_TRUE(isExamTesting()) << "the test goes on";

                // Past the restarted test's preparation and its first seconds.
                pass(10000);
                goOut();
                answer(tag, &BaseDialogDesktopBuilder::cancelButton);
                drive([] { return appContext().tasks().running() == 0; }, 2000);
                releaseClosedRoutes();
                pass(1000);
                EXPECT_FALSE(isExamTesting()) << "the recording was dropped";
                EXPECT_EQ(logic->state().index.value(), MainLogic::kExamTab) << "the tab stays";
                EXPECT_EQ(page.isNull(), !activity.leavingKeepsThePage);
                EXPECT_EQ(shown<NormalExamResultDeskTopPage>(), nullptr) << "nothing was submitted";
            }
            while (examNavigator()->canPop()) {
                examNavigator()->pop();
            }
            releaseClosedRoutes();
            drive([] { return appContext().tasks().running() == 0; }, 2000);
        }
    }
}

TEST_F(NormalExamDesktopFlowTest, ATopicTalkOfAMinuteIsSubmittedToItsResult) {
    openFirstLessonOf(QStringLiteral("命题说话"));
    ASSERT_FALSE(HasFatalFailure());
    QPointer<TopicDesktopPage> topic = waitForPage<TopicDesktopPage>();
    ASSERT_NE(topic, nullptr);
    ASSERT_TRUE(drive([&] { return topic->practiceButton() != nullptr; }));
    const int routesBefore = examNavigator()->routes().size();
    tapAndSettle(topic->practiceButton());
    ASSERT_NE(topic->progressBar(), nullptr);
    pass(TopicDesktopPage::kPrepareSeconds * 1000);
    ASSERT_TRUE(topic->progressBar()->testing());
    EXPECT_TRUE(isExamTesting());
    pass(TopicDesktopPage::kMinimumSpeakingSeconds * 1000);
    topic->progressBar()->submit();

    NormalExamResultDeskTopPage* result = nullptr;
    ASSERT_TRUE(drive([&] {
        result = shown<NormalExamResultDeskTopPage>();
        // The part title is drawn with the result, not with the loading card.
        return result && result->isVisible() && result->loadingCard() == nullptr &&
               !result->shownPartTitle().isEmpty();
    }));
    EXPECT_TRUE(topic.isNull()) << "the result replaced the topic page";
    EXPECT_EQ(examNavigator()->routes().size(), routesBefore);
    EXPECT_EQ(result->shownPartTitle(), QStringLiteral("命题说话"));
    EXPECT_EQ(result->shownTitle(),
              NormalExamResultDeskTopPage::titleText(result->args().aiPaper->score));
    QStringList labels;
    for (const auto& cell : result->scoreCells()) {
        labels << cell.first;
    }
    EXPECT_FALSE(labels.contains(QStringLiteral("完整度")));
    EXPECT_TRUE(labels.contains(QStringLiteral("声调")));
    drive([] { return appContext().tasks().running() == 0; });
    waitForTransitions();
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("normal_exam_flow_topic_result")));
}

}  // namespace
