#pragma once

#include <functional>

class QWidget;

// The title of BasePage and BasePageLess: a 72 x 36 "返回" button that goes back on the current
// tab by route name, or runs `onTap` when one is given.
QWidget* basePageBackButton(std::function<void()> onTap = {});
