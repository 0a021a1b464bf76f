#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QScrollBar>
#include <QTest>

#include "config/size_extension.h"
#include "database/app_database.h"
#include "database/sqlite_connection.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/event_bus_util.h"
#include "framework/global_providers.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "new/base/page_builders/frequent_word_windows_page_builder.h"
#include "new/base/page_builders/machine_exam_desktop_page_builder.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_shell_loads.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_provider.h"
#include "page/windows/exam/page/exam_desktop_page.h"
#include "service/machine_exam_pending_uploads.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/exam_home_fixture.h"
#include "support/floating_clearance.h"
#include "support/keyboard_tab_walk.h"
#include "support/oss_standin_suite.h"
#include "support/utils_fixed_clock.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "widget/dialog/desktop_dialog/exam_home_dialogs.h"
#include "widget/text/custom_text.h"

namespace {

// Address of the online record list. Tests script failures on this path, which leaves the other
// service calls answering normally.
const QString kHomeRecordsPath = QStringLiteral("/nuvoPay/scores/desktop/get.do");

QString homeText(const CustomText* text) {
    return text ? text->span().text : QStringLiteral("<none>");
}

// A null text, or a style with no colour of its own, gives an invalid QColor, which equals none of
// the colours the tests expect.
QColor homeColor(const CustomText* text) {
    return text ? text->resolvedStyle().color.value_or(QColor()) : QColor();
}

// Papers grow older by one hour per step, so ascending n is already newest first. For n = 1 the id
// is "123_home_1", the time is 1797228000000 - 3600000 = 1797224400000 and the score is 70 + 6.5 =
// 76.5.
AiPaper homePaper(int n) {
    AiPaper paper;
    paper.id = QStringLiteral("123_home_%1").arg(n);
    paper.timeStamp = 1797228000000 - n * 3600000LL;
    paper.score = 70 + n * 6.5;
    return paper;
}

class ExamDesktopPageTest : public ExamHomeStandinTest {
protected:
    // The order matters: dialogs go first, then the page, and the base comes last because the page
    // was built on the base's window. Deleting is harmless in a test that never built a page,
    // since the pointer is then still null.
    void TearDown() override {
        closeDialogs();
        delete page;
        ExamHomeStandinTest::TearDown();
    }

    // The page built, not yet shown: its first frame has not come.
    void buildPage() {
        page = new ExamDesktopPage(window.page);
        page->setGeometry(window.page->rect());
        // Builds the child widgets without waiting for a show, so the accessors can be read in the
        // state that precedes the first load.
        page->ensureBuilt();
    }

    // Keeps a page that buildPage already made, so a test can look at it before and after its
    // first frame. By the time this returns, the load started by the first frame has had its tasks
    // waited for.
    void showPage() {
        if (!page) {
            buildPage();
        }
        page->show();
        window.settleShows();
        waitForTasks();
    }

    static MachineExamResultRecordProvider& records() {
        return globalProvider().readNotifier(machineExamResultRecordProvider);
    }

    // Puts a list straight into the record state, past the service and the local database. A count
    // of 0 gives an empty list that is not null and is marked as loaded, which is what brings up
    // the empty view.
    static void listRecords(int count) {
        std::vector<AiPaper> papers;
        for (int n = 0; n < count; ++n) {
            papers.push_back(homePaper(n));
        }
        // Starting from a copy of the current state keeps the fields that are not set here.
        MachineExamResultRecordModel next = records().state();
        // The list is held by shared pointer, so copies of the model share one vector. A fresh
        // vector leaves the earlier state's list untouched.
        next.machineResultList = std::make_shared<std::vector<AiPaper>>(std::move(papers));
        next.dataLoaded = true;
        next.machineRecordLoadStatus = DesktopLoadStatus::success;
        records().setState(std::move(next));
    }

