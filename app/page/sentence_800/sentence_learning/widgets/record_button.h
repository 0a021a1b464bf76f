#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

class ClockedAnimation;
class CustomText;
class DelayTimer;
class ImageItem;
class MediaScheduler;

// The round record button with its label. While recording, a red pulse and two teal rings
// spread behind the icon; while the recording is evaluated, a teal disc cycles three loading
// frames. The animations and the frames run on the given scheduler's clock.
class _RecordButton : public QWidget {
    Q_OBJECT
public:
    // `rippleController` drives the two rings; its owner starts and stops it.
    _RecordButton(ClockedAnimation& rippleController, MediaScheduler& scheduler,
                  std::function<void()> onTap, QWidget* parent = nullptr);
    ~_RecordButton() override;

    // Design sizes: the square the rings and the pulse spread in, and the icon.
    static constexpr qreal kRingSquare = 124;
    static constexpr qreal kIconSize = 64;
    static constexpr qreal kLoadingFrameSize = 32;
    static constexpr int kEvaluatingFrameMs = 260;
    static constexpr int kPulseMs = 1400;

    // The arguments the buttons rebuild it with; a change starts or stops the animations.
    void setState(bool isRecording, bool isEvaluating);

    bool isRecording() const { return isRecording_; }
    bool isEvaluating() const { return isEvaluating_; }
    QString label() const;
    // The picture shown: the record or recording icon, or the current loading frame.
    QString icon() const;
    int evaluatingFrame() const { return _evaluatingFrame; }
    bool isPulsing() const;

    static QString labelFor(bool isRecording, bool isEvaluating);
    static QString loadingFrame(int frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    ClockedAnimation& rippleController_;
    std::unique_ptr<ClockedAnimation> _scaleController;
    std::unique_ptr<DelayTimer> evaluatingTimer_;
    int _evaluatingFrame = 0;
    bool isRecording_ = false;
    bool isEvaluating_ = false;
    ImageItem* icon_ = nullptr;
    ImageItem* loadingIcon_ = nullptr;
    CustomText* label_ = nullptr;
};
