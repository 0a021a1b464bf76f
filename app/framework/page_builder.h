#pragma once

#include <functional>

class QWidget;

// Makes a new page for one push; the caller owns it.
using PageBuilder = std::function<QWidget*()>;