    // Fills the three sources of the page's figures: the exam count, the score averages and the
    // frequent words. The j/q/x average is left unset on purpose, because the colour test expects
    // that cell to keep its dash.
    static void publishTotals() {
        MachineExamProvider& exam = globalProvider().readNotifier(machineExamProvider);
        MachineExamModel counted = exam.state();
        counted.machineExamCount = 7;
        exam.setState(std::move(counted));
        HomeModel home;
        home.examScoreTotalInfoEntity.avgScore = 85;
        // 59.96 and the 79.99 below lie just under 60 and 80 but round up to them at one decimal,
        // so a colour picked from the rounded text would come out wrong.
        home.examScoreTotalInfoEntity.avgZcsScore = 59.96;
        home.examScoreTotalInfoEntity.avgNasalScore = 79.99;
        home.examScoreTotalInfoEntity.avgToneScore = 80;
        home.examScoreTotalInfoEntity.avgNlhfScore = 60;
        home.examScoreTotalInfoEntity.avgOtherScore = 72.34;
        home.totalNumber = 12;
        globalProvider().readNotifier(homeProvider).setState(std::move(home));
        FrequentWordProvider& words = globalProvider().readNotifier(frequentWordProvider);
        FrequentWordModel loaded = words.state();
        // Ends the loading text of the frequent words; the page then offers the button in its
        // place.
        loaded.isDataLoaded = true;
        words.setState(std::move(loaded));
    }

    // The storage client and the main shell's loads, which the hand-in of a queued exam needs.
    void prepareHandIns() {
        OssUtils::setSettings(
            {server.baseUrl(), QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
        // ASSERT_TRUE returns from this helper alone, not from the test that called it. Callers
        // therefore check HasFatalFailure() straight afterwards.
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        FileUtils::initFileLocalPath();
        appContext().controllers().putPermanent(
            std::make_shared<MainLogic>(appContext().shell(), std::make_shared<MainState>()));
        installMainShellLoads(mainShellHooks());
    }

    // An exam of the fixture learner newer than the two the service holds.
    static AiPaper finishedExam() {
        // Starts from homePaper(0), which supplies the score of 70, and moves the time 20 hours
        // later: 1797300000000 - 1797228000000 = 72000000 ms. The id joins the learner's id and
        // that same time, so the two have to be changed together.
        AiPaper finished = homePaper(0);
        finished.id = QStringLiteral("123_1797300000000");
        finished.timeStamp = 1797300000000;
        finished.userId = QStringLiteral("123");
        finished.auFormat = QStringLiteral("mp3");
        return finished;
    }

    ControlsTapper tapper;
    // Null until buildPage runs; TearDown deletes it.
    ExamDesktopPage* page = nullptr;
};

// Checks two moments on one page: built but unshown, where the figures are defaults and the
// records count as loading, and shown, where the local read has finished.
TEST_F(ExamDesktopPageTest, BeforeAnyDataArrivesEveryValueShowsItsPlaceholder) {
    buildPage();
    EXPECT_EQ(homeText(page->examCountText()), QStringLiteral("0"));
    EXPECT_EQ(homeText(page->averageText()), QStringLiteral("-"));
    EXPECT_EQ(homeText(page->frequentCountText()), QStringLiteral("0"));
    EXPECT_EQ(homeText(page->frequentLoadingText()), QStringLiteral("加载中"));
    // The button is absent, not merely disabled, while the words are loading.
    EXPECT_EQ(page->frequentWordsButton(), nullptr);
    ASSERT_EQ(page->categoryTexts().size(), 6);
    for (CustomText* text : page->categoryTexts()) {
        EXPECT_EQ(homeText(text), QStringLiteral("-"));
        EXPECT_EQ(homeColor(text), QColor::fromRgba(0xFF203D40));
    }
    ASSERT_NE(page->recordLoadView(), nullptr);
    EXPECT_EQ(page->recordLoadView()->status(), DesktopLoadStatus::loading);

    // The first frame loads the local records: an empty list, shown as such.
    showPage();
    ASSERT_NE(page->recordLoadView(), nullptr);
    EXPECT_EQ(page->recordLoadView()->status(), DesktopLoadStatus::success);
    EXPECT_NE(page->recordEmptyView(), nullptr);
    EXPECT_EQ(page->recordFooter(), nullptr);
    EXPECT_TRUE(examHomeTexts(page).contains(QStringLiteral("空空如也，快去测试吧")));
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("exam_home_empty")));
}

TEST_F(ExamDesktopPageTest, TheBannerGreetsWithTheProductNameAsItStands) {
    showPage();
    QStringList texts;
    // findChildren searches the whole tree below the page, so the greeting is found wherever the
    // banner nests it. If it is missing, the message prints the texts that were found.
    for (const CustomText* text : page->findChildren<CustomText*>()) {
        texts << homeText(text);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("你好，欢迎使用SonaraOravin仿真考场测试平台")))
        << texts.join(u'|').toStdString();
}

