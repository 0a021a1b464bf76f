/*
 * Maps a Qt event to the runtime's window message from the event type, the window state passed in
 * and, for a close, the event's accepted flag, with nullopt where no message applies.
 */
#include "window_event_translation.h"

#include <QEvent>

namespace host {

namespace {

using runtime::WindowMessage;
using runtime::WindowMessageType;

uintptr_t sizeKind(Qt::WindowStates state) {
    // Qt's window states are flags that can be set together. A maximized window that is then
    // minimized carries both, so minimized has to be tested first or it would be reported as
    // maximized.
    if (state & Qt::WindowMinimized) {
        return WindowMessage::kSizeMinimized;
    }
    if (state & Qt::WindowMaximized) {
        return WindowMessage::kSizeMaximized;
    }
    return WindowMessage::kSizeRestored;
}

WindowMessage messageOf(WindowMessageType type, uintptr_t wparam = 0) {
    WindowMessage message;
    message.type = type;
    message.wparam = wparam;
    return message;
}

}  // namespace

std::optional<WindowMessage> translateWindowEvent(const QEvent& event, Qt::WindowStates state) {
    switch (event.type()) {
        // Both events share one message, so a change of state is reported even without a resize.
        // Only the size kind is filled in, not the new dimensions.
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            return messageOf(WindowMessageType::Size, sizeKind(state));
        case QEvent::WindowActivate:
            return messageOf(WindowMessageType::Activate);
        case QEvent::FontChange:
        case QEvent::ApplicationFontChange:
            return messageOf(WindowMessageType::FontChange);
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
            return messageOf(WindowMessageType::ColorizationChanged);
        case QEvent::ThemeChange:
            return messageOf(WindowMessageType::SettingChange);
        case QEvent::Close:
            // A refused close leaves the window as it is.
            if (event.isAccepted()) {
                return messageOf(WindowMessageType::Destroy);
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace host
