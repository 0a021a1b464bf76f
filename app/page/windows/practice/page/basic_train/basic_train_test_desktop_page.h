#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/route/leave_guard.h"
#include "new/base/page_builders/basic_train_desktop_run.h"
#include "new/base/page_builders/basic_train_test_desktop_page_builder.h"

struct NormalExamServices;
struct PracticeCalls;

// The desktop screen of one basic-training run: the training's run card under the back bar. The
// page looks after leaving and the window being paused, and asks the card to drop a recording
// then.
class BasicTrainTestDesktopPage : public DeskTopBasePageStateFit, public LeaveGuard {
    Q_OBJECT
public:
    static constexpr int kTitleMaxLength = 15;

    // `media` plays the model audio and drives the page's count-downs and frames.
    explicit BasicTrainTestDesktopPage(BasicTrainTestDesktopPageArgs args,
                                       const NormalExamServices& services,
                                       MediaEnvironment media = MediaEnvironment::system(),
                                       QWidget* parent = nullptr);

    // A label of 16 or more characters is cut to its first 15 and "...".
    static QString titleOf(const QString& label);

    QString title() const { return title_; }

    // The back bar: the quit question, then back one page when the learner leaves.
    void back();
    // The quit question, answered by the tab change that asks.
    QCoro::Task<bool> mayLeave() override;
    void didPageLifecycleChanged(AppLifecycleState state) override;

protected:
    bool isHandleLifecycle() const override { return true; }
    bool isScrollable() const override { return false; }
    std::function<void()> onBack() const override;
    void initStateAsync() override;
    QWidget* buildUI() override;

private:
    // Asks whether to quit; a running recording is dropped first.
    void askToQuit(std::function<void(bool left)> decided);

    BasicTrainTestDesktopPageArgs args_;
    // The learner's last single run is kept for the practice tab.
    const PracticeCalls& practice_;
    QString title_;
    AppLifecycleState lastLifecycleState_ = AppLifecycleState::resumed;
    // Made with the page, so that the run starts as the page is opened.
    BasicTrainDesktopRun* run_;
};

// Makes BasicTrainTestDesktopPageBuilder open this page.
void registerBasicTrainTestDesktopPage(std::shared_ptr<const NormalExamServices> services);
