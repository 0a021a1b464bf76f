#pragma once

#include <QWidget>
#include <functional>

#include "new/enums/desktop_load_status.h"

class BaseLoadingAnimation;
class CustomText;
class DelayScheduler;

// The frames of the loading animation.
QStringList desktopLoadingFrames();
// The loading animation (44 wide, cycling while `running`) over a grey line of text.
QWidget* desktopLoadingColumn(const QString& text, bool running, DelayScheduler* scheduler,
                              BaseLoadingAnimation** animation = nullptr,
                              CustomText** label = nullptr);

// A section's placeholder while it loads or after it failed, and its content once loaded. While
// loading or failed: a centred column with the loading animation (still when failed), the text
// "加载中..." or "加载失败，请点击重试", and under it the "重新加载" button when failed or an
// empty gap of the button's room while loading, so the text keeps its place.
class DesktopLoadStateView : public QWidget {
    Q_OBJECT
public:
    struct Options {
        DesktopLoadStatus status = DesktopLoadStatus::loading;
        std::function<void()> onRetry;
        qreal height = 0;
        bool isLarge = false;                 // 500 high, whatever `height` says
        bool isExpand = false;                // fills what the parent gives; `height` unused
        DelayScheduler* scheduler = nullptr;  // the animation's timers
    };

    // Takes over `child`, which is shown alone, without margins, once loaded.
    DesktopLoadStateView(Options options, QWidget* child, QWidget* parent = nullptr);

    DesktopLoadStatus status() const { return status_; }
    QWidget* child() const { return child_; }
    // Made for the loading and error states; none once loaded.
    BaseLoadingAnimation* animation() const { return animation_; }
    CustomText* text() const { return text_; }
    QWidget* retryButton() const { return retry_; }

private:
    DesktopLoadStatus status_;
    QWidget* child_;
    BaseLoadingAnimation* animation_ = nullptr;
    CustomText* text_ = nullptr;
    QWidget* retry_ = nullptr;
};
