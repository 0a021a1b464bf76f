#pragma once

#include <QPointer>
#include <memory>

#include "engine/runtime_project.h"
#include "engine/runtime_view.h"
#include "window/window_message.h"

namespace runtime {

class Engine;

// Owns an engine and the view it draws into; the host embeds the view in its window.
class ViewController {
public:
    // Width and height in physical pixels. engine() and view() are null when the app module
    // cannot be loaded. The app's entry runs on the next turn of the event loop.
    ViewController(int width, int height, const RuntimeProject& project);
    // Shuts the engine down (its plugins first), then deletes the view unless the window that
    // embedded it has already done so.
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    Engine* engine() const { return engine_.get(); }
    RuntimeView* view() const { return view_; }

    WindowMessageResult handleTopLevelMessage(const WindowMessage& message);
    void forceRedraw();

private:
    std::unique_ptr<Engine> engine_;
    QPointer<RuntimeView> view_;
};

}  // namespace runtime
