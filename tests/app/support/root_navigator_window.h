#pragma once

#include <QTest>
#include <QWidget>

#include "lib_base/route/navigator.h"
#include "new/route/root_navigation.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"

// A window whose root navigator starts on "/home" of the test tables, for dialogs and sheets.
class RootNavigatorWindow {
public:
    RootNavigatorWindow() {
        window.resize(800, 600);
        navigator = RootNavigation::build(testNavigation(), "/home", routeTestTables(), &window);
        navigator->setGeometry(window.rect());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    ~RootNavigatorWindow() {
        delete navigator;
        releaseClosedRoutes();
    }

    void tapAt(QPoint point) {
        QWidget* target = window.childAt(point);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, point));
    }

    QWidget window;
    Navigator* navigator = nullptr;
};
