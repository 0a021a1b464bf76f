#include "new/pages/main/main_page.h"

#include "framework/controller_registry.h"
#include "new/route/route_names.h"

namespace {

// Runs before the base page looks the controller up. A main window still on its way out
// gives way: a new page always works on a new controller.
QWidget* registerMainLogic(QWidget* parent) {
    ControllerRegistry& registry = ControllerRegistry::instance();
    registry.routeRemoved(RouteNames::kMainWin);
    registry.putForRoute(std::make_shared<MainLogic>(std::make_shared<MainState>()),
                         RouteNames::kMainWin);
    return parent;
}

}  // namespace

MainPage::MainPage(const RouteResolver& routes, QWidget* parent)
    : BasePageLess<MainLogic>(registerMainLogic(parent)), routes_(routes) {}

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
    for (const NavigatorWrapperConfig& config : logic().state().contents) {
        stack->addWidget(new NavigatorWrapper(config, routes_));
    }
    auto showIndex = [stack](const int& index) {
        if (index >= 0 && index < stack->count()) {
            stack->setCurrentIndex(index);
        }
    };
    showIndex(logic().state().index.value());
    logic().state().index.ever(stack, showIndex);
    return stack;
}
