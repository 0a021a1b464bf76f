#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>
#include <QStringList>

class DelayScheduler;
class QObject;

// Runs the system's FFmpeg program (an absolute path, the deployment setting SONARA_FFMPEG) with
// argument lists, never through a shell, and waits for it without blocking the event loop.
// Failures are logged and reported by the result only.
class FfmpegUtils {
public:
    static QString program();

    // FFmpeg's "ffprobe", beside the program.
    static QString probeProgram();

    static QStringList getPcm2Mp3Cmd(const QString& pcmPath, const QString& mp3Path);

    // The length of a local file or an http(s) address in whole milliseconds, read by ffprobe;
    // none when it cannot be read. Other inputs start nothing.
    static QCoro::Task<std::optional<qint64>> probeDurationMs(QString input);
    static QStringList durationProbeCmd(const QString& input);
    // The input options that make FFmpeg check the certificate of an https input against the
    // authorities the program trusts; none else.
    static QStringList certificateCheckOptions(const QString& input);

    // The MP3 exists afterwards when the conversion succeeded; a failed attempt is tried again
    // after a wait on `delays`. The child process is a child of `owner` when given, so that the
    // owner can kill a conversion that takes too long.
    static QCoro::Task<> convertPcmToMp3(QString pcmPath, QString mp3Path, DelayScheduler& delays,
                                         QObject* owner = nullptr);

    // Joins MP3 files by stream copy through a list file beside the output; the output path, or
    // an empty text.
    static QCoro::Task<QString> mergeDownloadedMp3FilesByFfmpeg(QStringList mp3Paths,
                                                                QString outputPath);
    // Joins raw PCM recordings, in order, into one 16 kHz mono MP3.
    static QCoro::Task<QString> mergeMp3FilesByFfmpeg(QStringList pcmPaths, QString outputPath);
    // Lays the voice over the background turned down and looped. The background must be an
    // http(s) address, which FFmpeg then reads over the network protocols only; anything else
    // gives the empty text and starts nothing.
    static QCoro::Task<QString> mixVoiceWithLoopingBackground(QString background,
                                                              QString outputPath,
                                                              QString voicePath);

    static QStringList mergeMp3ListCmd(const QString& listPath, const QString& outputPath);
    static QStringList mergePcmCmd(const QStringList& pcmPaths, const QString& outputPath);
    static QStringList mixCmd(const QString& background, const QString& voicePath,
                              const QString& outputPath);
    // The concat list: one "file '<path>'" line per input, forward slashes, quotes escaped.
    // None when a path holds a control character: the list is read line by line and has no
    // escape for a line break.
    static std::optional<QString> concatListText(const QStringList& paths);
    // What ffprobe may read: a web address or an existing local file by its absolute path.
    static bool isAcceptedInput(const QString& input);

    // Kills the FFmpeg children still running under `owner`.
    static void killRunning(QObject* owner);
    // Kills every FFmpeg child still running and waits for each; their runs end as failed. The
    // context calls it with the work in flight before it goes.
    static void endAll();

private:
    static QCoro::Task<bool> runFfmpegConvert(QString pcmPath, QString mp3Path, int attempt,
                                              QObject* owner);
    static void cleanupFailedOutput(const QString& path, int attempt);
    static void prepareOutput(const QString& outputPath);
};
