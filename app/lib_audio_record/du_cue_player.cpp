/*
 * Plays a short cue through one engine that is made on first use and then kept. play sets busy_
 * and starts playCue as a task, which waits briefly, loads the sound and starts it. busy_ stays
 * set after that task ends, until the engine signals completion; an exception clears it at once.
 */
#include "lib_audio_record/du_cue_player.h"

#include <QPointer>

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/media_scheduler.h"
#include "utils/console_print.h"
#include "utils/file_utils.h"

DuCuePlayer::DuCuePlayer(MediaEngineFactory makePlayer, MediaScheduler& scheduler, TaskSet& tasks)
    : makePlayer_(std::move(makePlayer)), scheduler_(scheduler), tasks_(tasks) {}

DuCuePlayer::~DuCuePlayer() = default;

DuCuePlayer& DuCuePlayer::current() {
    AppContext& context = appContext();
    return context.state<DuCuePlayer>([&context] {
        return std::make_unique<DuCuePlayer>(createMediaEngine, context.mediaScheduler(),
                                             context.tasks());
    });
}

void DuCuePlayer::play() {
    if (busy_) {
        return;
    }
    // Set before the task starts, because playCue suspends before any sound is heard and a second
    // request in that time must already be refused.
    busy_ = true;
    tasks_.start(playCue());
}

QCoro::Task<> DuCuePlayer::playCue() {
    // This object may be destroyed while the task is suspended. The pointer then turns null, so it
    // is checked after each wait before any member is touched.
    const QPointer<DuCuePlayer> self(this);
    try {
        if (!player_) {
            player_ = makePlayer_();
            // Connected only when the engine is made; connecting on every cue would pile up
            // handlers on the reused engine.
            connect(player_.get(), &MediaEngine::stateChanged, this,
                    [this](MediaPlaybackState, MediaProcessingState processing) {
                        if (processing == MediaProcessingState::completed) {
                            busy_ = false;
                        }
                    });
        }
        co_await mediaDelay(scheduler_, kStartDelayMs, this);
        if (!self) {
            co_return;
        }
        player_->stop();
        // A folder named outside ASCII is read from a copy on disk.
        MediaSource source{MediaSource::Kind::asset, QString::fromLatin1(kAsset)};
        if (FileUtils::isNonAsciiPath()) {
            // An existing copy is reused, and the asset is copied out only when none is found.
            QString copy = FileUtils::getCachedAssetPath(source.location);
            if (copy.isEmpty()) {
                copy = FileUtils::copyAssetFileToDeviceDefault(source.location);
            }
            source = {MediaSource::Kind::file, copy};
        }
        MediaEngine* player = player_.get();
        co_await player->load(source);
        if (!self) {
            co_return;
        }
        player_->play();
    } catch (const std::exception& error) {
        // The exception may arrive after this object is gone, so the flag is reset only if it
        // still exists; the message needs no member.
        if (self) {
            busy_ = false;
        }
        printToConsole(QStringLiteral("desktop du error: ") + QString::fromUtf8(error.what()));
    }
}
