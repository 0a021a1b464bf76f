#include "platform/screen_metrics.h"
#include "platform/title_bar_theme.h"
#include "run_host.h"

int main(int argc, char** argv) {
    host::platform::QtScreenMetrics screens;
    host::platform::PaletteTitleBarTheme titleBarTheme;
    return host::runHost(argc, argv, {screens, titleBarTheme});
}
