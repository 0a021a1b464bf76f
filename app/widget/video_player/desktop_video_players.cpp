/*
 * Assembles the small desktop players: the controls and the speed component share the base
 * player's controller, are handed to the base's video() together, and the resulting view is fitted
 * into an AspectRatioBox. The last three classes add no behaviour of their own and only choose the
 * ratio, the buttons and the play callback.
 */
#include "widget/video_player/desktop_video_players.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "new/component/video_player_controls/video_player_controls_component.h"

// Takes over the child, which must not be null, and places it by hand without a layout. The ratio
// is width divided by height and must be above zero.
AspectRatioBox::AspectRatioBox(qreal aspectRatio, QWidget* child, QWidget* parent)
    : QWidget(parent), aspectRatio_(aspectRatio), child_(child) {
    child_->setParent(this);
}

void AspectRatioBox::resizeEvent(QResizeEvent* event) {
    const QSizeF space = event->size();
    // Tries the full width first and falls back to the full height. With a ratio of 2, a space of
    // 800 x 600 gives 800 x 400 at (0, 100), while 800 x 300 would need a height of 400 and so
    // gives 600 x 300 at (100, 0).
    QSizeF fitted(space.width(), space.width() / aspectRatio_);
    if (fitted.height() > space.height()) {
        fitted = QSizeF(space.height() * aspectRatio_, space.height());
    }
    const QPointF corner((space.width() - fitted.width()) / 2,
                         (space.height() - fitted.height()) / 2);
    child_->setGeometry(QRectF(corner, fitted).toRect());
}

SmallDesktopVideoPlayer::SmallDesktopVideoPlayer(SpUtil& preferences, QString url,
                                                 qreal aspectRatio, DesktopVideoButtons buttons,
                                                 std::function<void()> onPlay, QWidget* parent,
                                                 MediaEnvironment environment)
    : BaseDesktopVideoPlayer(std::move(url), parent, environment) {
    VideoPlayerControlsSettings settings;
    settings.controller = &controller();
    settings.showCenterPlay = buttons.showCenterPlay;
    settings.showBarPlay = buttons.showBarPlay;
    if (onPlay) {
        // Installed only when there is a callback, and passes on only the clicks that find the
        // video playing.
        settings.onClickPlayer = [onPlay](PlayerVideoController* video) {
            if (video->isPlaying()) {
                onPlay();
            }
        };
    }
    // The environment went to the base as a copy, without a move, because its scheduler and tasks
    // are still needed here.
    auto* controls =
        new VideoPlayerControlsComponent(settings, *environment.scheduler, *environment.tasks);
    auto* speed = new VideoSpeedComponent(preferences, &controller(), settings.isTask);
    speed->setCornerOffset(qRound(SizeExtension::sw(10)), qRound(SizeExtension::sw(30)));
    view_ = video({controls, speed});
    box_ = new AspectRatioBox(aspectRatio, view_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout lets the box fill the whole player; the ratio is kept inside the box, which
    // leaves the spare space empty around the view.
    layout->addWidget(box_);
}

// The height is given in parts per 9 of width and must not be zero: 16 gives 0.5625, an upright
// picture, and 9 gives a square.
CompareVideoDesktopPlayer::CompareVideoDesktopPlayer(SpUtil& preferences, QString url,
                                                     qreal heightRatio,
                                                     std::function<void()> onPlay, QWidget* parent,
                                                     MediaEnvironment environment)
    : SmallDesktopVideoPlayer(preferences, std::move(url), 9.0 / heightRatio, {true, true},
                              std::move(onPlay), parent, std::move(environment)) {}

// The empty callback means that no click handler is installed on the controls.
PronunciationTableDesktopPlayer::PronunciationTableDesktopPlayer(SpUtil& preferences, QString url,
                                                                 DesktopVideoButtons buttons,
                                                                 QWidget* parent,
                                                                 MediaEnvironment environment)
    : SmallDesktopVideoPlayer(preferences, std::move(url), kAspectRatio, buttons, {}, parent,
                              std::move(environment)) {}

WeaknessWordVideoDesktopPlayer::WeaknessWordVideoDesktopPlayer(SpUtil& preferences, QString url,
                                                               QWidget* parent,
                                                               MediaEnvironment environment)
    : SmallDesktopVideoPlayer(preferences, std::move(url), kAspectRatio, {true, false}, {}, parent,
                              std::move(environment)) {}
