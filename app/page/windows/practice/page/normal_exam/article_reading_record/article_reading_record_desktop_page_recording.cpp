/*
 * Takes one free reading from the tap on the record button to a saved recording. A tap starts the
 * preparation, which leads into the recorder and then the music; the next tap stops both, mixes
 * voice and music into one file and loads it for playback. The flags isPreparing_, isRecording_
 * and isGenerating_ decide which step may run, while recordPath_ names the current recording and
 * loadedPath_ the file the player holds. The steps are coroutines that can outlive the page, so
 * they test a QPointer to it after waiting, before they touch its members.
 */
#include "page/windows/practice/page/normal_exam/article_reading_record/article_reading_record_desktop_page.h"

#include <chrono>
#include <exception>
#include <utility>

#include <QFile>
#include <QTimer>

#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_audio_record/audio_player_controller.h"
#include "lib_audio_record/media_engine.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/windows/practice/reading_record_detail_desktop_page_builder.h"
#include "utils/clog.h"
#include "utils/ffmpeg_utils.h"
#include "utils/repeating_timer.h"
#include "utils/toast_utils.h"
#include "widget/article_reading_record_widgets.h"
#include "widget/progress_bar/basic_train_test_painters.h"

using namespace article_reading_record;

// Recording the free reading: the preparation ring, the recording over its background music,
// the mix, the playback and the save.

namespace {

constexpr int kRingTickMs = 16;

}  // namespace

// One button both starts and stops. Taps during the preparation or the mixing are dropped, so
// neither can be interrupted from here.
void _ArticleReadingRecordDesktopPageState::tapRecordButton() {
    if (isPreparing_ || isGenerating_) {
        return;
    }
    if (isRecording_) {
        services_.tasks.start(_stopRecording());
        return;
    }
    services_.tasks.start(_prepareRecording());
}

QCoro::Task<void> _ArticleReadingRecordDesktopPageState::_prepareRecording() {
    if (isPreparing_ || isRecording_ || isGenerating_) {
        co_return;
    }
    const QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    // Set before the first co_await, so a second tap finds the flag up and is turned away.
    isPreparing_ = true;
    bgmTooltipController_.hideTip();
    _stopBgmPreview();
    startPrepareRing();
    refresh();
    co_await mediaDelay(*media_.scheduler, kPrepareMs, this);
    // The flag is tested as well as the page: if isPreparing_ was cleared during the wait, the
    // recording is not started.
    if (!self || !isPreparing_) {
        co_return;
    }
    co_await _startRecording();
}

void _ArticleReadingRecordDesktopPageState::startPrepareRing() {
    prepareStartMs_ = media_.scheduler->nowMs();
    prepareTicker_ = media_.scheduler->createRepeating();
    prepareTicker_->start(std::chrono::milliseconds(kRingTickMs), [this] {
        // The cast keeps the fraction: half of kPrepareMs gives 0.5. The upper bound matters
        // because the ticker runs on while _startRecording waits for the recorder, when the
        // elapsed time is already past kPrepareMs.
        const double progress =
            qBound(0.0, double(media_.scheduler->nowMs() - prepareStartMs_) / kPrepareMs, 1.0);
        if (ring_) {
            ring_->setProgress(progress);
        }
    });
}

void _ArticleReadingRecordDesktopPageState::stopPrepareRing() {
    prepareTicker_.reset();
}

