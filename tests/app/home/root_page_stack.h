#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QString>
#include <QTest>

#include "lib_base/route/navigator.h"
#include "new/route/root_navigation.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"

// The root navigator on `tables`, opened on "/home" in a shown window of the desktop's size.
// While it lives the navigation helper pushes on it, as it does on the current tab's navigator.
class RootPageStack {
public:
    explicit RootPageStack(const RouteTables& tables)
        : root_(RootNavigation::build(testNavigation(), QStringLiteral("/home"), tables, nullptr)) {
        root_->resize(1229, 768);
        root_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
        testNavigation().setCurrentDesktopNavigatorSource(
            [] { return &testNavigation().rootKey(); });
    }
    ~RootPageStack() {
        testNavigation().setCurrentDesktopNavigatorSource({});
        root_.reset();
        releaseClosedRoutes();
    }
    RootPageStack(const RootPageStack&) = delete;
    RootPageStack& operator=(const RootPageStack&) = delete;

    Navigator* navigator() const { return root_.get(); }

private:
    std::unique_ptr<Navigator> root_;
};
