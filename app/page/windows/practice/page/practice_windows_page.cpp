#include "page/windows/practice/page/practice_windows_page.h"

#include <iterator>

#include <QVBoxLayout>

#include "common/provider/global_providers.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/windows/practice/page/exam_content_page.h"
#include "widget/desktop/desktop_card.h"

PracticeWindowsPage::PracticeWindowsPage(QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      practice_(globalProvider().readNotifier(practiceProvider)),
      tabController_(new TabController(int(std::size(kTabTypes)), this)) {
    connect(tabController_, &TabController::indexChanged, this, &PracticeWindowsPage::showTab);
}

QWidget* PracticeWindowsPage::buildUI() {
    auto* body = new QWidget;
    body_ = new QVBoxLayout(body);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    DesktopCard::Options card;
    card.title = QStringLiteral("专项强化学习");
    card.targetWidget = new ExamContentPage(tabController_);
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(new DesktopCard(card, body));
    columnLayout->addStretch(1);
    showTab(tabController_->index());
    return column;
}

void PracticeWindowsPage::initStateAsync() {
    appContext().tasks().start(practice_.getAllNormalExamBaseCourse());
}

void PracticeWindowsPage::showTab(int index) {
    if (!body_ || index < 0 || index >= int(std::size(kTabTypes))) {
        return;
    }
    // A new tab starts from the practice state as it is; the old one goes on the next turn.
    if (tabPage_) {
        body_->removeWidget(tabPage_);
        tabPage_->hide();
        tabPage_->deleteLater();
    }
    tabPage_ = new ExamContentTabPage(kTabTypes[index]);
    body_->addWidget(tabPage_);
}
