#pragma once

#include <functional>
#include <memory>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "utils/repeating_timer.h"

class Clock;
class WindowsLogger;

// Stores a log file through OssUtils.uploadFileToOss (type "txt", from the local file).
QCoro::Task<bool> uploadLogFileToOss(QString key, QString localPath);

// What the log uploads need from the rest of the application.
struct WindowsLogUploadServices {
    // Whether the stored user has a non-empty user id.
    std::function<bool()> isUserLoggedIn;
    // The remote parameter's value ("off" until the parameters arrive).
    std::function<QString(const QString& name)> remoteParameter;
    // This PC's device code from the service; may throw.
    std::function<QCoro::Task<QString>()> deviceCode;
    // The device identifier of this installation.
    std::function<QString()> deviceId;
    // Uploads the local file under the key; true on success.
    std::function<QCoro::Task<bool>(QString key, QString localPath)> upload = &uploadLogFileToOss;
    RepeatingTimerFactory makeTimer = &RepeatingTimer::create;
};

// Uploads the log files of WindowsLogger to object storage for diagnosis: the current file every
// 60 s while nobody is logged in (remote switch "upload_login_logs_to_oss_switch"), every 300 s
// while a user with log uploads is logged in, and the files of earlier starts once at start
// (switch "upload_logs_to_oss_switch"), deleting files older than 30 days in any case.
// Lives as long as the logger; its uploads must finish before it goes.
class WindowsLogUpload {
public:
    WindowsLogUpload(WindowsLogger& logger, QString logsFolder, const Clock& clock,
                     WindowsLogUploadServices services);
    ~WindowsLogUpload();

    // The login-phase timer, started once the log file is open; it runs for the process.
    void startLoginLogUploadTimer();

    QCoro::Task<void> uploadCurrentLog();
    QCoro::Task<void> uploadSavedLogs();
    void startCurrentLogUploadTimer();
    void stopCurrentLogUploadTimer();

    bool isUploadingCurrentLog() const { return _isUploadingCurrentLog; }

    // The first non-empty "/"- or "\"-separated segment of the trimmed text, or "".
    static QString _sanitizeOssFolderName(const QString& name);

private:
    QCoro::Task<QString> deviceFolder();
    // Deletes the saved files older than 30 days; gives the others to upload.
    QStringList expireSavedLogs() const;
    QCoro::Task<void> uploadCurrentLogFile(QString path);
    void onLoginLogTimer();

    WindowsLogger& logger_;
    QString logsFolder_;
    const Clock& clock_;
    WindowsLogUploadServices services_;
    std::unique_ptr<RepeatingTimer> _loginLogUploadTimer;
    std::unique_ptr<RepeatingTimer> _currentLogUploadTimer;
    bool _isUploadingCurrentLog = false;
};
