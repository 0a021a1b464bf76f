#include <gtest/gtest.h>

#include <memory>

#include "framework/controller_registry.h"
#include "framework/get_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/base/custom_navigator_observer.h"
#include "lib_base/base/history_route_observer.h"
#include "new/route/root_navigation.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"

namespace {

// Writes what it hears into a log shared by all subscribers of a test.
class LoggingSubscriber : public RouteAware {
public:
    LoggingSubscriber(QString label, QStringList& log) : label_(std::move(label)), log_(log) {}
    void didPushNext() override { log_.append(label_ + ".didPushNext"); }
    void didPopNext() override { log_.append(label_ + ".didPopNext"); }

private:
    QString label_;
    QStringList& log_;
};

std::unique_ptr<Route> namedRoute(const QString& name) {
    return std::make_unique<Route>(RouteSettings{name, {}}, new QWidget);
}

// A navigator on "/a" whose only observer is a history observer of the test's own.
class HistoryObserverTest : public ::testing::Test {
protected:
    HistoryObserverTest() {
        Navigator::Options options;
        options.onGenerateRoute = [](const RouteSettings& s) { return namedRoute(s.name); };
        options.observers = {&observer_};
        options.initialRoute = "/a";
        navigator_ = std::make_unique<Navigator>(std::move(options));
    }
    ~HistoryObserverTest() override { releaseClosedRoutes(); }

    Route* top() const { return navigator_->currentRoute(); }
    QStringList historyNames() const {
        QStringList names;
        for (const Route* route : observer_.history()) {
            names.append(route->name());
        }
        return names;
    }

    HistoryRouteObserver observer_;
    std::unique_ptr<Navigator> navigator_;
    QStringList log_;
    LoggingSubscriber pageA_{"A", log_};
    LoggingSubscriber pageB_{"B", log_};
    LoggingSubscriber otherA_{"A2", log_};
};

TEST_F(HistoryObserverTest, PushAndPopTellTheCoveredAndTheShownPagesInOrder) {
    observer_.subscribe(&pageA_, top());
    auto routeB = namedRoute("/b");
    observer_.subscribe(&pageB_, routeB.get());

    navigator_->push(std::move(routeB));
    EXPECT_EQ(log_, QStringList({"A.didPushNext", "B.didPopNext"}));
    EXPECT_EQ(historyNames(), QStringList({"/a", "/b"}));

    log_.clear();
    navigator_->pop();
    EXPECT_EQ(log_, QStringList({"B.didPushNext", "A.didPopNext"}));
    EXPECT_EQ(historyNames(), QStringList{"/a"});
}

TEST_F(HistoryObserverTest, ReplaceAndRemoveTellTheRoutesConcerned) {
    observer_.subscribe(&pageA_, top());
    auto routeB = namedRoute("/b");
    observer_.subscribe(&pageB_, routeB.get());

    navigator_->pushReplacement(std::move(routeB));
    EXPECT_EQ(log_, QStringList({"A.didPopNext", "B.didPopNext"}));
    EXPECT_EQ(historyNames(), QStringList{"/b"});

    log_.clear();
    navigator_->pushNamedAndRemoveUntil("/c", {}, [](const Route&) { return false; });
    EXPECT_EQ(log_, QStringList({"B.didPushNext", "B.didPopNext"}));  // covered, then removed
    EXPECT_EQ(historyNames(), QStringList{"/c"});
}

TEST_F(HistoryObserverTest, AllSubscribersOfANameHearItsRoutesUntilTheyUnsubscribe) {
    observer_.subscribe(&pageA_, top());
    observer_.subscribe(&otherA_, top());
    observer_.subscribe(&pageA_, top());  // once only
    navigator_->pushNamed("/b");
    EXPECT_EQ(log_, QStringList({"A.didPushNext", "A2.didPushNext"}));

    log_.clear();
    observer_.unsubscribe(&pageA_);
    navigator_->pop();
    EXPECT_EQ(log_, QStringList{"A2.didPopNext"});
}

TEST_F(HistoryObserverTest, ARouteWithoutANameTakesNoSubscribers) {
    auto unnamed = namedRoute(QString());
    observer_.subscribe(&pageB_, unnamed.get());
    navigator_->push(std::move(unnamed));
    navigator_->pop();
    EXPECT_TRUE(log_.isEmpty());
}

TEST(HistoryRouteObserver, TabNamesAreRecordedUnderTheirTabPrefix) {
    const struct {
        const char* name;
        const char* parent;
    } cases[] = {
        {"/tab0/exam/PropositionSpeaking/Record", "/tab0/exam"},
        {"/tab0/exam", "/tab0/exam"},
        {"/tab0", ""},
        {"/exam/Course", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HistoryRouteObserver::nestedParentOf(c.name), c.parent) << c.name;
    }

    HistoryRouteObserver observer;
    observer.addCustomRoute("/exam/Course");
    EXPECT_EQ(observer.customRoutes(), QStringList{"/exam/Course"});
    EXPECT_TRUE(observer.nestedHistory().empty());

    observer.addCustomRoute("/tab2/task/x");
    ASSERT_EQ(observer.nestedHistory().size(), 1u);
    EXPECT_EQ(observer.nestedHistory()[0].first, "/tab2/task");
    EXPECT_EQ(observer.nestedHistory()[0].second, QStringList{"/tab2/task/x"});
}

// The application navigator on the test tables, under the root key.
class RootNavigatorTest : public ::testing::Test {
protected:
    RootNavigatorTest()
        : root_(RootNavigation::build(testNavigation(), "/home", routeTestTables(), nullptr)) {}
    ~RootNavigatorTest() override {
        root_.reset();
        releaseClosedRoutes();
    }

