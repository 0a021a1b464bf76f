#include "utils/console_print.h"

#include <cstdio>
#include <mutex>

void printToConsole(const QString& line) {
    static std::mutex consoleMutex;
    QByteArray bytes = line.toUtf8();
    bytes += '\n';
    const std::lock_guard lock(consoleMutex);
    // Flushed per line: whoever reads the program's output through a pipe sees each line as it
    // happens, not a block later or never after a crash.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}
