#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

struct TestWord;

// Durations and joins of the practice pages' audio, the exam's cue sound and the demonstration
// audio of practised words.
class AudioUtils {
public:
    using DurationProbe = std::function<QCoro::Task<qint64>(QString path)>;

    // Whole milliseconds; 0 when unknown. A ".pcm" file (any case) is measured by its length,
    // 32 bytes a millisecond; other files (a local file or an http(s) address) by
    // `playerDuration`, else by ffprobe.
    static QCoro::Task<qint64> getAudioDuration(QString path, DurationProbe playerDuration = {});
    static qint64 pcmDurationMs(const QString& path);

    // [start, end] of each file when they play one after another, measured one at a time.
    static QCoro::Task<std::vector<std::pair<qint64, qint64>>> getAudioListTimeStamp(
        QStringList paths, DurationProbe playerDuration = {});

    // Downloads the addresses into `downTmpFileName` of the local root (with the one-second
    // pause when `intervalFile`) and joins them; the joined MP3's path, or an empty text when a
    // name is not a plain file name, a download fails or the join fails.
    static QCoro::Task<QString> getMergedAudioPath(
        QStringList urls, QString downTmpFileName = QStringLiteral("tmpAudio"),
        bool intervalFile = true, QString outputName = QStringLiteral("mergedAudio"));

    // Plays the exam's cue without waiting for it; a cue still playing is not doubled.
    static void playDu();

    // The content host's demonstration audio of each word, by its tone-numbered pinyin; a word
    // whose pinyin does not make a plain [a-z0-9] name has none and is left out.
    static QStringList getUrlsByTestWords(const std::vector<TestWord>& words);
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