// The text is rounded to one decimal while the colour follows the raw average: 59.96 reads "60.0"
// but is red, 60 is orange, 79.99 reads "80.0" but is still orange, and 80 is dark. A category
// without a value shows a dash in the dark colour.
TEST_F(ExamDesktopPageTest, TotalsAndCategoryColoursFollowTheUnroundedValues) {
    showPage();
    publishTotals();
    EXPECT_EQ(homeText(page->examCountText()), QStringLiteral("7"));
    EXPECT_EQ(homeText(page->averageText()), QStringLiteral("85.0"));
    EXPECT_EQ(homeText(page->frequentCountText()), QStringLiteral("12"));
    EXPECT_NE(page->frequentWordsButton(), nullptr);
    EXPECT_EQ(page->frequentLoadingText(), nullptr);
    const QColor red = QColor::fromRgba(0xFFFF5259);
    const QColor orange = QColor::fromRgba(0xFFFFA501);
    const QColor dark = QColor::fromRgba(0xFF203D40);
    // Rows stand in the order in which categoryTexts() returns its cells, as the loop pairs them
    // by index. The first field only labels a failure.
    const struct {
        const char* cell;
        const char* shown;
        QColor color;
    } cases[] = {
        {"平翘舌 59.96", "60.0", red}, {"前后鼻音 79.99", "80.0", orange},
        {"声调 80", "80.0", dark},     {"nl/hf 60", "60.0", orange},
        {"jqx none", "-", dark},       {"其他 72.34", "72.3", orange},
    };
    const QList<CustomText*> texts = page->categoryTexts();
    ASSERT_EQ(texts.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].cell);
        // Latin-1 is enough here because the expected texts are digits, a point or a dash; the
        // Chinese labels go to the trace alone.
        EXPECT_EQ(homeText(texts[i]), QString::fromLatin1(cases[i].shown));
        EXPECT_EQ(homeColor(texts[i]), cases[i].color);
    }
}

TEST_F(ExamDesktopPageTest, RecordsFillTwoColumnsAndEndWithTheFooter) {
    showPage();
    publishTotals();
    listRecords(3);
    ASSERT_NE(page->recordGrid(), nullptr);
    EXPECT_EQ(page->recordGrid()->itemCount(), 3);
    // Two columns: three cards need two rows, the last one half filled.
    EXPECT_EQ(page->recordGrid()->rowCount(), 2);
    auto* second = qobject_cast<ScoreCardItem*>(page->recordGrid()->itemAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->index(), 1);
    EXPECT_EQ(second->type(), TestResultType::machine);
    // Index 1 is the second paper listed, homePaper(1), so the grid keeps the order of the list.
    EXPECT_EQ(std::get<AiPaper>(second->record()).id, QStringLiteral("123_home_1"));
    EXPECT_NE(page->recordFooter(), nullptr);
    EXPECT_EQ(page->recordEmptyView(), nullptr);
    window.settleShows();
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("exam_home_full")));

    // Other changes of the record state leave the grid as it is.
    CustomGridView* grid = page->recordGrid();
    MachineExamResultRecordModel other = records().state();
    other.wrongWordCount = 4;
    records().setState(std::move(other));
    EXPECT_EQ(page->recordGrid(), grid);

    // Going from three records back to none has to take away the grid and the footer as well as
    // bring back the empty view.
    listRecords(0);
    EXPECT_EQ(page->recordGrid(), nullptr);
    EXPECT_NE(page->recordEmptyView(), nullptr);
    EXPECT_EQ(page->recordFooter(), nullptr);
}

