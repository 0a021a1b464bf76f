#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

class AudioPlayerController;
class AudioPlayerLogic;
class AudioSeekBar;
class ImageItem;
class MethodChannelLibBase;
class TapTarget;
class TaskSet;

// The pill-shaped player of a teacher's spoken comment, white on teal: a play image and a seek
// bar with its times. Each component has a logic of its own in the controller registry, released
// with the component.
class AudioPlayerComponent : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString url;
        bool autoPlay = false;
        // The page's player for this comment; the logic makes its own when none.
        std::unique_ptr<AudioPlayerController> controller;
        // Runs first on every tap of the play control.
        std::function<void()> onClickPlayer;
    };

    // `tasks` owns the taps, the seeks and the duration probe.
    AudioPlayerComponent(Options options, MethodChannelLibBase& libBase, TaskSet& tasks,
                         QWidget* parent = nullptr);
    ~AudioPlayerComponent() override;

    AudioPlayerLogic& logic() { return *logic_; }
    const QString& tag() const { return tag_; }
    TapTarget* playButton() const { return playButton_; }
    AudioSeekBar* seekBar() const { return seekBar_; }
    // The picture the play control shows now.
    QString playImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    TaskSet& tasks_;
    QString tag_;
    std::shared_ptr<AudioPlayerLogic> logic_;
    ImageItem* image_;
    TapTarget* playButton_;
    AudioSeekBar* seekBar_;
};
