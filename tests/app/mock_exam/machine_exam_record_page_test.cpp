#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "entity/dye_word_pin.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/route/navigator.h"
#include "lib_base/slidable/slidable_action.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "motion_wait.h"
#include "new/base/page_builders/machine_exam_result_record_page_builder.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_win_page.h"
#include "new/route/route_page.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_record.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_page.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_state.h"
#include "service/online_args/online_param_provider.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/idle_tasks.h"
#include "support/main_shell_fixture.h"
#include "support/oss_standin_suite.h"
#include "support/route_test_pages.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"

namespace {

// The LL suffix makes the product 64-bit. Multiplied by an age it outgrows 32 bits quickly: 61
// days is 5,270,400,000 ms.
constexpr int64_t kRecordDayMs = 24LL * 60 * 60 * 1000;

// Wraps the provider's load as a task that tests can block on with QCoro::waitFor, so the list is
// filled before the page opens.
QCoro::Task<void> recordPageLoad(int days) {
    co_await globalProvider()
        .readNotifier(machineExamResultRecordProvider)
        .getMachineListOnline(days);
}

// A mark of a finished exam's part.
DyeWordPin recordPageMark(const QString& paperId, int64_t sub, const QString& word,
                          const QString& pinyin) {
    // paperId ties the mark to its exam's row, and sub tells the exam's parts apart:
    // seedFinishedExam uses it as an index from 0 to 2.
    DyeWordPin pin = DyeWordPin::fromWord(word);
    pin.paperId = paperId;
    pin.sub = sub;
    pin.pinyin = pinyin;
    pin.dye = QStringLiteral("0");
    pin.score = 95;
    return pin;
}

// The record page on the main window's exam navigator, against the stand-in: a signed-in
// learner, a fresh database and the storage client on the stand-in's bucket.
class MachineExamRecordPageTest : public MainShellTest {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so the members it touches
    // must be valid even when the window was not opened.
    void SetUp() override {
        MainShellTest::SetUp();
        // A fixed window size keeps layouts and saved grabs independent of the screen the tests
        // run on. TearDown puts default metrics back.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(1229, 768), 1.0};
        });
        scriptProfile(signedInUser(), 20);
        OssUtils::setSettings(
            {server().baseUrl(), QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
        // Starts without rows from an earlier test, so storedRow reports just what the current
        // test saved.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        MainShellHooks& hooks = mainShellHooks();
        // The shell's hooks are replaced before the window opens. Its own score and list loads
        // then do nothing and cannot overwrite what a test loads or publishes.
        hooks.getExamScore = [] { return recordPageNothing(); };
        hooks.getMachineListOnline = [] { return recordPageNothing(); };
        hooks.updateFrequentWordData = [] {};
        page = openMainWindow();
        ASSERT_NE(page->contentStack(), nullptr);
        logic = mainLogic();
        ASSERT_NE(logic, nullptr);
    }

    // Background tasks must finish before the window is deleted, as they may still use it. The
    // wait is an EXPECT, so the cleanup below runs even when it times out.
    void TearDown() override {
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        delete page;
        releaseClosedRoutes();
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
        MainShellTest::TearDown();
    }

    // A task that completes at once, standing in for the hooks that must return one.
    static QCoro::Task<void> recordPageNothing() { co_return; }

    // Null when the exam tab has no navigator key. topPage and back use the result unchecked, so
    // they need the main window open.
    Navigator* examNavigator() const {
        NavigatorKey* key = logic->getNavigatorKey();
        return key ? key->currentState() : nullptr;
    }
    QWidget* topPage() const {
        const Route* route = examNavigator()->currentRoute();
        return route ? route->page() : nullptr;
    }
    // Polls until the navigator's current page is a Page, then waits for the app to settle. Gives
    // null when the page does not arrive within 10 seconds or the app does not come to rest, so
    // callers must check the result.
    template <class Page>
    Page* waitForTop() {
        Page* shown = nullptr;
        const bool pushed = QTest::qWaitFor(
            [&] {
                shown = qobject_cast<Page*>(topPage());
                return shown != nullptr;
            },
            10000);
        // The push transition over, and the loads of the page's first frame.
        return pushed && waitForStillAndIdle() ? shown : nullptr;
    }

    // The notifier in the global provider scope, the same one that recordPageLoad fills. Changes
    // made here outlive the page that shows them.
    static MachineExamResultRecordProvider& store() {
        return globalProvider().readNotifier(machineExamResultRecordProvider);
    }

    // Opens the record page on a tab and waits until the tab's list shows.
    MachineExamResultRecordPage* openRecordPage(int tab = 0) {
        ones().to(MachineExamResultRecordPageBuilder::pageOf(
            {tab}, QStringLiteral("MachineExamResultRecordPage")));
        // The page is returned even if its list has not shown when the second wait ends.
        // recordList(tab) is null in that case.
        auto* shown = waitForTop<MachineExamResultRecordPage>();
        if (shown) {
            (void)QTest::qWaitFor([shown, tab] { return shown->recordList(tab) != nullptr; });
        }
        return shown;
    }

    // A full exam finished now and saved as the test run leaves it: its row and marks in the
    // database, its result file in storage and its record on the service.
    AiPaper seedFinishedExam(int64_t ageDays = 0) {
        // One clock reading supplies both the id and the time stamp, so the two agree. An age of 0
        // means finished just now.
        const int64_t made = QDateTime::currentMSecsSinceEpoch() - ageDays * kRecordDayMs;
        auto paper = std::make_shared<AiPaper>();
        // The prefix is the user id that serviceIds asks for.
        // AnotherUsersRecordIsRefusedAndStaysListed uses a different prefix to get a deletion
        // refused.
        paper->id = QStringLiteral("123_") + QString::number(made);
        paper->timeStamp = made;
        paper->score = 93.1;
        paper->wordScore = 94;
        paper->termScore = 93;
        paper->articleScore = 94.1;
        paper->topicScore = 90.9;
        paper->roomType = 2;
        paper->testIndex = 100;
        paper->topicChoose = 1;
        paper->auFormat = QStringLiteral("mp3");
        // One mark for each of the parts 0, 1 and 2, so that no array of the result file stays
        // empty.
        const std::vector<DyeWordPin> marks = {
            recordPageMark(paper->id, 0, QStringLiteral("天"), QStringLiteral("tiān")),
            recordPageMark(paper->id, 1, QStringLiteral("新闻"), QStringLiteral("xīn,wén")),
            recordPageMark(paper->id, 2, QStringLiteral("春"), QStringLiteral("chūn"))};
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{*paper});
        DBHelper::insertAll(appContext().database(), marks);
        nlohmann::ordered_json file = {{"wordResult", nlohmann::ordered_json::array()},
                                       {"termResult", nlohmann::ordered_json::array()},
                                       {"articleResult", nlohmann::ordered_json::array()}};
        // The order must match the marks' sub values, which index this array: the mark with sub 1
        // goes into termResult. A sub outside 0 to 2 would read past the end.
        const char* parts[] = {"wordResult", "termResult", "articleResult"};
        for (DyeWordPin mark : marks) {
            file[parts[*mark.sub]].push_back(mark.toJsonOss());
        }
        MachineExamUploadOptions options;
        options.wordResultJsonString = QString::fromStdString(file.dump());
        // An EXPECT, because gtest's ASSERT macros return without a value and so do not compile in
        // a function that returns one.
        EXPECT_TRUE(QCoro::waitFor(recordPageUploaded(paper, std::move(options))));
        // Copied after the upload, so anything the upload writes into the shared paper reaches the
        // caller too.
        return *paper;
    }

