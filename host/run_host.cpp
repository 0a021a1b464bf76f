#include "run_host.h"

#include <QAccessible>
#include <QApplication>
#include <QStringDecoder>
#include <QThreadPool>
#include <memory>

#include "engine/engine.h"
#include "engine/runtime_project.h"
#include "engine/view_controller.h"
#include "host_log.h"
#include "host_window.h"
#include "platform/screen_saver_inhibit.h"
#include "platform/sleep_resume_watch.h"
#include "single_instance_guard.h"
#include "speech/speech_evaluator.h"
#include "start_stop_message.h"
#include "widget_map_server.h"
#include "window_geometry.h"

namespace host {

namespace {

constexpr char kSingleInstanceName[] = "app_single_instance_mutex";
constexpr char kDataFolder[] = "data";

QString decodeArgument(const char* argument) {
    QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    const QString text = decoder(QByteArrayView(argument));
    return decoder.hasError() ? QString() : text;
}

}  // namespace

QStringList CollectCommandLineArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.append(decodeArgument(argv[index]));
    }
    return arguments;
}

int runHost(int& argc, char** argv, HostPlatform platform) {
    // Read before QApplication takes its own options out of argv.
    const QStringList arguments = CollectCommandLineArguments(argc, argv);
    // No Qt::AA_ShareOpenGLContexts: the shared GL context it makes loads the GL driver and LLVM
    // at every start. The web views' engine, loaded with the first page (WebEngineModule),
    // composites in software and is given a shared context that is never created.
    QApplication application(argc, argv);

    SingleInstanceGuard guard(QString::fromLatin1(kSingleInstanceName));
    switch (guard.start()) {
        case InstanceStart::giveWay:
            return 0;
        case InstanceStart::stop:
            // The reason is in the log.
            ShowStartStopMessage(QStringLiteral("无法锁定数据文件夹，程序无法启动。\n") +
                                 guard.lockPath());
            return 1;
        case InstanceStart::run:
            break;
    }

    runtime::RuntimeProject project = runtime::RuntimeProject::fromDataFolder(kDataFolder);
    project.entrypointArguments = arguments;
    HostWindow window(std::move(project), platform);
    QObject::connect(&guard, &SingleInstanceGuard::raiseRequested, &window,
                     &HostWindow::RestoreAndRaise);

    const QPoint origin = centredStartOrigin(platform.screens.primaryScreenSize());
    if (!window.CreateTopLevel(QStringLiteral("Sonara平台"), origin, kStartWindowSize)) {
        return 1;
    }
    // An app whose entry failed has nothing to show: the program ends rather than live on
    // windowless, holding the data folder's lock that every later start would give way to.
    runtime::Engine* engine = window.viewController()->engine();
    QObject::connect(engine, &runtime::Engine::entryFailed, &application,
                     [](const QString& reason) {
                         WriteHostLog("The app did not start: %s", reason.toUtf8().constData());
                         QCoreApplication::exit(1);
                     });
    // The socket's set-up (a folder, its mode, a rename) waits for the first picture; until then
    // a later start gives way to the lock alone.
    engine->setNextPaintCallback([&guard] { guard.listen(); });
    window.SetQuitWhenClosed(true);
    // Qt's raster engine splits every large fill among the threads of the global pool: for the
    // first frame's pictures it would start one thread per core, each costing more to start than
    // the share of the fill it draws. One thread until the first picture is shown, then as many
    // as the machine has.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int poolThreads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    engine->setNextPaintCallback([pool, poolThreads] { pool->setMaxThreadCount(poolThreads); });
    window.ShowNormal();
    // A program that drives the desktop (the walk) asks here where the controls are laid out.
    WidgetMapServer widgetMap;
    const QString widgetMapPath = qEnvironmentVariable("SONARA_WIDGET_MAP");
    if (!widgetMapPath.isEmpty()) {
        widgetMap.listen(widgetMapPath);
    }
    // QApplication::exec() would set the accessibility root before the first event: its bridge
    // connects to the session bus and blocks until it is up (without a bus, until a failed
    // autolaunch has ended), holding back the app's first frame and the window with it. Set
    // once the window shows its first picture.
    engine->setNextPaintCallback([] { QAccessible::setRootObject(qApp); });
    // The desktop's services are reached after that picture too, for the same reason.
    std::unique_ptr<platform::ScreenSaverInhibit> screenAwake;
    std::unique_ptr<platform::SleepResumeWatch> sleepWatch;
    engine->setNextPaintCallback([&screenAwake, &sleepWatch, &window] {
        // The screen stays on for as long as the program runs.
        screenAwake = std::make_unique<platform::ScreenSaverInhibit>(QDBusConnection::sessionBus());
        screenAwake->hold();
        sleepWatch =
            std::make_unique<platform::SleepResumeWatch>(QDBusConnection::systemBus(), [&window] {
                runtime::WindowMessage resumed;
                resumed.type = runtime::WindowMessageType::PowerBroadcast;
                resumed.wparam = runtime::WindowMessage::kPowerResumeAutomatic;
                window.HandleMessage(resumed);
            });
    });
    const int exitCode = QCoreApplication::exec();
    // Speech workers still running end now, while everything they report to is alive.
    SpeechEvaluator::processEvaluator()->Shutdown();
    return exitCode;
}

}  // namespace host
