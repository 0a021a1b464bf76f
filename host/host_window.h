#pragma once

#include <memory>

#include "engine/runtime_project.h"
#include "redraw_timer.h"
#include "win32_window.h"

namespace runtime {
class ViewController;
}

namespace host {

// The main window: hosts the app's view and keeps it redrawn after size, settings, display,
// power-resume and DPI changes.
class HostWindow : public Win32Window {
public:
    static constexpr uintptr_t kRedrawTimerId = 18002;

    HostWindow(runtime::RuntimeProject project, HostPlatform platform,
               const RedrawTimerFactory& makeRedrawTimer = makeQtRedrawTimer);
    ~HostWindow() override;

    runtime::WindowMessageResult HandleMessage(const runtime::WindowMessage& message) override;

    // Shows the window, unless it is to stay hidden until the app shows it.
    bool ShowNormal();
    // What another start of the program asks for: restore and raise a window that is shown.
    void RestoreAndRaise();

    runtime::ViewController* viewController() const { return viewController_.get(); }

protected:
    bool OnCreate() override;
    void OnDestroyTopLevel() override;

private:
    bool permitsHostShow() const;
    void ResyncChildView();
    void StartRedrawBurst(int ticks, int intervalMs);
    void onRedrawTick();

    runtime::RuntimeProject project_;
    std::unique_ptr<runtime::ViewController> viewController_;
    std::unique_ptr<RedrawTimer> redrawTimer_;
    int redrawTicksRemaining_ = 0;
};

}  // namespace host