// isPreparing_ stays up until the recorder has answered, so the button remains blocked across that
// wait as well.
QCoro::Task<void> _ArticleReadingRecordDesktopPageState::_startRecording() {
    if (isRecording_ || isGenerating_) {
        co_return;
    }
    const QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    recordPlayer_->stop();
    try {
        recordPath_ = ArticleReadingTestProvider::recordingPathOf(provider_.state().aiPaper->id);
    } catch (const std::exception& error) {
        clog(QStringLiteral("article reading record start error: ") +
             QString::fromUtf8(error.what()));
        // Without a path there is nothing to record into, so the preparation is undone and the
        // button works again.
        isPreparing_ = false;
        stopPrepareRing();
        refresh();
        co_return;
    }
    // The path is made from the paper's id, so a new recording may carry the name of the last one.
    // Forgetting the loaded path forces a fresh load instead of playing what the player still
    // holds.
    loadedPath_.reset();
    const bool started = co_await provider_.startReadingRecording(
        args_.testString, static_cast<int>(args_.textType.value_or(kFreeReadingTextType)));
    if (!self) {
        co_return;
    }
    isPreparing_ = false;
    stopPrepareRing();
    if (!started) {
        // Back to the start: nothing was recorded.
        recordPath_.reset();
        toastUtils().show(QStringLiteral("录音未能开始，请检查麦克风后重试"));
        refresh();
        co_return;
    }
    isRecording_ = true;
    refresh();
    // The music starts in a later turn of the event loop. With the page as context object, the
    // call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { services_.tasks.start(_playBgm()); });
}

