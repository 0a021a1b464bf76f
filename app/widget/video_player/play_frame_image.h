#pragma once

#include <memory>
#include <optional>

#include <QStringList>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "lib_base/widgets/box_fit.h"

class ImageItem;

// Cycles a few pictures at a fixed interval, from creation until it goes.
class PlayFrameImage : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QStringList images;  // names below "assets/image/", without ".png"
        qint64 intervalMs = 100;
        qreal width = 50;
        std::optional<qreal> height;
        BoxFit fit = BoxFit::contain;
    };

    // The evaluating animation of the recording component.
    static Options evaluating();

    explicit PlayFrameImage(Options options, QWidget* parent = nullptr,
                            MediaScheduler& scheduler = MediaScheduler::system());
    ~PlayFrameImage() override;

    int frameIndex() const { return frame_; }
    QString currentSource() const;

private:
    void advance();

    Options options_;
    std::unique_ptr<RepeatingTimer> timer_;
    ImageItem* image_ = nullptr;
    int frame_ = 0;
};
