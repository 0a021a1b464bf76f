// From an accepted login reply to the first paint of the "/mainWin" route's page, against the
// loopback stand-in of the maker's services: the session's profile, phone, avatar and profile
// steps, then the navigation and the frame. The resident memory once that frame is painted is
// reported beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <nlohmann/json.hpp>

#include "bench_app_context.h"
#include "bench_run.h"
#include "config/service_settings.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "http/http.h"
#include "new/model/get_info_model.h"
#include "new/route/navigator.h"
#include "new/route/root_navigation.h"
#include "new/route/route_names.h"
#include "new/route/route_page.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "standin_server.h"
#include "utils/desktop_account_steps.h"
#include "utils/user_utils.h"

namespace {

// The resident set of this process in megabytes, from /proc.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// Whatever page the application builds for "/mainWin"; a plain one while it builds none.
QWidget* mainWindowPage() {
    const PageBuilder build = RoutePage::tables().find(RouteNames::kMainWin);
    return build ? build() : new QWidget;
}

// Notes the first paint of the page the root navigator shows on top.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(Navigator& navigator) : navigator_(navigator) {
        qApp->installEventFilter(this);
    }
    ~FirstPaintWatch() override { qApp->removeEventFilter(this); }

    void arm(QWidget* previous) {
        previous_ = previous;
        painted_ = false;
    }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint && !navigator_.routes().isEmpty()) {
            QWidget* top = navigator_.routes().last()->page();
            auto* widget = qobject_cast<QWidget*>(watched);
            if (top != previous_ && widget && (widget == top || top->isAncestorOf(widget))) {
                painted_ = true;
            }
        }
        return false;
    }

private:
    Navigator& navigator_;
    QPointer<QWidget> previous_;
    bool painted_ = false;
};

struct LoginBenchWorld {
    StandinServer server;
    BenchAppContext context;
    DesktopAccountSteps accountSteps;
    RouteTables tables{{{RouteNames::kMain, [] { return new QWidget; }, {}},
                        {RouteNames::kMainWin, mainWindowPage, {}}},
                       {}};
    QWidget window;
    Navigator* navigator = nullptr;

    bool start() {
        if (!server.isRunning()) {
            return false;
        }
        ServiceSettings settings = AppContext::current().settings();
        settings.apiBase = settings.otherApiBase = settings.contentBase =
            server.baseUrl().toString();
        AppContext::current().setSettings(std::make_shared<const ServiceSettings>(settings));
        AppContext::current().setHttpClients(HttpClientRegistry::create(settings));
        initializeEntityRegistry();
        SessionServices services;
        services.accountSteps = &accountSteps;
        services.offAllNamed = [](const QString& route) { RootNavigation::offAllNamed(route); };
        setSessionServices(std::move(services));
        window.resize(1200, 760);
        navigator = RootNavigation::build(RouteNames::kMain, tables, &window);
        navigator->setGeometry(window.rect());
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

UserInfo fixtureUser() {
    UserInfo user;
    user.userId = QStringLiteral("20001");
    user.phone = QStringLiteral("13900000001");
    return user;
}

// Made by main once the application exists; gone before it.
LoginBenchWorld* benchWorld = nullptr;

void BM_LoginReplyToMainWindowFirstPaint(benchmark::State& state) {
    if (!benchWorld) {
        state.SkipWithError("the stand-in server or the window did not start");
        return;
    }
    LoginBenchWorld& world = *benchWorld;
    FirstPaintWatch watch(*world.navigator);
    double resident = 0;
    for (auto _ : state) {
        QCoro::waitFor(UserUtils::logOut());
        RootNavigation::offAllNamed(RouteNames::kMain);
        QCoreApplication::processEvents();
        watch.arm(world.navigator->routes().last()->page());
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(UserUtil::loginSuccess(fixtureUser()));
        if (!QTest::qWaitFor([&] { return watch.painted(); }, 10000)) {
            state.SkipWithError("the main window never painted");
            return;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        resident = residentMegabytes();
    }
    state.counters["rss_mb"] = resident;
}
BENCHMARK(BM_LoginReplyToMainWindowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int status = 0;
    {
        LoginBenchWorld world;
        if (world.start()) {
            benchWorld = &world;
        }
        status = runBenchmarks(argc, argv);
        benchWorld = nullptr;
        delete world.navigator;
    }
    return status;
}
