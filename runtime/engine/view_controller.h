#pragma once

#include <memory>

#include "engine/runtime_project.h"
#include "window/window_message.h"

class QWidget;

namespace runtime {

class Engine;
class RuntimeView;

// Owns an engine and the view it draws into; the host embeds the view in its window.
class ViewController {
public:
    // Width and height in physical pixels. engine() and view() are null when the app module
    // cannot be loaded.
    ViewController(int width, int height, const RuntimeProject& project);
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    Engine* engine() const { return engine_.get(); }
    RuntimeView* view() const { return view_.get(); }

    WindowMessageResult handleTopLevelMessage(const WindowMessage& message);
    void forceRedraw();

private:
    std::unique_ptr<RuntimeView> view_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace runtime
