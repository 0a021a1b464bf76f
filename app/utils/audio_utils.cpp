/*
 * Measures audio files, lays them out on a common timeline and gathers the inputs for FFmpeg
 * joins. Raw PCM is measured from its file size, while other formats go to a probe supplied by the
 * caller. The joins themselves are handed to FfmpegUtils, and nothing here keeps state between
 * calls.
 */
#include "utils/audio_utils.h"

#include <QDir>
#include <QFileInfo>

#include "utils/clog.h"
#include "utils/ffmpeg_utils.h"

qint64 AudioUtils::pcmDurationMs(const QString& path) {
    const QFileInfo file(path);
    // 64,000 bytes give 2000 ms; a remainder under 32 bytes is cut off.
    return file.exists() ? file.size() / 32 : 0;
}

QCoro::Task<qint64> AudioUtils::getAudioDuration(QString path, DurationProbe playerDuration) {
    if (path.endsWith(QStringLiteral(".pcm"), Qt::CaseInsensitive)) {
        co_return pcmDurationMs(path);
    }
    // Calling an empty std::function would throw, so a missing probe is answered with 0.
    if (!playerDuration) {
        co_return 0;
    }
    co_return co_await playerDuration(path);
}

QCoro::Task<std::vector<std::pair<qint64, qint64>>> AudioUtils::getAudioListTimeStamp(
    QStringList paths, DurationProbe playerDuration) {
    std::vector<std::pair<qint64, qint64>> stamps;
    qint64 start = 0;
    for (const QString& path : paths) {
        const qint64 duration = co_await getAudioDuration(path, playerDuration);
        // Each start is the previous end, with no pause counted. Durations of 1000, 0 and 500 give
        // [0, 1000], [1000, 1000] and [1000, 1500], so an unknown length leaves an empty range and
        // keeps the list aligned with paths.
        stamps.emplace_back(start, start + duration);
        start += duration;
    }
    co_return stamps;
}

QStringList AudioPlatformChannel::mergedAudioInputs(const QString& folder) {
    const QDir dir(folder);
    const QString pause = dir.filePath(QStringLiteral("interval/1s.mp3"));
    const bool hasPause = QFileInfo::exists(pause);
    QStringList inputs;
    for (int i = 0;; ++i) {
        const QString file = dir.filePath(QStringLiteral("%1.mp3").arg(i));
        if (!QFileInfo::exists(file)) {
            break;
        }
        // The pause goes in before every file but the first, so none leads or trails. With 0, 1
        // and 3 present the result is 0, pause, 1.
        if (hasPause && !inputs.isEmpty()) {
            inputs << pause;
        }
        inputs << file;
    }
    return inputs;
}

QCoro::Task<QString> AudioPlatformChannel::getMergedAudio(QString root, QString subfolder,
                                                          QString outputName) {
    clog(QStringLiteral("AudioPlatformChannel invoke: getMergedAudio"));
    // Plain concatenation: root has to end with its own separator, or its last folder name would
    // fuse with the subfolder.
    QStringList inputs = mergedAudioInputs(root + subfolder + QStringLiteral("/"));
    QString output = root + QStringLiteral("merged_audio/") + outputName + QStringLiteral(".mp3");
    co_return co_await FfmpegUtils::mergeDownloadedMp3FilesByFfmpeg(std::move(inputs),
                                                                    std::move(output));
}

QCoro::Task<QString> AudioPlatformChannel::mergePcmFilesOutMp3(QStringList pcmPaths,
                                                               QString outputPath) {
    clog(QStringLiteral("AudioPlatformChannel invoke: mergePcmFilesOutMp3"));
    co_return co_await FfmpegUtils::mergeMp3FilesByFfmpeg(std::move(pcmPaths),
                                                          std::move(outputPath));
}
