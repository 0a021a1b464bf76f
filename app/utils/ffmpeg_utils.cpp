#include "utils/ffmpeg_utils.h"

#include <QCoroProcess>
#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>

#include "config/service_settings.h"
#include "lib_audio_record/media_scheduler.h"
#include "utils/clog.h"

namespace {

constexpr int kConvertAttempts = 2;
constexpr int kRetryWaitSeconds = 1;

struct FfmpegRun {
    bool started = false;
    int exitCode = -1;
    QString standardError;
};

QCoro::Task<FfmpegRun> runFfmpeg(QStringList arguments, QObject* owner) {
    FfmpegRun run;
    QPointer<QProcess> process(new QProcess(owner));
    // Deleted here when done; an owner that goes first takes it along.
    const auto release = qScopeGuard([&process] { delete process.data(); });
    process->setProgram(FfmpegUtils::program());
    process->setArguments(arguments);
    process->start(QIODevice::ReadOnly);
    if (!co_await qCoro(process.data()).waitForStarted(-1) || !process) {
        co_return run;
    }
    run.started = true;
    if (process->state() != QProcess::NotRunning) {
        co_await qCoro(process.data(), &QProcess::finished);
    }
    if (!process) {
        co_return run;
    }
    run.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    run.standardError = QString::fromLocal8Bit(process->readAllStandardError());
    co_return run;
}

}  // namespace

QString FfmpegUtils::program() {
    return environmentSetting("SONARA_FFMPEG", QStringLiteral("/usr/bin/ffmpeg"));
}

QStringList FfmpegUtils::getPcm2Mp3Cmd(const QString& pcmPath, const QString& mp3Path) {
    return {QStringLiteral("-f"),
            QStringLiteral("s16le"),
            QStringLiteral("-ar"),
            QStringLiteral("16000"),
            QStringLiteral("-ac"),
            QStringLiteral("1"),
            QStringLiteral("-i"),
            pcmPath,
            QStringLiteral("-codec:a"),
            QStringLiteral("libmp3lame"),
            QStringLiteral("-ar"),
            QStringLiteral("16000"),
            QStringLiteral("-ac"),
            QStringLiteral("1"),
            QStringLiteral("-b:a"),
            QStringLiteral("64k"),
            mp3Path,
            QStringLiteral("-y"),
            QStringLiteral("-v"),
            QStringLiteral("info")};
}

void FfmpegUtils::killRunning(QObject* owner) {
    if (!owner) {
        return;
    }
    for (QProcess* process : owner->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (process->state() != QProcess::NotRunning) {
            clog(QStringLiteral("FFmpeg killed: ") + process->arguments().join(u' '));
            process->kill();
        }
    }
}

QCoro::Task<> FfmpegUtils::convertPcmToMp3(QString pcmPath, QString mp3Path, QObject* owner) {
    clog(QStringLiteral("convertPcmToMp3: ") + pcmPath + QStringLiteral(" -> ") + mp3Path);
    QFile::remove(mp3Path);
    QDir().mkpath(QFileInfo(mp3Path).absolutePath());
    const QFileInfo pcm(pcmPath);
    if (!pcm.exists()) {
        clog(QStringLiteral("convertPcmToMp3: input PCM file not found: ") + pcmPath);
        co_return;
    }
    clog(QStringLiteral("convertPcmToMp3: input PCM length=") + QString::number(pcm.size()));
    if (pcm.size() == 0) {
        clog(QStringLiteral("convertPcmToMp3: input PCM file is empty, skip conversion: ") +
             pcmPath);
        co_return;
    }
    if (!QFileInfo(program()).isExecutable()) {
        clog(QStringLiteral("convertPcmToMp3: FFmpeg not found at ") + program());
        co_return;
    }
    const QPointer<QObject> guard(owner);
    for (int attempt = 1; attempt <= kConvertAttempts; ++attempt) {
        if (co_await runFfmpegConvert(pcmPath, mp3Path, attempt, owner)) {
            co_return;
        }
        if (owner && !guard) {
            co_return;
        }
        if (attempt < kConvertAttempts) {
            clog(QStringLiteral("convertPcmToMp3: attempt %1 failed, retrying in %2s...")
                     .arg(attempt)
                     .arg(kRetryWaitSeconds));
            co_await mediaDelay(MediaScheduler::system(), kRetryWaitSeconds * 1000, owner);
        }
    }
    clog(QStringLiteral("convertPcmToMp3: all %1 attempts failed, giving up: ")
             .arg(kConvertAttempts) +
         mp3Path);
}

QCoro::Task<bool> FfmpegUtils::runFfmpegConvert(QString pcmPath, QString mp3Path, int attempt,
                                                QObject* owner) {
    QStringList arguments = getPcm2Mp3Cmd(pcmPath, mp3Path);
    const FfmpegRun run = co_await runFfmpeg(std::move(arguments), owner);
    const QString number = QString::number(attempt);
    if (!run.started) {
        clog(QStringLiteral("FFmpeg process exception (attempt ") + number + QStringLiteral("): ") +
             program());
        cleanupFailedOutput(mp3Path, attempt);
        co_return false;
    }
    clog(QStringLiteral("FFmpeg attempt ") + number + QStringLiteral(" rc=") +
         QString::number(run.exitCode) + QStringLiteral(" err=") + run.standardError);
    if (run.exitCode != 0) {
        clog(QStringLiteral("FFmpeg error (attempt ") + number + QStringLiteral("): ") +
             run.standardError);
        cleanupFailedOutput(mp3Path, attempt);
        co_return false;
    }
    const QFileInfo output(mp3Path);
    if (!output.exists()) {
        clog(QStringLiteral("convertPcmToMp3: ffmpeg exited 0 but output not created (attempt ") +
             number + QStringLiteral("): ") + mp3Path);
        co_return false;
    }
    if (output.size() > 0) {
        clog(QStringLiteral("convertPcmToMp3: success on attempt ") + number +
             QStringLiteral(", output mp3 length=") + QString::number(output.size()));
        co_return true;
    }
    clog(QStringLiteral("convertPcmToMp3: output mp3 is 0 bytes (attempt ") + number +
         QStringLiteral("), deleting: ") + mp3Path);
    QFile::remove(mp3Path);
    co_return false;
}

void FfmpegUtils::cleanupFailedOutput(const QString& path, int attempt) {
    if (!QFile::exists(path)) {
        return;
    }
    if (QFile::remove(path)) {
        clog(QStringLiteral("convertPcmToMp3: cleaned up output after attempt %1: ").arg(attempt) +
             path);
    } else {
        clog(QStringLiteral("convertPcmToMp3: cleanup failed after attempt %1: ").arg(attempt) +
             path);
    }
}
