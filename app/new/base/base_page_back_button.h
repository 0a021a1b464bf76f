#pragma once

class QWidget;

// The title of BasePage and BasePageLess: a 72 x 36 "返回" button that goes back on the current
// tab by route name.
QWidget* basePageBackButton();
