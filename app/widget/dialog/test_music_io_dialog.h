#pragma once

#include <functional>
#include <memory>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/rx.h"
#include "lib_audio_record/media_scheduler.h"
#include "widget/progress_bar/vertical_micro_meter.h"
#include "widget/test_progress_bar/test_progress_bar.h"

class Clock;
class QVBoxLayout;
class RandomSource;
class TestEngineUtils;

// The recording of the sound check: the local engine's in the program. Its result is never used.
class SoundCheckRecorder {
public:
    virtual ~SoundCheckRecorder() = default;
    virtual void start(const QString& pcmPath) = 0;
    // Stops and waits for the engine to finish; a stop with nothing recording does nothing.
    virtual QCoro::Task<> stop() = 0;
};

// The recording of the check on the local engine.
std::shared_ptr<SoundCheckRecorder> engineSoundCheckRecorder(TestEngineUtils& engine);

// What the check is built on; tests pass fakes and a virtual clock.
struct TestMusicIoEnvironment {
    std::shared_ptr<SoundCheckRecorder> recorder;
    MediaEnvironment media = MediaEnvironment::system();
    std::function<void()> playCue;  // the beep after the intro; the application's when empty
    const Clock* clock = nullptr;   // the machine's when null
    const RandomSource* random = nullptr;
    // What the level meter polls.
    BaseMicroMeter::VolumeQuery recordingVolume;
};

// The body of the audio input and output check: the start hint (step 0), the volume setting
// (1), the recording with its level meter (2) and the verdict (3).
class TestMusicIoView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPrepareSeconds = 9;
    static constexpr int kTestSeconds = 20;
    static constexpr int kShowSubmitSeconds = 10;

    explicit TestMusicIoView(TestMusicIoEnvironment environment, QWidget* parent = nullptr);
    ~TestMusicIoView() override;

    // Passed only above 0.3.
    static bool passes(double maxVolumeLevel) { return maxVolumeLevel > 0.3; }

    int step() const { return step_; }
    void setStep(int step);
    bool ableToSubmit() const { return !submitDisabled_.value(); }
    double maxVolumeLevel() const { return maxVolumeLevel_; }
    TestProgressBar* progressBar() const { return progressBar_; }
    VerticalMicroMeter* meter() const { return meter_; }

    // The "提交" tap: ends the recording once submitting is allowed.
    void submit();
    QCoro::Task<> stopRecording();

private:
    void rebuild();
    QWidget* testMusicIo0();
    QWidget* testMusicIo1();
    QWidget* testMusicIo2();
    QWidget* testMusicIo2Left();
    QWidget* testMusicIo2Right();
    QWidget* testMusicIo3();
    QWidget* buildProgress();
    QWidget* buildVolumeIndicator();
    QWidget* audioButton(const QString& url, bool introWithCue);
    void startRecording();

    TestMusicIoEnvironment environment_;
    std::shared_ptr<SoundCheckRecorder> recorder_;
    int step_ = 0;
    Rx<bool> submitDisabled_{true};
    TestProgressBarController progressBarController_;
    int recordedSeconds_ = 0;
    double maxVolumeLevel_ = 0.0;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<TestProgressBar> progressBar_;
    QPointer<VerticalMicroMeter> meter_;
};

// Opens the check at step 0 as a desktop dialog that a click outside leaves open; however it
// closes, the recording is stopped.
void showDesktopTestMusicIo(TestMusicIoEnvironment environment);
