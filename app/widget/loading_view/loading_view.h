#pragma once

#include <QWidget>

class BaseLoadingAnimation;
class DelayScheduler;

// The full-page loading view: as wide as the screen and half its height, 30 % of the screen
// height down, the loading animation (always cycling) over "加载中...".
class LoadingView : public QWidget {
    Q_OBJECT
public:
    explicit LoadingView(DelayScheduler* scheduler = nullptr, QWidget* parent = nullptr);

    BaseLoadingAnimation* animation() const { return animation_; }

private:
    BaseLoadingAnimation* animation_ = nullptr;
};
