#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include <QCoroTask>
#include <QDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "framework/get_extension.h"
#include "framework/service_locator.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/route/navigator.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/route/route_page.h"
#include "page/exam/normal_exam/normal_exam_record_provider.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "page/windows/task/task_desktop_page.h"
#include "page/windows/task/task_desktop_provider.h"
#include "page/windows/task/task_record_page.h"
#include "page/windows/task/widget/custom_task_button.h"
#include "page/windows/task/widget/task_card.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/desktop_holders_fixture.h"
#include "support/main_shell_fixture.h"
#include "support/route_test_pages.h"
#include "widget/custom_gridview/custom_grid_view.h"

namespace {

// The record maps the stand-in sends for a sub-item, as the comment button hands them on.
std::vector<nlohmann::ordered_json> seedRecords(int recordType) {
    std::vector<nlohmann::ordered_json> maps;
    // `waitFor` spins an event loop until the coroutine is done, so the request is answered before
    // the function goes on. The sub-item is 101 for each record type; only the type changes the
    // reply.
    const std::vector<JsonValue> records = QCoro::waitFor(
        globalProvider().readNotifier(taskDesktopProvider).taskDetailRecord(101, recordType));
    for (const JsonValue& record : records) {
        maps.push_back(record.json());
    }
    return maps;
}

QString recordId(const ResultRecord& record) {
    // The lambda is generic, so every kind of paper that `ResultRecord` can hold must have an `id`
    // of the same type, or this does not compile.
    return std::visit([](const auto& paper) { return paper.id; }, record);
}

class TaskRecordPageTest : public DesktopHoldersTest {
protected:
    void SetUp() override {
        DesktopHoldersTest::SetUp();
        setupServiceLocator(getIt());
    }
    void TearDown() override {
        // The page goes first, while what the base fixture set up is still there for its
        // destructor. Resetting an already empty pointer does nothing, so a test may close the
        // page itself.
        page_.reset();
        DesktopHoldersTest::TearDown();
    }

    // Returns the state of the page now held in `page_`; take it anew after each call, since the
    // next call replaces the page. The checks are `EXPECT_` ones because the fatal `ASSERT_`
    // macros only work in functions returning void.
    TaskRecordPageState& open(int recordType) {
        // The new page is built before the assignment destroys the old one, so for a moment both
        // exist.
        page_ = std::make_unique<TaskRecordPage>(seedRecords(recordType), recordType);
        page_->resize(1229, 706);
        page_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        EXPECT_TRUE(QTest::qWaitFor([this] { return page_->state()->isRead(); }));
        // `processEvents` does not carry out deferred deletes by itself. Without this call,
        // widgets that the page has replaced could still turn up in `findChild`.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return *page_->state();
    }

