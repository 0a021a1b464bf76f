#pragma once

#include <QString>

// The call stack of the caller, one frame a line, innermost first, with function names, files
// and lines where the binary carries them.
QString currentStackTrace();
