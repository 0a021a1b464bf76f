#include "host_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace host {

namespace {

constexpr char kHostLogFileName[] = "app_log.txt";

std::string localTimePrefix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char prefix[64];
    const size_t length = std::strftime(prefix, sizeof prefix, "[%Y-%m-%d %H:%M:%S] ", &local);
    return {prefix, length};
}

}  // namespace

HostLog::HostLog(const std::string& path)
    // A link planted under the name would have the log written wherever it points; a pipe
    // would hold the start until someone reads it.
    : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                 0600)) {
    if (fd_ < 0) {
        const int error = errno;
        std::fprintf(stderr, "The log %s is not written: %s\n", path.c_str(),
                     error == ELOOP ? "it is a symbolic link" : std::strerror(error));
        return;
    }
    // A file someone else put there is theirs to read and to fill: nothing goes into it.
    struct stat status {};
    const char* refused = nullptr;
    if (::fstat(fd_, &status) != 0) {
        refused = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        refused = "it is not a regular file";
    } else if (status.st_uid != ::geteuid()) {
        refused = "it belongs to another user";
    }
    if (refused) {
        std::fprintf(stderr, "The log %s is not written: %s\n", path.c_str(), refused);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // A file left by an earlier run may still be open to others.
    ::fchmod(fd_, 0600);
}

HostLog::~HostLog() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

HostLog& HostLog::instance() {
    static HostLog log(kHostLogFileName);
    return log;
}

void HostLog::write(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeV(format, arguments);
    va_end(arguments);
}

void HostLog::writeV(const char* format, va_list arguments) {
    char message[kMessageBufferSize];
    if (std::vsnprintf(message, sizeof message, format, arguments) < 0) {
        message[0] = '\0';
    }
    // The time is read under the lock so that entries appear in time order.
    std::lock_guard lock(mutex_);
    append(localTimePrefix() + message + '\n');
}

void HostLog::append(const std::string& entry) {
    if (fd_ < 0) {
        return;
    }
    size_t written = 0;
    while (written < entry.size()) {
        const ssize_t result = ::write(fd_, entry.data() + written, entry.size() - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            return;
        }
        written += static_cast<size_t>(result);
    }
}

void WriteHostLog(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    HostLog::instance().writeV(format, arguments);
    va_end(arguments);
}

}  // namespace host
