/*
 * Shows one basic training run as the whole page and asks before the learner leaves it. The run
 * widget comes from the training services and is built in the constructor; the page passes
 * progress, recording and sample calls on to it. back() and mayLeave() both go through
 * askToQuit(), so either way of leaving drops the recording and asks the same question.
 */
#include "page/windows/practice/page/basic_train/basic_train_test_desktop_page.h"

#include <utility>

#include <QPointer>

#include "framework/vodu_vodez.h"
#include "new/base/practice_store.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/test/train_utils.h"
#include "widget/dialog/train/train_dialogs.h"

// Members are initialised in the order of their declaration, so args_ and title_ must stay
// declared before run_, which is built from both. `args` is moved from first; later initialisers
// must read args_.
BasicTrainTestDesktopPage::BasicTrainTestDesktopPage(BasicTrainTestDesktopPageArgs args,
                                                     const NormalExamServices& services,
                                                     MediaEnvironment media, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      args_(std::move(args)),
      practice_(services.practice),
      title_(titleOf(TrainUtils::getBasicTrainLabel(args_.basicTrainType))),
      run_(services.training.basicTrainRun(
          BasicTrainDesktopRunArgs{args_, title_, std::move(media)}, this)) {}

QString BasicTrainTestDesktopPage::titleOf(const QString& label) {
    // A label of exactly kTitleMaxLength stays whole; a longer one ends up three characters over
    // the limit because of the dots.
    if (label.size() > kTitleMaxLength) {
        return label.left(kTitleMaxLength) + QStringLiteral("...");
    }
    return label;
}

// The returned callback may outlive the page: the QPointer turns null when the page is deleted,
// and the call then does nothing. The const_cast is needed because back() is not const.
std::function<void()> BasicTrainTestDesktopPage::onBack() const {
    QPointer<BasicTrainTestDesktopPage> self(const_cast<BasicTrainTestDesktopPage*>(this));
    return [self] {
        if (self) {
            self->back();
        }
    };
}

void BasicTrainTestDesktopPage::initStateAsync() {
    // Only single training given with its model entity is remembered as the last one.
    if (args_.basicTrainType == BasicTrainType::single && args_.trainTypeModelEntity) {
        practice_.saveLastSingleTrainRecord(*args_.trainTypeModelEntity);
    }
    run_->updateProgress();
}

QWidget* BasicTrainTestDesktopPage::buildUI() {
    return run_;
}

void BasicTrainTestDesktopPage::back() {
    askToQuit([](bool left) {
        if (left) {
            ones().back();
        }
    });
}

// The coroutine is suspended until the dialog's answer arrives; `answer` lives in its frame for
// that long.
QCoro::Task<bool> BasicTrainTestDesktopPage::mayLeave() {
    LeaveAnswer answer;
    askToQuit(answer.decide());
    co_return co_await answer.choice();
}

void BasicTrainTestDesktopPage::askToQuit(std::function<void(bool left)> decided) {
    // A recording behind the question would run on; the group is read again after it.
    run_->dropRecording();
    showConfirmQuitTrainDesktopDialog([decided] { decided(true); }, [decided] { decided(false); });
    run_->pauseSample();
}

void BasicTrainTestDesktopPage::didPageLifecycleChanged(AppLifecycleState state) {
    DeskTopBasePageStateFit::didPageLifecycleChanged(state);
    // Only a recording is dropped: a score on screen or a scoring under way stays.
    if (state == AppLifecycleState::paused && lastLifecycleState_ != AppLifecycleState::paused) {
        run_->dropRecording();
    }
    lastLifecycleState_ = state;
}

void registerBasicTrainTestDesktopPage(std::shared_ptr<const NormalExamServices> services) {
    // The stored lambda shares ownership of the services, which keeps them alive for as long as
    // the builder stays registered.
    BasicTrainTestDesktopPageBuilder::set(
        [services](const BasicTrainTestDesktopPageArgs& args) -> QWidget* {
            return new BasicTrainTestDesktopPage(args, *services);
        });
}
