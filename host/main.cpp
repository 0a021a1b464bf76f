#include <sys/stat.h>

#include "platform/screen_metrics.h"
#include "platform/title_bar_theme.h"
#include "run_host.h"

int main(int argc, char** argv) {
    // Whatever the program and its libraries create (the database and its journal, logs,
    // recordings, caches) is for its user alone; nothing it writes is meant for others.
    umask(077);
    host::platform::QtScreenMetrics screens;
    host::platform::PaletteTitleBarTheme titleBarTheme;
    return host::runHost(argc, argv, {screens, titleBarTheme});
}
