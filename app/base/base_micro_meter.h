#pragma once

#include <functional>
#include <memory>

#include <QCoroTask>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"

// Base of the microphone level meters: asks for the recording volume every 50 ms and keeps a
// level from 0.055 (silence) to at most 0.98 for the subclass to draw.
class BaseMicroMeter : public QWidget {
    Q_OBJECT

public:
    // The current recording volume in percent, as the speech bridge reports it; an empty query
    // reads 0.
    using VolumeQuery = std::function<QCoro::Task<double>()>;
    static constexpr int pollIntervalMs = 50;

    BaseMicroMeter(VolumeQuery volume, std::function<void(double)> onLevel = {},
                   QWidget* parent = nullptr, MediaScheduler& scheduler = MediaScheduler::system());
    ~BaseMicroMeter() override;

    // min(max(volume, 5) x 1.1 / 100, 0.98)
    static double levelOf(double volume);
    double level() const { return level_; }

protected:
    void start();

private:
    QCoro::Task<> poll();

    VolumeQuery volume_;
    std::function<void(double)> onLevel_;
    std::unique_ptr<RepeatingTimer> pollTimer_;
    double level_ = 0.0;
};
