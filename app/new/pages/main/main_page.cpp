#include "new/pages/main/main_page.h"

#include <QVBoxLayout>

#include "framework/controller_registry.h"
#include "new/route/route_names.h"

namespace {

std::vector<QString> tabKeysOf(const RouteResolver& routes) {
    std::vector<QString> keys;
    for (const auto& tab : routes.winRoutes()) {
        keys.push_back(tab.first);
    }
    return keys;
}

// Runs before the base page looks the controller up. A main window still on its way out
// gives way: a new page always works on a new controller.
QWidget* registerMainLogic(const ShellServices& services, QWidget* parent,
                           const RouteResolver& routes) {
    ControllerRegistry& registry = ControllerRegistry::instance();
    registry.routeRemoved(RouteNames::kMainWin);
    registry.putForRoute(
        std::make_shared<MainLogic>(services, std::make_shared<MainState>(), tabKeysOf(routes)),
        RouteNames::kMainWin);
    return parent;
}

}  // namespace

MainPage::MainPage(const ShellServices& services, const RouteResolver& routes, QWidget* parent)
    : BasePageLess<MainLogic>(registerMainLogic(services, parent, routes)), routes_(routes) {}

MainPage::~MainPage() {
    delete content_.data();
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.find<MainLogic>().get() == &logic()) {
        registry.routeRemoved(RouteNames::kMainWin);
    }
}

QStackedWidget* MainPage::onContent() {
    auto* stack = new QStackedWidget;
    content_ = stack;
    contentKeys_ = logic().state().navigatorKeys;
    // Each tab's navigator, and with it its root page, is built when the tab is first shown.
    for (std::size_t i = 0; i < logic().state().contents.size(); ++i) {
        auto* slot = new QWidget;
        auto* layout = new QVBoxLayout(slot);
        layout->setContentsMargins(0, 0, 0, 0);
        stack->addWidget(slot);
    }
    auto showIndex = [this, stack](const int& index) {
        if (index < 0 || index >= stack->count()) {
            return;
        }
        QWidget* slot = stack->widget(index);
        if (slot->layout()->isEmpty()) {
            slot->layout()->addWidget(new NavigatorWrapper(
                logic().state().contents[static_cast<std::size_t>(index)], routes_));
        }
        stack->setCurrentIndex(index);
    };
    showIndex(logic().state().index.value());
    logic().state().index.ever(stack, showIndex);
    return stack;
}
