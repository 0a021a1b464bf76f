#pragma once

#include <QStringList>

#include "host_platform.h"

namespace host {

// The command-line arguments after the program path, in order. One that is not well-formed in
// the system's encoding becomes an empty text in its place.
QStringList CollectCommandLineArguments(int argc, const char* const* argv);

// The program: one instance at a time, the main window with the app, the event loop. Exit code
// 0 after a normal run or when another instance runs, 1 when the window cannot be created.
int runHost(int& argc, char** argv, HostPlatform platform);

}  // namespace host
