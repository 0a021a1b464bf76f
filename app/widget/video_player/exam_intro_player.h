#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "widget/video_player/base_video_player.h"
#include "widget/video_player/mini_controller.h"

class QLabel;
class QSlider;
class ImageItem;
class ExamIntroPlayer;

// The exam introduction video over the whole window, driven by the inline player's controller:
// title bar, position slider, play/pause and exit, hidden 3 s after playback runs. The
// controller stays with the inline player. Times are in milliseconds.
class FullScreenVideoPage : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        QPointer<MiniController> controller;  // shared, not owned; may be null
        qint64 startPosition = 0;
        bool isPlaying = false;
        std::function<void()> onExit;                // when the page goes
        std::function<void(bool)> onPlayingChanged;  // whenever the playing flag changes
        TaskSet* tasks = nullptr;                    // owns the play and pause a tap starts
    };

    static constexpr qint64 hideDelayMs = 3000;
    static constexpr qint64 positionPollMs = 100;

    explicit FullScreenVideoPage(Fields fields, QWidget* parent = nullptr,
                                 MediaScheduler& scheduler = MediaScheduler::system());
    ~FullScreenVideoPage() override;

    bool controlsVisible() const { return controlsVisible_; }
    bool isPlaying() const { return isPlaying_; }
    qint64 lastPosition() const { return lastPosition_; }
    QString positionText() const;
    QString durationText() const;
    QString playButtonImage() const;
    int sliderValue() const;
    int sliderMaximum() const;

    // Minutes within the hour and seconds, two digits each ("02:05" for 1 h 02 min 05 s).
    static QString formatTime(qint64 ms);

    void pressPlayButton();
    void seekFromSlider(int positionMs);
    void toggleControls();
    // Back to the page below: pops the route showing this page, or closes its window.
    void leave();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildBottomBar();
    void onApplicationStateChanged(Qt::ApplicationState state);
    void handlePlayerValueChanged();
    void startHideTimer();
    void cancelHideTimer() { ++hideGeneration_; }
    void pollPosition();
    void refreshVideo();
    void refreshControls();

    Fields fields_;
    MediaScheduler& scheduler_;
    bool controlsVisible_ = true;
    bool isPlaying_ = false;
    qint64 lastPosition_ = 0;
    int hideGeneration_ = 0;
    std::unique_ptr<RepeatingTimer> positionTimer_;
    QWidget* videoBox_ = nullptr;
    QWidget* controls_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* durationLabel_ = nullptr;
    QSlider* slider_ = nullptr;
    ImageItem* playIcon_ = nullptr;
    QWidget* playButton_ = nullptr;
};

// The page's handle on its intro window: play and pause from outside. Calls while no window is
// attached do nothing.
class ExamIntroPlayerController {
public:
    ExamIntroPlayerController() = default;
    ExamIntroPlayerController(const ExamIntroPlayerController&) = delete;
    ExamIntroPlayerController& operator=(const ExamIntroPlayerController&) = delete;

    void play();
    void pause();
    ExamIntroPlayer* window() const { return window_; }

private:
    friend class ExamIntroPlayer;
    QPointer<ExamIntroPlayer> window_;
};

// The exam introduction video window: a small collapsed window with a close button, an
// expanded inline player whose controls hide 3 s after playback runs, and the full-screen page.
// Sizes follow the width it is given; the window is rounded and inset by a margin on each side.
class ExamIntroPlayer : public BaseVideoPlayer {
    Q_OBJECT

public:
    struct Settings {
        QString url;
        bool autoPlay = true;
        bool rewindAtEnd = true;
        bool collapsible = false;
        bool large = false;
        ExamIntroPlayerController* controller = nullptr;  // not owned; may be null
        std::function<void()> onClose;
    };

    static constexpr qint64 hideDelayMs = 3000;
    static constexpr qreal kMargin = 16;
    static constexpr qreal kCollapsedWidth = 100;
    static constexpr qreal kCollapsedHeight = 56;

    explicit ExamIntroPlayer(Settings settings, QWidget* parent = nullptr,
                             MediaEnvironment environment = MediaEnvironment::system());
    ~ExamIntroPlayer() override;

    // A later `large` moves a collapsible window to that form.
    void setLarge(bool large);

    bool isExpanded() const { return expanded_; }
    bool isShown() const { return visible_; }
    bool isPlaying() const { return isPlaying_; }
    bool controlsVisible() const { return controlsVisible_; }
    qint64 position() const { return position_; }
    QString positionText() const;
    QString durationText() const;
    QString centerImage() const;
    bool showsReduceButton() const;
    FullScreenVideoPage* fullScreenPage() const { return fullScreenPage_; }
    // The window inside the margins for the width the view is given.
    QRect windowRect() const;

    // What the user can press.
    void tapWindow();
    void pressCenter();
    void pressReduce();
    void pressClose();
    void seekFromSlider(int positionMs);
    void openFullScreen();

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void onLoadVideo() override;
    void onPositionChanged(std::optional<qint64> positionMs) override;
    void onVideoCompleted() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class ExamIntroPlayerController;
    void playFromOutside();
    void pauseFromOutside();
    void playVideo();
    void pauseVideo();
    void handleValue();
    void resetHideTimer();
    void cancelHideTimer() { ++hideGeneration_; }
    void onApplicationStateChanged(Qt::ApplicationState state);
    QWidget* buildExpandedOverlay();
    QWidget* buildCollapsedOverlay();
    // The window's place, its rounded outline and which form's overlay shows.
    void relayout();
    void refresh();

    Settings settings_;
    bool isPlaying_ = false;
    bool expanded_ = false;
    bool visible_ = true;
    bool controlsVisible_ = false;
    qint64 position_ = 0;
    int hideGeneration_ = 0;
    QPointer<MiniController> boundController_;
    QPointer<FullScreenVideoPage> fullScreenPage_;
    QWidget* expandedOverlay_ = nullptr;
    QWidget* collapsedOverlay_ = nullptr;
    QWidget* controlsBar_ = nullptr;
    QWidget* centerButton_ = nullptr;
    ImageItem* centerIcon_ = nullptr;
    QWidget* reduceButton_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* durationLabel_ = nullptr;
    QSlider* slider_ = nullptr;
    ImageItem* smallIcon_ = nullptr;
};