// The record card reaches down to the page's bottom margin; a list longer than the room scrolls
// the page, the grid keeping every row.
TEST_F(ExamDesktopPageTest, TheRecordCardReachesThePageBottomAndALongListScrollsThePage) {
    // One page goes through all sizes and record counts in turn, so a case also shows that nothing
    // is left over from the one before it.
    showPage();
    publishTotals();
    const int margin = SizeExtension::setWidthPx(11);
    const struct {
        int records;
        bool scrolls;
    } cases[] = {{0, false}, {3, false}, {14, true}};
    for (const QSize& size : kMainWindowContentSizes) {
        const QString name = mainWindowSizeName(size);
        // The window, its inner page widget and the tested page are resized one after another,
        // from the outside in, because the tested page takes its rectangle from its parent's.
        window.window.resize(size);
        window.page->setGeometry(window.window.rect());
        page->setGeometry(window.page->rect());
        for (const auto& c : cases) {
            SCOPED_TRACE(name.toStdString() + " with " + std::to_string(c.records));
            listRecords(c.records);
            window.settleShows();
            auto* scroll = qobject_cast<KXScrollView*>(page->contentView());
            ASSERT_NE(scroll, nullptr);
            QScrollBar& bar = *scroll->verticalScrollBar();
            EXPECT_EQ(bar.maximum() > 0, c.scrolls);
            // Moves to the very end so that the gap below the card is measured at the bottom.
            // Where the content fits, the maximum is 0 and this changes nothing.
            bar.setValue(bar.maximum());
            ASSERT_NE(page->recordCard(), nullptr);
            const int gap = gapBelow(*page->recordCard(), *page);
            // A negative gap would mean the card runs past the page; more than the margin would
            // mean it stops short of the bottom.
            EXPECT_GE(gap, 0);
            EXPECT_LE(gap, margin);
            // An empty list has neither grid nor footer to measure.
            if (c.records > 0) {
                ASSERT_NE(page->recordGrid(), nullptr);
                // A grid as high as its size hint has not been squeezed to fit. With 14 records
                // that means all seven rows keep their height and the page scrolls instead.
                EXPECT_EQ(page->recordGrid()->height(), page->recordGrid()->sizeHint().height());
                EXPECT_GE(gapBelow(*page->recordFooter(), *page), margin) << "the footer shows";
            }
            if (c.records == 3) {
                EXPECT_TRUE(
                    saveControlGrab(window.window, QStringLiteral("exam_home_filled_") + name));
            }
            // Returns to the top so the next case does not start from this one's scroll position.
            bar.setValue(0);
        }
    }
}

TEST_F(ExamDesktopPageTest, AFailedRecordLoadShowsTheErrorAndItsRetryLoadsAgain) {
    showPage();
    // Set after showPage, so the first frame's load has already passed. Ten failing replies leave
    // room for more than one request to the path.
    ASSERT_TRUE(server.script(StandinServer::Script(kHomeRecordsPath).status(500).times(10)));
    // Runs the event loop until the load itself is done; waitForTasks then lets the work it set
    // off finish before the page is read.
    QCoro::waitFor(records().getMachineListOnline());
    waitForTasks();
    ASSERT_NE(page->recordLoadView(), nullptr);
    EXPECT_EQ(page->recordLoadView()->status(), DesktopLoadStatus::error);
    ASSERT_NE(page->recordLoadView()->retryButton(), nullptr);

    // The script has to go before the tap, or the retry would meet the same failure.
    ASSERT_TRUE(server.reset());
    tapper.tap(page->recordLoadView()->retryButton());
    waitForTasks();
    ASSERT_NE(page->recordLoadView(), nullptr);
    EXPECT_EQ(page->recordLoadView()->status(), DesktopLoadStatus::success);
    ASSERT_NE(page->recordGrid(), nullptr);
    EXPECT_EQ(page->recordGrid()->itemCount(), 2);  // the fixture learner's two exams
    EXPECT_FALSE(server.requests(kHomeRecordsPath).isEmpty());
}

// An exam finished while the service was away waits in its queue; once the service answers
// again, the record card's retry hands it in and lists it, with no restart.
TEST_F(ExamDesktopPageTest, AnExamFinishedWhileTheServiceWasAwayIsListedOnceItAnswersAgain) {
    prepareHandIns();
    ASSERT_FALSE(HasFatalFailure());
    showPage();
    ASSERT_TRUE(server.script(StandinServer::Script(kHomeRecordsPath).status(500).times(10)));
    const AiPaper finished = finishedExam();
    // The exam is queued before the load, so both the failing load and the later retry find it
    // waiting.
    ASSERT_TRUE(MachineExamUploadPathUtils::saveFinishedPaper(finished, QStringLiteral("{}")));
    QCoro::waitFor(records().getMachineListOnline());
    waitForTasks();
    ASSERT_NE(page->recordLoadView(), nullptr);
    ASSERT_EQ(page->recordLoadView()->status(), DesktopLoadStatus::error);
    ASSERT_NE(page->recordLoadView()->animation(), nullptr);
    EXPECT_FALSE(page->recordLoadView()->animation()->running()) << "the dots stand still";
    window.settleShows();
    saveControlGrab(*page, QStringLiteral("exam_home_records_failed"));

    ASSERT_TRUE(server.reset());
    tapper.tap(page->recordLoadView()->retryButton());
    waitForTasks();
    saveControlGrab(*page, QStringLiteral("exam_home_records_handed_in"));
    ASSERT_NE(page->recordGrid(), nullptr);
    EXPECT_EQ(page->recordGrid()->itemCount(), 3) << "the fixture learner's two, and this one";
    // A newly made object reports the queue as it stands now, so this shows that the hand-in
    // removed the exam and did not merely list it.
    EXPECT_TRUE(MachineExamPendingUploads().uploads().empty());
}

