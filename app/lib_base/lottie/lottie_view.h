#pragma once

#include <memory>

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

class LottieAnimation;

// A vector animation from the packaged assets ("assets/....json"), drawn at a fixed size and
// played in a loop. A file that does not load draws nothing.
class LottieView : public QWidget {
    Q_OBJECT
public:
    LottieView(const QString& assetPath, QSizeF size, QWidget* parent = nullptr);
    ~LottieView() override;

    bool isLoaded() const { return animation_ != nullptr; }
    size_t frame() const { return frame_; }
    size_t frameCount() const { return frameCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    std::unique_ptr<LottieAnimation> animation_;
    size_t frame_ = 0;
    size_t frameCount_ = 0;
    QImage surface_;
    QTimer timer_;
};
