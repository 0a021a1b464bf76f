/*
 * Checks that several navigations can live side by side in one process, each with its own root
 * navigator, route stack and main-window host. Two windows are built on two AppNavigation objects,
 * and routes pushed on one root must leave the other untouched. The tests go from a widget to its
 * navigation, from a navigation to its current navigator, and from a route change to the page that
 * hears of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QTest>
#include <QVBoxLayout>

#include "lib_base/base/mixin_base_page.h"
#include "lib_base/route/app_navigation.h"

namespace {

// A page that counts what the route history tells it.
class HearingPage : public MixinBasePage {
public:
    int covered = 0;
    int shownAgain = 0;

    void didPushNext() override { ++covered; }
    void didPopNext() override { ++shownAgain; }

protected:
    QWidget* onBuild() override { return new QWidget; }
};

Navigator::Options namedPages() {
    Navigator::Options options;
    options.onGenerateRoute = [](const RouteSettings& settings) {
        // Names other than "/hearing" get a plain widget, so "/home" and "/detail" can cover a
        // counting page without counting anything themselves.
        QWidget* page = settings.name == "/hearing" ? new HearingPage : new QWidget;
        return std::make_unique<Route>(settings, page);
    };
    options.initialRoute = "/home";
    return options;
}

// One application window: its root navigator beside a widget of the window's own (as the
// dialog overlay lies beside it).
struct AppWindow {
    explicit AppWindow(AppNavigation& navigation) {
        window.resize(400, 300);
        auto* layout = new QVBoxLayout(&window);
        root = navigation.buildRoot(namedPages(), &window);
        layout->addWidget(root);
        beside = new QWidget(&window);
    }
    ~AppWindow() {
        // The root goes while its window and the navigation it was built from still exist. No
        // event loop runs after this point, so objects left to deleteLater() need the explicit
        // DeferredDelete delivery below to be freed.
        delete root;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget* topPage() const { return root->currentRoute()->page(); }

    QWidget window;
    Navigator* root = nullptr;
    QWidget* beside = nullptr;
};

class AppNavigationTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the windows take the navigations
    // by reference, so both navigations must come first and outlast them.
    AppNavigation first_;
    AppNavigation second_;
    AppWindow firstWindow_{first_};
    AppWindow secondWindow_{second_};
};

TEST_F(AppNavigationTest, AWidgetReachesTheNavigationOfTheRootItLiesOnOrBeside) {
    // A navigator of a page's own (a tab) and a pop-up window opened over a page.
    auto* tab = new Navigator(namedPages(), firstWindow_.topPage());
    // A Qt::Popup is a window although it has a parent, so window() stops at the pop-up itself.
    // Only a lookup that goes on through the parent reaches the second root.
    auto* popup = new QWidget(secondWindow_.topPage(), Qt::Popup);
    // A navigator built alone is a window of its own.
    AppNavigation alone;
    // Without a parent widget nothing else frees this root. Declared after its navigation, it is
    // destroyed before it.
    std::unique_ptr<Navigator> aloneRoot(alone.buildRoot(namedPages(), nullptr));
    QWidget outside;

    const struct {
        const char* name;
        const QWidget* widget;
        const AppNavigation* expected;
    } cases[] = {
        {"page on the first root", firstWindow_.topPage(), &first_},
        {"widget beside the first root", firstWindow_.beside, &first_},
        {"page of a tab inside the first root", tab->currentRoute()->page(), &first_},
        {"the second window", &secondWindow_.window, &second_},
        {"pop-up over a page of the second root", popup, &second_},
        {"page of a root that is its own window", aloneRoot->currentRoute()->page(), &alone},
        {"a window without a root navigator", &outside, nullptr},
        {"no widget", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppNavigation::of(c.widget), c.expected);
    }
    EXPECT_EQ(AppNavigation::rootNavigatorOf(firstWindow_.beside), firstWindow_.root);
    EXPECT_EQ(AppNavigation::rootNavigatorOf(&outside), nullptr);
}

TEST_F(AppNavigationTest, TwoNavigationsKeepTheirOwnRootStackAndMainWindow) {
    firstWindow_.root->pushNamed("/detail");

    EXPECT_EQ(first_.rootNavigator(), firstWindow_.root);
    EXPECT_EQ(second_.rootNavigator(), secondWindow_.root);
    EXPECT_EQ(first_.routeStack().routeNames(), QStringList({"/home", "/detail"}));
    EXPECT_EQ(second_.routeStack().routeNames(), QStringList{"/home"});
    EXPECT_TRUE(RouteUtils::containsPage(first_.routeStack(), "detail"));
    EXPECT_FALSE(RouteUtils::containsPage(second_.routeStack(), "detail"));

    // This host answers with the second navigation's key on purpose: the first navigation would
    // not give that key by itself, so getting it back proves the host was asked.
    class OneTabHost : public MainTabHost {
    public:
        explicit OneTabHost(NavigatorKey& key) : key_(key) {}
        int currentTabIndex() const override { return 0; }
        NavigatorKey* currentTabNavigatorKey() const override { return &key_; }
        void setTabArguments(const QVariant&) override {}

    private:
        NavigatorKey& key_;
    } host(second_.rootKey());
    first_.setMainTabHost(&host);
    EXPECT_EQ(first_.currentNavigator(), &second_.rootKey());
    EXPECT_EQ(second_.currentNavigator(), nullptr) << "the second has no main window";
    // Passing false falls back to the navigation's own root key when there is no main window,
    // where the default gives null.
    EXPECT_EQ(second_.currentNavigator(false), &second_.rootKey());
    // The host is a local object and the navigation belongs to the fixture, so the pointer has to
    // be cleared before the host goes out of scope.
    first_.setMainTabHost(nullptr);
}

TEST_F(AppNavigationTest, APageHearsOnlyTheRouteHistoryOfItsOwnRoot) {
    firstWindow_.window.show();
    secondWindow_.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&firstWindow_.window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&secondWindow_.window));
    firstWindow_.root->pushNamed("/hearing");
    auto* page = dynamic_cast<HearingPage*>(firstWindow_.topPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->isVisible(); }, 5000));

    // Showing the page may already have counted, so later checks compare with this value instead
    // of zero.
    const int shownBefore = page->shownAgain;
    // The same cover and uncover steps as below, but on the other root. Had the page heard them,
    // covered would be 1 and shownAgain one higher.
    secondWindow_.root->pushNamed("/hearing");
    secondWindow_.root->pushNamed("/detail");
    secondWindow_.root->pop();
    EXPECT_EQ(page->covered, 0) << "the second root's pages are not this page's";
    EXPECT_EQ(page->shownAgain, shownBefore);

    firstWindow_.root->pushNamed("/detail");
    EXPECT_EQ(page->covered, 1);
    firstWindow_.root->pop();
    EXPECT_EQ(page->shownAgain, shownBefore + 1);
}

}  // namespace
