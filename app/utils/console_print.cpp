#include "utils/console_print.h"

#include <cstdio>
#include <mutex>

void printToConsole(const QString& line) {
    static std::mutex consoleMutex;
    const QByteArray bytes = line.toUtf8() + '\n';
    const std::lock_guard lock(consoleMutex);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}