QCoro::Task<void> _ArticleReadingRecordDesktopPageState::_playBgm() {
    const QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    const QString address = bgmList_.at(std::size_t(selectedBgmIndex_)).audioUrl;
    bgmPlayer_->stop();
    // An entry without an address means reading without music; _stopRecording skips the mix for it
    // too.
    if (address.isEmpty()) {
        co_return;
    }
    try {
        const MediaSource track{MediaSource::Kind::url, address};
        co_await bgmPlayer_->load(track);
        // Stopped meanwhile: the music stays off.
        if (!self || !isRecording_ || isGenerating_) {
            co_return;
        }
        bgmPlayer_->setVolume(kBgmVolume);
        bgmPlayer_->setLooping(true);
        bgmPlayer_->play();
    } catch (const std::exception& error) {
        // A failure of the music is only logged; the voice recording goes on without it.
        clog(QStringLiteral("article reading record bgm error: ") +
             QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> _ArticleReadingRecordDesktopPageState::_stopRecording() {
    if (!isRecording_ || isGenerating_) {
        co_return;
    }
    const QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    // Raised before the music is stopped, so a track still loading in _playBgm sees the flag and
    // does not begin to play. isRecording_ stays up as well until the end, where both flags fall
    // together.
    isGenerating_ = true;
    refresh();
    try {
        bgmPlayer_->stop();
        co_await provider_.stopRecording();
        if (!self) {
            co_return;
        }
        const QString address = bgmList_.at(std::size_t(selectedBgmIndex_)).audioUrl;
        if (recordPath_ && !address.isEmpty()) {
            const QString voice = *recordPath_;
            QString output = voice;
            // The mix is written beside the voice under its own name: "12.mp3" gives
            // "12_mixed.mp3", and a name without the suffix, such as "12", gives "12_mixed.mp3"
            // too. The 4 is the length of ".mp3".
            const qsizetype suffix = output.indexOf(QStringLiteral(".mp3"));
            if (suffix >= 0) {
                output.replace(suffix, 4, QStringLiteral("_mixed.mp3"));
            } else {
                output += QStringLiteral("_mixed.mp3");
            }
            const QString mixed =
                co_await FfmpegUtils::mixVoiceWithLoopingBackground(address, output, voice);
            if (!self) {
                co_return;
            }
            // An empty result leaves the plain voice as the recording. A successful swap puts the
            // mix under the voice's name, so recordPath_ stays valid but anything loaded from it
            // is out of date.
            if (!mixed.isEmpty() && replaceWithMix(mixed, voice)) {
                loadedPath_.reset();
            }
        }
        if (recordPath_) {
            const QString path = *recordPath_;
            const MediaSource file = AudioPlayerController::classify(path);
            co_await recordPlayer_->load(file);
            if (!self) {
                co_return;
            }
            loadedPath_ = path;
        }
    } catch (const std::exception& error) {
        // After a failure the page still returns to its idle state below. recordPath_ is kept, so
        // togglePlayback can try the load again.
        clog(QStringLiteral("article reading record stop error: ") +
             QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    isRecording_ = false;
    isGenerating_ = false;
    refresh();
}

bool _ArticleReadingRecordDesktopPageState::replaceWithMix(const QString& mixed,
                                                           const QString& recording) {
    // The voice steps aside until the mix is in its place, so one of them is always there.
    const QString aside = recording + QStringLiteral(".voice");
    // QFile::rename does not overwrite an existing file, so a leftover from an earlier swap has to
    // go first. For the same reason the voice must move away before the mix can take its name.
    QFile::remove(aside);
    if (!QFile::rename(recording, aside)) {
        clog(QStringLiteral("article reading record mix not kept: ") + recording);
        QFile::remove(mixed);
        return false;
    }
    if (!QFile::rename(mixed, recording)) {
        clog(QStringLiteral("article reading record mix not kept: ") + mixed);
        // The second rename failed, so the voice gets its name back and the mix is discarded; the
        // caller goes on with the voice alone.
        QFile::rename(aside, recording);
        QFile::remove(mixed);
        return false;
    }
    QFile::remove(aside);
    return true;
}

void _ArticleReadingRecordDesktopPageState::_toggleRecordPlayback() {
    services_.tasks.start(togglePlayback());
}

QCoro::Task<void> _ArticleReadingRecordDesktopPageState::togglePlayback() {
    if (!recordPath_) {
        co_return;
    }
    if (recordPlayer_->isPlaying()) {
        recordPlayer_->pause();
        co_return;
    }
    const QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    try {
        // An empty loadedPath_ differs from a set recordPath_, so a file that was not loaded yet,
        // or was replaced, is loaded here. An unchanged one resumes where it was paused.
        if (loadedPath_ != recordPath_) {
            const QString path = *recordPath_;
            const MediaSource file = AudioPlayerController::classify(path);
            co_await recordPlayer_->load(file);
            if (!self) {
                co_return;
            }
            loadedPath_ = path;
        }
        recordPlayer_->play();
    } catch (const std::exception& error) {
        clog(QStringLiteral("article reading record play error: ") +
             QString::fromUtf8(error.what()));
    }
}

void _ArticleReadingRecordDesktopPageState::onRecordPlayerState() {
    // At the end the position goes back to the start, so the next play begins from there. The page
    // is redrawn only when the playing state really changed.
    if (recordPlayer_->processingState() == MediaProcessingState::completed) {
        recordPlayer_->seek(0);
    }
    const bool playing = recordPlayer_->isPlaying();
    if (playing != isPlaying_) {
        isPlaying_ = playing;
        refresh();
    }
}

// Forgets the recording without deleting its file.
void _ArticleReadingRecordDesktopPageState::_restartRecording() {
    recordPlayer_->stop();
    recordPath_.reset();
    loadedPath_.reset();
    refresh();
}

void _ArticleReadingRecordDesktopPageState::_saveRecording() {
    // saveRecording dereferences recordPath_ and courseId without asking, so it must be started
    // only through this check. isSaving_ keeps a second save from starting beside the first.
    if (isSaving_ || !recordPath_ || args_.courseId.value_or(QString()).isEmpty()) {
        return;
    }
    services_.tasks.start(saveRecording());
}

QCoro::Task<void> _ArticleReadingRecordDesktopPageState::saveRecording() {
    const QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    isSaving_ = true;
    refresh();
    // Integer division drops the part of a second: 12900 ms is saved as 12.0 seconds.
    const qint64 seconds = recordPlayer_->durationMs() / 1000;
    const bool saved = co_await provider_.saveReadingRecording(
        *recordPath_, args_.contentId.value_or(QString()), args_.contentIndex,
        args_.title.value_or(QString()), *args_.courseId, double(seconds),
        args_.learnType.value_or(QString()));
    if (!self) {
        co_return;
    }
    isSaving_ = false;
    refresh();
    if (!saved) {
        toastUtils().show(QStringLiteral("保存失败，请重试"));
        co_return;
    }
    // The detail page opens only after a successful save; after a failed one the recording stays
    // here and can be saved again.
    ReadingRecordDetailDesktopPageArgs detail{*provider_.state().aiPaper, args_.paragraph};
    ones().to(ReadingRecordDetailDesktopPageBuilder::pageOf(
        std::move(detail), QStringLiteral("ReadingRecordDetailDesktopPage")));
}
