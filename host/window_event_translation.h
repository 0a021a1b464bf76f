#pragma once

#include <Qt>
#include <optional>

#include "window/window_message.h"

class QEvent;

namespace host {

// The window message a Qt event on a top-level window stands for, if any. `state` is the
// window's state once the event has been handled.
std::optional<runtime::WindowMessage> translateWindowEvent(const QEvent& event,
                                                           Qt::WindowStates state);

}  // namespace host
