#pragma once

#include <chrono>

#include <QJsonArray>
#include <QTest>

#include <nlohmann/json.hpp>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/text_view.h"
#include "motion_wait.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_win_page.h"
#include "new/route/route_page.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/floating_clearance.h"
#include "support/main_shell_fixture.h"
#include "support/route_test_pages.h"

// The stand-in's course lists.
namespace course_lists {
inline const QString kCoursesPath = QStringLiteral("/nuvoPay/zelTestCourseV2/listCourseJoinNew.do");
inline const QString kSchoolCoursesPath = QStringLiteral("/zelTestDuxue/course/client/list");
inline const QString kSchoolTrainingsPath = QStringLiteral("/zelTestDuxue/audioCourse/client/list");
}  // namespace course_lists

// The school data and study pages inside the main window, opened by their route names on the
// exam tab's navigator, against the stand-in's course lists. Replies may be held back for a
// second and a half without the client giving up on them.
class CoursePagesTest : public MainShellTest {
protected:
    using Json = nlohmann::ordered_json;

    static inline const QString& kCoursesPath = course_lists::kCoursesPath;
    static inline const QString& kSchoolCoursesPath = course_lists::kSchoolCoursesPath;
    static inline const QString& kSchoolTrainingsPath = course_lists::kSchoolTrainingsPath;

    void SetUp() override {
        MainShellTest::SetUp();
        HttpClientLimits limits;
        limits.connectTimeout = std::chrono::seconds(2);
        limits.receiveTimeout = std::chrono::seconds(5);
        limits.retryDelays = {};
        TestAppContext::current().useSettings(settings_, limits);
        scriptProfile(signedInUser(), 20);
        main = openMainWindow();
        ASSERT_NE(main->contentStack(), nullptr);
        logic = mainLogic();
        ASSERT_NE(logic, nullptr);
        ASSERT_TRUE(settled());
    }

    void TearDown() override {
        EXPECT_TRUE(settled());
        delete main;
        releaseClosedRoutes();
        MainShellTest::TearDown();
    }

    static bool settled() {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000);
    }

    Navigator* examNavigator() const { return logic->getNavigatorKey()->currentState(); }

    // Pushes the tab route `name` on the exam tab and waits for its page of type Page.
    template <class Page>
    Page* openByRoute(const QString& name) {
        examNavigator()->pushNamed(name);
        Page* page = nullptr;
        (void)QTest::qWaitFor([&] {
            Route* route = examNavigator()->currentRoute();
            page = route && route->page() ? route->page()->findChild<Page*>() : nullptr;
            return page != nullptr && page->isVisible();
        });
        settle();
        return page;
    }

    // The page's transition is over and its first frames have run; its loads may still be out.
    static void settle() {
        EXPECT_TRUE(waitForStillApp());
        settleEventLoop();
    }

    static bool scriptData(const QString& path, const Json& data, int delayMs = 0) {
        const Json reply = {{"success", true}, {"code", 200}, {"msg", "ok"}, {"data", data}};
        return server().script(StandinServer::Script(path)
                                   .body(QByteArray::fromStdString(reply.dump()))
                                   .delayMs(delayMs));
    }
    static bool scriptFailure(const QString& path) {
        return server().script(StandinServer::Script(path).status(500));
    }
    static int requestCount(const QString& path) {
        return static_cast<int>(server().requests(path).size());
    }

    // The texts of the text views under `root`.
    static QStringList textsUnder(const QWidget* root) {
        QStringList texts;
        for (const TextView* view : root->findChildren<TextView*>()) {
            texts << view->span().text;
        }
        return texts;
    }

    void grab(const QString& name) {
        settle();
        EXPECT_TRUE(saveControlGrab(overlay.window, name));
    }

    // At each of the main window's sizes: `card`, the page's last, reaches down to the page's
    // bottom margin and keeps `first`, its first item, right under its header. Grabs each size.
    void expectLastCardFillsThePage(const QWidget& page, const QWidget& card, const QWidget& first,
                                    const QString& grabName) {
        const int margin = SizeExtension::setWidthPx(11);
        const int header = SizeExtension::setWidthPx(51);
        for (const QSize& size : kMainWindowContentSizes) {
            const QString name = mainWindowSizeName(size);
            SCOPED_TRACE(name.toStdString());
            overlay.window.resize(mainWindowSizeOf(size));
            main->setGeometry(overlay.window.rect());
            settle();
            const int gap = gapBelow(card, page);
            EXPECT_GE(gap, 0);
            EXPECT_LE(gap, margin);
            EXPECT_LE(first.mapTo(&card, QPoint(0, 0)).y(), header + 1);
            grab(grabName + QLatin1Char('_') + name);
        }
    }

    ControlsTapper tapper;
    MainWinPage* main = nullptr;
    MainLogic* logic = nullptr;
};
