#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "engine/runtime_project.h"

namespace runtime {

class ViewController;
class SubWindow;

// Sub-windows, each with an engine of its own running the app's entry with
// {"multi_window", id, arguments}. The hook runs for every new sub-window before its entry.
class MultiWindow {
public:
    using WindowCreatedHook = std::function<void(ViewController& controller)>;

    // The project of the engine that creates the sub-windows; its app module runs in each.
    explicit MultiWindow(RuntimeProject project);
    ~MultiWindow();

    void setWindowCreatedHook(WindowCreatedHook hook);

    // Creates a hidden sub-window; 0 when its engine cannot be created.
    int createWindow(const QString& arguments);
    ViewController* controller(int windowId) const;  // null for an unknown id
    void closeWindow(int windowId);

private:
    RuntimeProject project_;
    WindowCreatedHook hook_;
    std::map<int, std::unique_ptr<SubWindow>> windows_;
    int nextId_ = 1;
};

}  // namespace runtime
