#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

// Durations and joins of the practice pages' audio.
class AudioUtils {
public:
    using DurationProbe = std::function<QCoro::Task<qint64>(QString path)>;

    // Whole milliseconds; 0 when unknown. A ".pcm" file (any case) is measured by its length,
    // 32 bytes a millisecond; other files need a player and are left to `playerDuration`.
    static QCoro::Task<qint64> getAudioDuration(QString path, DurationProbe playerDuration = {});
    static qint64 pcmDurationMs(const QString& path);

    // [start, end] of each file when they play one after another, measured one at a time.
    static QCoro::Task<std::vector<std::pair<qint64, qint64>>> getAudioListTimeStamp(
        QStringList paths, DurationProbe playerDuration = {});
};

// Joins audio files by running FFmpeg.
class AudioPlatformChannel {
public:
    // Joins "0.mp3", "1.mp3", … of `root`/`subfolder` up to the first missing one, with the
    // folder's "interval/1s.mp3" between them when it exists, into
    // `root`merged_audio/`outputName`.mp3.
    static QCoro::Task<QString> getMergedAudio(QString root, QString subfolder, QString outputName);
    static QStringList mergedAudioInputs(const QString& folder);
    static QCoro::Task<QString> mergePcmFilesOutMp3(QStringList pcmPaths, QString outputPath);
};
