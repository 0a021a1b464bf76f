#include "keyboard/keyboard_channel.h"

#include "channel/method_channel.h"
#include "channel/method_result.h"
#include "codec/method_types.h"
#include "engine/engine.h"
#include "platform/desktop_touch_keyboard.h"

namespace host {

namespace {

constexpr char kKeyboardChannel[] = "com.kavro.windowsKeyboard";

}  // namespace

void HandleKeyboardMethodCall(TouchKeyboard& keyboard, const runtime::MethodCall& call,
                              std::unique_ptr<runtime::MethodResult> result) {
    const std::string& method = call.method;
    const bool known = method == "showSoftKeyboard" || method == "hideSoftKeyboard" ||
                       method == "closeSoftKeyboard";
    if (!known) {
        result->notImplemented();
        return;
    }
    if (!keyboard.hasTouchDigitizer()) {
        result->success(false);
        return;
    }
    if (method == "showSoftKeyboard") {
        result->success(keyboard.showKeyboard());
        return;
    }
    if (method == "hideSoftKeyboard") {
        keyboard.minimiseKeyboard();
    } else {
        keyboard.closeKeyboard();
    }
    result->success(true);
}

void RegisterKeyboardMethodChannel(runtime::Engine& engine,
                                   std::shared_ptr<TouchKeyboard> keyboard) {
    if (!keyboard) {
        keyboard = std::make_shared<platform::DesktopTouchKeyboard>();
    }
    runtime::MethodChannel(engine.messenger(), kKeyboardChannel)
        .setMethodCallHandler([keyboard](const runtime::MethodCall& call,
                                         std::unique_ptr<runtime::MethodResult> result) {
            HandleKeyboardMethodCall(*keyboard, call, std::move(result));
        });
}

}  // namespace host