    // Turns a failed upload into false, so the test reports it as a failed expectation instead of
    // an exception leaving waitFor. The parameters are taken by value because a coroutine may
    // outlive its caller's arguments.
    static QCoro::Task<bool> recordPageUploaded(std::shared_ptr<AiPaper> paper,
                                                MachineExamUploadOptions options) {
        try {
            co_await MachineExamUploadPathUtils::uploadMachinePaper(std::move(paper),
                                                                    std::move(options));
            co_return true;
        } catch (const std::exception&) {
            co_return false;
        }
    }

    // Keeps the provider's order, which the first test relies on when it looks for the new exam at
    // the front.
    static QStringList listedIds() {
        QStringList ids;
        for (const AiPaper& paper : *store().state().machineResultList) {
            ids << paper.id;
        }
        return ids;
    }
    // Asks the service directly, past the app's provider, so a deletion can be confirmed there
    // separately. The ids come in the order of the response, and a body that is not JSON gives an
    // empty list.
    static QStringList serviceIds() {
        const PublicObject listed = fetchPublicObject(
            server().url(QStringLiteral("/nuvoPay/scores/desktop/get.do?userId=123")).toString());
        QStringList ids;
        for (const QJsonValue& record :
             QJsonDocument::fromJson(listed.body).object()["data"].toArray()) {
            ids << record.toObject()["id"].toString();
        }
        return ids;
    }
    static bool storedRow(const QString& id) {
        return !AppDatabase::instance()
                    .database()
                    ->query("SELECT id FROM ai_paper WHERE id = ?", {id.toStdString()})
                    .empty();
    }
    // The result page opened from a card, once it has loaded its exam.
    MachineResultDesktopPageState* openedResult(MachineExamRecord& list, int card) {
        // The result page may come back without its banner if loading takes longer than 15
        // seconds, so callers check banner() themselves.
        tapCard(list, card);
        auto* result = waitForTop<MachineResultDesktopPageState>();
        if (result) {
            (void)QTest::qWaitFor([result] { return result->banner() != nullptr; }, 15000);
        }
        return result;
    }
    // The card is a Slidable and the tap belongs to the child inside it. A failed ASSERT leaves
    // just this helper: the test goes on, and openedResult then times out waiting for the page.
    static void tapCard(MachineExamRecord& list, int card) {
        ASSERT_LT(card, list.cards().size());
        auto* tap = qobject_cast<TapTarget*>(list.cards().at(card)->child());
        ASSERT_NE(tap, nullptr);
        tap->tap();
    }
    // Waits for the transition to end, so that the next step finds the page underneath on top and
    // at rest.
    void back() {
        examNavigator()->pop();
        EXPECT_TRUE(waitForStillApp());
    }
    // "确认删除" on the confirmation once it shows.
    void confirmDeletion() {
        // The ASSERTs here end this helper but not the test, which is why callers check
        // HasFatalFailure afterwards.
        ASSERT_TRUE(waitForDialog(QStringLiteral("delete_confirm_dialog")));
        overlay.settleShows();
        const QList<DialogOverlay::DialogInfo> open = overlay.overlay->dialogs();
        ASSERT_FALSE(open.isEmpty());
        // The last entry is taken as the confirmation, the dialog opened most recently. The cast
        // fails if its content is of another kind.
        auto* confirm = qobject_cast<BaseDialogBuilder*>(open.back().content);
        ASSERT_NE(confirm, nullptr);
        tapper.tap(confirm->confirmButton());
    }
    bool waitForDialog(const QString& tag) {
        // The overlay is settled on every poll, so a dialog still waiting to be shown can appear
        // among the open tags.
        return QTest::qWaitFor([this, &tag] {
            overlay.settle();
            return overlay.openTags().contains(tag);
        });
    }
    // Does nothing when the guide is not open.
    void dismissGuide() {
        if (overlay.openTags().contains(QStringLiteral("delete_test_record_dialog"))) {
            dismissDialog(QStringLiteral("delete_test_record_dialog"));
            overlay.settleShows();
        }
    }
    // Publishes records as a load from the service would.
    static void publish(std::vector<AiPaper> papers, bool loaded = true) {
        // Starts from a copy of the current state, so the other lists stay as they are. The exams
        // get a new vector instead of an edit in place, which leaves earlier copies of the state
        // with their own list.
        MachineExamResultRecordModel next = store().state();
        next.machineResultList = std::make_shared<std::vector<AiPaper>>(std::move(papers));
        next.dataLoaded = loaded;
        store().setState(std::move(next));
    }
    // Builds a record in memory without saving it: it reaches the page through publish and has no
    // row, marks or result file.
    static AiPaper pastExam(int64_t ageDays, double score) {
        AiPaper paper;
        const int64_t made = QDateTime::currentMSecsSinceEpoch() - ageDays * kRecordDayMs;
        paper.id = QStringLiteral("123_") + QString::number(made);
        paper.timeStamp = made;
        paper.score = score;
        // Spreads the records over room types 1 to 3: an age of 59 days gives 1 + 2 = 3, and 61
        // days gives 1 + 1 = 2.
        paper.roomType = 1 + ageDays % 3;
        return paper;
    }

