#include "utils/console_print.h"

#include <cstdio>
#include <mutex>

void printToConsole(const QString& line) {
    static std::mutex consoleMutex;
    QByteArray bytes = line.toUtf8();
    bytes += '\n';
    const std::lock_guard lock(consoleMutex);
    // Standard output keeps its own buffering: line by line on a terminal, in blocks into a file
    // or a pipe, where a flush per line would cost a write per log line of a long text.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}
