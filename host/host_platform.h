#pragma once

#include "platform/screen_metrics.h"
#include "platform/title_bar_theme.h"

namespace host {

// The system services the host window depends on; the caller owns them.
struct HostPlatform {
    platform::ScreenMetrics& screens;
    platform::TitleBarTheme& titleBarTheme;
};

}  // namespace host
