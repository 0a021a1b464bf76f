#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class QObject;

// Runs the system's FFmpeg program (an absolute path, the deployment setting SONARA_FFMPEG) with
// argument lists, never through a shell, and waits for it without blocking the event loop.
// Failures are logged and reported by the result only.
class FfmpegUtils {
public:
    static QString program();

    static QStringList getPcm2Mp3Cmd(const QString& pcmPath, const QString& mp3Path);

    // The MP3 exists afterwards when the conversion succeeded. The child process is a child of
    // `owner` when given, so that the owner can kill a conversion that takes too long.
    static QCoro::Task<> convertPcmToMp3(QString pcmPath, QString mp3Path,
                                         QObject* owner = nullptr);

    // Kills the FFmpeg children still running under `owner`.
    static void killRunning(QObject* owner);

private:
    static QCoro::Task<bool> runFfmpegConvert(QString pcmPath, QString mp3Path, int attempt,
                                              QObject* owner);
    static void cleanupFailedOutput(const QString& path, int attempt);
};
