#pragma once

#include <functional>

#include "base/base_video_player_state.h"

class SpUtil;

// Keeps its one child at a fixed width-to-height ratio, as large as fits and centred.
class AspectRatioBox : public QWidget {
    Q_OBJECT

public:
    AspectRatioBox(qreal aspectRatio, QWidget* child, QWidget* parent = nullptr);

    qreal aspectRatio() const { return aspectRatio_; }
    QWidget* child() const { return child_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal aspectRatio_;
    QWidget* child_;
};

// Which play buttons the controls over a small desktop video show.
struct DesktopVideoButtons {
    bool showCenterPlay = true;
    bool showBarPlay = true;
};

// A desktop video with its controls and speed menu in a box of a fixed aspect ratio.
class SmallDesktopVideoPlayer : public BaseDesktopVideoPlayer {
    Q_OBJECT

public:
    // The speed menu stores a chosen speed in `preferences`.
    SmallDesktopVideoPlayer(SpUtil& preferences, QString url, qreal aspectRatio,
                            DesktopVideoButtons buttons, std::function<void()> onPlay,
                            QWidget* parent, MediaEnvironment environment);

    AspectRatioBox* box() const { return box_; }
    PlayerVideoView* view() const { return view_; }

private:
    AspectRatioBox* box_ = nullptr;
    PlayerVideoView* view_ = nullptr;
};

// The portrait video of the compare course and the pronunciation training page.
class CompareVideoDesktopPlayer : public SmallDesktopVideoPlayer {
    Q_OBJECT

public:
    // `onPlay` runs after a press on a play button that leaves the video playing.
    CompareVideoDesktopPlayer(SpUtil& preferences, QString url, qreal heightRatio,
                              std::function<void()> onPlay = {}, QWidget* parent = nullptr,
                              MediaEnvironment environment = MediaEnvironment::system());
};

// The syllable and tip videos of the pronunciation table.
class PronunciationTableDesktopPlayer : public SmallDesktopVideoPlayer {
    Q_OBJECT

public:
    static constexpr qreal kAspectRatio = 2.0181818;

    PronunciationTableDesktopPlayer(SpUtil& preferences, QString url, DesktopVideoButtons buttons,
                                    QWidget* parent = nullptr,
                                    MediaEnvironment environment = MediaEnvironment::system());
};

// The weak-sound videos of the desktop result page, always at 9 : 15.5.
class WeaknessWordVideoDesktopPlayer : public SmallDesktopVideoPlayer {
    Q_OBJECT

public:
    static constexpr qreal kAspectRatio = 9.0 / 15.5;

    explicit WeaknessWordVideoDesktopPlayer(
        SpUtil& preferences, QString url, QWidget* parent = nullptr,
        MediaEnvironment environment = MediaEnvironment::system());
};