    // Deleted in TearDown. It stays null if SetUp stops early, and deleting null has no effect.
    MainWinPage* page = nullptr;
    MainLogic* logic = nullptr;
    ControlsTapper tapper;
};

// The exam a test run just finished, through the list to its result and out of the records.
TEST_F(MachineExamRecordPageTest, AFinishedExamIsListedFirstOpensAfterARestartAndIsDeleted) {
    // Marks the deletion guide as already shown, since it would otherwise open over the list and
    // get in the way of the taps.
    sessionStore().putBool(PreferenceKeys::showedDeleteMachineTestRecordDialog, true);
    const AiPaper exam = seedFinishedExam();
    QCoro::waitFor(recordPageLoad(365));
    MachineExamResultRecordPage* records = openRecordPage();
    ASSERT_NE(records, nullptr);
    MachineExamRecord* list = records->recordList(0);
    // The seeded exam and two records the service already holds. The two are what must remain
    // after the deletion.
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->cards().size() == 3; }));
    // The same exam is first in the app's list but last in the service's answer, so the app does
    // not simply keep the order it receives.
    EXPECT_EQ(listedIds().first(), exam.id);
    EXPECT_EQ(serviceIds().last(), exam.id);
    EXPECT_TRUE(storedRow(exam.id));
    // The action button belongs to the empty list, see TheEmptyListLeadsToTheExamHome.
    EXPECT_EQ(list->actionButton(), nullptr);
    EXPECT_EQ(list->bottomSpacer(), nullptr);

    // Opened from the database: its marks are there, so its result file is not fetched.
    const QString resultKey = QUrl(*store().state().machineResultList->front().wordResult).path();
    MachineResultDesktopPageState* result = openedResult(*list, 0);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->banner(), nullptr);
    EXPECT_TRUE(result->scoreText().contains(QStringLiteral("93.1")))
        << result->scoreText().toStdString();
    // Has to be checked before the restart below, where opening the same exam does fetch this
    // file.
    EXPECT_TRUE(server().requests(resultKey).isEmpty());
    // The first step leaves the result page, the second the record page.
    back();
    back();

    // A new run: the database re-created and the list loaded again from the service.
    ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    ASSERT_TRUE(AppDatabase::instance().startFresh());
    // Empties the shared list, so the three cards below can come from nowhere but the new load.
    store().setState(MachineExamResultRecordModel{});
    QCoro::waitFor(recordPageLoad(365));
    records = openRecordPage();
    ASSERT_NE(records, nullptr);
    list = records->recordList(0);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->cards().size() == 3; }));
    result = openedResult(*list, 0);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->banner(), nullptr);
    EXPECT_TRUE(result->scoreText().contains(QStringLiteral("93.1")))
        << result->scoreText().toStdString();
    // The marks went with the old database, so this time the result file had to be requested from
    // storage.
    EXPECT_FALSE(server().requests(resultKey).isEmpty());
    back();

    // Slid aside, "删除", then "确认删除".
    Slidable* card = list->cards().at(0);
    card->controller()->openEndActionPane();
    // Opening the end pane drives the ratio below zero. The click needs the action far enough out
    // to be hit.
    ASSERT_TRUE(QTest::qWaitFor([card] { return card->controller()->ratio() < -0.15; }));
    auto* remove = card->findChild<SlidableAction*>();
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
    confirmDeletion();
    ASSERT_FALSE(HasFatalFailure());
    // The deletion has to reach the shared list, the cards, the database and the service. The list
    // is awaited first, and the remaining places are checked after it.
    ASSERT_TRUE(QTest::qWaitFor([&exam] { return !listedIds().contains(exam.id); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->cards().size() == 2; }));
    EXPECT_FALSE(storedRow(exam.id));
    EXPECT_FALSE(serviceIds().contains(exam.id));
    overlay.settle();
    EXPECT_FALSE(overlay.openTags().contains(QStringLiteral("delete_confirm_dialog")));
}

