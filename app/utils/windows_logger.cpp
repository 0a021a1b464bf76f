#include "utils/windows_logger.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QStandardPaths>

#include "framework/app_context.h"
#include "lib_base/utils/owner_only_file.h"
#include "utils/clock.h"
#include "utils/console_print.h"

// The log holds the learner's activity: for its user alone.
constexpr QFile::Permissions kWindowsLogFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// One queued step: a line for a file, or a marker that finishes a promise once the lines
// before it are written.
struct WindowsLoggerItem {
    QString filePath;
    QByteArray bytes;
    std::shared_ptr<QPromise<void>> written;
};

struct WindowsLogger::Writer {
    explicit Writer(WindowsLogger::ConsoleSink reportError)
        : reportError(std::move(reportError)), thread([this] { run(); }) {}

    ~Writer() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }

    void push(WindowsLoggerItem item) {
        {
            const std::lock_guard lock(mutex);
            queue.push_back(std::move(item));
        }
        wake.notify_one();
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) {
                return;
            }
            WindowsLoggerItem item = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            process(item);
            lock.lock();
        }
    }

    void process(const WindowsLoggerItem& item) {
        if (item.written) {
            item.written->finish();
            return;
        }
        append(item.filePath, item.bytes);
    }

    // Appends and flushes one line; a failure is reported and the next line tries again.
    void append(const QString& path, const QByteArray& bytes) {
        if (!file.isOpen() || file.fileName() != path) {
            file.close();
            file.setFileName(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append, kWindowsLogFilePermissions)) {
                reportError("WindowsLogger write error: " + file.errorString());
                return;
            }
        }
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            reportError("WindowsLogger write error: " + file.errorString());
            file.close();
        }
    }

    WindowsLogger::ConsoleSink reportError;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<WindowsLoggerItem> queue;  // guarded by mutex
    QString filePath;                     // guarded by mutex; empty until init()
    bool stopping = false;                // guarded by mutex
    QFile file;                           // writer thread only
    std::thread thread;                   // last: starts once the members above exist
};

namespace {

// The writer thread reports its failures on the console too: one line at a time.
WindowsLogger::ConsoleSink windowsLoggerSerializedSink(WindowsLogger::ConsoleSink sink) {
    auto mutex = std::make_shared<std::mutex>();
    return [sink = std::move(sink), mutex](const QString& line) {
        const std::lock_guard lock(*mutex);
        sink(line);
    };
}

}  // namespace

WindowsLogger::WindowsLogger(const Clock& clock, ConsoleSink console)
    : clock_(clock),
      console_(windowsLoggerSerializedSink(std::move(console))),
      writer_(std::make_unique<Writer>(console_)) {}

WindowsLogger::~WindowsLogger() = default;

WindowsLogger& WindowsLogger::instance() {
    return AppContext::current("The logger").logger();
}

QString WindowsLogger::defaultLogsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/logs";
}

void WindowsLogger::init(const QString& logsFolder) {
    if (const QString error = OwnerOnlyFile::makeFolder(logsFolder); !error.isEmpty()) {
        print("log folder: " + error);
    }
    const auto startMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch())
            .count();
    const QString path = logsFolder + "/log_" + QString::number(startMs) + ".txt";
    {
        const std::lock_guard lock(writer_->mutex);
        writer_->filePath = path;
    }
    clog("init _logFile " + path);
    // Start-up waits for the file to exist; an existing one is left as it is.
    QFile(path).open(QIODevice::WriteOnly | QIODevice::Append, kWindowsLogFilePermissions);
}

void WindowsLogger::log(const QString& message, const QString& tag,
                        const std::source_location& caller) {
    const QString time = timeText(clock_.now());
    const QString name = tag.isEmpty() ? callerName(caller.file_name()) : tag;
    QString line;
    line.reserve(time.size() + name.size() + message.size() + 5);
    line += time;
    line += QLatin1String(" [");
    line += name;
    line += QLatin1String("]: ");
    line += message;
    print(line);
    clogSimple(line);
}

void WindowsLogger::clogSimple(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    {
        const std::lock_guard lock(writer_->mutex);
        if (writer_->filePath.isEmpty()) {
            return;  // before init() lines reach the console only
        }
        writer_->queue.push_back({writer_->filePath, bytes, nullptr});
    }
    writer_->wake.notify_one();
}

void WindowsLogger::clog(const QString& message, const std::source_location& caller) {
    const QString line =
        timeText(clock_.now()) + " [" + callerName(caller.file_name()) + "] " + message;
    print(line);
    clogSimple(line);
}

QString WindowsLogger::logFilePath() const {
    const std::lock_guard lock(writer_->mutex);
    return writer_->filePath;
}

QFuture<void> WindowsLogger::pendingWrites() {
    auto written = std::make_shared<QPromise<void>>();
    written->start();
    QFuture<void> future = written->future();
    writer_->push({QString(), QByteArray(), std::move(written)});
    return future;
}

QString WindowsLogger::timeText(std::chrono::system_clock::time_point time) {
    using std::chrono::duration_cast;
    const auto sinceEpoch = time.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(sinceEpoch);
    const auto micros = duration_cast<std::chrono::microseconds>(sinceEpoch - ms).count();
    // The local time of a second is read once: each reading of the time zone asks the disk, and
    // a burst of lines falls within a few seconds. Offsets change only at whole seconds.
    thread_local std::optional<std::pair<std::chrono::seconds, QString>> lastSecond;
    if (!lastSecond || lastSecond->first != seconds) {
        const qint64 secondMs = duration_cast<std::chrono::milliseconds>(seconds).count();
        lastSecond.emplace(
            seconds, QDateTime::fromMSecsSinceEpoch(secondMs).toString("yyyy-MM-dd HH:mm:ss"));
    }
    const auto appendThreeDigits = [](QString& text, int value) {
        text += QChar(u'0' + value / 100);
        text += QChar(u'0' + value / 10 % 10);
        text += QChar(u'0' + value % 10);
    };
    QString text;
    text.reserve(lastSecond->second.size() + 7);
    text += lastSecond->second;
    text += u'.';
    appendThreeDigits(text, static_cast<int>((ms - seconds).count()));
    if (micros != 0) {
        appendThreeDigits(text, static_cast<int>(micros));
    }
    return text;
}

QString WindowsLogger::callerName(const char* sourcePath) {
    const QString path = QString::fromUtf8(sourcePath);
    const QString fileName = path.mid(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
    for (const char* extension : {".cpp", ".h"}) {
        const QLatin1String ext(extension);
        if (fileName.endsWith(ext) && fileName.size() > ext.size()) {
            return fileName.chopped(ext.size());
        }
    }
    return QStringLiteral("Unknown");
}

void WindowsLogger::print(const QString& line) {
    console_(line);
}
