#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "framework/page_builder.h"
#include "framework/rx.h"
#include "lib_audio_record/media_scheduler.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "widget/audio_player/desktop/mic_audio_desktop_player.h"

struct MockExamServices;
class QVBoxLayout;
class RealModeIntroFrame;
struct MachineTestModel;
struct RealModeExamModel;

// What the introduction plays and opens with; the desktop's by default.
struct RealModeExamIntroEnvironment {
    MediaEnvironment media = MediaEnvironment::system();
    // The exam cue after an instruction; the application's when empty.
    std::function<void()> playCue;
    // The room's test page; the machine exam's goTest when empty.
    std::function<QCoro::Task<std::optional<PageBuilder>>(MachineExamGoTestOptions)> goTest;
    // Stops the stream recorder when the page goes; the application's when empty.
    std::function<QCoro::Task<void>()> stopRecord;
};

// The desktop exam room's opening: the seat number over the login, verification and
// personal-information steps, each with its spoken instruction, then, once the room is in test
// mode, the room's test page in their place with the instruction of the running stage. The test
// page is asked for once per entry into test mode and kept through every rebuild.
class RealModeExamIntroDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    RealModeExamIntroDesktopPage(std::optional<int> currentChapterIndex,
                                 std::optional<int64_t> taskId, const MockExamServices& services,
                                 QWidget* parent = nullptr);
    RealModeExamIntroDesktopPage(std::optional<int> currentChapterIndex,
                                 std::optional<int64_t> taskId, const MockExamServices& services,
                                 RealModeExamIntroEnvironment environment,
                                 QWidget* parent = nullptr);
    ~RealModeExamIntroDesktopPage() override;

    // The instruction of the sound check or of the running part; empty when there is none.
    static QString getPrepareAudioUrl(const RealModeExamModel& room, const MachineTestModel& test);

    int currentStep() const { return currentStep_; }
    QString introAudioUrl() const { return introAudioUrl_.value(); }
    void changeSteps(int step);
    // The current step's instruction into the audio holder.
    void setAudioUrl();

    // The views of the current build, for tests.
    MicAudioDesktopPlayer* introAudioPlayerView() const { return player_; }
    QString introAudioPlayerUrl() const { return playerUrl_; }
    QWidget* stepCard() const { return stepCard_; }
    QWidget* testArea() const { return testArea_; }
    // What the test area shows: the test page or a text; none while the page is awaited.
    QWidget* testContent() const { return testContent_; }

protected:
    QWidget* buildUI() override;
    bool isShowBackBar() const override { return false; }
    bool isContentMargin() const override { return false; }
    bool isScrollable() const override { return false; }
    qreal wrapBottom() const override { return 0; }
    void initStateAsync() override;

private:
    QWidget* _buildHeader(const QString& machineNo, bool isTestMode);
    QWidget* _buildMachineNo(const QString& machineNo);
    QWidget* _buildContent(bool isTestMode, const QString& examNumber);
    QWidget* getStepWidget(const QString& examNumber);
    QWidget* stepOne();
    QWidget* stepTwo();
    QWidget* stepThreeDesktop(const QString& examNumber);
    // The instruction button of the current values; kept while its path stays.
    void introAudioPlayer();
    QWidget* buildIntroBody(const QString& machineNo, const QString& examNumber);
    QWidget* buildTestArea();
    void showTestContent(QWidget* content);

    // The quit action of the three steps.
    void quitExamRoom();
    void handleDesktopQuit();
    void setTestMode();

    // Rebuilds what the room's values changed.
    void onRoomChanged();
    QCoro::Task<void> requestTestPage(int entry);

    std::optional<int> currentChapterIndex_;
    std::optional<int64_t> taskId_;
    const MockExamServices& services_;
    RealModeExamIntroEnvironment environment_;
    Rx<QString> introAudioUrl_{QString()};
    int currentStep_ = 0;

    RealModeIntroFrame* frame_ = nullptr;
    QPointer<QWidget> stepCard_;
    QPointer<QWidget> testArea_;
    QVBoxLayout* testLayout_ = nullptr;
    QPointer<QWidget> testContent_;
    // The values the instruction button follows; it is looked at again only when one changed.
    struct AudioInputs {
        bool isTestMode = false;
        bool isTesting = false;
        bool isAudition = false;
        bool isInterrupt = false;
        int currentTestIndex = 0;
        int activeStep = 0;
        bool topicStepOnePrepared = false;
        bool topicStepTwoPrepared = false;
        QString introAudioUrl;
        bool operator==(const AudioInputs&) const = default;
    };
    std::optional<AudioInputs> audioInputs_;
    QPointer<MicAudioDesktopPlayer> player_;
    QString playerUrl_;
    // What the current build shows.
    std::optional<int> shownSeat_;
    std::optional<bool> shownTestMode_;
    QString shownExamNumber_;
    // Counts the entries into test mode; an answer for an earlier entry is dropped.
    int testEntry_ = 0;
    int64_t roomListener_ = 0;
    int64_t testListener_ = 0;
};
