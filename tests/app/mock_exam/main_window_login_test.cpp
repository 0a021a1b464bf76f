#include <gtest/gtest.h>

#include <memory>

#include <QTest>

#include "motion_wait.h"
#include "new/pages/main/main_win_page.h"
#include "new/route/root_navigation.h"
#include "new/route/route_page.h"
#include "page/windows/exam/page/exam_desktop_page.h"
#include "support/controls_grab.h"
#include "support/main_shell_fixture.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"

namespace {

QCoro::Task<void> noLoginStep() {
    co_return;
}

QCoro::Task<QString> standinHardwareId() {
    co_return QStringLiteral("HW-SHELL-1");
}

QCoro::Task<bool> catchingLogin() {
    try {
        // The co_await has to stand inside the try: returning the task without awaiting it would
        // let a failed login throw past the catch. As written, a throw becomes false and the
        // test's assertion reports it.
        co_return co_await UserUtils::login(QStringLiteral("secret"),
                                            QStringLiteral("13900000001"));
    } catch (...) {
        co_return false;
    }
}

// The application's route tables on a root navigator, with the session's steps of start-up
// reduced to what the login needs to reach the main window.
class MainWindowLoginTest : public MainShellTest {
protected:
    void SetUp() override {
        MainShellTest::SetUp();
        SessionServices services;
        services.offAllNamed = [](const QString& route) {
            RootNavigation::offAllNamed(testNavigation(), route);
        };
        services.openDatabase = &noLoginStep;
        services.initAppData = &noLoginStep;
        services.clearUserData = &noLoginStep;
        services.hardwareDeviceId = &standinHardwareId;
        TestAppContext::current().useSessionServices(std::move(services));
        // Reset here and in TearDown(), so that no device id remembered under one set of services
        // is used under another.
        UserUtils::resetDeviceIdMemo();
        root.reset(RootNavigation::build(testNavigation(), "/webview", RoutePage::tables(),
                                         &overlay.window));
        root->setGeometry(overlay.window.rect());
        root->show();
        // The navigator was shown after the overlay existed, so the overlay is raised above it
        // again.
        overlay.overlay->raise();
    }

    void TearDown() override {
        // The navigator goes first, while the window it was built on and the session services are
        // still in place.
        root.reset();
        releaseClosedRoutes();
        TestAppContext::current().useSessionServices({});
        UserUtils::resetDeviceIdMemo();
        MainShellTest::TearDown();
    }

    std::unique_ptr<Navigator> root;
};

TEST_F(MainWindowLoginTest, ALoginOpensTheFrameWithTheUsersNameOverTheExamHome) {
    UserInfo learner;
    learner.userId = QStringLiteral("20001");
    learner.nickName = QStringLiteral("练习者");
    learner.phone = QStringLiteral("13900000001");
    scriptProfile(learner, 20);

    ASSERT_TRUE(QCoro::waitFor(catchingLogin()));
    MainWinPage* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Until the login has moved on, the current route may be missing or hold another page;
            // the cast then gives null and the wait polls again.
            page = root->currentRoute() ? qobject_cast<MainWinPage*>(root->currentRoute()->page())
                                        : nullptr;
            return page && page->userNameView() != nullptr;
        },
        5000));
    EXPECT_EQ(root->routes().size(), 1) << "the login replaced every route";
    EXPECT_EQ(root->currentRoute()->name(), "/mainWin");
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->userNameView()->displayedText() == "练习者"; }));
    EXPECT_NE(page->findChild<ExamDesktopPage*>(), nullptr);
    EXPECT_TRUE(waitForStillApp());
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("main_window_after_login")));

    // A press on the user area opens the menu over the frame.
    QTest::mousePress(page->userArea(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->routes().size() == 2; }));
    EXPECT_TRUE(waitForStillApp());
    EXPECT_FALSE(root->currentRoute()->opaque());
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("user_menu_over_main_window")));

    // Space on the user area, holding the focus from a Tab, opens the menu as well.
    ASSERT_TRUE(root->pop());
    // The count must be back at one here, or the key press below would pass on the menu the mouse
    // opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->routes().size() == 1; }));
    page->userArea()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->userArea(), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->routes().size() == 2; }));
}

}  // namespace