    std::unique_ptr<TaskRecordPage> page_;
};

TEST_F(TaskRecordPageTest, RecordsShowLastFirstInTheKindOfTheirType) {
    const struct {
        int recordType;
        TestResultType type;
        bool training;
        const char* ids[3];  // newest first
    } cases[] = {
        {1, TestResultType::machine, false, {"paper-3", "paper-2", "paper-1"}},
        {2, TestResultType::basicTrain, true, {"train-3", "train-2", "train-commented"}},
        {3, TestResultType::word, false, {"bc-13", "bc-12", "bc-11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recordType);
        TaskRecordPageState& state = open(c.recordType);
        EXPECT_EQ(lastQuery(TaskDesktopPaths::records).queryItemValue("type"),
                  QString::number(c.recordType));
        ASSERT_NE(state.grid(), nullptr);
        // Fatal, because the loop below asks for cells 0 to 2.
        ASSERT_EQ(state.grid()->itemCount(), 3);
        for (int cell = 0; cell < 3; ++cell) {
            auto* item = qobject_cast<ScoreCardItem*>(state.grid()->itemAt(cell));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->index(), cell);
            EXPECT_EQ(item->type(), c.type);
            EXPECT_EQ(std::holds_alternative<TrainAiPaper>(item->record()), c.training);
            EXPECT_EQ(recordId(item->record()), QString::fromLatin1(c.ids[cell]));
            EXPECT_EQ(item->deleteButton(), nullptr) << "a comment list deletes nothing";
            EXPECT_NE(item->commentTag(), nullptr);
            // The third record's comment is the unread one, and it stays with its record.
            EXPECT_EQ(item->commentDot() != nullptr, cell == 0);
        }
        EXPECT_NE(page_->findChild<QWidget*>(QStringLiteral("mineNoMore")), nullptr);
        if (c.recordType == 1) {
            EXPECT_TRUE(saveControlGrab(*page_, QStringLiteral("task_record_page")));
            const QDir shared(QStringLiteral("/work/briefs/png/taskpage"));
            // The extra copy is written only where this folder already exists, and the test's
            // outcome does not depend on it.
            if (shared.exists()) {
                page_->grab().save(shared.filePath(QStringLiteral("task_record_page.png")));
            }
        }
    }
}

// An entry needs a map under "score": the first record has no such key and the second has a string
// there. Neither raises an error, they are just left out.
TEST_F(TaskRecordPageTest, RecordsWithoutTheirPaperOrOfAnotherTypeShowNoCard) {
    const nlohmann::ordered_json withoutPaper = {{"scoreId", "p"}, {"comment", nullptr}};
    const nlohmann::ordered_json notAMap = {{"score", "p"}};
    EXPECT_TRUE(TaskRecordEntry::read({withoutPaper, notAMap}, 1).empty());
    // Uses records that do give cards under type 1, which shows that the unknown type 5 alone is
    // enough to drop them.
    EXPECT_TRUE(TaskRecordEntry::read(seedRecords(1), 5).empty());
    // `open` waits for `isRead()`, so a page without a single card must still report that it has
    // finished reading. It also keeps its closing line.
    TaskRecordPageState& state = open(5);
    EXPECT_EQ(state.grid()->itemCount(), 0);
    EXPECT_NE(page_->findChild<QWidget*>(QStringLiteral("mineNoMore")), nullptr);
}

TEST_F(TaskRecordPageTest, ClosingThePageClearsTheNormalExamRecords) {
    NormalExam& normalExam = globalProvider().readNotifier(normalExamRecordProvider);
    open(3);
    // Changes a copy of the state and sets it back whole, so the other fields keep their values
    // and the listeners are told.
    NormalExamRecordModel loaded = normalExam.state();
    loaded.dataLoaded = true;
    normalExam.setState(loaded);  // the page redraws on it
    QCoreApplication::processEvents();
    EXPECT_EQ(page_->state()->grid()->itemCount(), 3);
    page_.reset();
    // `normalExam` belongs to the provider and not to the page, so it can still be read after the
    // page is gone.
    EXPECT_FALSE(normalExam.state().dataLoaded);
}

// The `co_return` makes this a coroutine that finishes at once, so whoever awaits it goes on
// without any loading.
QCoro::Task<void> taskRouteNoLoad() {
    co_return;
}

// The main window on the stand-in, the task page opened on its one tab by the route name.
class TaskDesktopPageRouteTest : public MainShellTest {
protected:
    // The profile reply and the hooks are put in place before `openMainWindow`, so that the window
    // already finds them when it starts. A fatal failure here makes the test body be skipped, so
    // the tests can use `logic` without checking it.
    void SetUp() override {
        MainShellTest::SetUp();
        initializeEntityRegistry();
        scriptProfile(signedInUser(), 20);
        MainShellHooks& hooks = mainShellHooks();
        hooks.getExamScore = [] { return taskRouteNoLoad(); };
        hooks.getMachineListOnline = [] { return taskRouteNoLoad(); };
        hooks.updateFrequentWordData = [] {};
        page = openMainWindow();
        logic = mainLogic();
        ASSERT_NE(logic, nullptr);
    }

    void TearDown() override {
        delete page;
        // Closed routes are released and running tasks waited for before the base fixture tears
        // down, so that no task ends in surroundings that are gone.
        releaseClosedRoutes();
        ASSERT_TRUE(settled());
        MainShellTest::TearDown();
    }

    Navigator& examNavigator() const { return *logic->getNavigatorKey()->currentState(); }

    // False when tasks are still running after ten seconds, so callers have to check the result.
    static bool settled() {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000);
    }

    // Null until the cell and its button exist, so it can be polled. `findChild` looks only below
    // the area, so the area itself is tested first for being the ripple; if there is no ripple at
    // all, the area takes the tap.
    QWidget* commentButtonOf(int64_t subItem) {
        auto* cell = page->findChild<TaskSubItemCell*>(QStringLiteral("taskSubItem_") +
                                                       QString::number(subItem));
        if (!cell || !cell->commentButton()) {
            return nullptr;
        }
        QWidget* area = cell->commentButton()->tapArea();
        auto* ripple = area->findChild<TouchRipple*>();
        return qobject_cast<TouchRipple*>(area) ? area : (ripple ? ripple : area);
    }

    MainWinPage* page = nullptr;
    MainLogic* logic = nullptr;
    ControlsTapper tapper;
};

TEST_F(TaskDesktopPageRouteTest, SeveralCommentsOpenTheRecordsOfTheSubItemsRecordType) {
    // The desktop tab table's "/task" page, pushed on the one tab the frame shows.
    const std::vector<RouteEntry>* taskTab =
        RoutePage::tables().tabEntries(QStringLiteral("/task"));
    ASSERT_TRUE(taskTab && !taskTab->empty());
    ASSERT_TRUE(ones().to(taskTab->front().page).has_value());
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return shownPageClasses(examNavigator()).endsWith("TaskDesktopPage");
    })) << shownPageClasses(examNavigator()).join(",").toStdString();
    ASSERT_TRUE(settled());
    const struct {
        int64_t subItem;
        int recordType;
        TestResultType kind;
    } cases[] = {
        {101, 1, TestResultType::machine},     // a mock exam, three comments
        {137, 2, TestResultType::basicTrain},  // an intensive training, two comments
        {142, 3, TestResultType::word},        // a passage of a course, three comments
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subItem);
        QWidget* button = nullptr;
        // The lambda stores the button and returns it as the condition, so the wait ends as soon
        // as there is one. It is looked up again for each row instead of being kept across pages.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (button = commentButtonOf(c.subItem)); }));
        tapper.tap(button);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return shownPageClasses(examNavigator()).endsWith("TaskRecordPage"); }));
        // The page can be on top before its requests are done; the query checked below has to be
        // the one this tap caused.
        ASSERT_TRUE(settled());
        auto* records = page->findChild<TaskRecordPage*>();
        ASSERT_NE(records, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([records] { return records->state()->entries().size() == 3; }));
        EXPECT_EQ(records->state()->entries().front().type, c.kind);
        EXPECT_EQ(server()
                      .requests(TaskDesktopPaths::records)
                      .last()
                      .toObject()
                      .value("query")
                      .toString(),
                  QStringLiteral("userId=123&studentTaskDetailId=%1&type=%2")
                      .arg(c.subItem)
                      .arg(c.recordType));
        GetExtension::backAuto();
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return shownPageClasses(examNavigator()).endsWith("TaskDesktopPage"); }));
        // Frees the record page just closed. If it stayed in the tree, `findChild` in the next
        // round could return it instead of the new one.
        releaseClosedRoutes();
    }
}

}  // namespace
