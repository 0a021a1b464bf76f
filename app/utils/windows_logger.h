#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <source_location>

#include <QFuture>
#include <QString>

class Clock;

// Owns the log file of this start and appends every line to it, one at a time and in call
// order, on a writer thread of its own so that logging never waits for the disk.
class WindowsLogger {
public:
    using ConsoleSink = std::function<void(const QString& line)>;

    explicit WindowsLogger(const Clock& clock, ConsoleSink console);
    ~WindowsLogger();  // writes what is still queued
    WindowsLogger(const WindowsLogger&) = delete;
    WindowsLogger& operator=(const WindowsLogger&) = delete;

    // The logger behind clog(), on the machine's clock and console.
    static WindowsLogger& instance();

    // The "logs" folder of the per-user application data folder.
    static QString defaultLogsFolder();

    // Opens a new file "log_<epoch ms>.txt" in `logsFolder` (created with its parents); lines
    // logged before this reach the console only.
    void init(const QString& logsFolder = defaultLogsFolder());

    // The line clog() writes: "<time> [<tag or caller file>]: <message>".
    void log(const QString& message, const QString& tag = QString(),
             const std::source_location& caller = std::source_location::current());

    // Queues `line` + "\n" for the file.
    void clogSimple(const QString& line);

    // The logger's own line form: "<time> [<caller file>] <message>".
    void clog(const QString& message,
              const std::source_location& caller = std::source_location::current());

    // The current log file; empty before init().
    QString logFilePath() const;

    // Finishes once every line queued before the call is in the file.
    QFuture<void> pendingWrites();

    // The line's time: "yyyy-MM-dd HH:mm:ss.mmm", plus three digits of microseconds when they
    // are not zero, in local time.
    static QString timeText(std::chrono::system_clock::time_point time);

    // The calling source file's name without its extension, "Unknown" when it has none.
    static QString callerName(const char* sourcePath);

private:
    struct Writer;

    void print(const QString& line);

    const Clock& clock_;
    ConsoleSink console_;
    std::unique_ptr<Writer> writer_;
};
