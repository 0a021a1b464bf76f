#include "window/multi_window.h"

#include "window/sub_window.h"

namespace runtime {

MultiWindow::MultiWindow(RuntimeProject project) : project_(std::move(project)) {}

MultiWindow::~MultiWindow() = default;

void MultiWindow::setWindowCreatedHook(WindowCreatedHook hook) {
    hook_ = std::move(hook);
}

int MultiWindow::createWindow(const QString& arguments) {
    const int windowId = nextId_;
    RuntimeProject project = project_;
    project.entrypointArguments = {QStringLiteral("multi_window"), QString::number(windowId),
                                   arguments};
    auto window = std::make_unique<SubWindow>(project);
    if (!window->controller().engine()) {
        return 0;
    }
    ++nextId_;
    // The sub-window's entry runs on a later turn of the event loop, after the hook.
    if (hook_) {
        hook_(window->controller());
    }
    windows_.emplace(windowId, std::move(window));
    return windowId;
}

ViewController* MultiWindow::controller(int windowId) const {
    auto found = windows_.find(windowId);
    return found == windows_.end() ? nullptr : &found->second->controller();
}

void MultiWindow::closeWindow(int windowId) {
    windows_.erase(windowId);
}

}  // namespace runtime
