/*
 * Checks when a Navigator animates a change of page. A window with a navigator on /home is built
 * for each test; the tests push or pop, then count the transition objects under the navigator.
 * Routes from getRoute animate in both directions, while named routes and changes in a hidden
 * window switch with none.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "lib_base/route/get_route.h"
#include "lib_base/route/shared_axis_transition.h"
#include "support/route_test_pages.h"

namespace {

class TransitionWindow {
public:
    TransitionWindow() {
        window.resize(600, 400);
        Navigator::Options options;
        options.onGenerateRoute = [](const RouteSettings& settings) -> std::unique_ptr<Route> {
            const PageBuilder builder = routeTestTables().find(settings.name);
            return builder ? std::make_unique<Route>(settings, builder()) : nullptr;
        };
        options.initialRoute = "/home";
        navigator = new Navigator(std::move(options), &window);
        navigator->setGeometry(window.rect());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    // A transition counts for as long as its object exists below the navigator, so zero means it
    // has ended and is gone.
    int transitionsRunning() const {
        return int(navigator->findChildren<SharedAxisTransition*>().size());
    }

    QWidget window;
    Navigator* navigator = nullptr;
};

}  // namespace

TEST(PageTransition, PagesPushedByObjectMoveInAndOutWhileTheStackChangesAtOnce) {
    TransitionWindow w;
    auto* page = new QWidget;
    w.navigator->push(getRoute({}, page));
    EXPECT_EQ(w.navigator->currentWidget(), page) << "the new page is current at once";
    EXPECT_EQ(w.transitionsRunning(), 1);
    // Without this wait the push's transition could still be counted after the pop, and the 1
    // expected there would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.transitionsRunning() == 0; }, 2000));

    ASSERT_TRUE(w.navigator->pop());
    EXPECT_EQ(w.navigator->currentRoute()->name(), "/home");
    EXPECT_EQ(w.transitionsRunning(), 1) << "going back moves too";
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.transitionsRunning() == 0; }, 2000));
}

TEST(PageTransition, NamedRoutesAndHiddenNavigatorsSwitchWithoutOne) {
    TransitionWindow w;
    ASSERT_TRUE(w.navigator->pushNamed("/detail"));
    EXPECT_EQ(w.transitionsRunning(), 0);

    w.window.hide();
    w.navigator->push(getRoute({}, new QWidget));
    EXPECT_EQ(w.transitionsRunning(), 0) << "nothing to look at";
}
