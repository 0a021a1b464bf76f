#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QSlider;
class TaskSet;

// The desktop output-volume slider: reads the system volume and mute state once, and writes
// every change at once; `tasks` owns the reads and writes.
class VolumeSliderWindows : public QWidget {
    Q_OBJECT
public:
    VolumeSliderWindows(TaskSet& tasks, bool showIcon, bool hollowThumb, QWidget* parent = nullptr);

    // The loudspeaker picture for a volume and mute state.
    static QString iconFor(double volume, bool muted);

    double volume() const { return volume_; }
    bool muted() const { return muted_; }
    QString labelText() const;
    QString iconPath() const { return iconFor(volume_, muted_); }
    // What a move of the slider to `value` does.
    void onSliderChanged(double value);

private:
    QCoro::Task<> loadSystemVolume();
    void refresh();

    TaskSet& tasks_;
    bool showIcon_;
    double volume_ = 50;
    bool muted_ = false;
    QLabel* icon_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* label_ = nullptr;
};
