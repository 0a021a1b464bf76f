#include <gtest/gtest.h>

#include "engine/engine.h"
#include "keyboard/keyboard_channel.h"
#include "method_call_helper.h"
#include "platform/desktop_touch_keyboard.h"

namespace {

using runtime::EncodableValue;

class FakeTouchKeyboard : public host::TouchKeyboard {
public:
    bool hasTouchDigitizer() const override { return touch; }
    bool showKeyboard() override {
        ++shown;
        return canShow;
    }
    void minimiseKeyboard() override { ++minimised; }
    void closeKeyboard() override { ++closed; }

    bool touch = true;
    bool canShow = true;
    int shown = 0;
    int minimised = 0;
    int closed = 0;
};

EncodableValue callKeyboard(runtime::Engine& engine, const char* method) {
    return callMethod(engine.messenger(), "com.kavro.windowsKeyboard", method).value;
}

TEST(TouchKeyboardChannel, WithTouchInputEachMethodDoesItsOneThing) {
    auto keyboard = std::make_shared<FakeTouchKeyboard>();
    runtime::Engine engine{runtime::RuntimeProject{}};
    host::RegisterKeyboardMethodChannel(engine, keyboard);

    EXPECT_EQ(callKeyboard(engine, "showSoftKeyboard"), EncodableValue(true));
    keyboard->canShow = false;
    EXPECT_EQ(callKeyboard(engine, "showSoftKeyboard"), EncodableValue(false));
    EXPECT_EQ(callKeyboard(engine, "hideSoftKeyboard"), EncodableValue(true));
    EXPECT_EQ(callKeyboard(engine, "closeSoftKeyboard"), EncodableValue(true));
    EXPECT_EQ(keyboard->shown, 2);
    EXPECT_EQ(keyboard->minimised, 1);
    EXPECT_EQ(keyboard->closed, 1);
}

TEST(TouchKeyboardChannel, WithoutTouchInputEverythingIsFalseAndUntouched) {
    auto keyboard = std::make_shared<FakeTouchKeyboard>();
    keyboard->touch = false;
    runtime::Engine engine{runtime::RuntimeProject{}};
    host::RegisterKeyboardMethodChannel(engine, keyboard);
    for (const char* method : {"showSoftKeyboard", "hideSoftKeyboard", "closeSoftKeyboard"}) {
        EXPECT_EQ(callKeyboard(engine, method), EncodableValue(false)) << method;
    }
    EXPECT_EQ(keyboard->shown + keyboard->minimised + keyboard->closed, 0);
    EXPECT_TRUE(callMethod(engine.messenger(), "com.kavro.windowsKeyboard", "ShowSoftKeyboard")
                    .isNotImplemented());
}

// This desktop has no touch keyboard: with touch input it cannot be shown, without it nothing
// happens at all.
TEST(TouchKeyboardChannel, DesktopStandInAnswersAsWithoutAKeyboard) {
    host::platform::DesktopTouchKeyboard desktop;
    runtime::Engine engine{runtime::RuntimeProject{}};
    host::RegisterKeyboardMethodChannel(engine);
    const bool touch = desktop.hasTouchDigitizer();
    EXPECT_EQ(callKeyboard(engine, "showSoftKeyboard"), EncodableValue(false));
    EXPECT_EQ(callKeyboard(engine, "hideSoftKeyboard"), EncodableValue(touch));
    EXPECT_EQ(callKeyboard(engine, "closeSoftKeyboard"), EncodableValue(touch));
}

}  // namespace
