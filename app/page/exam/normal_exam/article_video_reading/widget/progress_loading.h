#pragma once

#include <chrono>
#include <functional>

#include <QString>
#include <QWidget>

class MediaScheduler;

// The "开始录音" button while the teacher's sentence plays: its background fills from left to
// right over `duration`. `onTap` is called on the first press, `onComplete` when the fill first
// passes 90 %; each at most once.
class ProgressLoading : public QWidget {
    Q_OBJECT

public:
    ProgressLoading(std::chrono::milliseconds duration, std::function<void()> onTap,
                    std::function<void()> onComplete, QString text, QWidget* parent = nullptr,
                    MediaScheduler* scheduler = nullptr);
    ~ProgressLoading() override;

    // Restarts the fill from 0 over the new length.
    void setDuration(std::chrono::milliseconds duration);
};
