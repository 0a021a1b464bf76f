/*
 * Assembles a test page's body from a scrolling column and the overlays above it, and keeps both
 * in step with resizing and scrolling. buildFrame has to run before the scroll bar is followed,
 * since it creates the scroller and the overlays. Resizes of the body then lead to layoutBody,
 * while scroll bar signals and delayed calls lead to followScroll.
 */
#include "widget/test_page/reading_test_page.h"

#include <utility>

#include <QEvent>
#include <QFrame>
#include <QScrollBar>
#include <QVBoxLayout>

#include "framework/delay_scheduler.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/bottom_widget.h"
#include "widget/test_progress_bar/test_progress_bar.h"

ReadingTestPage::ReadingTestPage(DelayScheduler& delays, QWidget* parent)
    : BasePageStateFit(parent), delays_(delays) {}

ReadingTestPage::~ReadingTestPage() = default;

QWidget* ReadingTestPage::buildFrame(std::function<void()> closeBanner,
                                     std::function<void(ChangeTextSize)> chooseSize,
                                     std::function<void()> closeSizeSelect,
                                     std::chrono::milliseconds scrollDelay) {
    body_ = new QWidget();
    // The body is a plain QWidget, so its resizes are caught through the filter.
    body_->installEventFilter(this);
    auto* column = new QWidget();
    column_ = new QVBoxLayout(column);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    scroller_ = new KXScrollView(column, Qt::Vertical, ScrollPhysics::clamping, body_);
    scroller_->setFrameShape(QFrame::NoFrame);
    TestPageOverlayActions actions;
    actions.onCloseBanner = std::move(closeBanner);
    // The size is applied first and the hint updated after the delay, as a new text size can
    // change the scroll range.
    actions.onChooseSize = [this, chooseSize = std::move(chooseSize),
                            scrollDelay](ChangeTextSize option) {
        chooseSize(option);
        followScrollAfter(scrollDelay);
    };
    actions.onCloseSizeSelect = std::move(closeSizeSelect);
    overlays_ = std::make_unique<TestPageOverlays>(body_, std::move(actions));
    return body_;
}

void ReadingTestPage::layoutBody() {
    if (body_) {
        overlays_->layout(scroller_, barHolder_);
    }
}

// The range matters as well as the value: at value 100 the hint's opacity is 0.5 with a maximum of
// 200, but 0.75 once the material grows to 400.
void ReadingTestPage::followScrollBar() {
    connect(scroller_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { followScroll(); });
    connect(scroller_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { followScroll(); });
}

void ReadingTestPage::followScrollAfter(std::chrono::milliseconds delay) {
    delays_.schedule(delay, this, [this] { followScroll(); });
}

void ReadingTestPage::followScroll() {
    if (scroller_) {
        overlays_->followScroll(*scroller_->verticalScrollBar());
    }
}

void ReadingTestPage::dropBar() {
    if (bar_) {
        bar_->stop();
    }
    if (barHolder_) {
        // Deletion waits for the event loop, so the holder is hidden at once; the QPointer clears
        // itself when the holder is gone.
        barHolder_->hide();
        barHolder_->deleteLater();
    }
}

bool ReadingTestPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize) {
        layoutBody();
    }
    return BasePageStateFit::eventFilter(watched, event);
}