// The service lists the learner's exams again but still refuses the hand-in: the exam waiting
// in its queue is listed with the others, and its card says that it waits for the upload.
TEST_F(ExamDesktopPageTest, AnExamWhoseHandInIsRefusedIsListedAsWaitingForItsUpload) {
    prepareHandIns();
    ASSERT_FALSE(HasFatalFailure());
    showPage();
    // Fails the hand-in alone; the record list still answers, so the waiting card cannot come from
    // a failed list load.
    ASSERT_TRUE(server.script(
        StandinServer::Script(QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do"))
            .status(500)
            .times(10)));
    const AiPaper finished = finishedExam();
    ASSERT_TRUE(MachineExamUploadPathUtils::saveFinishedPaper(finished, QStringLiteral("{}")));
    QCoro::waitFor(records().getMachineListOnline());
    waitForTasks();
    // Confirms that the refusal left the exam in the queue, without which the notice checked below
    // would have no cause.
    ASSERT_TRUE(MachineExamPendingUploads().holds(finished.id));

    ASSERT_NE(page->recordGrid(), nullptr);
    ASSERT_EQ(page->recordGrid()->itemCount(), 3) << "the fixture learner's two, and this one";
    for (int index = 0; index < 3; ++index) {
        auto* card = qobject_cast<ScoreCardItem*>(page->recordGrid()->itemAt(index));
        ASSERT_NE(card, nullptr);
        const bool waiting = std::get<AiPaper>(card->record()).id == finished.id;
        SCOPED_TRACE(std::get<AiPaper>(card->record()).id.toStdString());
        // Checks both directions at once: the queued exam stands at index 0, and no other card is
        // taken for it.
        EXPECT_EQ(index == 0, waiting) << "the newest first";
        if (waiting) {
            ASSERT_NE(card->waitingNotice(), nullptr);
            EXPECT_TRUE(card->waitingNotice()->isVisible());
            EXPECT_EQ(homeText(qobject_cast<const CustomText*>(card->waitingNotice())),
                      QStringLiteral("已保存，待上传"));
        } else {
            // The other cards have no notice at all, as opposed to a hidden one.
            EXPECT_EQ(card->waitingNotice(), nullptr);
        }
    }
    window.settleShows();
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("exam_home_records_waiting_upload")));
}

TEST_F(ExamDesktopPageTest, AFailedLocalReadShowsTheErrorInsteadOfEscapingTheFirstFrame) {
    // Has to happen before the page is shown, since the first frame reads the local records and
    // has to meet the missing table.
    AppDatabase::instance().database()->execute("DROP TABLE train_ai_paper");
    showPage();
    ASSERT_NE(page->recordLoadView(), nullptr);
    EXPECT_EQ(page->recordLoadView()->status(), DesktopLoadStatus::error);
    EXPECT_NE(page->recordLoadView()->retryButton(), nullptr);
}

TEST_F(ExamDesktopPageTest, ARefusedDeleteKeepsTheCardAndSaysWhy) {
    showPage();
    QCoro::waitFor(records().getMachineListOnline());
    waitForTasks();
    ASSERT_NE(page->recordGrid(), nullptr);
    ASSERT_EQ(page->recordGrid()->itemCount(), 2);
    // No HTTP status is scripted here, in contrast to the load failures: the refusal is carried by
    // the code in the reply's body, and its msg is the text the learner gets to see.
    ASSERT_TRUE(
        server.script(StandinServer::Script(QStringLiteral("/nuvoPay/scores/desktop/delete.do"))
                          .body(R"({"code":500,"msg":"服务繁忙"})")));
    auto* first = qobject_cast<ScoreCardItem*>(page->recordGrid()->itemAt(0));
    ASSERT_NE(first, nullptr);
    tapper.tap(first->deleteButton());
    window.settleShows();
    auto* frame = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
    ASSERT_NE(frame, nullptr);
    // The tap on the card only opens the question; confirming it is what sends the delete.
    tapper.tap(frame->confirmButton());
    window.settleShows();
    waitForTasks();
    // Comparing the whole list also rules out a second toast beside the service's message.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("服务繁忙")});
    ASSERT_NE(page->recordGrid(), nullptr);
    EXPECT_EQ(page->recordGrid()->itemCount(), 2);
}

