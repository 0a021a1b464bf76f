/*
 * Opens the desktop and mobile result pages of a finished run and checks the figures, word
 * sections, dialogs, events and navigation they produce. A test either puts a page straight on the
 * test window with openDesktop or openMobile, or pushes one as a route and finds it with
 * waitForTop. Both ways wait for the page's loads, after which publish can replace parts of the
 * shared result model and the test reads the widgets again. The provider state, the online
 * parameters and the page builders are global, so the order of cases and the resets between them
 * matter. Two tests need no page and check the score text and the suggestion split as pure
 * functions.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QCoreApplication>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "framework/event_bus_util.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/back_button.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "new/base/page_builders/frequent_word_page_builder.h"
#include "new/base/page_builders/frequent_word_windows_page_builder.h"
#include "new/base/page_builders/machine_exam_result_record_page_builder.h"
#include "page/exam/basic_train/basic_train_result_desktop_page.h"
#include "page/exam/basic_train/basic_train_result_page.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/basic_train/widget/basic_train_result_card.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "service/online_args/online_param_provider.h"
#include "support/floating_clearance.h"
#include "training/basic_train_result/basic_train_result_pages_fixture.h"
#include "widget/dialog/desktop_dialog/task_completion_reminder.h"

namespace {

// Takes the answer by value, so the coroutine frame owns its own copy and the caller's variable
// may go out of scope before the task is awaited.
QCoro::Task<std::optional<JsonValue>> trainReminderAnswer(std::optional<JsonValue> answer) {
    co_return answer;
}

// Reads the name from the meta-object, so a section can be told apart through a plain QWidget
// pointer. A null widget gives an empty string rather than a crash.
QString shownClass(const QWidget* widget) {
    return widget ? QString::fromLatin1(widget->metaObject()->className()) : QString();
}

// Keeps the order of the sections, so comparing the result with an expected list checks both which
// sections exist and how they are arranged.
QStringList sectionClasses(const QList<QWidget*>& sections) {
    QStringList classes;
    for (const QWidget* section : sections) {
        classes << shownClass(section);
    }
    return classes;
}

// Adds pages that lie directly on the test window, outside the navigator. At most one of the two
// is open at a time, since each open call closes the earlier one first.
class BasicTrainResultPagesTestCases : public BasicTrainResultPagesTest {
protected:
    void TearDown() override {
        closePages();
        BasicTrainResultPagesTest::TearDown();
    }

    // An empty taskId stands for a run opened from the records. With a task id the page also tells
    // the task lists and asks the request hook whether to remind, so a test that passes an id
    // should pass hooks too. On return the loads have ended, and the returned pointer holds until
    // the next open or closePages.
    BasicTrainResultDesktopPage* openDesktop(TrainAiPaper paper,
                                             std::optional<int64_t> taskId = std::nullopt,
                                             TaskReminderHooks hooks = {}) {
        closePages();
        desktop =
            new BasicTrainResultDesktopPage(trainingServices(), {std::move(paper), taskId},
                                            std::move(hooks), media.environment(), window.page);
        desktop->setGeometry(window.page->rect());
        desktop->show();
        // The new page is stacked above its older siblings when it is created; raising the overlay
        // keeps dialogs visible over it.
        window.overlay->raise();
        settlePage();
        return desktop;
    }

    // Works like openDesktop but takes no hooks, because the mobile page has no reminder to feed.
    BasicTrainResultPage* openMobile(TrainAiPaper paper,
                                     std::optional<int64_t> taskId = std::nullopt) {
        closePages();
        mobile = new BasicTrainResultPage(trainingServices(), {std::move(paper), taskId},
                                          media.environment(), window.page);
        // Phone-like width at the left edge, with the full height of the window. The rest of the
        // window stays uncovered, which is why the mobile grabs take the page and not the window.
        mobile->setGeometry(0, 0, 400, window.page->height());
        mobile->show();
        window.overlay->raise();
        settlePage();
        return mobile;
    }

    // May be called repeatedly: deleting null does nothing, and resetting the pointers keeps a
    // later call, such as the one in TearDown, from deleting a page twice. The event loop turn
    // then handles what the deletion left queued.
    void closePages() {
        delete desktop;
        desktop = nullptr;
        delete mobile;
        mobile = nullptr;
        QCoreApplication::processEvents();
    }

    // Looks up the card of the page opened by openDesktop or openMobile, and gives null when
    // neither is open. Pages pushed as routes are not tracked here, so those tests go through
    // their own page pointer.
    BasicTrainResultCard* card() const {
        return desktop ? desktop->scoreCard() : mobile ? mobile->scoreCard() : nullptr;
    }

    // Copies the current parameters, swaps the one record and sets the whole model, so the other
    // parameters stay as they were. Passing nullopt stands for no record. The provider outlives
    // the call, so a test that sets a record has to take it back itself.
    static void useTrainConfig(std::optional<TrainConfigParamEntity> config) {
        OnlineParamProvider& params = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel next = params.state();
        next.train_config_param = std::move(config);
        params.setState(std::move(next));
    }

    // Raw pointers to children of window.page. They are deleted by closePages, ahead of the
    // window.
    BasicTrainResultDesktopPage* desktop = nullptr;
    BasicTrainResultPage* mobile = nullptr;
};

// Follows the whole path from a record card to a loaded page: the tap runs the registered builder,
// the route lands on the tab navigator, and the page fills its card from the rows written by
// seedRun.
TEST_F(BasicTrainResultPagesTestCases, ARecordCardOpensTheResultOnThePapersFigures) {
    seedRun();
    std::optional<BasicTrainResultDesktopPageArgs> opened;
    // Replaces the registered builder with one that notes the arguments and gives the page the
    // fake players and empty reminder hooks.
    BasicTrainResultDesktopPageBuilder::set(
        [this, &opened](const BasicTrainResultDesktopPageArgs& args) -> QWidget* {
            opened = args;
            return new BasicTrainResultDesktopPage(
                trainingServices(), {*args.trainAiPaper, args.taskId}, {}, media.environment());
        });
    // Subscribed before the tap, so an event sent while the page is being built would also be
    // caught.
    QList<EventUpTask> heard;
    EventSubscription subscription = EventBusUtil::getInstance().on<EventUpTask>(
        [&heard](const EventUpTask& event) { heard << event; });

    auto* record = new ScoreCardItem(0, resultPaper(), TestResultType::basicTrain, {}, window.page);
    record->setGeometry(20, 60, 520, 80);
    record->show();
    QCoreApplication::processEvents();
    tapper.tap(record->detailsButton());
    auto* page = waitForTop<BasicTrainResultDesktopPage>();
    ASSERT_NE(page, nullptr);
    // The card is a direct child of window.page and not part of a route, so it would stay in the
    // window and show in the grab. It can go once the push has landed.
    delete record;
    settlePage();

    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->taskId);
    EXPECT_EQ(page->args().trainAiPaper.id, QString::fromLatin1(kResultPaperId));
    BasicTrainResultCard* figures = page->scoreCard();
    ASSERT_NE(figures, nullptr);
    // 3661 seconds is 1 hour (3600), 1 minute (60) and 1 second, written without leading zeros.
    EXPECT_EQ(figures->durationText(), QStringLiteral("1h1'1''"));
    EXPECT_EQ(figures->scoreText(), QStringLiteral("85.26"));
    // "知道" is the one earlier wrong word this run eliminated.
    EXPECT_EQ(figures->wrongOutText(), QStringLiteral("1"));
    // Comes from the seeded earlier paper, which is one day older and scored 70.5.
    EXPECT_EQ(figures->lastScoreText(), QStringLiteral("70.5"));
    BasicTrainResultEvaluation* evaluation = figures->evaluation();
    ASSERT_NE(evaluation, nullptr);
    EXPECT_NE(evaluation->scoreInfoChip(), nullptr);
    // The paper stores three items, zh 72, sh 55.5 and ch 90. The first two get a row in their
    // stored order, and ch at 90 gets none.
    EXPECT_EQ(evaluation->itemScoreTexts(),
              (QStringList{QStringLiteral("72.0分"), QStringLiteral("55.5分")}));
    ASSERT_NE(evaluation->suggestionText(), nullptr);
    // A score of 85.256 counts as high, so the suggestion is plain text without a link and the
    // bubble has its high colour. The link test below uses 52 and expects the other colour.
    EXPECT_FALSE(evaluation->suggestionText()->parts().link);
    EXPECT_EQ(evaluation->bubbleColor(), QColor::fromRgba(0xFFE8F7FA));
    EXPECT_EQ(sectionClasses(page->wordSections()),
              (QStringList{QStringLiteral("BasicTrainResultWrongWords"),
                           QStringLiteral("BasicTrainResultCorrectWords"),
                           QStringLiteral("BasicTrainResultReviewWords")}));
    // Gives a queued event one more chance to arrive before the test claims that none was sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_FALSE(window.openTags().contains(TaskReminderDialog::kTag));
    grab(QStringLiteral("basic_train_result_desktop_basic"));
}

// Checks the builder that is registered without the test setting one, and that it passes both the
// paper and the task id on to the page.
TEST_F(BasicTrainResultPagesTestCases, TheAppRegistersTheDesktopPageForTheRecords) {
    ASSERT_TRUE(BasicTrainResultDesktopPageBuilder::isSet());
    // pageOf returns a factory; the second pair of parentheses runs it at once, so the page is
    // built without a navigator.
    QWidget* built = BasicTrainResultDesktopPageBuilder::pageOf(
        {std::make_shared<TrainAiPaper>(resultPaper()), 7},
        QStringLiteral("BasicTrainResultDesktopPage"))();
    auto* page = qobject_cast<BasicTrainResultDesktopPage*>(built);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->args().trainAiPaper.id, QString::fromLatin1(kResultPaperId));
    EXPECT_EQ(page->args().taskId, 7);
    // The page was built without a parent and never pushed, so the test owns it.
    delete built;
}

// Train type 1 is basic, 2 is intensive and 0 stands for any other kind. The type alone decides
// the sections and whether an evaluation exists, while the divider also depends on the published
// model. No run is seeded, so the sections do not depend on stored words.
TEST_F(BasicTrainResultPagesTestCases, EachKindOfRunShowsItsOwnSectionsOnBothTwins) {
    const QStringList basic{QStringLiteral("BasicTrainResultWrongWords"),
                            QStringLiteral("BasicTrainResultCorrectWords"),
                            QStringLiteral("BasicTrainResultReviewWords")};
    const QStringList intensive{QStringLiteral("BasicTrainResultIntensityWrongOutWords"),
                                QStringLiteral("BasicTrainResultIntensityAllWords")};
    const struct {
        const char* name;
        int64_t trainType;
        bool desktop;
        QStringList sections;
        bool evaluation;
        bool dividerBeforeEvaluate;
    } cases[] = {
        {"basic, desktop", 1, true, basic, true, true},
        {"intensive, desktop", 2, true, intensive, false, false},
        {"other, desktop", 0, true, {}, false, false},
        {"basic, mobile", 1, false, basic, true, true},
        {"intensive, mobile", 2, false, intensive, false, false},
        {"other, mobile", 0, false, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrainAiPaper paper = resultPaper(c.trainType);
        paper.ev.clear();
        QList<QWidget*> sections;
        if (c.desktop) {
            sections = openDesktop(paper)->wordSections();
        } else {
            sections = openMobile(paper)->wordSections();
            EXPECT_NE(mobile->motto(), nullptr);
        }
        EXPECT_EQ(sectionClasses(sections), c.sections);
        // An empty sub-type list leaves the evaluation without header or rows.
        EXPECT_FALSE(resultProvider().state().showEvaluate);
        EXPECT_EQ(card()->evaluation() != nullptr, c.evaluation);
        EXPECT_EQ(card()->divider() != nullptr, c.dividerBeforeEvaluate);
        if (card()->evaluation()) {
            EXPECT_EQ(card()->evaluation()->scoreInfoChip(), nullptr);
        }

        // Switches the evaluation on for all three kinds. The basic run then gets its chip and one
        // row, 72 as 72.0分, while the intensive and other runs still have no evaluation and gain
        // just the divider. The card's parts are fetched again after each publish instead of being
        // kept in variables.
        publish([](BasicTrainResultModel& model) {
            model.showEvaluate = true;
            model.evaluateItems = {{QStringLiteral("zh"), 72, QString(), Qt::black}};
        });
        // Any run with an evaluation draws the divider, even one that shows no evaluation.
        EXPECT_NE(card()->divider(), nullptr);
        EXPECT_EQ(card()->evaluation() != nullptr, c.evaluation);
        if (card()->evaluation()) {
            EXPECT_NE(card()->evaluation()->scoreInfoChip(), nullptr);
            EXPECT_EQ(card()->evaluation()->itemScoreTexts(),
                      QStringList{QStringLiteral("72.0分")});
        }
    }
}

// The desktop card shows a placeholder for a missing or negative last score and prints zero as
// 0.0. The mobile card shows no text in those three cases, and has an arrow just when it has a
// text.
TEST_F(BasicTrainResultPagesTestCases, TheFiguresFollowEachTwinsRules) {
    const struct {
        const char* name;
        std::optional<double> last;
        const char* desktopText;
        std::optional<QString> mobileText;
    } cases[] = {
        {"not loaded", std::nullopt, "--", std::nullopt},
        {"no earlier run", -1.0, "--", std::nullopt},
        {"zero", 0.0, "0.0", std::nullopt},
        {"a score", 72.456, "72.46", QStringLiteral("72.46")},
    };
    for (const bool onDesktop : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onDesktop ? ", desktop" : ", mobile"));
            if (onDesktop) {
                openDesktop(resultPaper());
            } else {
                openMobile(resultPaper());
            }
            // Published after the open call has waited for the page's loads, so a late load result
            // does not overwrite these values.
            publish([&c](BasicTrainResultModel& model) {
                model.lastTestScore = c.last;
                model.wrongOutWords = {
                    std::make_shared<DyeWordPin>(resultPin("知道", "zhī,dào", 0, "00", 1)),
                    std::make_shared<DyeWordPin>(resultPin("诗", "shī", 1, "0", 1))};
            });
            if (onDesktop) {
                EXPECT_EQ(card()->lastScoreText(), QString::fromUtf8(c.desktopText));
                EXPECT_EQ(card()->lastScoreArrow(), nullptr);
                // The desktop figure counts the published wrongOutWords, two here. The mobile
                // figure below is correctCount of the paper, 5, and ignores the list.
                EXPECT_EQ(card()->wrongOutText(), QStringLiteral("2"));
            } else {
                EXPECT_EQ(card()->lastScoreText(), c.mobileText);
                EXPECT_EQ(card()->lastScoreArrow() != nullptr, c.mobileText.has_value());
                // The mobile figure is the run's own count.
                EXPECT_EQ(card()->wrongOutText(), QStringLiteral("5"));
            }
        }
    }
}

TEST(BasicTrainResultScoreTextTest, ScoresKeepTwoDecimalsAtMostAndOneAtLeast) {
    const struct {
        double score;
        const char* text;
    } cases[] = {{85, "85.0"}, {85.5, "85.5"},    {85.256, "85.26"},
                 {0, "0.0"},   {99.999, "100.0"}, {60.125, "60.13"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(basicTrainResultScoreText(c.score), QString::fromUtf8(c.text));
    }
}

// The text is cut at the first 立即训练, which becomes the link. For 先立即训练再立即训练 that leaves 先 before
// it and 再立即训练 after it, with the second occurrence as plain text. A high evaluation, or a text
// without the words, stays whole in before.
TEST(BasicTrainSuggestionPartsTest, OnlyALowEvaluationLinksItsFirstTrainNow) {
    const QString low = QStringLiteral("检测到你的基础薄弱，建议进行常错字词训练立即训练");
    const struct {
        const char* name;
        QString text;
        bool isHigh;
        QString before;
        bool link;
        QString after;
    } cases[] = {
        {"low", low, false, QStringLiteral("检测到你的基础薄弱，建议进行常错字词训练"), true, {}},
        {"high", low, true, low, false, {}},
        {"low without the words",
         QStringLiteral("继续加油~"),
         false,
         QStringLiteral("继续加油~"),
         false,
         {}},
        {"text after, first taken", QStringLiteral("先立即训练再立即训练"), false,
         QStringLiteral("先"), true, QStringLiteral("再立即训练")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BasicTrainSuggestionParts parts = BasicTrainSuggestionParts::of(c.text, c.isHigh);
        EXPECT_EQ(parts.before, c.before);
        EXPECT_EQ(parts.link, c.link);
        EXPECT_EQ(parts.after, c.after);
    }
}

// Both builders are replaced by ones that record their arguments and return a blank widget, so the
// test sees which frequent word page a twin asks for without loading it.
TEST_F(BasicTrainResultPagesTestCases, TheLowSuggestionsLinkOpensEachTwinsFrequentWords) {
    std::optional<FrequentWordWindowsPageArgs> windowsArgs;
    FrequentWordWindowsPageBuilder::set(
        [&windowsArgs](const FrequentWordWindowsPageArgs& args) -> QWidget* {
            windowsArgs = args;
            return new QWidget;
        });
    std::optional<FrequentWordPageArgs> mobileArgs;
    FrequentWordPageBuilder::set([&mobileArgs](const FrequentWordPageArgs& args) -> QWidget* {
        mobileArgs = args;
        return new QWidget;
    });
    // The desktop turn must come first: it expects mobileArgs to be still empty, and nothing
    // resets the recorded arguments between the turns.
    for (const bool onDesktop : {true, false}) {
        SCOPED_TRACE(onDesktop ? "desktop" : "mobile");
        // 52 is low enough for the suggestion to carry its link and for the low bubble colour.
        TrainAiPaper paper = resultPaper(1, 52);
        if (onDesktop) {
            openDesktop(paper);
        } else {
            openMobile(paper);
        }
        BasicTrainResultEvaluation* evaluation = card()->evaluation();
        ASSERT_NE(evaluation, nullptr);
        EXPECT_EQ(evaluation->bubbleColor(), QColor::fromRgba(0xFFFFF3E5));
        BasicTrainSuggestionText* text = evaluation->suggestionText();
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(text->parts().link);
        ASSERT_NE(text->arrow(), nullptr);
        ASSERT_TRUE(text->arrow()->isVisible());
        // The arrow lies over the link's last place and takes its taps.
        QTest::mouseClick(text, Qt::LeftButton, {}, text->arrow()->geometry().center());
        QCoreApplication::processEvents();
        if (onDesktop) {
            ASSERT_TRUE(windowsArgs);
            EXPECT_EQ(windowsArgs->type, BasicTrainType::flatTongue);
            EXPECT_EQ(windowsArgs->tabIndex, 0);
            EXPECT_FALSE(mobileArgs);
        } else {
            ASSERT_TRUE(mobileArgs);
            EXPECT_EQ(mobileArgs->initialIndex, 0);
        }
        // Takes the pushed frequent word page off again, so the next turn starts from the root
        // with no page names recorded.
        popToRoot();
    }
}

// A remote text wins over the built-in one. The built-in text is used both when there is no record
// and when the record lacks that text.
TEST_F(BasicTrainResultPagesTestCases, ExplanationsShowTheRemoteTextOrTheBuiltInOne) {
    const QString durationDefault = QStringLiteral(
        "训练时长为字词训练/"
        "强化训练从开始训练到训练结束的时长。（暂时退出训练时，暂停中途的时间不纳"
        "入时长统计）");
    TrainConfigParamEntity remote;
    remote.trainDurationExplainTips = QStringLiteral("远程时长");
    remote.trainScoreExplainTips = QStringLiteral("远程得分");
    TrainConfigParamEntity empty;
    empty.trainDurationExplainTips = QString();
    empty.trainScoreExplainTips = QString();
    const struct {
        const char* name;
        std::optional<TrainConfigParamEntity> config;
        BasicTrainResultInfo info;
        bool desktop;
        QString text;
    } cases[] = {
        {"no record, duration", std::nullopt, BasicTrainResultInfo::duration, true,
         durationDefault},
        {"record without texts", TrainConfigParamEntity{}, BasicTrainResultInfo::duration, false,
         durationDefault},
        {"remote duration", remote, BasicTrainResultInfo::duration, true,
         QStringLiteral("远程时长")},
        {"remote score", remote, BasicTrainResultInfo::score, false, QStringLiteral("远程得分")},
        {"empty remote score", empty, BasicTrainResultInfo::score, true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useTrainConfig(c.config);
        EXPECT_EQ(basicTrainResultInfoText(c.info, c.desktop), c.text);
    }
    // Clears the record left by the last case; otherwise the calls below would return remote texts
    // instead of the built-in ones.
    useTrainConfig(std::nullopt);
    const QString mobileScore = basicTrainResultInfoText(BasicTrainResultInfo::score, false);
    const QString desktopScore = basicTrainResultInfoText(BasicTrainResultInfo::score, true);
    // The built-in score texts of the twins differ in their quotes: curly ones on mobile, straight
    // ones on desktop. Each quote is one character either way, so the lengths must match.
    EXPECT_TRUE(mobileScore.contains(QStringLiteral("“本次得分”")));
    EXPECT_FALSE(desktopScore.contains(QChar(0x201C)));
    EXPECT_TRUE(desktopScore.contains(QStringLiteral("\"本次得分\"")));
    EXPECT_EQ(desktopScore.size(), mobileScore.size());

    openDesktop(resultPaper());
    tapper.tap(card()->durationInfoIcon());
    window.settleShows();
    auto* dialog = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->options().title, QStringLiteral("时长说明"));
    EXPECT_TRUE(examHomeTexts(dialog).contains(durationDefault));
    grab(QStringLiteral("basic_train_result_desktop_duration_info"));
    // Closed before the mobile part, so that newestDialog there finds the bottom sheet and not
    // this dialog.
    closeDialogs();

    openMobile(resultPaper());
    tapper.tap(card()->evaluation()->scoreInfoChip());
    window.settleShows();
    EXPECT_TRUE(window.openTags().contains(QStringLiteral("message_bottom_sheet")));
    EXPECT_TRUE(examHomeTexts(newestDialog()).contains(mobileScore));
}

// The task answer decides the dialog. 1 of 3 done gives the reminder and 3 of 3 gives the points,
// but 3 of 2 gives neither, so points are shown when the count meets the target and not on later
// tests. Without a task id nothing is asked and no event is sent.
TEST_F(BasicTrainResultPagesTestCases, ATaskRunRemindsOrAwardsPointsAndARecordDoesNeither) {
    const char* incomplete =
        R"({"scoreReachesTarget":false,"targetCount":3,"completeCount":1,"studentTaskComplete":0,
            "taskPoint":5,"detailTitle":"平翘舌","targetScore":80})";
    // targetCount is a string here and a number in the other answers, so both forms have to be
    // read as 3.
    const char* complete =
        R"({"scoreReachesTarget":true,"targetCount":"3","completeCount":3,"studentTaskComplete":1,
            "taskPoint":5,"detailTitle":"平翘舌","targetScore":80})";
    const char* beyond =
        R"({"scoreReachesTarget":true,"targetCount":2,"completeCount":3,"studentTaskComplete":1,
            "taskPoint":5,"detailTitle":"平翘舌","targetScore":80})";
    const struct {
        const char* name;
        std::optional<int64_t> taskId;
        const char* answer;
        QStringList dialogs;
    } cases[] = {
        {"task not reached", 42, incomplete, {TaskReminderDialog::kTag}},
        {"task complete", 42, complete, {QStringLiteral("point_dialog")}},
        {"more tests than asked", 42, beyond, {}},
        {"from the records", std::nullopt, complete, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<EventUpTask> heard;
        EventSubscription subscription = EventBusUtil::getInstance().on<EventUpTask>(
            [&heard](const EventUpTask& event) { heard << event; });
        QList<int64_t> asked;
        QList<double> scores;
        TaskReminderHooks hooks;
        const JsonValue answer(nlohmann::ordered_json::parse(c.answer));
        // Stands in for the server: it notes each question and replies with the prepared answer.
        // asked and scores are captured by reference, so the page holding this hook must be gone
        // before the turn ends.
        hooks.request = [&asked, &scores, answer](int64_t taskId, int, double score) {
            asked << taskId;
            scores << score;
            return trainReminderAnswer(answer);
        };
        openDesktop(resultPaper(), c.taskId, hooks);
        window.settleShows();
        EXPECT_EQ(window.openTags(), c.dialogs);
        if (c.taskId) {
            EXPECT_EQ(asked, QList<int64_t>{*c.taskId});
            // The request and the event carry the full score 85.256, not the 85.26 shown on the
            // card.
            EXPECT_EQ(scores, QList<double>{kResultScore});
            ASSERT_EQ(heard.size(), 1);
            EXPECT_EQ(heard.front().taskId, *c.taskId);
            EXPECT_EQ(heard.front().score, kResultScore);
        } else {
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_TRUE(heard.isEmpty());
        }
        if (!c.dialogs.isEmpty()) {
            grab(QStringLiteral("basic_train_result_desktop_") + c.dialogs.front());
        }
        closeDialogs();
        // Destroys the page and its hooks while the lists they refer to still exist, and leaves
        // the next case a fresh start.
        closePages();
    }
}

// Opening with a task id sends the event exactly once, as on desktop, but no dialog follows.
TEST_F(BasicTrainResultPagesTestCases, TheMobilePageTellsTheTaskListsButRemindsNothing) {
    QList<EventUpTask> heard;
    EventSubscription subscription = EventBusUtil::getInstance().on<EventUpTask>(
        [&heard](const EventUpTask& event) { heard << event; });
    openMobile(resultPaper(), 9);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.front().taskId, 9);
    EXPECT_TRUE(window.openTags().isEmpty());
}

// Leaving the page must both destroy it and clear the shared result model, so that the next result
// does not start with the words of this one.
TEST_F(BasicTrainResultPagesTestCases, BackLeavesEitherPageAndLeavesTheResultCleared) {
    for (const bool onDesktop : {true, false}) {
        SCOPED_TRACE(onDesktop ? "desktop" : "mobile");
        const TrainAiPaper paper = resultPaper();
        // A copy and not a reference, because the state is replaced before the comparison at the
        // end.
        const auto keysBefore = resultProvider().state().playerKeys;
        // The paper is captured by value, so the factory does not depend on this scope whenever
        // the navigator runs it.
        ones().to([this, paper, onDesktop]() -> QWidget* {
            if (onDesktop) {
                return new BasicTrainResultDesktopPage(trainingServices(), {paper, std::nullopt},
                                                       {}, media.environment());
            }
            return new BasicTrainResultPage(trainingServices(), {paper, std::nullopt},
                                            media.environment());
        });
        QWidget* page = onDesktop ? static_cast<QWidget*>(waitForTop<BasicTrainResultDesktopPage>())
                                  : waitForTop<BasicTrainResultPage>();
        ASSERT_NE(page, nullptr);
        settlePage();
        ASSERT_EQ(navigator()->routes().size(), 2);
        // Turns null when the page is destroyed, which allows the test to check the deletion
        // without touching a dangling pointer.
        QPointer<QWidget> alive(page);
        if (onDesktop) {
            auto* bar = static_cast<BasicTrainResultDesktopPage*>(page)->backBar();
            tapper.tap(bar->findChild<BackButton*>());
        } else {
            tapper.tap(static_cast<BasicTrainResultPage*>(page)->closeButton());
        }
        // The pop and the deletion are waited for separately: first the route leaves the stack,
        // then releaseClosedRoutes lets the closed page go.
        ASSERT_TRUE(QTest::qWaitFor([&] { return navigator()->routes().size() == 1; }, 5000));
        releaseClosedRoutes();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
        const BasicTrainResultModel& cleared = resultProvider().state();
        EXPECT_TRUE(cleared.isCleared);
        EXPECT_TRUE(cleared.allWords.empty());
        EXPECT_TRUE(cleared.wrongOutWords.empty());
        EXPECT_TRUE(cleared.inaccurateWords.empty());
        // Clearing also hands out new player keys, so the next page does not share keys with
        // players of the closed one.
        EXPECT_NE(cleared.playerKeys, keysBefore);
    }
}

// The case with the records open has to run first. It needs the app's own builder, which the loop
// replaces further down, and it expects records to be empty, which the second case fills.
TEST_F(BasicTrainResultPagesTestCases, TheMobileLastScoreGoesBackToAnOpenRecordsPage) {
    const struct {
        const char* name;
        bool recordsOpen;
        int64_t trainType;
    } cases[] = {{"records open", true, 1}, {"records not open", false, 2}};
    std::optional<MachineExamResultRecordPageArgs> records;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.recordsOpen) {
            // The app's own records page, so that its name is the one recorded.
            ones().to(MachineExamResultRecordPageBuilder::pageOf(
                {1}, QStringLiteral("MachineExamResultRecordPage")));
            ASSERT_TRUE(ones().pageNames().contains(QStringLiteral("MachineExamResultRecordPage")));
        }
        MachineExamResultRecordPageBuilder::set(
            [&records](const MachineExamResultRecordPageArgs& args) -> QWidget* {
                records = args;
                return new QWidget;
            });
        const TrainAiPaper paper = resultPaper(c.trainType);
        ones().to([this, paper]() -> QWidget* {
            return new BasicTrainResultPage(trainingServices(), {paper, std::nullopt},
                                            media.environment());
        });
        BasicTrainResultPage* page = waitForTop<BasicTrainResultPage>();
        ASSERT_NE(page, nullptr);
        settlePage();
        // With the records open the stack is root, records, result, so depth is 3 and the tap must
        // pop to 2. Without them depth is 2 and the tap must push a records page, giving 3.
        const qsizetype depth = navigator()->routes().size();
        // The mobile card draws its arrow just for a score above zero, and the tap below needs
        // that arrow.
        publish([](BasicTrainResultModel& model) { model.lastTestScore = 66; });
        ASSERT_NE(page->scoreCard()->lastScoreArrow(), nullptr);
        tapper.tap(page->scoreCard()->lastScoreArrow());
        if (c.recordsOpen) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return navigator()->routes().size() == depth - 1; }, 5000));
            EXPECT_FALSE(records);
        } else {
            ASSERT_TRUE(records);
            // The new records page opens on the tab of the run's own train type, 2 in this case.
            EXPECT_EQ(records->initialTabIndex, c.trainType);
            EXPECT_EQ(navigator()->routes().size(), depth + 1);
        }
        // Also clears the recorded page names, so the next case really finds no records page open.
        popToRoot();
    }
}

// The button needs the hasComment flag: a comment without it, as after the second publish, still
// shows nothing. The first publish resets both, whatever the load has left in the model.
TEST_F(BasicTrainResultPagesTestCases, TheTeacherReviewBarFollowsTheComment) {
    openMobile(resultPaper());
    publish([](BasicTrainResultModel& model) {
        model.hasComment = false;
        model.comment.reset();
    });
    EXPECT_EQ(mobile->reviewButton(), nullptr);
    ZelTestDuxueTasksDataStudentTaskDetailComment comment;
    comment.commentTitle = QStringLiteral("朗读点评");
    comment.commentContent = QStringLiteral("平翘舌再练练");
    publish([&comment](BasicTrainResultModel& model) { model.comment = comment; });
    EXPECT_EQ(mobile->reviewButton(), nullptr);
    publish([](BasicTrainResultModel& model) { model.hasComment = true; });
    ASSERT_NE(mobile->reviewButton(), nullptr);
    EXPECT_TRUE(examHomeTexts(mobile->reviewButton()).contains(QStringLiteral("老师点评详情")));
    grab(QStringLiteral("basic_train_result_mobile_comment"));
}

TEST_F(BasicTrainResultPagesTestCases, TheMobileFeedbackChipOpensTheErrorReport) {
    openMobile(resultPaper());
    tapper.tap(mobile->feedbackChip());
    window.settleShows();
    EXPECT_TRUE(window.openTags().contains(QStringLiteral("train_feedback_bottom_sheet")));
    EXPECT_TRUE(examHomeTexts(newestDialog()).contains(QStringLiteral("报错反馈")));
}

// Checks that the images can be saved, not what they look like. The run is seeded first so that
// the pages have words to show.
TEST_F(BasicTrainResultPagesTestCases, GrabsOfBothTwinsForBasicAndIntensiveRuns) {
    seedRun();
    openDesktop(resultPaper(1, 62.5));
    grab(QStringLiteral("basic_train_result_desktop_low"));
    openMobile(resultPaper());
    EXPECT_TRUE(saveControlGrab(*mobile, QStringLiteral("basic_train_result_mobile_basic")));
    openMobile(resultPaper(1, 62.5));
    // Scrolls the suggestion bubble into view, since the grab holds just the visible part of the
    // page.
    mobile->scrollView()->ensureWidgetVisible(card()->evaluation()->bubble());
    EXPECT_TRUE(saveControlGrab(*mobile, QStringLiteral("basic_train_result_mobile_low")));
    openMobile(resultPaper(2));
    EXPECT_TRUE(saveControlGrab(*mobile, QStringLiteral("basic_train_result_mobile_intensive")));
    openDesktop(resultPaper(2));
    grab(QStringLiteral("basic_train_result_desktop_intensive"));
}

// Takes two images for each window size, one from the top of the page and one scrolled to its last
// word section.
TEST_F(BasicTrainResultPagesTestCases, GrabsOfTheLowDesktopResultAtTheThreeWindowSizes) {
    seedRun();
    for (const QSize& size : kMainWindowContentSizes) {
        const QString name = mainWindowSizeName(size);
        window.window.resize(size);
        // The page area is sized by hand after the window, and before openDesktop, which copies
        // its rectangle for the new page.
        window.page->setGeometry(window.window.rect());
        openDesktop(resultPaper(1, 62.5));
        // back() below must not be called on an empty list, so the test stops here if no section
        // was built.
        ASSERT_FALSE(desktop->wordSections().isEmpty());
        grab(QStringLiteral("basic_train_result_desktop_low_") + name);
        desktop->scrollView()->ensureWidgetVisible(desktop->wordSections().back(), 0, 0);
        grab(QStringLiteral("basic_train_result_desktop_words_") + name);
    }
}

}  // namespace
