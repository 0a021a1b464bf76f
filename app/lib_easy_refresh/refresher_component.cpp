/*
 * Shows a scrolled child between a header and a footer label and turns wheel movement at either
 * end into a refresh or a load. The event filter calls pullToRefresh or pullUpToLoad, which start
 * a coroutine in the task set if the guards allow it. The coroutine moves the controller to its
 * processing phase, and the controller's changed signal brings control back to showPhases, which
 * updates the labels. The controller is watched through a QPointer, so a missing or destroyed one
 * counts as idle and blocks both gestures.
 */
#include "lib_easy_refresh/refresher_component.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "config/font_config.h"
#include "framework/task_set.h"
#include "theme/kx_theme.h"

namespace {

using RefreshPhase = RefresherController::Phase;

QString refresherHeaderText(RefreshPhase phase) {
    switch (phase) {
        case RefreshPhase::processing:
            return QStringLiteral("正在刷新...");
        case RefreshPhase::done:
            return QStringLiteral("刷新完成");
        case RefreshPhase::failed:
            return QStringLiteral("刷新失败");
        case RefreshPhase::idle:
            break;
    }
    // The idle text is set but not seen, as showPhases hides the header in that phase.
    return QStringLiteral("下拉刷新");
}

QString refresherFooterText(RefreshPhase phase) {
    switch (phase) {
        case RefreshPhase::processing:
            return QStringLiteral("正在加载...");
        case RefreshPhase::done:
            return QStringLiteral("加载完成");
        case RefreshPhase::failed:
            return QStringLiteral("加载失败");
        case RefreshPhase::idle:
            break;
    }
    return QStringLiteral("上拉加载");
}

QLabel* refresherIndicator() {
    auto* label = new QLabel();
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font_config::font(QString(), 14, font_config::kNormalWeight));
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, KXTheme::ff203d40With50());
    label->setPalette(text);
    label->setMinimumHeight(40);
    return label;
}

}  // namespace

// controller_ is read from options_, not from the moved-from parameter; this relies on options_
// being declared before it.
RefresherComponent::RefresherComponent(Options options, TaskSet& tasks, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      tasks_(tasks),
      controller_(options_.controller) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea();
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // Wheel events arrive at the viewport, so the filter has to sit there and not on this widget.
    scroll_->viewport()->installEventFilter(this);
    outer->addWidget(scroll_);

    auto* content = new QWidget();
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    header_ = refresherIndicator();
    footer_ = refresherIndicator();
    column_->addWidget(header_);
    column_->addWidget(footer_);
    scroll_->setWidget(content);
    // setWidget turns the fill on; the list lies on its page's own background.
    content->setAutoFillBackground(false);
    if (controller_) {
        connect(controller_, &RefresherController::changed, this, [this] { showPhases(); });
    }
    // Comes last because rebuild needs the column and both labels.
    rebuild();
}

void RefresherComponent::rebuild() {
    // The old child is hidden at once, so it takes no more space, but deleted only from the event
    // loop, as the rebuild may have been set off by code still running inside it.
    if (child_) {
        child_->hide();
        child_->deleteLater();
    }
    child_ = options_.childBuilder ? options_.childBuilder() : new QWidget();
    // Index 1 is the place right after the header; an old child awaiting deletion moves down one.
    column_->insertWidget(1, child_, 1);
    showPhases();
}

void RefresherComponent::setNoMore(bool noMore) {
    options_.noMore = noMore;
    showPhases();
}

// A running load does not block a refresh, and beginRefresh then puts the footer back to idle. The
// reverse does not hold: canLoad waits for the refresh to end.
bool RefresherComponent::canRefresh() const {
    return options_.enableRefresh && options_.onRefresh && controller_ &&
           !controller_->isRefreshing();
}

bool RefresherComponent::canLoad() const {
    return options_.enableLoad && !options_.noMore && options_.onLoad && controller_ &&
           !controller_->isLoading() && !controller_->isRefreshing();
}

void RefresherComponent::pullToRefresh() {
    if (canRefresh()) {
        tasks_.start(runRefresh());
    }
}

void RefresherComponent::pullUpToLoad() {
    if (canLoad()) {
        tasks_.start(runLoad());
    }
}

QCoro::Task<void> RefresherComponent::runRefresh() {
    // The component may be destroyed during the wait. The controller pointer and the callback are
    // therefore copied into the coroutine's frame, and no member is touched after co_await.
    QPointer<RefresherController> controller = controller_;
    controller->beginRefresh();
    const Callback refresh = options_.onRefresh;
    co_await refresh();
    if (controller) {
        controller->finishRefresh();
    }
}

// Only begins the load. The footer stays in processing, and canLoad false, until finishLoad is
// called on the controller or a refresh resets the footer.
QCoro::Task<void> RefresherComponent::runLoad() {
    controller_->beginLoad();
    const Callback load = options_.onLoad;
    co_await load();
}

QString RefresherComponent::headerText() const {
    // isHidden looks at the label's own flag, so the text is also returned while the component
    // itself is not on screen.
    return header_->isHidden() ? QString() : header_->text();
}

QString RefresherComponent::footerText() const {
    return footer_->isHidden() ? QString() : footer_->text();
}

void RefresherComponent::showPhases() {
    const RefreshPhase header = controller_ ? controller_->header() : RefreshPhase::idle;
    RefreshPhase footer = controller_ ? controller_->footer() : RefreshPhase::idle;
    header_->setText(refresherHeaderText(header));
    header_->setHidden(header == RefreshPhase::idle || !options_.enableRefresh);
    footer_->setText(refresherFooterText(footer));
    // With no more pages the list shows its own end marker.
    footer_->setHidden(!options_.enableLoad || options_.noMore);
}

bool RefresherComponent::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QScrollBar* bar = scroll_->verticalScrollBar();
        const int delta = wheel->angleDelta().y();
        // In a range of 0 to 600, a delta of -120 at 600 loads and a delta of 120 at 0 refreshes.
        // When the content fits, both ends are the same value and either direction works.
        if (delta > 0 && bar->value() == bar->minimum()) {
            pullToRefresh();
        } else if (delta < 0 && bar->value() == bar->maximum()) {
            pullUpToLoad();
        }
    }
    return QWidget::eventFilter(watched, event);
}
