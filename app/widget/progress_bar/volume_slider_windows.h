#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QSlider;

// The desktop output-volume slider: reads the system volume and mute state once, and writes
// every change at once.
class VolumeSliderWindows : public QWidget {
    Q_OBJECT
public:
    VolumeSliderWindows(bool showIcon, bool hollowThumb, QWidget* parent = nullptr);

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

    bool showIcon_;
    double volume_ = 50;
    bool muted_ = false;
    QLabel* icon_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* label_ = nullptr;
};
