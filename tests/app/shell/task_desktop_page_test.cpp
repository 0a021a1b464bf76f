/*
 * Tests the task page from its pure rules up to the whole page. The first tests check texts,
 * button kinds, progress, record types and statistics on values built in memory, and one test
 * drives a single button. TaskDesktopPageTest then opens the page against a scripted server: a
 * test may preset the provider's model, calls open(), taps, calls settle() and compares the
 * requests sent, the model and the widgets. Because a reload replaces the cards, widgets are
 * looked up again by object name after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "lib_base/click/touch_ripple.h"
#include "main/app_init.h"
#include "page/windows/mine/user_popup_content.h"
#include "page/windows/task/task_desktop_page.h"
#include "page/windows/task/task_desktop_provider.h"
#include "page/windows/task/widget/custom_task_button.h"
#include "page/windows/task/widget/task_card.h"
#include "page/windows/task/widget/task_comment_flow.h"
#include "page/windows/task/widget/task_sub_item_texts.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/desktop_holders_fixture.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_paginator.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/text/custom_text.h"
#include "widget/user_info_popup.h"

namespace {

// The guarded area of a control, which takes the taps.
QWidget* tapTarget(QWidget* control) {
    // Three cases in order: the control is itself a ripple, it has one somewhere below it, or it
    // has none and is tapped directly.
    if (auto* ripple = qobject_cast<TouchRipple*>(control)) {
        return ripple;
    }
    auto* ripple = control->findChild<TouchRipple*>();
    return ripple ? ripple : control;
}

TaskDetailStudentTaskDetailList subItem(int64_t subType, const char* title, double score = 80,
                                        int64_t target = 3, int64_t done = 1) {
    TaskDetailStudentTaskDetailList item;
    item.subType = subType;
    item.detailTitle = JsonValue(nlohmann::ordered_json(title));
    item.targetScore = score;
    item.targetCount = target;
    item.completeCount = done;
    return item;
}

// Saves a grab for a person to look at, also into the folder the briefs collect.
void saveTaskGrab(QWidget& widget, const QString& name) {
    // A failed save is reported without ending the helper, so the second copy is still tried. That
    // copy is made only where the folder already exists; it is never created.
    EXPECT_TRUE(saveControlGrab(widget, name));
    const QDir shared(QStringLiteral("/work/briefs/png/taskpage"));
    if (shared.exists()) {
        widget.grab().save(shared.filePath(name + QStringLiteral(".png")));
    }
}

TEST(TaskSubItemTextsTest, TheTitleNamesTheKindAndTheTarget) {
    // Matches the defaults of subItem(), so the two have to change together.
    const QString target = QStringLiteral("，分数80.0分以上（需完成3次，当前完成1次）");
    const struct {
        int64_t subType;
        const char* title;
        QString expected;
    } cases[] = {
        {11, "快测", QStringLiteral("快速测试") + target},
        {12, "全真", QStringLiteral("全真测试") + target},
        {13, "考场", QStringLiteral("考场模式") + target},
        {21, "x", QStringLiteral("发音训练") + target},
        {24, "x", QStringLiteral("发音训练") + target},
        {28, "x", QStringLiteral("发音训练") + target},
        {31, "x", QStringLiteral("强化训练") + target},
        {32, "x", QStringLiteral("强化训练") + target},
        {40, "第一单元:作品1号", QStringLiteral("考试单项，第一单元") + target},
        {40, "无冒号", QStringLiteral("考试单项，无冒号") + target},
        {41, "x", QStringLiteral("单字测试") + target},
        {42, "x", QStringLiteral("词语测试") + target},
        {43, "x", QStringLiteral("短文朗读") + target},
        {44, "x", QStringLiteral("命题说话") + target},
        {50, "入门课:第一课:上", QStringLiteral("入门课")},
        {20, "x", QStringLiteral("未知任务") + target},
        {29, "x", QStringLiteral("未知任务") + target},
        {99, "x", QStringLiteral("未知任务") + target},
    };
    // Most kinds ignore the sub-item's own title. Type 40 adds the part before the first colon, so
    // "第一单元:作品1号" gives "第一单元", or the whole title if there is no colon. Type 50 shows that part
    // alone, without the target. Types 20 and 29 lie just outside 21 to 28 and count as unknown.
    for (const auto& c : cases) {
        EXPECT_EQ(TaskSubItemTexts::_getTaskTitle(subItem(c.subType, c.title)), c.expected)
            << c.subType << " " << c.title;
    }
    // Other numbers than the defaults, to show that score, target and count are read from the
    // item: 85.5, 2 and 0.
    EXPECT_EQ(TaskSubItemTexts::_getTaskTitle(subItem(12, "x", 85.5, 2, 0)),
              QStringLiteral("全真测试，分数85.5分以上（需完成2次，当前完成0次）"));
}

TEST(TaskSubItemTextsTest, PrefixAndSubTitleCutAtTheAsciiColon) {
    // removePrefix keeps what follows the last colon and removeSubTitle what precedes the first:
    // "A:B:C" gives "C" and "A". Without an ASCII colon both return the whole text, and the
    // full-width colon does not count as one.
    const struct {
        const char* text;
        const char* prefixRemoved;
        const char* subTitle;
    } cases[] = {
        {"A:B", "B", "A"},
        {"A:B:C", "C", "A"},
        {"无冒号", "无冒号", "无冒号"},
        {"全角：冒号", "全角：冒号", "全角：冒号"},
        {":B", "B", ""},
        {"A:", "", "A"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TaskSubItemTexts::removePrefix(text), QString::fromUtf8(c.prefixRemoved))
            << c.text;
        EXPECT_EQ(TaskSubItemTexts::removeSubTitle(text), QString::fromUtf8(c.subTitle)) << c.text;
    }
}

TEST(TaskSubItemTextsTest, TheExerciseButtonFollowsTheCountThenTheDeadline) {
    // The count is looked at first: 3 of 3 is finished even when expired, and so are 4 of 3 and 0
    // of 0. Only an unfinished item depends on the deadline, and an overdue one gets the finish
    // type, whose button ignores taps.
    const struct {
        int64_t done;
        int64_t target;
        bool expired;
        const char* text;
        ButtonType type;
    } cases[] = {
        {3, 3, true, "已完成", ButtonType::finish},  {4, 3, false, "已完成", ButtonType::finish},
        {1, 3, true, "已逾期", ButtonType::finish},  {1, 3, false, "去完成", ButtonType::complete},
        {0, 0, false, "已完成", ButtonType::finish},
    };
    for (const auto& c : cases) {
        const auto button =
            TaskSubItemTexts::exerciseButton(subItem(12, "x", 80, c.target, c.done), c.expired);
        EXPECT_EQ(button.text, QString::fromUtf8(c.text)) << c.done << "/" << c.target;
        EXPECT_EQ(button.type, c.type) << c.done << "/" << c.target;
    }
}

TEST(TaskSubItemTextsTest, ProgressCountsDoneSubItemsAndATaskWithoutAnyHasNone) {
    // Builds a task with one sub-item for each flag; only the flag 1 counts as done.
    const auto withDone = [](std::vector<int64_t> complete) {
        TaskDetailEntity task;
        std::vector<TaskDetailStudentTaskDetailList> items;
        for (const int64_t flag : complete) {
            TaskDetailStudentTaskDetailList item;
            item.complete = flag;
            items.push_back(item);
        }
        // Assigned even when empty, so "no sub-items" is a list with nothing in it, while "no list
        // at all" leaves the field as constructed. Both have to give 0 without dividing by a count
        // of zero.
        task.studentTaskDetailList = items;
        return task;
    };
    // Percentages are cut, not rounded: 2 of 3 is 66.7 and shows as 66. In "none done" the flag 2
    // does not count, so the result is 0.
    const struct {
        const char* name;
        TaskDetailEntity task;
        int percent;
    } cases[] = {
        {"two of three, cut", withDone({1, 1, 0}), 66},
        {"all", withDone({1, 1}), 100},
        {"none done", withDone({0, 2}), 0},
        {"no sub-items", withDone({}), 0},
        {"no list at all", TaskDetailEntity(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TaskSubItemTexts::progressPercent(c.task), c.percent) << c.name;
    }
}

// Comment types 2 and 3 share record type 2 and type 4 becomes 3; the others tried, including 0
// and 5, fall to 1. The record type then picks the key under which the record's id is found.
TEST(TaskSubItemTextsTest, TheRecordTypeComesFromTheCommentType) {
    const struct {
        int64_t commentType;
        int recordType;
        const char* idKey;
    } cases[] = {{1, 1, "scoreId"},   {2, 2, "wordsScoreId"}, {3, 2, "wordsScoreId"},
                 {4, 3, "bcScoreId"}, {5, 1, "scoreId"},      {0, 1, "scoreId"}};
    for (const auto& c : cases) {
        const int type = TaskCommentFlow::recordTypeOf(c.commentType);
        EXPECT_EQ(type, c.recordType) << c.commentType;
        EXPECT_STREQ(TaskCommentFlow::recordIdKey(type), c.idKey) << c.commentType;
    }
}

TEST(TaskStatisticsTest, ZeroCountsShowADashAndThePointsTheirUnit) {
    // The entity's order is not the display order: its first number, 0, is the overdue count and
    // appears third, as a dash. The 2, 5 and 7 are in progress, completed and points.
    const std::vector<MinePersonFigure> figures =
        TaskDesktopPageState::statisticFigures(CountTaskStatusEntity{0, 2, 5, 7});
    // Ends the test on a wrong size, because the loop below indexes four figures.
    ASSERT_EQ(figures.size(), 4u);
    const struct {
        const char* title;
        const char* value;
        const char* unit;
    } expected[] = {{"进行中", "2", "个"},
                    {"任务完成", "5", "个"},
                    {"任务逾期", "-", "个"},
                    {"任务积分", "7", "分"}};
    for (std::size_t at = 0; at < 4; ++at) {
        EXPECT_EQ(figures[at].title, QString::fromUtf8(expected[at].title));
        EXPECT_EQ(figures[at].value, QString::fromUtf8(expected[at].value));
        EXPECT_EQ(figures[at].unit, QString::fromUtf8(expected[at].unit));
    }
}

TEST(CustomTaskButtonTest, OnlyACompleteButtonRunsItsTapAndANewCommentHangsABadge) {
    ControlsTapper tapper;
    const struct {
        ButtonType type;
        int64_t newComments;
        bool runsTap;
        bool badge;
    } cases[] = {
        {ButtonType::complete, 0, true, false},   {ButtonType::finish, 0, false, false},
        {ButtonType::newComment, 1, false, true}, {ButtonType::newComment, 3, false, true},
        {ButtonType::comment, 0, false, false},
    };
    // Carried from one case to the next: the badge for one comment is measured first and the one
    // for three is compared with it, so that order of the cases matters.
    int dotWidth = 0;
    for (const auto& c : cases) {
        int taps = 0;
        CustomTaskButtonOptions options;
        options.onTap = [&taps] { ++taps; };
        options.newCommentNum = c.newComments;
        options.commentType = 12;  // a sub-item: nothing is asked before the tap
        std::unique_ptr<CustomTaskButton> button(
            customTaskButton(QStringLiteral("去完成"), c.type, options));
        button->show();
        QCoreApplication::processEvents();
        // Only these two types are tapped here; the page tests below tap the comment types, where
        // a tap sends requests.
        if (c.type == ButtonType::complete || c.type == ButtonType::finish) {
            tapper.tap(tapTarget(button->tapArea()));
        }
        EXPECT_EQ(taps, c.runsTap ? 1 : 0);
        ASSERT_EQ(button->badge() != nullptr, c.badge);
        if (c.badge && c.newComments < 2) {
            dotWidth = button->badge()->width();
        } else if (c.badge) {
            EXPECT_GT(button->badge()->width(), dotWidth) << "two or more show their number";
        }
    }
}

// The task page on the stand-in, in a window of the main window's size.
class TaskDesktopPageTest : public DesktopHoldersTest {
protected:
    // The base fixture is set up first and torn down last. In between, the popup is hidden before
    // the page is destroyed, and the page goes before the services it uses.
    void SetUp() override {
        DesktopHoldersTest::SetUp();
        setupServiceLocator(getIt());
    }

    void TearDown() override {
        UserInfoPopup::hide();
        page_.reset();
        DesktopHoldersTest::TearDown();
    }

    // The notifier for changing the state, where model() only reads it. Tests that preset a tab
    // copy the model, change the copy and hand it to setState() before open().
    TaskDesktopProvider& tasks() { return globalProvider().readNotifier(taskDesktopProvider); }
    const TaskDesktopModel& model() { return globalProvider().read(taskDesktopProvider); }
    TaskDesktopPageState& state() { return *page_->state(); }

    // Any preset state or scripted reply has to be in place before this call, because showing the
    // page sends the first request. An ASSERT that fails in here leaves open() only, and the
    // calling test goes on.
    void open() {
        page_ = std::make_unique<TaskDesktopPage>(appContext().shell());
        page_->resize(1229, 706);
        page_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        // The first request has to be seen before settled() is asked; earlier there might be
        // nothing under way to wait for.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !server_.requests(TaskDesktopPaths::tasks).isEmpty(); }));
        ASSERT_TRUE(settled());
        QCoreApplication::processEvents();
    }

    // After a tap that reloads: the load has come and the page is drawn again.
    void settle() {
        // processEvents() alone does not reliably carry out deleteLater(), so the deferred deletes
        // are sent explicitly. Otherwise cards that were replaced could still be found by name.
        ASSERT_TRUE(settled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Null when the task is not on the page of the list now shown.
    TaskCard* card(const QString& taskId) {
        return page_->findChild<TaskCard*>(QStringLiteral("taskCard_") + taskId);
    }
    TaskSubItemCell* cell(int64_t id) {
        return page_->findChild<TaskSubItemCell*>(QStringLiteral("taskSubItem_") +
                                                  QString::number(id));
    }

    // Taps outside the popup, which closes it.
    void tapOutsidePopup() {
        // The popup has to be open, since its panel is dereferenced here. The panel's parent takes
        // the click, near its corner and so away from the panel.
        QWidget* layer = UserInfoPopup::panel()->parentWidget();
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(2, 2));
        // The click's own events run first and may schedule deletions, which are then carried out,
        // and the last round handles what those leave behind.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TaskDesktopPage> page_;
    ControlsTapper tapper_;
};

TEST_F(TaskDesktopPageTest, OpensOnTheStoredTabAtItsFirstPage) {
    // The stored page 2 is there to be ignored: the request below must ask for page 1, while the
    // stored tab 1 is kept.
    TaskDesktopModel stored = model();
    stored.studyTaskTabIndex = 1;
    stored.pageNum = 2;
    tasks().setState(stored);
    open();

    EXPECT_EQ(server_.requests(TaskDesktopPaths::tasks).size(), 1);
    EXPECT_EQ(lastQuery(TaskDesktopPaths::tasks).queryItemValue("status"), QStringLiteral("1"));
    EXPECT_EQ(lastQuery(TaskDesktopPaths::tasks).queryItemValue("page"), QStringLiteral("1"));
    EXPECT_EQ(model().taskNum, 12);
    // Twelve tasks at five to a page make three pages: 5 + 5 + 2.
    ASSERT_EQ(state().taskCards().size(), 5u);
    ASSERT_NE(state().paginator(), nullptr);
    EXPECT_EQ(state().paginator()->pageButtons().size(), 3u);
    EXPECT_EQ(state().emptyView(), nullptr);
}

TEST_F(TaskDesktopPageTest, TwelveTasksMakeThreePagesAndPagingScrollsToTheTaskCard) {
    TaskDesktopModel stored = model();
    stored.studyTaskTabIndex = 1;
    tasks().setState(stored);
    open();
    auto* scroll = qobject_cast<QScrollArea*>(state().contentView());
    ASSERT_NE(scroll, nullptr);
    // The replaced cards reach the scroll range through posted layout requests.
    ASSERT_TRUE(QTest::qWaitFor([scroll] { return scroll->verticalScrollBar()->maximum() > 0; }));
    // Starts from the bottom, so the jump to the task card can be seen.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QWidget* top = page_->findChild<QWidget*>(QStringLiteral("taskCardTop"));
    ASSERT_NE(top, nullptr);
    // Measured before the tap and in the coordinates of the scrolled content, the same ones the
    // scroll bar uses.
    const int cardTop = top->mapTo(scroll->widget(), QPoint()).y();

    tapper_.tap(state().paginator()->pageButtons().at(2));
    // Compared before settle(), as the third page has two cards where the first had five, which
    // can change the scroll range. The bar cannot pass its maximum, so a card lying lower than
    // that is expected at the maximum.
    EXPECT_EQ(scroll->verticalScrollBar()->value(),
              qMin(cardTop, scroll->verticalScrollBar()->maximum()));
    settle();
    EXPECT_EQ(lastQuery(TaskDesktopPaths::tasks).queryItemValue("page"), QStringLiteral("3"));
    EXPECT_EQ(lastQuery(TaskDesktopPaths::tasks).queryItemValue("status"), QStringLiteral("1"));
    EXPECT_EQ(model().pageNum, 3);
    // Two pages of five leave 12 - 10 = 2.
    EXPECT_EQ(state().taskCards().size(), 2u);

    // The third page is the last: the next-page arrow asks for nothing.
    const auto asked = server_.requests(TaskDesktopPaths::tasks).size();
    tapper_.tap(state().paginator()->nextButton());
    // Gives an unwanted request the time to arrive before the count is compared.
    settle();
    EXPECT_EQ(server_.requests(TaskDesktopPaths::tasks).size(), asked);
}

TEST_F(TaskDesktopPageTest, EachTabLoadsItsFirstPageAndIsGrabbed) {
    open();
    // Tab 0 comes last, so tapping it is a change from tab 1. Its total is the sum of the other
    // three: 6 + 6 + 12 = 24.
    const struct {
        int tab;
        int64_t total;
        const char* firstTask;
        const char* grab;
    } cases[] = {
        {2, 6, "t7", "task_desktop_page_tab2"},
        {3, 6, "t11", "task_desktop_page_tab3"},
        {1, 12, "t1", "task_desktop_page_tab1"},
        {0, 24, "t1", "task_desktop_page_tab0"},
    };
    for (const auto& c : cases) {
        tapper_.tap(tapTarget(state().tabBar()->tabs().at(c.tab)));
        settle();
        EXPECT_EQ(model().studyTaskTabIndex, c.tab);
        EXPECT_EQ(lastQuery(TaskDesktopPaths::tasks).queryItemValue("status"),
                  QString::number(c.tab));
        EXPECT_EQ(lastQuery(TaskDesktopPaths::tasks).queryItemValue("page"), QStringLiteral("1"));
        EXPECT_EQ(model().taskNum, c.total);
        // settle() has deleted the previous tab's cards, so a card found here belongs to the new
        // list.
        EXPECT_NE(card(QString::fromLatin1(c.firstTask)), nullptr) << c.tab;
        // The whole scrolled content, all five cards and the navigator.
        saveTaskGrab(*qobject_cast<QScrollArea*>(state().contentView())->widget(),
                     QString::fromLatin1(c.grab));
    }
}

TEST_F(TaskDesktopPageTest, TheCardsShowTheirLinesAndTheirSubItemsTwoToARow) {
    open();
    TaskCard* first = card(QStringLiteral("t1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pointsText()->displayedText(), QStringLiteral("10积分"));
    EXPECT_EQ(first->timeText()->displayedText(), QStringLiteral("至26年12月27日截止"));
    // One sub-item done of three is 33.3, cut to 33.
    EXPECT_EQ(first->progressText()->displayedText(), QStringLiteral("33%"));
    ASSERT_EQ(first->cells().size(), 3u);
    // Three cells, two to a row, need two rows.
    EXPECT_EQ(first->rowCount(), 2);  // the last right cell stays empty

    TaskSubItemCell* course = cell(139);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->titleText()->span().text,
              QStringLiteral("考试单项，第一单元，分数80.0分以上（需完成3次，当前完成0次）"));
    EXPECT_EQ(course->subTitleText()->displayedText(), QStringLiteral("短文朗读作品1号"));
    // The three cells show different states: 132 has reached its count and cannot be tapped
    // further, 131 is still to be done and has no comment button, and 139 above stands at 0 of 3.
    EXPECT_EQ(cell(132)->exerciseButton()->text(), QStringLiteral("已完成"));
    EXPECT_EQ(cell(132)->exerciseButton()->type(), ButtonType::finish);
    EXPECT_EQ(cell(131)->exerciseButton()->type(), ButtonType::complete);
    EXPECT_EQ(cell(131)->commentButton(), nullptr);
    // Only the first four characters, the name of the kind, are compared; the rest of the title
    // depends on the target.
    EXPECT_EQ(cell(149)->titleText()->displayedText().left(4), QStringLiteral("未知任务"));

    // A task without sub-items, on the second page of the tasks in progress.
    tapper_.tap(tapTarget(state().tabBar()->tabs().at(1)));
    settle();
    // Page buttons count from 0, so this is the second page.
    tapper_.tap(state().paginator()->pageButtons().at(1));
    settle();
    TaskCard* empty = card(QStringLiteral("t13"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->progressText()->displayedText(), QStringLiteral("0%"));
    // No sub-items means no rows at all, and a progress of 0% instead of a blank.
    EXPECT_EQ(empty->rowCount(), 0);
}

TEST_F(TaskDesktopPageTest, NoTasksShowTheEmptyViewEvenWithAList) {
    // The list has an entry but the total is 0: the total decides, so the load succeeds, the entry
    // gets no card and there is no paginator.
    ASSERT_TRUE(script(TaskDesktopPaths::tasks,
                       Json{{"list", Json::array({Json{{"taskId", "x"}}})}, {"total", 0}}));
    open();
    EXPECT_EQ(model().taskLoadStatus, DesktopLoadStatus::success);
    ASSERT_NE(state().emptyView(), nullptr);
    EXPECT_TRUE(state().emptyView()->isVisible());
    EXPECT_TRUE(state().taskCards().empty());
    EXPECT_EQ(state().paginator(), nullptr);
}

TEST_F(TaskDesktopPageTest, AFailedLoadRetriesTheStoredTabAndPage) {
    TaskDesktopModel stored = model();
    stored.studyTaskTabIndex = 3;
    tasks().setState(stored);
    // A reply with a total but no list counts as a failed load. It is scripted once, so the retry
    // gets the server's ordinary reply.
    ASSERT_TRUE(script(TaskDesktopPaths::tasks, Json{{"total", 3}}));
    open();
    EXPECT_EQ(model().taskLoadStatus, DesktopLoadStatus::error);
    ASSERT_NE(state().loadStateView(), nullptr);
    QWidget* retry = state().loadStateView()->retryButton();
    ASSERT_NE(retry, nullptr);
    tapper_.tap(tapTarget(retry));
    settle();
    // Exactly one request more, with the same tab as before the failure and page 1.
    EXPECT_EQ(server_.requests(TaskDesktopPaths::tasks).size(), 2);
    EXPECT_EQ(lastQuery(TaskDesktopPaths::tasks).queryItemValue("status"), QStringLiteral("3"));
    EXPECT_EQ(lastQuery(TaskDesktopPaths::tasks).queryItemValue("page"), QStringLiteral("1"));
    EXPECT_EQ(model().taskLoadStatus, DesktopLoadStatus::success);
    EXPECT_EQ(state().taskCards().size(), 5u);
}

TEST_F(TaskDesktopPageTest, ATaskCommentOpensThePopupAndClosingItClearsTheBadge) {
    open();
    CustomTaskButton* button = card(QStringLiteral("t1"))->commentButton();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->type(), ButtonType::newComment);
    tapper_.tap(tapTarget(button->tapArea()));
    ASSERT_TRUE(QTest::qWaitFor([] { return UserInfoPopup::isShown(); }));
    const QUrlQuery sent = lastQuery(TaskDesktopPaths::comment);
    EXPECT_EQ(sent.queryItemValue("taskId"), QStringLiteral("t1"));
    // A comment on the whole task is asked for by its task id alone. An absent parameter also
    // reads as an empty string, so either would pass.
    for (const char* empty : {"scoreId", "wordsScoreWid", "bcScoreId"}) {
        EXPECT_EQ(sent.queryItemValue(empty), QString()) << empty;
    }
    // No record lookup comes first, unlike with a sub-item.
    EXPECT_TRUE(server_.requests(TaskDesktopPaths::records).isEmpty());
    auto* content = UserInfoPopup::panel()->findChild<_UserPopupContent*>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->card()->titleText()->displayedText(), QStringLiteral("第24周任务点评"));
    // 222 left of the button and 32 below its top, scaled.
    const QPoint buttonAt = button->mapTo(page_.get(), QPoint());
    const QPoint panelAt = UserInfoPopup::panel()->mapTo(page_.get(), QPoint());
    EXPECT_EQ(panelAt - buttonAt,
              QPoint(-SizeExtension::setWidthPx(222), SizeExtension::setWidthPx(32)));
    saveTaskGrab(*page_, QStringLiteral("task_comment_popup"));

    tapOutsidePopup();
    EXPECT_FALSE(UserInfoPopup::isShown());
    // Looked up again: closing the popup redraws the page, and the old `button` may have been
    // deleted by then.
    CustomTaskButton* after = card(QStringLiteral("t1"))->commentButton();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->type(), ButtonType::comment);
    EXPECT_EQ(after->badge(), nullptr);
}

TEST_F(TaskDesktopPageTest, ASeenTaskCommentKeepsNoBadgeAndClosingChangesNothing) {
    open();
    CustomTaskButton* button = card(QStringLiteral("t2"))->commentButton();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->type(), ButtonType::comment);
    tapper_.tap(tapTarget(button->tapArea()));
    ASSERT_TRUE(QTest::qWaitFor([] { return UserInfoPopup::isShown(); }));
    tapOutsidePopup();
    // Only the pointers are compared. The same button after closing means that nothing was
    // rebuilt, in contrast to the unseen comment of t1.
    EXPECT_EQ(card(QStringLiteral("t2"))->commentButton(), button) << "the page was not redrawn";
}

TEST_F(TaskDesktopPageTest, ASubItemWithOneCommentAsksByTheRecordIdOfItsType) {
    open();
    // `type` is the record type sent with the first request and `filled` the one parameter of the
    // second that carries the record's id. For 139 those are "3" and "bcScoreId" with "bc-11".
    const struct {
        int64_t subItem;
        const char* type;
        const char* filled;
        const char* id;
        bool unseen;
    } cases[] = {
        {132, "1", "scoreId", "paper-1", true},   // a mock exam
        {139, "3", "bcScoreId", "bc-11", false},  // a course item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subItem);
        TaskSubItemCell* subItem = cell(c.subItem);
        ASSERT_NE(subItem, nullptr);
        CustomTaskButton* button = subItem->commentButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->type(), c.unseen ? ButtonType::newComment : ButtonType::comment);
        // A comment without a voice: the popup would play it on the machine's audio.
        ASSERT_TRUE(script(TaskDesktopPaths::comment,
                           Json{{"commentTitle", "点评"}, {"adminName", "王老师"}}));
        tapper_.tap(tapTarget(button->tapArea()));
        ASSERT_TRUE(QTest::qWaitFor([] { return UserInfoPopup::isShown(); }));
        // A sub-item takes two requests: the records of the sub-item are fetched first, and the id
        // found there is what the comment is asked by.
        const QUrlQuery records = lastQuery(TaskDesktopPaths::records);
        EXPECT_EQ(records.queryItemValue("studentTaskDetailId"), QString::number(c.subItem));
        EXPECT_EQ(records.queryItemValue("type"), QString::fromLatin1(c.type));
        const QUrlQuery comment = lastQuery(TaskDesktopPaths::comment);
        // All four keys are checked, so an id sent under a second key fails the test; taskId has
        // to stay empty for a sub-item.
        for (const char* key : {"scoreId", "wordsScoreWid", "bcScoreId", "taskId"}) {
            EXPECT_EQ(comment.queryItemValue(key),
                      QByteArray(key) == c.filled ? QString::fromLatin1(c.id) : QString())
                << key;
        }
        tapOutsidePopup();
        // Only the cell is drawn again, without its badge.
        EXPECT_EQ(cell(c.subItem), subItem);
        EXPECT_FALSE(subItem->hasNewComment());
        // The cell survives but its button is asked for again, as redrawing the cell may have
        // replaced it.
        ASSERT_NE(subItem->commentButton(), nullptr);
        EXPECT_EQ(subItem->commentButton()->type(), ButtonType::comment);
        EXPECT_EQ(subItem->commentButton()->badge(), nullptr);
    }
}

TEST_F(TaskDesktopPageTest, AFailedCommentOrRecordRequestOpensNothing) {
    open();
    // A null reply holds no record and so no id to ask by: the chain has to stop before the
    // comment request.
    ASSERT_TRUE(script(TaskDesktopPaths::records, Json()));
    tapper_.tap(tapTarget(cell(132)->commentButton()->tapArea()));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(UserInfoPopup::isShown());
    // Has to be checked before the second tap, which does send comment requests.
    EXPECT_TRUE(server_.requests(TaskDesktopPaths::comment).isEmpty());

    // Status 500 is scripted for three replies, so a request that is repeated fails as well.
    ASSERT_TRUE(
        server_.script(StandinServer::Script(TaskDesktopPaths::comment).status(500).times(3)));
    tapper_.tap(tapTarget(card(QStringLiteral("t1"))->commentButton()->tapArea()));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(UserInfoPopup::isShown());
    // The comment was never shown, so it still counts as new.
    EXPECT_EQ(card(QStringLiteral("t1"))->commentButton()->type(), ButtonType::newComment);
}

}  // namespace
