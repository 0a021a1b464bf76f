/*
 * Checks how Qt window events become the runtime's window messages. Each case pairs an event and
 * the window state at that moment with the expected message type and parameter, or with no
 * message. One parameterised test body runs the translation for the whole table, so covering
 * another event takes just one more entry.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QEvent>
#include <QResizeEvent>
#include <memory>

#include "window_event_translation.h"

namespace {

using runtime::WindowMessage;
using runtime::WindowMessageType;

struct TranslationCase {
    const char* name;
    // Held by shared pointer so that the case can be copied while the event keeps its derived
    // type, such as QResizeEvent.
    std::shared_ptr<QEvent> event;
    // Passed separately because the events themselves do not say whether the window is maximized
    // or minimized.
    Qt::WindowStates state;
    // Empty when the event must produce no message.
    std::optional<WindowMessageType> type;
    // Compared for each message that is produced, so cases that leave it out require a zero.
    uintptr_t wparam = 0;
};

std::shared_ptr<QEvent> plainEvent(QEvent::Type type) {
    return std::make_shared<QEvent>(type);
}

// A close event carries the window's decision: accepted means it really closes, ignored means it
// stays open.
std::shared_ptr<QEvent> closeEvent(bool accepted) {
    auto event = std::make_shared<QCloseEvent>();
    event->setAccepted(accepted);
    return event;
}

class WindowEventTranslation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(WindowEventTranslation, GivesTheMessageOfTheEvent) {
    const TranslationCase& c = GetParam();
    const std::optional<WindowMessage> message = host::translateWindowEvent(*c.event, c.state);
    // Stops on a mismatch, so when there is a message below, the expected type is known to be set
    // and can be dereferenced.
    ASSERT_EQ(message.has_value(), c.type.has_value());
    if (message) {
        EXPECT_EQ(message->type, *c.type);
        EXPECT_EQ(message->wparam, c.wparam);
    }
}

// Shared by two cases: the same event yields a restored or a maximized size depending on the state
// given with it.
const auto kResize = std::make_shared<QResizeEvent>(QSize(800, 600), QSize(640, 480));

// Minimizing and restoring arrive as state changes and not as resizes, yet must give size messages
// too. Font and palette changes map alike whether they concern the widget or the application. A
// refused close must not report destruction, and losing activation gives no message. The names
// become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Events, WindowEventTranslation,
    ::testing::Values(
        TranslationCase{"Resize", kResize, Qt::WindowNoState, WindowMessageType::Size,
                        WindowMessage::kSizeRestored},
        TranslationCase{"ResizeMaximized", kResize, Qt::WindowMaximized, WindowMessageType::Size,
                        WindowMessage::kSizeMaximized},
        TranslationCase{"Minimized", plainEvent(QEvent::WindowStateChange), Qt::WindowMinimized,
                        WindowMessageType::Size, WindowMessage::kSizeMinimized},
        TranslationCase{"Restored", plainEvent(QEvent::WindowStateChange), Qt::WindowNoState,
                        WindowMessageType::Size, WindowMessage::kSizeRestored},
        TranslationCase{"Activate", plainEvent(QEvent::WindowActivate), Qt::WindowNoState,
                        WindowMessageType::Activate},
        TranslationCase{"FontChange", plainEvent(QEvent::FontChange), Qt::WindowNoState,
                        WindowMessageType::FontChange},
        TranslationCase{"ApplicationFont", plainEvent(QEvent::ApplicationFontChange),
                        Qt::WindowNoState, WindowMessageType::FontChange},
        TranslationCase{"Palette", plainEvent(QEvent::PaletteChange), Qt::WindowNoState,
                        WindowMessageType::ColorizationChanged},
        TranslationCase{"ApplicationPalette", plainEvent(QEvent::ApplicationPaletteChange),
                        Qt::WindowNoState, WindowMessageType::ColorizationChanged},
        TranslationCase{"Theme", plainEvent(QEvent::ThemeChange), Qt::WindowNoState,
                        WindowMessageType::SettingChange},
        TranslationCase{"CloseAccepted", closeEvent(true), Qt::WindowNoState,
                        WindowMessageType::Destroy},
        TranslationCase{"CloseRefused", closeEvent(false), Qt::WindowNoState, std::nullopt},
        TranslationCase{"Deactivate", plainEvent(QEvent::WindowDeactivate), Qt::WindowNoState,
                        std::nullopt},
        TranslationCase{"Paint", plainEvent(QEvent::UpdateRequest), Qt::WindowNoState,
                        std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
