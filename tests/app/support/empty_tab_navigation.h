#pragma once

#include <memory>

#include <QSize>
#include <QTest>

#include "lib_base/route/navigator.h"
#include "new/route/navigator_wrapper.h"
#include "new/route/root_navigation.h"
#include "new/route/route_page.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"

// The application's root navigator, for the dialogs, and the main window's first tab as a
// navigator on the application's routes with an empty root, both shown at one size. Pages
// opened by name on the first tab land on it.
class EmptyTabNavigation {
public:
    // False when a window did not show.
    bool show(QSize size) {
        root_.reset(RootNavigation::build(testNavigation(), QStringLiteral("/tab3"),
                                          RoutePage::tables(), nullptr));
        root_->resize(size);
        root_->show();
        NavigatorWrapperConfig config;
        // A tab that no table knows: an empty root.
        config.tabIndex = -1;
        config.tabKey = QStringLiteral("/emptyTab");
        config.tabNavigatorKey = &tabKey_;
        tab_ = std::make_unique<NavigatorWrapper>(config, RoutePage::tables());
        tab_->resize(size);
        tab_->show();
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&tabKey_});
        return QTest::qWaitForWindowExposed(root_.get()) &&
               QTest::qWaitForWindowExposed(tab_.get());
    }

    // Closes the root first, then the tab; the closed routes' controllers are released.
    void close() {
        root_.reset();
        host_.reset();
        tab_.reset();
        releaseClosedRoutes();
    }

    // From now on navigation is only asked for: no tab navigator takes the pushes.
    void onlyRecordNavigation() {
        host_.reset();
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{});
    }

    Navigator& root() const { return *root_; }
    Navigator& tab() const { return *tab_->navigator(); }
    const FakeMainTabHost& host() const { return *host_; }

    // The page of the tab's top route (inside the box the tab puts its pages in).
    template <class Page>
    Page* topPage() const {
        QWidget* shown = tab().currentRoute()->page();
        auto* page = qobject_cast<Page*>(shown);
        return page ? page : shown->findChild<Page*>();
    }

private:
    std::unique_ptr<Navigator> root_;
    NavigatorKey tabKey_;
    std::unique_ptr<NavigatorWrapper> tab_;
    std::unique_ptr<FakeMainTabHost> host_;
};
