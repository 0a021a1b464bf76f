#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QStackedWidget>

#include "lib_base/route/route_resolver.h"
#include "new/base/base_page_less.h"
#include "new/pages/main/main_logic.h"

// The base of the main window: made with a new controller and state, which it registers so
// that any code finds the one live MainLogic by type, and releases with the page.
class MainPage : public BasePageLess<MainLogic> {
    Q_OBJECT

public:
    // `routes` resolves the names opened inside the tabs; it must outlive the page.
    MainPage(const ShellServices& services, const RouteResolver& routes, QWidget* parent = nullptr);
    ~MainPage() override;

protected:
    // Every content navigator in one stack showing the current index; all stay alive. The
    // stack made before is the caller's to delete first.
    QStackedWidget* onContent();

private:
    const RouteResolver& routes_;
    QPointer<QStackedWidget> content_;
    // The navigators' keys outlive the navigators.
    std::vector<std::shared_ptr<NavigatorKey>> contentKeys_;
};
