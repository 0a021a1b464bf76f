/*
 * Builds a tab bar and its matching view around one shared controller, which is what keeps the two
 * on the same tab. Either may be built first, since the controller is created on first use.
 */
#include "new/base/base_tab_bar_page.h"

#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/tab_bar_widget.h"

TabController& BaseTabBarPage::tabController() {
    if (!tabController_) {
        // The tab count is read from `onTabs` once, here; a later change in its size doesn't reach
        // the controller.
        tabController_ = new TabController(int(onTabs().size()), this);
    }
    return *tabController_;
}

TabBarWidget* BaseTabBarPage::onTabBar(const QColor& labelColor,
                                       const QColor& unselectedLabelColor) {
    BoxDecoration transparentMark;
    transparentMark.color = Qt::transparent;
    TabBarWidget::Options options;
    options.tabs = onTabs();
    options.controller = &tabController();
    options.labelFontSize = 16;
    options.unselectedLabelFontSize = 16;
    options.indicatorWeight = 0.1;
    options.labelFontWeight = 600;
    options.unselectedLabelFontWeight = 600;
    options.indicator = transparentMark;
    options.tabAlignment = TabAlignment::center;
    options.indicatorColor = QColor::fromRgba(0xFF3C69F8);
    options.dividerColor = Qt::transparent;
    options.labelColor = labelColor;
    options.unselectedLabelColor = unselectedLabelColor;
    return new TabBarWidget(options);
}

TabBarViewWidget* BaseTabBarPage::onTabBarView() {
    // `onTabWidgets` must match `onTabs` in number and order, as the controller was sized from the
    // latter.
    return new TabBarViewWidget(&tabController(), onTabWidgets());
}