// By keyboard alone: every control Tab reaches shows the ring where the learner sees it, and the
// delete question opened by Enter neither deletes on Enter or Space nor lets Tab out.
TEST_F(ExamDesktopPageTest, EveryTabStopIsRingedAndTheDeleteQuestionTakesNoEnterOrSpace) {
    const KeyboardFocusRing ring;
    window.window.activateWindow();
    // Qt reports no focus widget while none of the application's windows is active, and the key
    // presses below are sent to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
    showPage();
    QCoro::waitFor(records().getMachineListOnline());
    waitForTasks();
    ASSERT_NE(page->recordGrid(), nullptr);
    ASSERT_EQ(page->recordGrid()->itemCount(), 2);
    auto* first = qobject_cast<ScoreCardItem*>(page->recordGrid()->itemAt(0));
    ASSERT_NE(first, nullptr);

    const QList<QWidget*> stops = tabRoundRinged(ring, page);
    EXPECT_TRUE(stops.contains(first->deleteButton()));

    // Walks the focus on to the button by Tab alone. The loop ends when the button takes the
    // focus, which is why the round above first looks for it among the stops.
    while (QApplication::focusWidget() != first->deleteButton()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    saveControlGrab(window.window, QStringLiteral("exam_home_delete_focus_ring"));
    tapper.passDebounce(first->deleteButton());
    QTest::keyClick(first->deleteButton(), Qt::Key_Return);
    window.settleShows();
    auto* frame = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
    ASSERT_NE(frame, nullptr) << "Enter on the focused button opens its question";
    // Both keys go to whatever holds the focus in the freshly opened question, so they would press
    // the confirm button if it had been given the focus.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        tapper.passDebounce(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key);
        window.settleShows();
        waitForTasks();
        EXPECT_EQ(newestDialog(), frame) << "the question stays open";
        EXPECT_EQ(page->recordGrid()->itemCount(), 2) << "nothing was deleted";
    }
    // Six steps are to carry the focus round inside the question. isAncestorOf is false for the
    // frame itself, so the focus has to sit on one of its children at each step.
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(frame->isAncestorOf(QApplication::focusWidget())) << "step " << step;
    }
    // Escape is the keyboard's way out, and it leaves both records in place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    window.settleShows();
    EXPECT_FALSE(window.overlay->hasOpenDialog());
    EXPECT_EQ(page->recordGrid()->itemCount(), 2);
}

TEST_F(ExamDesktopPageTest, TheLearnersExamOfTwoMonthsAgoKeepsOnlyItsGrade) {
    // Fixes the present at 15 December 2026, 14:00, so the age of the fixture's exams does not
    // depend on the day the test runs. The older one lies about 62 days back.
    FixedClock clock(FixedClock::at(QDateTime(QDate(2026, 12, 15), QTime(14, 0))));
    // The clock is shared by the whole card class, so it is set before the page creates any cards.
    ScoreCardItem::setClock(&clock);
    showPage();
    QCoro::waitFor(records().getMachineListOnline());
    waitForTasks();
    ASSERT_NE(page->recordGrid(), nullptr);
    ASSERT_EQ(page->recordGrid()->itemCount(), 2);
    // Newest first: yesterday's exam, then the one of mid-October.
    auto* old = qobject_cast<ScoreCardItem*>(page->recordGrid()->itemAt(1));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(std::get<AiPaper>(old->record()).id, QStringLiteral("123_1791957600000"));
    tapper.tap(old->detailsButton());
    window.settleShows();
    EXPECT_TRUE(window.openTags().contains(QStringLiteral("no_details_dialog")));
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("exam_home_no_details_dialog")));
    // The class holds a plain pointer to a clock that is local to this test, so the pointer is
    // cleared before the clock goes out of scope.
    ScoreCardItem::setClock(nullptr);
}

