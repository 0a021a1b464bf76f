/*
 * Shows either the introduction or the landing page inside one layout, following the shared room
 * state. The constructor prepares the room and then listens to it; buildUI puts up the first
 * child, and showChild swaps it on later states. Back requests are decided by the room, which is
 * reset when the page is destroyed.
 */
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page.h"

#include <QVBoxLayout>

#include "framework/global_providers.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_intro_desktop_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_landing_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "utils/clog.h"

RealModeExamPage::RealModeExamPage(RealModeExamPageArgs args, const MockExamServices& services,
                                   MediaEnvironment media, QWidget* parent)
    : BasePageStateFit(parent),
      args_(std::move(args)),
      services_(services),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(realModeExamProvider)) {
    provider_.initData(args_.currentChapterIndex, args_.directExamination, args_.region);
    globalProvider().readNotifier(machineTestProvider).setDefaultTestIndex(0);
    // Attached after initData, so a change published in there is not heard here; buildUI makes up
    // for it by reading the current state.
    listener_ = provider_.addListener(
        [this](const RealModeExamModel&, const RealModeExamModel& next) { showChild(next); });
}

RealModeExamPage::~RealModeExamPage() {
    // The listener captures this and the room outlives the page, so it must go before the page
    // does.
    provider_.removeListener(listener_);
    provider_.resetStatus();
}

// Not a plain query: in a direct examination each call makes the room leave the page and returns
// false.
bool RealModeExamPage::canPopOut() const {
    return provider_.goPrevious(args_.directExamination);
}

void RealModeExamPage::onBack() {
    if (canPopOut()) {
        BasePageStateFit::onBack();
    }
}

void RealModeExamPage::didPageLifecycleChanged(AppLifecycleState state) {
    didRealModeExamPageLifecycleChanged(state);
}

QWidget* RealModeExamPage::buildUI() {
    clog(QStringLiteral("build real mode exam page 11"));
    body_ = new QWidget();
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    showChild(provider_.state());
    return body_;
}

void RealModeExamPage::showChild(const RealModeExamModel& state) {
    if (!body_) {
        return;
    }
    clog(QStringLiteral("build real mode exam page 22 status ") + toString(state.status));
    const bool intro = state.status == RealModeExamStatus::intro;
    const QString key = QString::number(state.refreshPage);
    // A refresh from 0 to 1 rebuilds the child even if the status stays intro, while a step
    // between two other statuses with an unchanged counter keeps the landing page.
    if (child_ && childIsIntro_ == intro && child_->objectName() == key) {
        return;
    }
    if (child_) {
        // Later: the old child may be the one whose tap led here.
        body_->layout()->removeWidget(child_);
        // Deletion waits for the event loop, so hiding keeps the old child from showing beside the
        // new one.
        child_->hide();
        child_->deleteLater();
    }
    if (intro) {
        child_ =
            new RealModeExamIntroDesktopPage(args_.currentChapterIndex, args_.taskId, services_);
    } else {
        child_ = new RealModeExamLandingPage(services_, media_);
    }
    childIsIntro_ = intro;
    child_->setObjectName(key);
    body_->layout()->addWidget(child_);
}
