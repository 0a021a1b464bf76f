#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

class DelayScheduler;
class ImageItem;

// A flip-book of images marking that something loads: while running, the next frame every
// interval, back to the first after the last. Stopping keeps the frame on screen; running again
// goes on from it.
class BaseLoadingAnimation : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int intervalMs = 150;
        bool running = true;
        // None: 240 on a fold phone, else 0.6 of the screen width.
        std::optional<qreal> width;
        // None: the image's own height.
        std::optional<qreal> height;
    };

    // Throws std::invalid_argument for an empty frame list.
    BaseLoadingAnimation(QStringList frames, Options options, DelayScheduler* scheduler = nullptr,
                         QWidget* parent = nullptr);

    // The width the frames are drawn at.
    static qreal frameWidth(const Options& options);

    int index() const { return index_; }
    bool running() const { return options_.running; }
    void setRunning(bool running);
    ImageItem* image() const { return image_; }

private:
    void scheduleTick(int generation);
    void tick(int generation);

    QStringList frames_;
    Options options_;
    DelayScheduler* scheduler_;
    ImageItem* image_ = nullptr;
    int index_ = 0;
    // Moves on at every stop and start, so the ticks of an old timer fall silent.
    int generation_ = 0;
};
