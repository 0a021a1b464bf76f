#include "new/route/navigator_wrapper.h"

#include <QVBoxLayout>

#include "framework/app_context.h"
#include "utils/desktop_device_login_guard.h"

namespace {

struct DeviceLoginCheckSlot {
    // Nobody waits for the check; the context keeps it until it finishes.
    DeviceLoginCheck check = [](const QString& source) {
        appContext().tasks().start(DesktopDeviceLoginGuard::check(source));
    };
};

DeviceLoginCheck& installedDeviceLoginCheck() {
    return AppContext::current("The device login check").state<DeviceLoginCheckSlot>().check;
}

void runDeviceLoginCheck(const QString& source) {
    if (const DeviceLoginCheck& check = installedDeviceLoginCheck()) {
        check(source);
    }
}

// A page filled with the theme's background, as every page of a tab shows.
QWidget* tabPageBox(QWidget* page) {
    auto* box = new QWidget;
    box->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (page) {
        layout->addWidget(page);
    }
    return box;
}

}  // namespace

QString toString(PageTransitionType type) {
    switch (type) {
        case PageTransitionType::fadeScale:
            return QStringLiteral("PageTransitionType.fadeScale");
    }
    return {};
}

void setDeviceLoginCheck(DeviceLoginCheck check) {
    installedDeviceLoginCheck() = std::move(check);
}

DesktopNavigationObserver::DesktopNavigationObserver(std::function<void()> onReturnToRoot)
    : onReturnToRoot_(std::move(onReturnToRoot)) {}

void DesktopNavigationObserver::didPush(Route* route, Route*) {
    runDeviceLoginCheck("push " + route->name());
}

void DesktopNavigationObserver::didPop(Route* route, Route* previousRoute) {
    runDeviceLoginCheck("pop " + route->name());
    if (previousRoute && previousRoute->isFirst() && onReturnToRoot_) {
        onReturnToRoot_();
    }
}

void DesktopNavigationObserver::didReplace(Route* newRoute, Route*) {
    runDeviceLoginCheck("replace " + newRoute->name());
}

NavigatorWrapper::NavigatorWrapper(NavigatorWrapperConfig config, const RouteResolver& tables,
                                   QWidget* parent)
    : QWidget(parent),
      config_(std::move(config)),
      tables_(tables),
      observer_(config_.onReturnToRoot) {
    Navigator::Options options;
    options.onGenerateRoute = [this](const RouteSettings& s) { return generateRoute(s); };
    options.observers = {&observer_};
    options.key = config_.tabNavigatorKey;
    navigator_ = new Navigator(std::move(options));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
}

std::unique_ptr<Route> NavigatorWrapper::generateRoute(const RouteSettings& settings) const {
    QWidget* page = nullptr;
    if (settings.name == config_.tabKey) {
        page = buildTabRoot();
    } else if (const PageBuilder builder = tables_.find(settings.name)) {
        page = builder();
    } else {
        page = buildTabRoot();
    }
    return std::make_unique<Route>(settings, tabPageBox(page));
}

QWidget* NavigatorWrapper::buildTabRoot() const {
    const std::vector<RouteEntry>* entries = tables_.tabEntries(config_.tabKey);
    const auto& tabs = tables_.winRoutes();
    if (!entries && config_.tabIndex >= 0 && config_.tabIndex < static_cast<int>(tabs.size())) {
        entries = &tabs[static_cast<size_t>(config_.tabIndex)].second;
    }
    if (!entries || entries->empty() || !entries->front().page) {
        return nullptr;  // an empty box
    }
    return entries->front().page();
}
