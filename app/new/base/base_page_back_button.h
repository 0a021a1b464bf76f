#pragma once

#include <QList>
#include <functional>

#include "widget/desktop/desktop_back_bar.h"

// The bar of BasePage and BasePageLess: the desktop back bar with the page's actions, whose
// button goes back on the current tab by route name, or runs `onTap` when one is given.
DesktopBackBar* basePageBackBar(const QList<QWidget*>& actions, std::function<void()> onTap = {});
