#pragma once

#include <QTest>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "page/exam/video_exam/course_detail_provider.h"
#include "support/audio_test_fakes.h"
#include "support/controls_tap.h"
#include "support/main_shell_fixture.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"

// The older course detail page and its parts against the stand-in's seeded video courses:
// "KBC0528" (two teachers), "DLN0705" (no teacher named, three description pictures) and the
// regional "QYKC1122" (one teacher; 4, 5 and 6 lessons by default, another catalogue for
// "sichuan"). A navigator over the shell's window holds the pages and sheets.
class OlderCourseDetailTest : public MainShellTest {
protected:
    using Json = nlohmann::ordered_json;

    static inline const QString kJoinPath =
        QStringLiteral("/nuvoPay/zelTestCourseV2/getCourseJoin.do");
    static inline const QString kTeachersPath =
        QStringLiteral("/nuvoPay/zelTestCourseV2/getCourseWithTeachers.do");
    static inline const QString kRegionPath =
        QStringLiteral("/nuvoPay/zelTestCourseV2/getCourseWithRegion.do");

    void SetUp() override {
        MainShellTest::SetUp();
        Navigator::Options options;
        options.onGenerateRoute = [](const RouteSettings& settings) {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("basePage"));
            return std::make_unique<Route>(settings, page);
        };
        navigator_ = testNavigation().buildRoot(std::move(options), &overlay.window);
        navigator_->setGeometry(overlay.window.rect());
        navigator_->show();
        // The navigator was added to the window later and would cover the overlay, so the overlay
        // is raised above it.
        overlay.overlay->raise();
        testNavigation().setCurrentDesktopNavigatorSource(
            [] { return &testNavigation().rootKey(); });
    }

    void TearDown() override {
        // Loads still running could touch the navigator or the provider, so they have to end
        // before anything is taken apart.
        EXPECT_TRUE(settled());
        // Removed before the navigator is deleted, so that nobody is led to it through the source.
        testNavigation().setCurrentDesktopNavigatorSource({});
        delete navigator_;
        releaseClosedRoutes();
        // Objects released with deleteLater wait for this event; sending it now destroys them
        // while the shell still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainShellTest::TearDown();
    }

    // Gives false when tasks are still running after 10 seconds.
    static bool settled() {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000);
    }

    static CourseDetailProvider& provider() {
        return globalProvider().readNotifier(courseDetailProvider);
    }
    static const CourseDetailModel& model() { return globalProvider().read(courseDetailProvider); }

    // Runs a load to its end; the error's text, empty when it succeeded.
    static QString load(const QString& courseId, bool isRegion) {
        QString failure;
        appContext().tasks().start(runLoad(courseId, isRegion, &failure));
        EXPECT_TRUE(settled());
        return failure;
    }

    // Wraps data in the reply envelope of a successful call. A null Json is sent as "data": null,
    // and the delay holds back the whole reply.
    static bool scriptData(const QString& path, const Json& data, int delayMs = 0) {
        const Json reply = {{"success", true}, {"code", 200}, {"msg", "ok"}, {"data", data}};
        return server().script(StandinServer::Script(path)
                                   .body(QByteArray::fromStdString(reply.dump()))
                                   .delayMs(delayMs));
    }
    static int requestCount(const QString& path) {
        return static_cast<int>(server().requests(path).size());
    }
    static QString lessonUrl(const char* courseId, int64_t contentId) {
        return QStringLiteral("http://127.0.0.1:%1/video/course/%2/%3.mp4")
            .arg(server().port())
            .arg(QString::fromUtf8(courseId))
            .arg(contentId);
    }

    // Id and flag are taken by value because the coroutine outlives the call that starts it. The
    // failure pointer is written when the load throws, so its target must live until the task has
    // ended.
    static QCoro::Task<void> runLoad(QString courseId, bool isRegion, QString* failure) {
        try {
            co_await provider().initData(courseId, isRegion);
        } catch (const std::exception& error) {
            *failure = QString::fromUtf8(error.what());
        }
    }

    Navigator* navigator_ = nullptr;
};
