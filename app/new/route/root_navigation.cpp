#include "new/route/root_navigation.h"

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "new/route/route_tables.h"
#include "utils/clog.h"

namespace {

// Releases the controllers registered for a route once the route leaves the root navigator.
class RouteControllerRelease : public NavigatorObserver {
public:
    void didPop(Route* route, Route*) override { release(route); }
    void didRemove(Route* route, Route*) override { release(route); }
    void didReplace(Route*, Route* oldRoute) override { release(oldRoute); }

private:
    static void release(const Route* route) {
        if (route) {
            ControllerRegistry::instance().routeRemoved(route->name());
        }
    }
};

RouteControllerRelease& routeControllerRelease() {
    return AppContext::current("The route controller release").state<RouteControllerRelease>();
}

Navigator* rootNavigator(const AppNavigation& navigation) {
    Navigator* navigator = navigation.rootNavigator();
    if (!navigator) {
        clog("root navigator null");
    }
    return navigator;
}

}  // namespace

Navigator* RootNavigation::build(AppNavigation& navigation, const QString& initialRoute,
                                 const RouteTables& tables, QWidget* parent) {
    Navigator::Options options;
    options.onGenerateRoute = [&tables](const RouteSettings& settings) -> std::unique_ptr<Route> {
        const PageBuilder builder = tables.find(settings.name);
        QWidget* page = builder ? builder() : nullptr;
        if (!page) {
            return nullptr;
        }
        return std::make_unique<Route>(settings, page);
    };
    options.observers = {&routeControllerRelease()};
    options.initialRoute = initialRoute;
    return navigation.buildRoot(std::move(options), parent);
}

std::optional<QFuture<QVariant>> RootNavigation::toNamed(const AppNavigation& navigation,
                                                         const QString& name,
                                                         const QVariant& arguments) {
    Navigator* navigator = rootNavigator(navigation);
    return navigator ? navigator->pushNamed(name, arguments) : std::nullopt;
}

std::optional<QFuture<QVariant>> RootNavigation::offAllNamed(const AppNavigation& navigation,
                                                             const QString& name,
                                                             const QVariant& arguments) {
    Navigator* navigator = rootNavigator(navigation);
    if (!navigator) {
        return std::nullopt;
    }
    return navigator->pushNamedAndRemoveUntil(name, arguments, [](const Route&) { return false; });
}

bool RootNavigation::back(const AppNavigation& navigation, const QVariant& result) {
    Navigator* navigator = rootNavigator(navigation);
    return navigator && navigator->pop(result);
}
