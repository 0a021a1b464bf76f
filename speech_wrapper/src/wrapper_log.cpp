#include "wrapper_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "private_folder.h"
#include "settings.h"

namespace quillon {
namespace {

class LogWriter {
public:
    static LogWriter& instance() {
        static LogWriter writer;
        return writer;
    }

    void write(const std::string& line) {
        std::lock_guard lock(mutex_);
        const std::string path = getSDKLogPath();
        if (file_ == nullptr || path != path_) {
            closeLocked();
            file_ = openForAppend(path);
            if (file_ == nullptr) {
                return;
            }
            path_ = path;
        }
        std::fputs(line.c_str(), file_);
        std::fflush(file_);
    }

    void close() {
        std::lock_guard lock(mutex_);
        closeLocked();
    }

private:
    static std::FILE* openForAppend(const std::string& path) {
        const auto slash = path.rfind('/');
        const bool bare = slash == std::string::npos;
        std::string error;
        const int fd = openInPrivateFolder(bare ? "./" : path.substr(0, slash + 1),
                                           bare ? path : path.substr(slash + 1),
                                           O_WRONLY | O_APPEND | O_CREAT, error);
        if (fd < 0) {
            return nullptr;
        }
        std::FILE* file = ::fdopen(fd, "a");
        if (file == nullptr) {
            ::close(fd);
        }
        return file;
    }

    void closeLocked() {
        if (file_ != nullptr) {
            std::fclose(file_);
            file_ = nullptr;
        }
        path_.clear();
    }

    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::string path_;
};

bool passesFilter(std::string_view component) {
    return component == "SDK Log" || component == "GetResult" || component == "SDK Panic" ||
           component == "Get StopMsg" || component == "Send StartMsg" ||
           component.starts_with("Offline ");
}

std::string timeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace

void logFile(std::initializer_list<std::string_view> items) {
    if (!Settings::instance().logEnabled.load() || items.size() == 0 ||
        !passesFilter(*items.begin())) {
        return;
    }
    std::string line = timeStamp();
    for (const std::string_view item : items) {
        line += ' ';
        line += item;
    }
    line += '\n';
    LogWriter::instance().write(line);
}

std::string getSDKLogPath() {
    std::string folder = Settings::instance().storagePath();
    if (folder.empty()) {
        return "soe_sdk.log";
    }
    for (char& c : folder) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder + "soe_sdk.log";
}

void setLogSwitch(bool enabled) {
    Settings::instance().logEnabled.store(enabled);
    if (enabled) {
        logFile({"SDK Log", "status=enabled"});
    } else {
        LogWriter::instance().close();
    }
}

void console(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace quillon
