#pragma once

#include <cstdarg>
#include <mutex>
#include <string>

namespace host {

// An append-only text log. Each entry is one line, "[YYYY-MM-DD hh:mm:ss] " and the message,
// written with a single write so that processes sharing the file never mix their lines.
class HostLog {
public:
    static constexpr size_t kMessageBufferSize = 1024;  // at most 1023 bytes of a message

    // Opens the file once, creating it owner-only when absent; never through a symbolic link.
    // When it cannot be opened, a line on stderr says why and entries are dropped.
    explicit HostLog(const std::string& path);
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    void write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void writeV(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

    // The process's log, "app_log.txt" in the working directory.
    static HostLog& instance();

private:
    void append(const std::string& entry);

    std::mutex mutex_;
    int fd_ = -1;
};

// Appends one entry, formatted printf style, to the process's log.
void WriteHostLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace host
