#include <gtest/gtest.h>

#include "new/pages/mine/record/machine_testing_result_logic.h"
#include "new/pages/mine/record/machine_testing_result_page.h"
#include "new/pages/mine/record/regular_training_result_logic.h"
#include "new/pages/mine/record/regular_training_result_page.h"
#include "shell/records/record_pages_fixture.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/installed_ui_presenter.h"
#include "support/test_navigation.h"

namespace {

struct StoredResultRoute {
    const char* route;
    const char* path;
    const char* key;  // the parameter the identifier goes in
    const char* page;
    const char* grab;
};

const StoredResultRoute kStoredResultRoutes[] = {
    {"/mine/MachineTestingResult", "/nuvoPay/scores/getOne.do", "id", "MachineTestingResultPage",
     "records_machine_testing_result"},
    {"/mine/RegularTrainingResult", "/nuvoPay/zelTest/words/getOne.do", "wid",
     "RegularTrainingResultPage", "records_regular_training_result"},
};

using StoredResultPagesTest = RecordPagesTest;

TEST_F(StoredResultPagesTest, ATextArgumentIsAskedForOnceUnderItsKeyAndNothingIsShown) {
    for (const StoredResultRoute& c : kStoredResultRoutes) {
        SCOPED_TRACE(c.route);
        auto* page = open<QWidget>(c.route, QStringLiteral("123_1797228000000"), c.path);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->metaObject()->className(), QString(c.page));
        ASSERT_EQ(server_.requests(c.path).size(), 1);
        const QUrlQuery query = lastQueryOf(c.path);
        EXPECT_EQ(query.queryItemValue(c.key), "123_1797228000000");
        EXPECT_EQ(query.queryItemValue("userId"), "123");
        EXPECT_EQ(query.queryItems().size(), 2);
        // The app bar over an empty body.
        auto* base = static_cast<BasePage*>(page);
        ASSERT_NE(base->appBar(), nullptr);
        EXPECT_TRUE(base->body()->findChildren<TextView*>().isEmpty());
        EXPECT_TRUE(saveControlGrab(*page, c.grab));
        closeTop();
    }
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(StoredResultPagesTest, TheIdentifierIsKeptInTheState) {
    auto* machine = open<MachineTestingResultPage>(
        "/mine/MachineTestingResult", QStringLiteral("m-1"), "/nuvoPay/scores/getOne.do");
    EXPECT_EQ(machine->logic().state().id, "m-1");
    closeTop();
    auto* training = open<RegularTrainingResultPage>(
        "/mine/RegularTrainingResult", QStringLiteral("w-1"), "/nuvoPay/zelTest/words/getOne.do");
    EXPECT_EQ(training->logic().state().id, "w-1");
}

TEST_F(StoredResultPagesTest, AnArgumentThatIsNoTextIsRefusedWithALogLine) {
    const struct {
        const char* name;
        QVariant argument;
    } arguments[] = {
        {"a number", QVariant(42)},
        {"a map", QVariantMap{{"id", "123_1797228000000"}}},
        {"bytes", QVariant(QByteArray("123"))},
        {"nothing", QVariant()},
    };
    for (const StoredResultRoute& c : kStoredResultRoutes) {
        for (const auto& a : arguments) {
            SCOPED_TRACE(std::string(c.route) + " with " + a.name);
            ClogTail log;
            ASSERT_TRUE(RootNavigation::toNamed(testNavigation(), c.route, a.argument).has_value());
            auto* page = root_->currentRoute()->page();
            ASSERT_EQ(page->metaObject()->className(), QString(c.page));
            ASSERT_TRUE(settled());
            QCoreApplication::processEvents();
            ASSERT_TRUE(settled());
            EXPECT_EQ(server_.requests(c.path).size(), 0);
            EXPECT_EQ(log.linesWith("the route argument is not a text").size(), 1);
            closeTop();
        }
    }
}

TEST_F(StoredResultPagesTest, AnEnvelopeFailureShowsTheHttpManagersToastOnly) {
    InstalledOverlayPresenter presenter;
    ASSERT_TRUE(server_.script(
        StandinServer::Script("/nuvoPay/scores/getOne.do").body(envelope(Json(), 500))));
    auto* page = open<MachineTestingResultPage>(
        "/mine/MachineTestingResult", QStringLiteral("gone"), "/nuvoPay/scores/getOne.do");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(toasts_, QStringList{"msg"});
}

}  // namespace
