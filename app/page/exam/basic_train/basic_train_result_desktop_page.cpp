#include "page/exam/basic_train/basic_train_result_desktop_page.h"

#include <utility>

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/event_bus_util.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/controls_services.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/basic_train_result_page_sections.h"
#include "page/exam/basic_train/basic_train_result_provider.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/basic_train/widget/basic_train_result_card.h"
#include "theme/kx_theme.h"
#include "widget/text/upload_waiting_notice.h"

using SizeExtension::setWidth;

BasicTrainResultDesktopPage::BasicTrainResultDesktopPage(const TrainingServices& services,
                                                         Args args, TaskReminderHooks reminder,
                                                         MediaEnvironment environment,
                                                         QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      reminder_(std::move(reminder)),
      environment_(std::move(environment)) {
    if (args_.taskId) {
        EventBusUtil::getInstance().fire(EventUpTask{*args_.taskId, args_.trainAiPaper.score});
    }
    globalProvider().readNotifier(basicTrainResultProvider).initData(args_.trainAiPaper);
}

BasicTrainResultDesktopPage::~BasicTrainResultDesktopPage() {
    globalProvider().readNotifier(basicTrainResultProvider).clear();
}

QWidget* BasicTrainResultDesktopPage::buildUI() {
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(8));
    auto* panel = new DecoratedBox(white);
    auto* panelColumn = new QVBoxLayout(panel);
    const int side = qRound(setWidth(17));
    panelColumn->setContentsMargins(side, side, side, 0);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int gap = qRound(setWidth(20));
    column->setContentsMargins(0, 0, 0, gap);
    column->setSpacing(gap);
    // A run handed in while the service was away is kept, not lost: the learner is told so.
    if (BasicTrainPendingUploads::isWaiting(args_.trainAiPaper.id)) {
        waitingNotice_ = uploadWaitingNotice(KXTheme::kBaseTextColor);
        column->addWidget(waitingNotice_);
    }
    scoreCard_ = new BasicTrainResultCard(args_.trainAiPaper, true);
    column->addWidget(scoreCard_);
    wordSections_ = basicTrainResultWordSections(args_.trainAiPaper, true, services_.controls.terms,
                                                 environment_);
    for (QWidget* section : wordSections_) {
        column->addWidget(section);
    }
    column->addStretch(1);
    scrollView_ = new KXScrollView(content);
    panelColumn->addWidget(scrollView_);
    panel_ = panel;
    return panel;
}

void BasicTrainResultDesktopPage::initStateAsync() {
    if (args_.taskId) {
        services_.tasks.start(taskCompletionReminder(*args_.taskId, args_.trainAiPaper.score,
                                                     TaskReminderPage::basicTraining, reminder_));
    }
}
