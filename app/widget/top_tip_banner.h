#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

class QVariantAnimation;

// The tip strip over the exam home: its messages one at a time, sliding to the next every 3 s
// and round again after the last, with a close icon. Going away it also takes any first-use
// guide overlay with it.
class TopTipBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideIntervalMs = 3000;
    static constexpr int kSlideMs = 500;

    explicit TopTipBanner(std::function<void()> onClose, QWidget* parent = nullptr);
    ~TopTipBanner() override;

    static const QStringList& messages();
    int currentIndex() const { return index_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleNext();
    void slideTo(int index);
    void placeTrack(qreal offset);

    std::function<void()> onClose_;
    int index_ = 0;
    QWidget* window_ = nullptr;
    QWidget* track_ = nullptr;
    QVariantAnimation* slide_ = nullptr;
};
