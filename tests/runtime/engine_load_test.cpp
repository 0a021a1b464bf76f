#include <gtest/gtest.h>

#include <optional>

#include <QEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "engine/engine.h"
#include "engine/plugin_registrar.h"
#include "engine/view_controller.h"
#include "engine_test_support.h"
#include "plugins/published_plugins.h"
#include "window/frameless_window.h"

namespace runtime {
namespace {

using testing::argumentsSeenByEntry;
using testing::pluginsSeenByEntry;
using testing::probeProject;
using testing::realAppProject;
using testing::waitForFrame;

TEST(EngineLoadTest, LoadsTheRealAppModule) {
    Engine engine(realAppProject());

    EXPECT_TRUE(engine.load()) << engine.errorString().toStdString();
    EXPECT_TRUE(engine.errorString().isEmpty());
}

TEST(EngineLoadTest, FailsCleanlyWithoutModuleOrEntry) {
    struct Case {
        const char* what;
        RuntimeProject project;
        QString expectedInError;
    };
    RuntimeProject missingLibrary;
    missingLibrary.appLibraryPath = QStringLiteral(SONARA_RUN_DIR "/data/no_such_module.so");
    RuntimeProject missingEntry = realAppProject();
    missingEntry.entrypoint = QStringLiteral("no_such_entry");
    const Case cases[] = {
        {"missing library", missingLibrary, QStringLiteral("no_such_module.so")},
        {"missing entry", missingEntry, QStringLiteral("no_such_entry")},
    };
    for (const Case& c : cases) {
        Engine engine(c.project);
        EXPECT_FALSE(engine.load()) << c.what;
        EXPECT_TRUE(engine.errorString().contains(c.expectedInError))
            << c.what << ": " << engine.errorString().toStdString();

        ViewController controller(800, 600, c.project);
        EXPECT_EQ(controller.engine(), nullptr) << c.what;
        EXPECT_EQ(controller.view(), nullptr) << c.what;
        EXPECT_FALSE(controller.handleTopLevelMessage({}).has_value()) << c.what;
        controller.forceRedraw();
    }
}

TEST(EngineLoadTest, EntrySeesRegistrationsMadeRightAfterCreation) {
    ViewController controller(800, 600, probeProject({"first", "second"}));
    ASSERT_NE(controller.engine(), nullptr);
    Engine& engine = *controller.engine();
    engine.registrarForPlugin("HostChannel");
    engine.registrarForPlugin(plugins::kWindowManagerPlugin);

    ASSERT_TRUE(waitForFrame(engine));
    EXPECT_EQ(pluginsSeenByEntry(engine),
              QStringList({"HostChannel", plugins::kWindowManagerPlugin}));
    EXPECT_EQ(argumentsSeenByEntry(engine), QStringList({"first", "second"}));
}

// An entry that throws is told, with its reason, to whoever ends the program for it.
TEST(EngineLoadTest, AnEntryThatThrowsIsReportedWithItsReason) {
    const struct {
        const char* argument;
        const char* reason;
    } cases[] = {
        {"throw", "the probe's entry failed"},
        {"throw-other", "an exception of unknown type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        ViewController controller(800, 600, probeProject({QString::fromLatin1(c.argument)}));
        ASSERT_NE(controller.engine(), nullptr);
        QSignalSpy failures(controller.engine(), &Engine::entryFailed);
        ::testing::internal::CaptureStderr();
        const bool failed = QTest::qWaitFor([&] { return !failures.isEmpty(); }, 20000);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(failed);
        EXPECT_EQ(failures.first().value(0).toString(), QString::fromLatin1(c.reason));
        EXPECT_NE(printed.find(std::string("The app entry failed: ") + c.reason), std::string::npos)
            << printed;
    }
}

// The window as the host sets it up: hidden until the app shows it through its services.
// The size and title a window has when it is first shown.
class FirstShowWatch : public QObject {
public:
    explicit FirstShowWatch(QWidget& window) { window.installEventFilter(this); }

    std::optional<QSize> size;
    QString title;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !size) {
            const auto* window = static_cast<QWidget*>(watched);
            size = window->size();
            title = window->windowTitle();
        }
        return false;
    }
};

class RealAppWindowTest : public ::testing::Test {
protected:
    RealAppWindowTest() { FramelessWindow::configure(FramelessWindow::kHideOnStartup); }
    ~RealAppWindowTest() override { FramelessWindow::configure(0); }

    void embed(ViewController& controller) { controller.view()->setParent(&window_); }

    QWidget window_;
};

TEST_F(RealAppWindowTest, AppEntrySizesTitlesAndShowsTheWindow) {
    ViewController controller(1024, 640, realAppProject());
    ASSERT_NE(controller.engine(), nullptr);
    Engine& engine = *controller.engine();
    plugins::registerFramelessWindow(engine.registrarForPlugin(plugins::kFramelessWindowPlugin));
    plugins::registerWindowManager(engine.registrarForPlugin(plugins::kWindowManagerPlugin));
    embed(controller);
    auto* frameless = engine.service<FramelessWindow>();
    EXPECT_FALSE(frameless->permitsHostShow());
    const FirstShowWatch firstShow(window_);

    ASSERT_TRUE(waitForFrame(engine));
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(firstShow.title, QStringLiteral("OravinSonara系统"));
    EXPECT_TRUE(frameless->permitsHostShow());
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("OravinSonara系统"));
    // 1228.8 x 768, as far as the screen's available area allows.
    const QRect available = window_.screen()->availableGeometry();
    const QSize decorations = window_.frameGeometry().size() - window_.size();
    EXPECT_EQ(window_.size(), QSize(1229, 768).boundedTo(available.size() - decorations));
    // Shown once it had its title and size; only the frame, unknown before, can fit it again.
    EXPECT_EQ(firstShow.size, QSize(1229, 768).boundedTo(available.size()));
    EXPECT_EQ(window_.minimumSize(), window_.size());
    EXPECT_TRUE(available.contains(window_.frameGeometry()));
}

TEST_F(RealAppWindowTest, WindowStaysHiddenWithoutWindowServices) {
    ViewController controller(1024, 640, realAppProject());
    ASSERT_NE(controller.engine(), nullptr);
    embed(controller);

    ASSERT_TRUE(waitForFrame(*controller.engine()));
    EXPECT_FALSE(window_.isVisible());
}

}  // namespace
}  // namespace runtime
