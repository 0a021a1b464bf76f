#include "utils/windows_log_upload.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/app_context.h"
#include "generated/json/base/dart_number.h"
#include "utils/clock.h"
#include "utils/clog.h"
#include "utils/oss_object_keys.h"
#include "utils/oss_utils.h"
#include "utils/windows_logger.h"

namespace {

constexpr std::chrono::seconds kLoginLogUploadInterval{60};
constexpr std::chrono::seconds kCurrentLogUploadInterval{300};
// More than 30 whole days old: at least 31 days.
constexpr int64_t kSavedLogMaxAgeMs = 31LL * 24 * 60 * 60 * 1000;

QString logUploadForwardSlashes(QString path) {
    return path.replace('\\', '/');
}

QString logUploadFileName(const QString& path) {
    const QString forward = logUploadForwardSlashes(path);
    return forward.mid(forward.lastIndexOf('/') + 1);
}

// The epoch milliseconds in a name "log_<ms>.txt", if it holds a whole number.
std::optional<int64_t> logUploadSavedTime(const QString& name) {
    return dart::tryParseInt(QStringView(name).mid(4, name.size() - 8));
}

}  // namespace

QCoro::Task<bool> uploadLogFileToOss(QString key, QString localPath) {
    OssUploadSource source;
    source.localFilePath = localPath;
    co_return co_await OssUtils::uploadFileToOss(QStringLiteral("txt"), false, key, source);
}

WindowsLogUpload::WindowsLogUpload(WindowsLogger& logger, QString logsFolder, const Clock& clock,
                                   WindowsLogUploadServices services)
    : logger_(logger),
      logsFolder_(std::move(logsFolder)),
      clock_(clock),
      services_(std::move(services)) {}

WindowsLogUpload::~WindowsLogUpload() = default;

QString WindowsLogUpload::_sanitizeOssFolderName(const QString& name) {
    const QString cleaned = logUploadForwardSlashes(name.trimmed());
    for (const QString& segment : cleaned.split('/')) {
        if (!segment.isEmpty()) {
            return segment;
        }
    }
    return {};
}

void WindowsLogUpload::startLoginLogUploadTimer() {
    _loginLogUploadTimer = services_.makeTimer();
    _loginLogUploadTimer->start(kLoginLogUploadInterval, [this] { onLoginLogTimer(); });
}

void WindowsLogUpload::onLoginLogTimer() {
    if (services_.isUserLoggedIn()) {
        return;
    }
    if (services_.remoteParameter(QStringLiteral("upload_login_logs_to_oss_switch")) == "on") {
        appContext().tasks().start(uploadCurrentLog());
    }
}

void WindowsLogUpload::startCurrentLogUploadTimer() {
    _currentLogUploadTimer = services_.makeTimer();
    _currentLogUploadTimer->start(kCurrentLogUploadInterval,
                                  [this] { appContext().tasks().start(uploadCurrentLog()); });
    clog(QStringLiteral("当前日志定时上传已启动"));
}

void WindowsLogUpload::stopCurrentLogUploadTimer() {
    // A running upload keeps its flag: it still holds the file, and clears the flag itself.
    _currentLogUploadTimer.reset();
    clog(QStringLiteral("当前日志定时上传已停止"));
}

QCoro::Task<void> WindowsLogUpload::uploadCurrentLog() {
    if (_isUploadingCurrentLog) {
        co_return;
    }
    const QString path = logger_.logFilePath();
    if (path.isEmpty()) {
        clog(QStringLiteral("当前日志文件不存在，跳过上传"));
        co_return;
    }
    _isUploadingCurrentLog = true;
    try {
        co_await uploadCurrentLogFile(path);
    } catch (const std::exception& error) {
        clog(QStringLiteral("上传当前日志文件异常: ") + error.what());
    }
    _isUploadingCurrentLog = false;
}

QCoro::Task<void> WindowsLogUpload::uploadCurrentLogFile(QString path) {
    co_await logger_.pendingWrites();
    const QFileInfo file(path);
    if (!file.exists()) {
        clog(QStringLiteral("当前日志文件不存在，跳过上传: ") + path);
        co_return;
    }
    if (file.size() < 1) {
        clog(QStringLiteral("当前日志文件为空，跳过上传: ") + path);
        co_return;
    }
    const QString folder = co_await deviceFolder();
    const QString name = logUploadFileName(path);
    const std::optional<QString> key = OssObjectKeys::logFile(folder, name);
    clog(QStringLiteral("开始上传当前日志文件: ") + name);
    const bool uploaded = key && co_await services_.upload(*key, path);
    clog(QStringLiteral("当前日志文件 ") + name + (uploaded ? " 上传成功" : " 上传失败"));
}

QCoro::Task<QString> WindowsLogUpload::deviceFolder() {
    QString folder;
    try {
        const QString code = co_await services_.deviceCode();
        if (!code.isEmpty()) {
            folder = _sanitizeOssFolderName(code);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("获取设备码失败: ") + error.what());
    }
    if (folder.isEmpty()) {
        folder = _sanitizeOssFolderName(services_.deviceId());
    }
    co_return folder;
}

QStringList WindowsLogUpload::expireSavedLogs() const {
    const QFileInfoList entries =
        QDir(logsFolder_)
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    const int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch())
            .count();
    const QString current = logUploadForwardSlashes(logger_.logFilePath());
    QStringList candidates;
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!entry.isFile() || logUploadForwardSlashes(entry.filePath()) == current ||
            !name.startsWith("log_") || !name.endsWith(".txt")) {
            continue;
        }
        const std::optional<int64_t> time = logUploadSavedTime(name);
        if (!time || *time > nowMs - kSavedLogMaxAgeMs) {
            candidates.append(entry.filePath());
            continue;
        }
        QFile expired(entry.filePath());
        if (expired.remove()) {
            clog(QStringLiteral("本地历史日志 ") + name + " 超过 30 天，已自动删除清理");
        } else {
            clog(QStringLiteral("自动清理过期日志 ") + name + " 异常: " + expired.errorString());
        }
    }
    return candidates;
}

QCoro::Task<void> WindowsLogUpload::uploadSavedLogs() {
    try {
        if (!QDir(logsFolder_).exists()) {
            co_return;
        }
        const QStringList candidates = expireSavedLogs();
        if (services_.remoteParameter(QStringLiteral("upload_logs_to_oss_switch")) != "on") {
            clog(QStringLiteral("日志上传开关为 off，跳过日志上传任务"));
            co_return;
        }
        const QString device = co_await deviceFolder();
        for (const QString& path : candidates) {
            const QString name = logUploadFileName(path);
            clog(QStringLiteral("开始上传历史日志文件: ") + name);
            const std::optional<QString> key = OssObjectKeys::logFile(device, name);
            if (!key || !co_await services_.upload(*key, path)) {
                clog(QStringLiteral("历史日志文件 ") + name + " 上传失败");
                continue;
            }
            clog(QStringLiteral("历史日志文件 ") + name + " 上传成功");
            if (QFile::remove(path)) {
                clog(QStringLiteral("本地历史日志文件 ") + name + " 已删除");
            }
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("上传或清理历史日志文件异常: ") + error.what());
    }
}