TEST_F(ExamDesktopPageTest, OnlyARefreshedProfileRebuildsThePage) {
    showPage();
    const int builds = page->buildCount();
    EventBusUtil::getInstance().fire(
        EventSetRegion{QStringLiteral("湖南"), QStringLiteral("hunan")});
    // Both events are fired before any waiting. With the region event first, a rebuild of its own
    // would push the count past one.
    EventBusUtil::getInstance().fire(EventUpUserSuccess{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->buildCount() > builds; }));
    // Gives a second, still queued rebuild the chance to run, so the exact count below would catch
    // it.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->buildCount(), builds + 1);
}

TEST_F(ExamDesktopPageTest, StartOpensThePaperViewAndViewOpensTheFrequentWords) {
    std::optional<MachineExamDesktopPageArgs> opened;
    // The replacement builder records the arguments and opens nothing. The cast gives the lambda
    // the return type QWidget*, which a bare nullptr would not.
    MachineExamDesktopPageBuilder::set([&opened](const MachineExamDesktopPageArgs& args) {
        opened = args;
        return static_cast<QWidget*>(nullptr);
    });
    std::optional<FrequentWordWindowsPageArgs> words;
    FrequentWordWindowsPageBuilder::set([&words](const FrequentWordWindowsPageArgs& args) {
        words = args;
        return static_cast<QWidget*>(nullptr);
    });
    showPage();
    tapper.tap(page->startButton());
    ASSERT_TRUE(opened.has_value());
    EXPECT_FALSE(opened->fromTaskPage);
    // An exam started from the home page belongs to no task, so the task, chapter and paper type
    // stay empty.
    EXPECT_FALSE(opened->taskId.has_value());
    EXPECT_FALSE(opened->chapterIndex.has_value());
    EXPECT_FALSE(opened->praPaperType.has_value());

    // The frequent words button does not exist until the words count as loaded, so the totals have
    // to be published before the tap.
    publishTotals();
    ASSERT_NE(page->frequentWordsButton(), nullptr);
    tapper.tap(page->frequentWordsButton());
    ASSERT_TRUE(words.has_value());
    EXPECT_EQ(words->type, BasicTrainType::flatTongue);
    EXPECT_EQ(words->tabIndex, 0);
}

TEST_F(ExamDesktopPageTest, TheTwoExplanationDialogsShowTheirSections) {
    showPage();
    tapper.tap(page->categoryTipButton());
    // Waits for the dialog to exist before settling, because its opening need not be finished when
    // the tap returns.
    ASSERT_TRUE(QTest::qWaitFor([this] { return newestDialog() != nullptr; }));
    window.settleShows();
    auto* tips = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
    ASSERT_NE(tips, nullptr);
    const QStringList texts = examHomeTexts(tips);
    for (const char* title : {"温馨提示", "平翘舌", "前后鼻音", "nl/hf", "j/q/x", "其他"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(title))) << title;
    }
    // The resource's written "\n" becomes a line break.
    bool broken = false;
    // One and the same text has to meet all three conditions: it starts with the flat-tongue
    // heading, holds a real line break and holds no written backslash-n.
    for (const QString& text : texts) {
        broken = broken || (text.startsWith(QStringLiteral("平舌音")) && text.contains(u'\n') &&
                            !text.contains(QStringLiteral("\\n")));
    }
    EXPECT_TRUE(broken);
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("exam_home_phoneme_dialog")));
    // Closes the first dialog so that newestDialog() below can only mean the record tips.
    closeDialogs();

    tapper.tap(page->recordTipButton());
    window.settleShows();
    ASSERT_TRUE(window.openTags().contains(QStringLiteral("record_tips")));
    const QStringList notes = examHomeTexts(newestDialog());
    for (const char* title : {"测试记录说明", "累计次数", "平均分", "特别说明"}) {
        EXPECT_TRUE(notes.contains(QString::fromUtf8(title))) << title;
    }
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("exam_home_record_tips")));
}

// Needs no page or service, hence no fixture. The input holds a backslash and an n between a and
// b: that pair becomes a line break, while the outer spaces and the real trailing break are
// trimmed. A null string comes back empty.
TEST(ExamDesktopPagePhonemeTextTest, TrimsAndTurnsWrittenLineBreaksIntoBreaks) {
    EXPECT_EQ(phonemeExplainText(QStringLiteral("  a\\nb \n")), QStringLiteral("a\nb"));
    EXPECT_EQ(phonemeExplainText(QString()), QString());
}

}  // namespace
