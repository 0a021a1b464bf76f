#pragma once

#include <functional>

class QWidget;

// Views one feature draws that others show the same way without including it: the mock test's
// three dots blinking while a part is scored. The composition root installs each; until then,
// none is built.
struct SharedViews {
    std::function<QWidget*()> scoringDots = []() -> QWidget* { return nullptr; };
};

// The views of the running application.
SharedViews& sharedViews();