TEST_F(MachineExamRecordPageTest, AnotherUsersRecordIsRefusedAndStaysListed) {
    sessionStore().putBool(PreferenceKeys::showedDeleteMachineTestRecordDialog, true);
    AiPaper foreign = pastExam(3, 80);
    // pastExam gives the signed-in learner's prefix, so the id is replaced by one with another
    // user's.
    foreign.id = QStringLiteral("456_1797228000000");
    publish({foreign});
    QStringList toasts;
    QObject::connect(&toastUtils(), &ToastUtils::shown, page,
                     [&toasts](const ToastEntry& entry) { toasts << entry.message; });
    MachineExamResultRecordPage* records = openRecordPage();
    ASSERT_NE(records, nullptr);
    // Opens the confirmation directly instead of sliding the card, so the refusal is tested after
    // the learner has confirmed.
    records->recordList(0)->showDeleteConfirmDialog(TestResultType::machine, foreign.id);
    confirmDeletion();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&toasts] { return !toasts.isEmpty(); }, 10000));
    // Compares the whole list, so an extra message would fail the test as well.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("不能删除他人的成绩")});
    EXPECT_EQ(listedIds(), QStringList{foreign.id});
    EXPECT_EQ(records->recordList(0)->cards().size(), 1);
}

// Cards of 59 and 61 days: the older one keeps only its grade and opens the explanation.
TEST_F(MachineExamRecordPageTest, ARecordOlderThanSixtyDaysOpensTheNoDetailsDialog) {
    sessionStore().putBool(PreferenceKeys::showedDeleteMachineTestRecordDialog, true);
    // One day on either side of the limit. Cards follow the published order, so card 0 is 59 days
    // old and card 1 is 61.
    publish({pastExam(59, 88.5), pastExam(61, 76)});
    MachineExamResultRecordPage* records = openRecordPage();
    ASSERT_NE(records, nullptr);
    MachineExamRecord* list = records->recordList(0);
    ASSERT_EQ(list->cards().size(), 2);

    tapCard(*list, 1);
    ASSERT_TRUE(waitForDialog(QStringLiteral("no_details_dialog")));
    // The dialog appears in place of a result page: nothing was pushed on the navigator.
    EXPECT_EQ(topPage(), records);
    dismissDialog(QStringLiteral("no_details_dialog"));
    overlay.settleShows();

    tapCard(*list, 0);
    // Waits for the page alone and not for its banner, because this exam was published without any
    // stored result.
    EXPECT_NE(waitForTop<MachineResultDesktopPageState>(), nullptr);
    EXPECT_FALSE(overlay.openTags().contains(QStringLiteral("no_details_dialog")));
}

