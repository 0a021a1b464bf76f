#pragma once

#include <functional>

#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/route/leave_guard.h"
#include "new/base/page_builders/intensive_train_test_desktop_page_builder.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_page_views.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"

struct TrainingServices;

class QVBoxLayout;

// The desktop screen of one intensive run: the progress, the word with its initial, final and
// tone marks, the action of the word's step, collect, the polyphone sheet, pause and the exit
// question. The run is the provider's; the page shows its state and hands it the taps and the
// players' ends.
class IntensiveTrainTestDesktopPage : public DeskTopBasePageStateFit,
                                      public IntensiveTrainPageViews,
                                      public LeaveGuard {
    Q_OBJECT
public:
    // `media` plays the page's audio and times its result rings.
    IntensiveTrainTestDesktopPage(const TrainingServices& services,
                                  IntensiveTrainTestDesktopPageArgs args,
                                  MediaEnvironment media = MediaEnvironment::system(),
                                  QWidget* parent = nullptr);
    ~IntensiveTrainTestDesktopPage() override;

    // The progress number: 0 without words, else the current index + 1 within 1..count.
    static int progressNumber(const IntensiveTrainTestModel& state);
    // The texts of the error tip, in order.
    static QStringList errorTipTexts(const IntensiveTrainTestModel& state);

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
    void rebuildAction() override;
    QString actionKey(const IntensiveTrainTestModel& state) const;
    QWidget* buildHeader(const IntensiveTrainTestModel& state);
    QWidget* buildRecording(TrainStatus status);
    QWidget* buildErrorTip(const IntensiveTrainTestModel& state);
    QCoro::Task<void> startRun();

    const TrainingServices& services_;
    IntensiveTrainTestDesktopPageArgs args_;
    MediaEnvironment media_;
    int64_t listener_ = 0;

    QVBoxLayout* cardLayout_ = nullptr;
    QVBoxLayout* headerHolder_ = nullptr;
    QPointer<QWidget> header_;
    QString actionKey_;
};
