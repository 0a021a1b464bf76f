#pragma once

#include <functional>
#include <optional>

#include <QColor>

#include "framework/rx.h"

class QWidget;
class TaskSet;

// The options of a guarded tap area; most controls pass none.
struct CustomClickOptions {
    // Corner radius of the ripple and hover highlight clip.
    double borderRadius = 0;
    // Given: a tap by a user who is not logged in opens the login page instead of the action, as a
    // task of these. `isLoggedIn` tells whether the session holds a user; none counts as not.
    TaskSet* loginTasks = nullptr;
    std::function<bool()> isLoggedIn{};
    // True disables the control. Not owned; absent means never disabled.
    Rx<bool>* disabledNotifier = nullptr;
    // Shows the default grey ripple.
    bool enableSplashColor = false;
    // Seconds a press must be held, after the 150 ms start delay, to count as a long tap.
    int longTappableDuration = 1;
    std::function<void()> onLongTap{};
    std::optional<QColor> rippleColor{};
};

// The ripple colour a guarded control paints with.
QColor customClickRippleColor(const CustomClickOptions& options, bool disabled);

// Wraps `child` in a guarded tap area: disabled switch, optional login check and the debounce
// it shares (ClickDebounce::of) in front of `onTap`; hand cursor, hover highlight and press ripple.
// Enter and Space on the focused area pass the same guards; a disabled area is no Tab stop.
QWidget* onCustomClick(QWidget* child, std::function<void()> onTap,
                       CustomClickOptions options = {});

// A transparent tap area without feedback or guards: every completed tap runs `onTap`.
QWidget* onClick(QWidget* child, std::function<void()> onTap);

// The same wrapper by the names the result pages call it by.
namespace ActionX {
inline QWidget* action(QWidget* child, std::function<void()> onTap) {
    return ::onClick(child, std::move(onTap));
}
inline QWidget* onClick(QWidget* child, std::function<void()> onTap) {
    return action(child, std::move(onTap));
}
}  // namespace ActionX
