/*
 * Checks that the hub for navigator changes is shared per window: looking it up from the window or
 * from a navigator inside it gives the same object, and a push or pop reaches only the listeners
 * of its own window.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include "lib_base/route/navigator.h"
#include "support/route_test_pages.h"

namespace {

// A window holding a navigator on "/a" whose routes are plain pages.
struct NavigatorWindow {
    NavigatorWindow() {
        Navigator::Options options;
        options.onGenerateRoute = [](const RouteSettings& settings) {
            return std::make_unique<Route>(settings, new QWidget);
        };
        options.initialRoute = QStringLiteral("/a");
        navigator = new Navigator(std::move(options));
        (new QVBoxLayout(&window))->addWidget(navigator);
    }
    // Routes that were popped are released here, before the window and its navigator are
    // destroyed.
    ~NavigatorWindow() { releaseClosedRoutes(); }

    QWidget window;
    Navigator* navigator = nullptr;
};

TEST(NavigatorChangesTest, AWindowHearsTheChangesOfItsOwnNavigatorsOnly) {
    NavigatorWindow first;
    NavigatorWindow second;
    NavigatorChanges& firstChanges = NavigatorChanges::of(&first.window);
    ASSERT_EQ(&NavigatorChanges::of(first.navigator), &firstChanges) << "one hub per window";
    ASSERT_NE(&NavigatorChanges::of(second.navigator), &firstChanges);
    QSignalSpy heard(&firstChanges, &NavigatorChanges::stackChanged);

    second.navigator->pushNamed(QStringLiteral("/b"));
    EXPECT_EQ(heard.count(), 0);

    first.navigator->pushNamed(QStringLiteral("/b"));
    ASSERT_EQ(heard.count(), 1);
    // takeFirst() also empties the spy, so the count of 1 after the pop stands for a new signal.
    EXPECT_EQ(heard.takeFirst().at(0).value<Navigator*>(), first.navigator);
    first.navigator->pop();
    EXPECT_EQ(heard.count(), 1);
}

}  // namespace
