#pragma once

#include <QColor>
#include <QList>
#include <QStringList>

#include "new/base/base_page.h"

class TabBarViewWidget;
class TabBarWidget;
class TabController;

// A page of tabs: its tab bar and tab bodies share one selection, made at the first build for as
// many tabs as onTabs has. The page places onTabBar and onTabBarView where it wants them (often
// the bar as its title and the bodies in its content); bodies are kept across tab switches.
class BaseTabBarPage : public BasePage {
    Q_OBJECT
public:
    using BasePage::BasePage;

    TabController& tabController();

protected:
    // The tab titles and the tab bodies, in the same order; the page implements both.
    virtual QStringList onTabs() = 0;
    virtual QList<QWidget*> onTabWidgets() = 0;

    // The centred, non-scrolling bar of 16-size titles at weight 600 with no visible mark.
    virtual TabBarWidget* onTabBar(const QColor& labelColor, const QColor& unselectedLabelColor);
    virtual TabBarViewWidget* onTabBarView();

private:
    TabController* tabController_ = nullptr;
};