TEST_F(MachineExamRecordPageTest, TheDeleteGuideShowsOncePerInstallation) {
    // Unlike the other tests with records, this one leaves the preference unset, so the guide
    // opens.
    publish({pastExam(1, 93.5), pastExam(5, 71)});
    MachineExamResultRecordPage* records = openRecordPage();
    ASSERT_NE(records, nullptr);
    MachineExamRecord* list = records->recordList(0);
    ASSERT_TRUE(waitForDialog(QStringLiteral("delete_test_record_dialog")));
    EXPECT_TRUE(list->isDeleteDialogShowed());
    // The preference is saved while the guide is still open, not when it is dismissed.
    EXPECT_TRUE(sessionStore().getBool(PreferenceKeys::showedDeleteMachineTestRecordDialog, false));
    overlay.settleShows();
    EXPECT_TRUE(waitForStill(overlay.window));  // the guide's card slides open
    EXPECT_TRUE(
        saveControlGrab(overlay.window, QStringLiteral("machine_exam_record_delete_guide")));

    // Another publish while it shows, and the page opened again: no second guide.
    publish({pastExam(1, 93.5), pastExam(5, 71)});
    ASSERT_TRUE(waitForIdleTasks());
    overlay.settle();
    // A count rather than contains, which could not tell one guide from two.
    EXPECT_EQ(overlay.openTags().count(QStringLiteral("delete_test_record_dialog")), 1);
    dismissGuide();
    EXPECT_FALSE(list->isDeleteDialogShowed());
    back();
    // This is a newly opened page, so the saved preference is what holds the guide back, not the
    // state of the earlier list.
    records = openRecordPage();
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(waitForIdleTasks());
    overlay.settle();
    EXPECT_FALSE(overlay.openTags().contains(QStringLiteral("delete_test_record_dialog")));
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("machine_exam_record_cards")));
}

