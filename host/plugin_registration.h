#pragma once

namespace runtime {
class Engine;
class ViewController;
}  // namespace runtime

namespace host {

// Registers every plugin on the main window's engine, in a fixed order.
void RegisterPlugins(runtime::Engine& engine);

// Registers the sub-window set of plugins on the engine of a new sub-window.
void RegisterSubWindowPlugins(runtime::ViewController& controller);

}  // namespace host
