#include <gtest/gtest.h>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/event_bus_util.h"
#include "lib_base/extension/container_box.h"
#include "new/pages/task/task_content_component.h"
#include "new/pages/task/task_logic.h"
#include "shell/records/record_pages_fixture.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"

namespace {

const QString kTasksPath = QStringLiteral("/nuvoPay/zelTestDuxueTasks.do");

// The texts the list shows now.
QString taskTexts(const QWidget* view) {
    QStringList texts;
    const auto* refresher = view->findChild<RefresherComponent*>();
    if (!refresher || !refresher->child()) {
        return {};
    }
    for (const TextView* text : refresher->child()->findChildren<TextView*>()) {
        texts.append(text->displayedText());
    }
    return texts.join(u'|');
}

// The task list as a mounting screen would use it: the counts' TaskLogic registered first,
// then one component per status.
class TaskContentComponentTest : public DesktopHoldersTest {
protected:
    void TearDown() override {
        components_.clear();
        if (counts_) {
            ControllerRegistry::instance().removeOwned(counts_);
        }
        releaseClosedRoutes();
        DesktopHoldersTest::TearDown();
    }

    void registerCounts() {
        counts_ = ControllerRegistry::instance().putOwned(
            std::make_shared<TaskLogic>(std::make_shared<TaskState>()));
    }

    TaskContentComponent& mount(int64_t status) {
        components_.push_back(std::make_unique<TaskContentComponent>(appContext().tasks(), status));
        TaskContentComponent& component = *components_.back();
        component.resize(600, 400);
        component.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&component));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !server_.requests(kTasksPath).isEmpty(); }));
        EXPECT_TRUE(settled());
        return component;
    }

    std::size_t asked(const QString& path) const { return server_.requests(path).size(); }

    std::shared_ptr<TaskLogic> counts_;
    std::vector<std::unique_ptr<TaskContentComponent>> components_;
};

TEST_F(TaskContentComponentTest, MountedAfterTheCountsItListsItsStatusAndReloadsTheCounts) {
    registerCounts();
    TaskContentComponent& component = mount(1);
    EXPECT_EQ(component.state().index, 1);
    EXPECT_EQ(ControllerRegistry::instance().find<TaskContentLogic>("1").get(), &component.logic());
    const QUrlQuery query = lastQuery(kTasksPath);
    EXPECT_EQ(query.queryItemValue("status"), "1");
    EXPECT_EQ(query.queryItemValue("page"), "1");
    EXPECT_EQ(query.queryItemValue("userId"), "123");
    EXPECT_EQ(component.logic().dataList().size(), 2u);
    EXPECT_EQ(taskTexts(&component), "第一周朗读任务|命题说话专项|没有更多了");

    // The counts came without their points.
    EXPECT_EQ(asked(PersonalCentrePaths::taskCounts), 1u);
    EXPECT_EQ(counts_->state().countTaskStatusData.completeCount, 6);
    EXPECT_EQ(counts_->state().countTaskStatusData.incompleteCount, 6);
    EXPECT_EQ(counts_->state().taskPoints, 0);
    EXPECT_TRUE(saveControlGrab(component, "records_task_content_component"));
}

TEST_F(TaskContentComponentTest, ALoginOrAResultForATaskReloadsTheFirstPage) {
    registerCounts();
    TaskContentComponent& component = mount(2);
    appContext().tasks().start(component.logic().next());
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(kTasksPath) == 2; }));
    ASSERT_TRUE(settled());
    EventBusUtil::getInstance().fire(EventUpTask{17, 90});
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(kTasksPath) == 3; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastQuery(kTasksPath).queryItemValue("page"), "1");
    EventBusUtil::getInstance().fire(EventLoginSuccess{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(kTasksPath) == 4; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastQuery(kTasksPath).queryItemValue("page"), "1");
    EXPECT_EQ(asked(PersonalCentrePaths::taskCounts), 4u);

    // Gone with its component: the events ask for nothing more.
    components_.clear();
    releaseClosedRoutes();
    EventBusUtil::getInstance().fire(EventUpTask{});
    QCoreApplication::processEvents();
    ASSERT_TRUE(settled());
    EXPECT_EQ(asked(kTasksPath), 4u);
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<TaskContentLogic>("2"));
}

TEST_F(TaskContentComponentTest, EachStatusHasALogicOfItsOwn) {
    registerCounts();
    TaskContentComponent& first = mount(0);
    TaskContentComponent& second = mount(1);
    EXPECT_NE(&first.logic(), &second.logic());
    const QJsonArray seen = server_.requests(kTasksPath);
    QStringList statuses;
    for (const QJsonValue& request : seen) {
        statuses
            << QUrlQuery(request.toObject().value("query").toString()).queryItemValue("status");
    }
    EXPECT_EQ(statuses, QStringList({"0", "1"}));
}

TEST_F(TaskContentComponentTest, WithoutTheCountsLogicTheListStillLoadsAndSaysWhy) {
    ClogTail log;
    TaskContentComponent& component = mount(1);
    EXPECT_EQ(component.logic().dataList().size(), 2u);
    EXPECT_EQ(asked(PersonalCentrePaths::taskCounts), 0u);
    EXPECT_EQ(log.linesWith("no TaskLogic is registered").size(), 1);
}

TEST_F(TaskContentComponentTest, TheCountsKeepThePointsOnlyWhenAskedAndAFailureChangesNothing) {
    registerCounts();
    QCoro::waitFor(counts_->getData(true));
    EXPECT_EQ(counts_->state().taskPoints, 60);
    EXPECT_EQ(counts_->state().countTaskStatusData.completeCount, 6);

    ASSERT_TRUE(server_.script(
        StandinServer::Script(PersonalCentrePaths::taskCounts).body(envelope(Json(), 500))));
    QCoro::waitFor(counts_->getData(true));
    EXPECT_EQ(counts_->state().countTaskStatusData.completeCount, 6);
    EXPECT_EQ(counts_->state().taskPoints, 60);

    // An answer without counts leaves a record with none; the points stay.
    ASSERT_TRUE(server_.script(StandinServer::Script(PersonalCentrePaths::taskCounts)
                                   .body(R"({"success":true,"code":200,"msg":"ok"})")));
    int told = 0;
    QObject::connect(counts_.get(), &TaskLogic::updated, counts_.get(), [&told] { ++told; });
    QCoro::waitFor(counts_->getData(true));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(counts_->state().countTaskStatusData.completeCount, 0);
    EXPECT_EQ(counts_->state().taskPoints, 60);
}

}  // namespace