TEST_F(MachineExamRecordPageTest, TheEmptyListLeadsToTheExamHome) {
    // An empty list that counts as loaded, which is what brings up the empty view.
    publish({});
    MachineExamResultRecordPage* records = openRecordPage();
    ASSERT_NE(records, nullptr);
    MachineExamRecord* list = records->recordList(0);
    ASSERT_NE(list->emptyView(), nullptr);
    EXPECT_EQ(list->note(), nullptr);
    ASSERT_NE(list->actionButton(), nullptr);
    EXPECT_EQ(store().getActionButtonTitle(TestResultType::machine), QStringLiteral("前往测试"));
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("machine_exam_record_empty")));

    // Taps the empty view itself rather than the action button checked above.
    qobject_cast<TapTarget*>(list->emptyView())->tap();
    QWidget* home = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        home = topPage();
        // Recognises the page by its meta-object's class name, which needs no header of that page.
        return home && QString::fromLatin1(home->metaObject()->className()) == "MachineExamPage";
    }));
}

// Leaving the page keeps the shared list that the exam home and the result pages read.
TEST_F(MachineExamRecordPageTest, ComingBackReloadsTheTrainingsAndLeavingKeepsTheExams) {
    publish({pastExam(2, 90)});
    sessionStore().putBool(PreferenceKeys::showedDeleteMachineTestRecordDialog, true);
    MachineExamResultRecordPage* records = openRecordPage(2);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->tabController()->index(), 2);
    // Starting from an empty list shows that the one training found later comes from the reload.
    ASSERT_TRUE(QTest::qWaitFor([] { return store().state().intensityResultList->empty(); }));

    TrainAiPaper training;
    training.id = QStringLiteral("123_train_intensive_1");
    training.trainType = 2;
    training.timeStamp = QDateTime::currentMSecsSinceEpoch();
    training.score = 70;
    training.wordCount = 4;
    training.wrongCount = 1;
    // Written straight to the database, behind the provider's back, so the page can learn of it
    // only by loading again.
    DBHelper::insertAll(appContext().database(), std::vector<TrainAiPaper>{training});
    // A blank page covers the record page and makes it ask for a refresh. Going back to it runs
    // the reload and clears the request.
    ones().to([] { return new QWidget(); });
    EXPECT_TRUE(waitForStillApp());
    EXPECT_TRUE(records->needRefresh());
    back();
    ASSERT_TRUE(QTest::qWaitFor([] { return store().state().intensityResultList->size() == 1; }));
    EXPECT_FALSE(records->needRefresh());
    EXPECT_EQ(records->recordList(2)->cards().size(), 1);

    // Closes the record page itself. The published exam and the loaded flag must survive, since
    // they live in the provider and not in the page.
    back();
    EXPECT_EQ(listedIds().size(), 1);
    EXPECT_TRUE(store().state().dataLoaded);
}

