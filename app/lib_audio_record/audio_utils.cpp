/*
 * Measures practice audio and assembles separate readings into one MP3. getUrlsByTestWords makes a
 * list of addresses of the kind getMergedAudioPath takes; that method downloads its list into a
 * folder under the local root, and AudioPlatformChannel then collects the numbered files there and
 * passes them to FFmpeg. getAudioListTimeStamp builds its time line by adding up the results of
 * getAudioDuration.
 */
#include "lib_audio_record/audio_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "framework/service_settings.h"
#include "lib_audio_record/du_cue_player.h"
#include "utils/clog.h"
#include "utils/ffmpeg_utils.h"
#include "utils/file_utils.h"
#include "utils/path_guard.h"
#include "utils/score_result/phoneme_utils.h"

qint64 AudioUtils::pcmDurationMs(const QString& path) {
    const QFileInfo file(path);
    // At 16,000 samples a second of 2 bytes each, a millisecond takes 32 bytes: a 48,000-byte file
    // lasts 1500 ms. A remainder below 32 bytes is dropped, and a missing file counts as 0.
    return file.exists() ? file.size() / 32 : 0;
}

QCoro::Task<qint64> AudioUtils::getAudioDuration(QString path, DurationProbe playerDuration) {
    // Tested before the probes because raw PCM has no header from which a player or ffprobe could
    // read its sample rate.
    if (path.endsWith(QStringLiteral(".pcm"), Qt::CaseInsensitive)) {
        co_return pcmDurationMs(path);
    }
    // A given probe replaces ffprobe entirely: its result is returned as it is, even when it is 0.
    if (playerDuration) {
        co_return co_await playerDuration(path);
    }
    const std::optional<qint64> probed = co_await FfmpegUtils::probeDurationMs(path);
    if (!probed) {
        clog(QStringLiteral("Error getting audio duration: ") + path);
        co_return 0;
    }
    co_return *probed;
}

QCoro::Task<QString> AudioUtils::getMergedAudioPath(QStringList urls, QString downTmpFileName,
                                                    bool intervalFile, QString outputName) {
    QString root;
    try {
        root = FileUtils::localRootPath();
    } catch (const std::logic_error& error) {
        clog(QStringLiteral("getMergedAudioPath error ") + QString::fromUtf8(error.what()));
        co_return QString();
    }
    // Both names become parts of paths below the root, so they are checked before anything is
    // downloaded or written.
    if (!PathGuard::isSafeComponent(downTmpFileName) || !PathGuard::isSafeComponent(outputName)) {
        clog(QStringLiteral("getMergedAudioPath error: unsafe name ") + downTmpFileName +
             QStringLiteral(" ") + outputName);
        co_return QString();
    }
    const QList<bool> downloaded =
        co_await FileUtils::downloadFiles(intervalFile, urls, downTmpFileName);
    // A join of only some readings would play other words than the ones shown.
    if (downloaded.isEmpty() || downloaded.contains(false)) {
        clog(QStringLiteral("getMergedAudioPath error: %1 of %2 files not downloaded")
                 .arg(downloaded.count(false))
                 .arg(urls.size()));
        co_return QString();
    }
    co_return co_await AudioPlatformChannel::getMergedAudio(root, downTmpFileName, outputName);
}

void AudioUtils::playDu() {
    DuCuePlayer::current().play();
}

QStringList AudioUtils::getUrlsByTestWords(const std::vector<TestWord>& words) {
    const QString folder = serviceSettings().contentBase + QStringLiteral("zeltest/v5/new/");
    static const QRegularExpression plainName(QStringLiteral("^[a-z0-9]+$"));
    QStringList urls;
    for (const TestWord& word : words) {
        const DyeWordPin pin = DyeWordPin::fromTestWord(word);
        const QString name = PhonemeUtils::getPinyinWithNumberFromDyeWordPin(&pin);
        // Word data never shapes the address beyond a plain file name.
        if (!plainName.match(name).hasMatch()) {
            clog(QStringLiteral("getUrlsByTestWords: no reading for ") + word.word);
            // A skipped word leaves no gap in the result, so the index of an address need not
            // match the index of its word.
            continue;
        }
        urls << folder + name + QStringLiteral(".mp3");
    }
    return urls;
}

// Each file starts where the one before it ends: durations of 1200, 0 and 800 ms give (0, 1200),
// (1200, 1200) and (1200, 2000). A file of unknown length therefore gets an empty span and does
// not shift the later ones.
QCoro::Task<std::vector<std::pair<qint64, qint64>>> AudioUtils::getAudioListTimeStamp(
    QStringList paths, DurationProbe playerDuration) {
    std::vector<std::pair<qint64, qint64>> stamps;
    qint64 start = 0;
    for (const QString& path : paths) {
        const qint64 duration = co_await getAudioDuration(path, playerDuration);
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
    // Counting up keeps the files in numeric order, where a listing sorted by name would put
    // 10.mp3 before 2.mp3. The first gap ends the list: with 0, 1 and 3 present, only 0 and 1 are
    // joined.
    for (int i = 0;; ++i) {
        const QString file = dir.filePath(QStringLiteral("%1.mp3").arg(i));
        if (!QFileInfo::exists(file)) {
            break;
        }
        // The pause goes in front of every reading but the first, so none leads or trails: three
        // readings give 0, pause, 1, pause, 2.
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
    // The pieces are joined as plain text, so root must already end with a separator.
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
