#pragma once

#include <memory>

#include <QVariant>

#include "lib_base/route/navigator.h"

// A route for a page pushed by object: named after the page's class, with `arguments`, moving in
// and out by the 200 ms horizontal shared-axis transition.
std::unique_ptr<Route> getRoute(const QVariant& arguments, QWidget* page);
