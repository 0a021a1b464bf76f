#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QVariant>

#include "framework/rx.h"
#include "lib_base/route/navigator.h"
#include "new/route/navigator_wrapper.h"

// One tab of the main window: its title and its two icons (none when the tab has none).
struct MainTab {
    QString title;
    QString icon;
    QString selectedIcon;
};

// The observable state of the main window, owned by its controller.
struct MainState {
    // Starts on the exam tab.
    Rx<int> index{1};
    Rx<bool> showDesktopHeader{true};
    // Empty: the header shows the session's user name.
    Rx<QString> userName{QString()};
    // Whether the tab bar is shown (hidden around a test).
    Rx<bool> showTab{true};
    std::vector<MainTab> tab;
    // How to build each content navigator, in index order; the page builds each one when its
    // tab is first shown.
    std::vector<NavigatorWrapperConfig> contents;
    // The key of each content navigator, in index order; shared with the page, which keeps the
    // keys of the navigators it built until they are gone.
    std::vector<std::shared_ptr<NavigatorKey>> navigatorKeys;
    // The arguments of the latest named tab navigation.
    QVariant tabArguments;
};
