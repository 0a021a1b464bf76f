#pragma once

#include <functional>
#include <optional>

#include "base/base_audio_desktop_player_state.h"

class ArticleReadingStore;
class AudioSeekBar;
class TapTarget;

// The reference audio bar of the desktop reading pages, on an engine of its own: a teal play
// button and a seek bar. It plays once loaded, moves the highlighted sentence with the audio and
// at the end replays (when the reader loops this kind of text) or moves the reading on.
class ReadingAudioDesktopPlayer : public BaseAudioDesktopPlayer {
    Q_OBJECT
public:
    struct Fields {
        QString url;
        std::optional<qint64> limitedDuration;
        // 1 word lists, 2 passages: which loop setting applies.
        int textType = 1;
        // The initial load-and-start has ended, however it ended.
        std::function<void()> onInitFinished;
    };

    TapTarget* playButton() const { return playButton_; }
    AudioSeekBar* seekBar() const { return seekBar_; }

protected:
    // `bordered` draws the panel's thin border; `reading` is the notifier the bar moves (the
    // process's when none).
    ReadingAudioDesktopPlayer(Fields fields, bool bordered, ArticleReadingStore* reading,
                              QWidget* parent, MediaEnvironment environment);

    // Whether the end replays even without looping.
    virtual bool replaysAtEnd() const { return false; }
    // The reading was moved on to the next chapter.
    virtual void movedOn() {}

    void onAudioPositionChanged(qint64 positionMs) override;
    void onAudioCompleted() override;
    void audioPlayerInitFinished() override;
    void rebuild() override;

    ArticleReadingStore& reading() { return reading_; }

private:
    Fields fields_;
    ArticleReadingStore& reading_;
    TapTarget* playButton_;
    AudioSeekBar* seekBar_;
};
