#pragma once

#include <cstdint>
#include <optional>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "base/desktop_base_page_state_fit.h"
#include "framework/rx.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page.h"
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_speech_widget.h"
#include "widget/test_progress_bar/test_progress_bar.h"

class MachineTestProvider;
struct MockExamServices;
class QLabel;
class QVBoxLayout;
class RealModeExamProvider;
struct MachineTestModel;
struct RealModeExamModel;

// The exam room's test page: the sound check and the four timed parts on one screen, with the
// title, the material, the progress strip, the examinee card, the volume meter and the action
// buttons. It scores nothing: the test provider records, evaluates and moves on, the room's
// provider holds the flags, times and dialogs. Each area is drawn anew only when what it shows
// changed; the bar is keyed by the part, the interrupt flag and the sound check, so a change of
// any of them starts a new bar from its preparation.
class RealModeTestDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    // The sound check's pass mark of the highest meter level.
    static constexpr double kAuditionPassLevel = 0.3;
    // Topic seconds up to which a submission is refused with a toast, and below which the
    // short-topic dialog asks first.
    static constexpr int kTopicToastSeconds = 3;
    static constexpr int kTopicFullSeconds = 180;

    RealModeTestDesktopPage(RealModeTestDesktopPageArgs args, const MockExamServices& services,
                            QWidget* parent = nullptr);
    ~RealModeTestDesktopPage() override;

    // The phase titles: the sound check, then the four parts.
    static const QStringList& sectionTitles();

    void startRecording();
    // Ends the current phase: the sound check's verdict, or stop, score and move on. Rethrows
    // what fails.
    QCoro::Task<void> stopRecording(std::optional<int64_t> taskId, bool checkTopicTime = true);
    void setTestTime(int seconds);
    // The topic view's start of speaking.
    void startSpeech();
    // The volume meter's level callback: keeps the highest level.
    void onVolumeLevel(double level);

    bool isSpeechTest() const;
    QString getTestTitle() const;
    int getAxisCount() const;

    bool isTopicSubmitted() const { return isTopicSubmitted_; }
    double maxVolumeLevel() const { return maxVolumeLevel_; }
    Rx<bool>& loadingNotifier() { return loadingNotifier_; }
    // The views of the current draw, for a look from outside; null while not shown.
    TestProgressBar* progressBar() const { return bar_; }
    QWidget* progressStrip() const { return strip_; }
    QWidget* mainButton() const { return mainButton_; }
    QWidget* exitButton() const { return exitButton_; }
    QWidget* material() const { return material_; }
    QWidget* volumeMeter() const { return volumeMeter_; }
    RealModeSpeechWidget* speechWidget() const { return speech_; }

protected:
    bool isShowBackBar() const override { return false; }
    bool isScrollable() const override { return false; }
    bool isContentMargin() const override { return false; }
    void initStateAsync() override;
    QWidget* buildUI() override;

private:
    // Draws anew each area whose content changed.
    void refresh();
    void rebuildMaterial();
    void rebuildStrip();
    void rebuildVolume();
    void rebuildExaminee();
    void rebuildButtons();
    QWidget* buildSoundCheck();
    QWidget* buildParts();
    QWidget* buildProgressBar();
    QWidget* buildActionButtons();
    void tapMainButton(bool enabled);
    void markTopicSubmitted();
    // Runs a stop nobody waits for, logging its failure.
    void startStop(std::optional<int64_t> taskId, bool checkTopicTime);
    QCoro::Task<void> runStop(std::optional<int64_t> taskId, bool checkTopicTime);
    QCoro::Task<void> scorePart(std::optional<int64_t> taskId);
    void auditionVerdict();
    void setTesting(bool testing);

    const MachineTestModel& test() const;
    const RealModeExamModel& room() const;
    int phaseIndex() const;
    int submitDelay() const;

    RealModeTestDesktopPageArgs args_;
    const MockExamServices& services_;
    RealModeExamProvider& realModeExamProvider_;
    MachineTestProvider& machineTestProvider_;
    int64_t testListener_ = 0;
    int64_t roomListener_ = 0;
    QMetaObject::Connection ableToSubmitWatch_;

    bool isSpeech_ = false;
    bool isTopicSubmitted_ = false;
    Rx<bool> loadingNotifier_{false};
    TestProgressBarController progressBarController_;
    bool firstAuditionAttempt_ = true;
    double maxVolumeLevel_ = 0.0;
    int topicElapsedSeconds_ = 0;

    QLabel* title_ = nullptr;
    QVBoxLayout* materialBox_ = nullptr;
    QVBoxLayout* stripBox_ = nullptr;
    QVBoxLayout* examineeBox_ = nullptr;
    QVBoxLayout* volumeBox_ = nullptr;
    QVBoxLayout* buttonsBox_ = nullptr;
    QPointer<QWidget> material_;
    QPointer<RealModeSpeechWidget> speech_;
    QPointer<QWidget> strip_;
    QPointer<TestProgressBar> bar_;
    QPointer<QWidget> mainButton_;
    QPointer<QWidget> exitButton_;
    QPointer<QWidget> volumeMeter_;
    // What each area was last drawn for.
    QString pageKey_;
    QString materialKey_;
    QString stripKey_;
    QString volumeKey_;
    QString examineeKey_;
    QString buttonsKey_;
};