TEST_F(MachineExamRecordPageTest, TheExplanationSheetKeepsItsOwnTextsAndOpensOnlyWebAddresses) {
    sessionStore().putBool(PreferenceKeys::showedDeleteMachineTestRecordDialog, true);
    publish({pastExam(1, 90)});
    MachineExamResultRecordPage* records = openRecordPage();
    ASSERT_NE(records, nullptr);
    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    // The parameters are shared through the global provider, so the original state is kept here
    // and put back at the end.
    const OnlineParamModel saved = remote.state();
    // Looks for a text view with exactly this text that is visible, so a hidden one does not count
    // as an open sheet.
    const auto sheetText = [this](const QString& text) {
        for (TextView* view : overlay.window.findChildren<TextView*>()) {
            if (view->span().text == text && view->isVisible()) {
                return true;
            }
        }
        return false;
    };
    // The wait also ends if another page comes on top, so success alone does not prove the sheet
    // opened. The text checks after it do.
    const auto openSheet = [&] {
        qobject_cast<TapTarget*>(records->findChild<QWidget*>(QStringLiteral("recordTipAction")))
            ->tap();
        return QTest::qWaitFor(
            [&] { return topPage() != records || sheetText("找老师纠正发音问题"); });
    };

    OnlineParamModel without = saved;
    // Without a sheet from the online parameters, the page falls back to its built-in texts.
    without.machine_test_instruction_sheet_model.reset();
    remote.setState(without);
    ASSERT_TRUE(openSheet());
    EXPECT_TRUE(sheetText(QStringLiteral("测试记录说明")));
    auto* button = qobject_cast<TapTarget*>(
        overlay.window.findChild<QWidget*>(QStringLiteral("recordTipSheetButton")));
    ASSERT_NE(button, nullptr);
    button->tap();  // no address: the sheet stays
    EXPECT_TRUE(waitForStillAndIdle());
    EXPECT_TRUE(sheetText(QStringLiteral("找老师纠正发音问题")));
    // The tap left the sheet open, so it is closed here through the route its button belongs to,
    // before the next one is opened.
    Route::popIfCurrent(button);
    EXPECT_TRUE(waitForStillApp());

    // An address that is no web page closes the sheet and opens nothing.
    OnlineParamModel with = saved;
    MachineTestInstructionSheetModelEntity sheet;
    sheet.title = QStringLiteral("记录说明");
    sheet.button = QStringLiteral("去看看");
    sheet.url = QStringLiteral("weixin://dl/business");
    sheet.items = std::vector<MachineTestInstructionSheetModelItems>(3);
    // Numbers the items from 1, so i = 2 gives the "条目3" looked for below and shows that the last
    // item is displayed too.
    for (int i = 0; i < 3; ++i) {
        (*sheet.items)[i].title = QStringLiteral("条目%1").arg(i + 1);
        (*sheet.items)[i].content = QStringLiteral("说明%1").arg(i + 1);
    }
    with.machine_test_instruction_sheet_model = sheet;
    remote.setState(with);
    // Tapped without openSheet, which waits for a built-in text. Here the wait is for the button
    // text supplied above.
    qobject_cast<TapTarget*>(records->findChild<QWidget*>(QStringLiteral("recordTipAction")))
        ->tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheetText(QStringLiteral("去看看")); }));
    EXPECT_TRUE(sheetText(QStringLiteral("记录说明")));
    EXPECT_TRUE(sheetText(QStringLiteral("条目3")));
    EXPECT_TRUE(waitForStillApp());  // the sheet slides up
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("machine_exam_record_tip_sheet")));
    qobject_cast<TapTarget*>(
        overlay.window.findChild<QWidget*>(QStringLiteral("recordTipSheetButton")))
        ->tap();
    // The sheet counts as closed once its button text is no longer visible. The record page must
    // then still be on top.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheetText(QStringLiteral("去看看")); }));
    EXPECT_TRUE(waitForStillApp());
    EXPECT_EQ(topPage(), records);
    remote.setState(saved);
}

}  // namespace
