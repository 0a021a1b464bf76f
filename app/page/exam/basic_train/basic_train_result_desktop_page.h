#pragma once

#include <cstdint>
#include <optional>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "entity/train_ai_paper.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/exam/basic_train/widget/basic_train_result_card.h"
#include "widget/dialog/desktop_dialog/task_completion_reminder.h"

struct TrainingServices;

// The desktop result page of a finished basic or intensive run: one white panel scrolling the
// score card and the run's word sections. Opened for a teacher's task it tells the task lists
// to reload and, after the first frame, how far the task has come. It loads everything through
// the result provider, which it clears when it goes.
class BasicTrainResultDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    struct Args {
        TrainAiPaper trainAiPaper;
        std::optional<int64_t> taskId;
    };

    BasicTrainResultDesktopPage(const TrainingServices& services, Args args,
                                TaskReminderHooks reminder = TaskReminderHooks::app(),
                                MediaEnvironment environment = MediaEnvironment::system(),
                                QWidget* parent = nullptr);
    ~BasicTrainResultDesktopPage() override;

    const Args& args() const { return args_; }
    // The views of the build, for tests.
    QWidget* panel() const { return panel_; }
    KXScrollView* scrollView() const { return scrollView_; }
    BasicTrainResultCard* scoreCard() const { return scoreCard_; }
    // "已保存，待上传" above the score card while the run's record waits for the retry; none
    // once it went up.
    QWidget* waitingNotice() const { return waitingNotice_; }
    // The word sections under the score card, in page order.
    QList<QWidget*> wordSections() const { return wordSections_; }

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    void initStateAsync() override;

private:
    const TrainingServices& services_;
    Args args_;
    TaskReminderHooks reminder_;
    MediaEnvironment environment_;
    QPointer<QWidget> panel_;
    QPointer<KXScrollView> scrollView_;
    QPointer<BasicTrainResultCard> scoreCard_;
    QPointer<QWidget> waitingNotice_;
    // Children of the build, alive as long as the page.
    QList<QWidget*> wordSections_;
};
