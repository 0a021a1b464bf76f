#pragma once

#include <functional>

#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/route/leave_guard.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_players.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_desktop_page_builder.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_widgets.h"
#include "widget/audio_player/mic_audio_player.h"

class QHBoxLayout;
class QVBoxLayout;

// The desktop screen of one intensive run: the progress, the word with its initial, final and
// tone marks, the action of the word's step, collect, the polyphone sheet, pause and the exit
// question. The run is the provider's; the page shows its state and hands it the taps and the
// players' ends.
class IntensiveTrainTestDesktopPage : public DeskTopBasePageStateFit, public LeaveGuard {
    Q_OBJECT
public:
    // `media` plays the page's audio and times its result rings.
    explicit IntensiveTrainTestDesktopPage(IntensiveTrainTestDesktopPageArgs args,
                                           MediaEnvironment media = MediaEnvironment::system(),
                                           QWidget* parent = nullptr);
    ~IntensiveTrainTestDesktopPage() override;

    // The progress number: 0 without words, else the current index + 1 within 1..count.
    static int progressNumber(const IntensiveTrainTestModel& state);
    // The texts of the error tip, in order.
    static QStringList errorTipTexts(const IntensiveTrainTestModel& state);

    // The views of the current build, for tests.
    QWidget* card() const { return card_; }
    QWidget* actionArea() const { return action_; }
    IntensiveTrainWordView* wordView() const { return wordView_; }
    QWidget* collectControl() const { return collect_; }
    QWidget* polyphoneBadge() const { return polyphone_; }
    QWidget* pauseControl() const { return pause_; }
    CircularProgressBar* resultRing() const { return ring_; }
    MicAudioPlayer* player(IntensiveTrainPlayerKey key) const;
    QString progressText() const { return progressText_; }
    // The buttons of the action area by label ("下一个", "再测一次", "完成训练", the recording
    // circle "recording", the compare pills "标准读音" and "我的音频").
    QWidget* actionButton(const QString& label) const;

    // The back control: a recording or evaluation is discarded, the run paused and the exit
    // question shown; "退出训练" quits the run, which leaves the page.
    void back();
    // The exit question, answered by the tab change that asks once the run is quit.
    QCoro::Task<bool> mayLeave() override;

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    std::function<void()> onBack() const override;
    void initStateAsync() override;

private:
    void askToQuit(std::function<void(bool left)> decided);
    static QCoro::Task<void> quitAndTell(IntensiveTrainTestProvider& run,
                                         std::function<void(bool left)> decided);
    void onStateChanged(const IntensiveTrainTestModel& previous,
                        const IntensiveTrainTestModel& next);
    void rebuildCard();
    void rebuildPause();
    void rebuildCollect();
    void rebuildAction();
    QString actionKey(const IntensiveTrainTestModel& state) const;
    QWidget* buildHeader(const IntensiveTrainTestModel& state);
    QWidget* buildAction(const IntensiveTrainTestModel& state);
    QWidget* buildVsAudio(const IntensiveTrainTestModel& state);
    MicAudioPlayer* makePlayer(IntensiveTrainPlayerKey key, const QString& url, bool autoPlay,
                               bool fromDevice, bool tappable, std::function<void()> onEnd,
                               std::function<void()> onError = {});
    void toggleCollect();
    void finishFromAction();
    QCoro::Task<void> startRun();
    QCoro::Task<void> collectCurrentWord();

    IntensiveTrainTestDesktopPageArgs args_;
    MediaEnvironment media_;
    IntensiveTrainTestProvider& provider_;
    int64_t listener_ = 0;

    QVBoxLayout* cardLayout_ = nullptr;
    QVBoxLayout* headerHolder_ = nullptr;
    QVBoxLayout* polyphoneHolder_ = nullptr;
    QVBoxLayout* wordHolder_ = nullptr;
    QVBoxLayout* actionHolder_ = nullptr;
    QVBoxLayout* pauseHolder_ = nullptr;
    QHBoxLayout* collectHolder_ = nullptr;
    QWidget* card_ = nullptr;
    QPointer<QWidget> header_;
    QPointer<QWidget> polyphone_;
    QPointer<IntensiveTrainWordView> wordView_;
    QPointer<QWidget> collect_;
    QPointer<QWidget> action_;
    QPointer<QWidget> pause_;
    QPointer<CircularProgressBar> ring_;
    QPointer<MicAudioPlayer> players_[3];
    QString actionKey_;
    QString progressText_;
};
