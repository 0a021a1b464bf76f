#pragma once

#include <memory>

#include "keyboard/touch_keyboard.h"

namespace runtime {
class Engine;
struct MethodCall;
class MethodResult;
}  // namespace runtime

namespace host {

// Answers "com.kavro.windowsKeyboard": every method replies a bool, and nothing happens on a
// machine without touch input.
void HandleKeyboardMethodCall(TouchKeyboard& keyboard, const runtime::MethodCall& call,
                              std::unique_ptr<runtime::MethodResult> result);

// Installs the touch-keyboard channel on the engine.
void RegisterKeyboardMethodChannel(runtime::Engine& engine,
                                   std::shared_ptr<TouchKeyboard> keyboard = nullptr);

}  // namespace host
