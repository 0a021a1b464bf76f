#pragma once

#include <functional>
#include <optional>

#include <QWidget>

class AudioSeekBar;
class BaseAudioPlayer;
class TaskSet;

// The exam-room landing page's seek bar under its introductory recording: the played time and
// the length at its sides and a draggable thumb. A seek goes to the recording's player, which
// the lookup finds; while there is none, a seek does nothing.
class IntroAudioProgressBar : public QWidget {
    Q_OBJECT
public:
    using PlayerLookup = std::function<BaseAudioPlayer*()>;

    IntroAudioProgressBar(PlayerLookup player, TaskSet& tasks, QWidget* parent = nullptr);

    // The player's reports: store and redraw.
    void setPosition(qint64 positionMs);
    void setDuration(std::optional<qint64> durationMs);
    // Stores the length without redrawing.
    void storeDuration(std::optional<qint64> durationMs) { duration_ = durationMs; }
    void seekTime(qint64 positionMs);

    qint64 position() const { return position_; }
    std::optional<qint64> duration() const { return duration_; }
    AudioSeekBar* seekBar() const { return seekBar_; }

private:
    void redraw();

    PlayerLookup player_;
    TaskSet& tasks_;
    qint64 position_ = 0;
    std::optional<qint64> duration_ = 0;
    AudioSeekBar* seekBar_;
};