    std::unique_ptr<Navigator> root_;
};

TEST_F(RootNavigatorTest, TheRouteQueriesFollowTheRootStackAndEveryMoveIsLogged) {
    EXPECT_EQ(testNavigation().rootKey().currentState(), root_.get());
    EXPECT_FALSE(RouteUtils::containsPage(testNavigation().routeStack(), "/detail"));

    testing::internal::CaptureStdout();
    RootNavigation::toNamed(testNavigation(), "/detail");
    const std::string pushed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(RouteUtils::containsPage(testNavigation().routeStack(), "/detail"));
    EXPECT_TRUE(RouteUtils::containsPage(testNavigation().routeStack(), "deta"));  // by containment
    EXPECT_TRUE(RouteUtils::containsPage(testNavigation().routeStack(), ""));
    EXPECT_NE(pushed.find("CustomNavigatorObserver Pushed route: /detail"), std::string::npos);
    EXPECT_NE(pushed.find("CustomNavigatorObserver Current route stack: [/home, /detail]"),
              std::string::npos);

    testing::internal::CaptureStdout();
    EXPECT_TRUE(RootNavigation::back(testNavigation()));
    const std::string popped = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(RouteUtils::containsPage(testNavigation().routeStack(), "/detail"));
    EXPECT_NE(popped.find("CustomNavigatorObserver Popped route: /detail"), std::string::npos);

    EXPECT_FALSE(RootNavigation::back(testNavigation()));  // the first route stays
    EXPECT_EQ(root_->routes().size(), 1);
}

struct RouteBoundController {};

TEST_F(RootNavigatorTest, OffAllNamedLeavesOnlyTheNewRouteAndReleasesTheOldRoutesControllers) {
    ControllerRegistry::instance().putForRoute(std::make_shared<RouteBoundController>(), "/home");
    RootNavigation::toNamed(testNavigation(), "/detail");

    ASSERT_TRUE(RootNavigation::offAllNamed(testNavigation(), "/study/courseDetail").has_value());
    EXPECT_EQ(shownPageClasses(*root_), QStringList{"MobileCourseTestPage"});
    EXPECT_EQ(testNavigation().routeStack().routeNames(), QStringList{"/study/courseDetail"});
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<RouteBoundController>());

    EXPECT_FALSE(RootNavigation::offAllNamed(testNavigation(), "/nowhere").has_value());
    EXPECT_EQ(root_->routes().size(), 1);
}

TEST_F(RootNavigatorTest, BackToLoginReplacesTheWholeRootStack) {
    ones().to([] { return new OtherTestPage; });  // no main window: only the name is kept
    RootNavigation::toNamed(testNavigation(), "/detail");

    ones().backToLogin([] { return new HomeTestPage; });
    EXPECT_TRUE(ones().pageNames().isEmpty());
    ASSERT_EQ(root_->routes().size(), 1);
    EXPECT_EQ(root_->currentRoute()->name(), "HomeTestPage");
    EXPECT_EQ(root_->currentRoute()->arguments(), QVariant("back_to_login"));
}

TEST(RootNavigation, WithoutARootNavigatorBackToLoginOnlyClearsThePageNames) {
    ones().to([] { return new OtherTestPage; });
    const int builtBefore = HomeTestPage::built;
    testing::internal::CaptureStdout();
    ones().backToLogin([] { return new HomeTestPage; });
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("root navigator null"), std::string::npos);
    EXPECT_TRUE(ones().pageNames().isEmpty());
    EXPECT_EQ(HomeTestPage::built, builtBefore);
}

TEST(GetExtension, NamedRoutesOpenInTheCurrentTabAndAreRecorded) {
    DeviceCheckRecorder checks;
    NavigatorKey examKey;
    NavigatorWrapperConfig config;
    config.tabIndex = 1;
    config.tabKey = "/exam";
    config.tabNavigatorKey = &examKey;
    NavigatorWrapper examTab(config, routeTestTables());
    FakeMainTabHost host({nullptr, &examKey});
    host.select(1);
    testNavigation().routeHistory().clearCustomRoutes();

    ASSERT_TRUE(GetExtension::toNamedAuto("/exam/detail", QStringLiteral("id=7")).has_value());
    EXPECT_EQ(shownPageClass(examTab.navigator()->currentRoute()), "DetailTestPage");
    EXPECT_EQ(examTab.navigator()->currentRoute()->arguments(), QVariant("id=7"));
    EXPECT_EQ(host.tabArguments(), QVariant("id=7"));
    EXPECT_EQ(testNavigation().routeHistory().customRoutes(), QStringList{"/tab1/exam/detail"});

    GetExtension::backAuto();
    EXPECT_EQ(examTab.navigator()->routes().size(), 1);
    EXPECT_TRUE(testNavigation().routeHistory().customRoutes().isEmpty());

    host.select(0);  // a tab whose navigator is not there
    EXPECT_FALSE(GetExtension::toNamedAuto("/mine").has_value());
    EXPECT_EQ(testNavigation().routeHistory().customRoutes(), QStringList{"/tab0/mine"});
    testNavigation().routeHistory().clearCustomRoutes();
    releaseClosedRoutes();
}

}  // namespace
