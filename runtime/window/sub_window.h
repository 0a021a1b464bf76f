#pragma once

#include <QWidget>

#include "engine/view_controller.h"

namespace runtime {

// A top-level window of the multi-window service, holding the view of its own engine.
class SubWindow : public QWidget {
public:
    static constexpr int kPhysicalWidth = 1280;
    static constexpr int kPhysicalHeight = 720;

    explicit SubWindow(const RuntimeProject& project);

    ViewController& controller() { return controller_; }

private:
    ViewController controller_;
};

}  // namespace runtime
