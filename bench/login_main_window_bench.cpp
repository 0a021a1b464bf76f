// From an accepted login reply to the main window's exam home painted with its data, against the
// loopback stand-in of the maker's services: the session's profile, phone, avatar and profile
// steps, the navigation and the frame, then the exam home's three loads (scores, score totals,
// records) and its first paint after them. The resident memory then is reported beside it.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

#include "bench_app_context.h"
#include "bench_run.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "http/http.h"
#include "lib_base/controls_services.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "main/app_init.h"
#include "new/model/get_info_model.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_shell_loads.h"
#include "new/route/root_navigation.h"
#include "new/route/route_names.h"
#include "new/route/route_page.h"
#include "new/utils/desktop_account_steps.h"
#include "new/utils/session_services.h"
#include "new/utils/user_network_session.h"
#include "new/utils/user_util.h"
#include "page/windows/exam/page/exam_desktop_page.h"
#include "standin_server.h"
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

QCoro::Task<void> countedLoad(std::function<QCoro::Task<void>()> load, int* ended) {
    co_await load();
    ++*ended;
}

// Counts the exam home's loads that ended, around the application's own.
void countHomeLoads(MainShellHooks& hooks, int* ended) {
    for (auto* load :
         {&hooks.getExamScore, &hooks.getMachineExamScoreTotal, &hooks.getMachineListOnline}) {
        *load = [inner = *load, ended] { return countedLoad(inner, ended); };
    }
}
constexpr int kHomeLoads = 3;

// Notes the first paint of the exam home, on the page the root navigator shows on top, once
// its loads have ended and its record list shows.
class HomePaintWatch : public QObject {
public:
    explicit HomePaintWatch(Navigator& navigator) : navigator_(navigator) {
        qApp->installEventFilter(this);
    }
    ~HomePaintWatch() override { qApp->removeEventFilter(this); }

    void arm() {
        loadsEnded_ = 0;
        painted_ = false;
    }
    int* loadsEnded() { return &loadsEnded_; }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && loadsEnded_ >= kHomeLoads && event->type() == QEvent::Paint &&
            !navigator_.routes().isEmpty()) {
            auto* home = navigator_.routes().last()->page()->findChild<ExamDesktopPage*>();
            auto* widget = qobject_cast<QWidget*>(watched);
            // The record list shows only once its load succeeded.
            const bool recordsShown = home && (home->recordGrid() || home->recordEmptyView());
            painted_ = recordsShown && widget && (widget == home || home->isAncestorOf(widget));
        }
        return false;
    }

private:
    Navigator& navigator_;
    int loadsEnded_ = 0;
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
    std::unique_ptr<HomePaintWatch> watch;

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
        // The page models the providers are built from, as start-up registers them.
        setupServiceLocator(getIt());
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        SessionServices services;
        services.accountSteps = &accountSteps;
        AppNavigation& navigation = AppContext::current().controls().navigation;
        services.offAllNamed = [&navigation](const QString& route) {
            RootNavigation::offAllNamed(navigation, route);
        };
        setSessionServices(std::move(services));
        // Requests carry the signed-in user, as in the running program.
        AppContext::current().setNetworkSession(std::make_shared<UserNetworkSession>());
        window.resize(1200, 760);
        navigator = RootNavigation::build(navigation, RouteNames::kMain, tables, &window);
        navigator->setGeometry(window.rect());
        watch = std::make_unique<HomePaintWatch>(*navigator);
        installMainShellLoads(mainShellHooks());
        countHomeLoads(mainShellHooks(), watch->loadsEnded());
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

void BM_LoginReplyToExamHomeWithData(benchmark::State& state) {
    if (!benchWorld) {
        state.SkipWithError("the stand-in server or the window did not start");
        return;
    }
    LoginBenchWorld& world = *benchWorld;
    HomePaintWatch& watch = *world.watch;
    double resident = 0;
    for (auto _ : state) {
        QCoro::waitFor(UserUtils::logOut());
        RootNavigation::offAllNamed(AppContext::current().controls().navigation, RouteNames::kMain);
        QCoreApplication::processEvents();
        watch.arm();
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(UserUtil::loginSuccess(fixtureUser()));
        if (!QTest::qWaitFor([&] { return watch.painted(); }, 10000)) {
            state.SkipWithError("the exam home never painted with its data");
            return;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        resident = residentMegabytes();
    }
    state.counters["rss_mb"] = resident;
}
BENCHMARK(BM_LoginReplyToExamHomeWithData)->UseManualTime()->Unit(benchmark::kMillisecond);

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
        world.watch.reset();
        delete world.navigator;
    }
    return status;
}
