/*
 * Stacks a window's dialogs, toast and loading indicator in one child widget that covers the
 * window. show() adds an Entry with its Layer to entries_, oldest first, and the entry goes from
 * showing to open to closing. Animations only draw the frames; the scheduler decides when a
 * transition is over. Callbacks can change entries_ in between, so delayed steps carry an entry's
 * id and look it up again. A filter on the application gives back, Enter and Tab to whatever is on
 * top, and followRoutes hides or closes dialogs along with their page.
 */
#include "lib_base/dialog/dialog_overlay.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPromise>
#include <QTextEdit>
#include <QVariantAnimation>

#include "framework/delay_scheduler.h"
#include "lib_base/dialog/dialog_focus_scope.h"
#include "lib_base/dialog/loading_indicator_view.h"
#include "lib_base/dialog/main_action.h"
#include "lib_base/dialog/toast_view.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/popup_route.h"
#include "utils/toast_utils.h"

namespace {

// For closes with nothing to wait for: the caller gets a future that has already finished, so its
// continuation runs instead of hanging.
QFuture<void> finishedDialogClose() {
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// Whether the route's page is what its window shows: on top of its navigator, and so is the
// route holding that navigator, up to the root.
bool dialogRouteShowing(const Route* route) {
    // Each turn climbs one level, from a route to the route that holds its navigator. One covered
    // level is enough for false; a navigator that no route holds ends the climb with true.
    while (route) {
        const Navigator* navigator = route->navigator();
        if (!navigator || navigator->topOpaqueRoute() != route) {
            return false;
        }
        route = Route::of(navigator);
    }
    return true;
}

// The overlays of the application's windows, the one attached last at the back.
std::vector<DialogOverlay*> windowsDialogOverlays() {
    std::vector<DialogOverlay*> overlays;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QList<DialogOverlay*> found = window->findChildren<DialogOverlay*>();
        overlays.insert(overlays.end(), found.begin(), found.end());
    }
    // Ascending order, so that current() can take the back element as the overlay attached last.
    std::ranges::sort(overlays, {}, &DialogOverlay::attachedAt);
    return overlays;
}

}  // namespace

// The mask of one dialog with its content. While a transition runs the content is drawn from a
// picture of it, faded or scaled.
class DialogOverlay::Layer : public QWidget {
public:
    Layer(QWidget* content, const OverlayShowOptions& options, QWidget* overlay)
        : QWidget(overlay),
          content_(content),
          alignment_(options.alignment),
          animation_(options.animation) {
        // The content becomes a child of the layer and is deleted with it.
        content_->setParent(this);
        setGeometry(overlay->rect());
        placeContent();
    }

    std::function<void()> onMaskTap;

    // Runs the picture from `from` to `to`; settle() ends it.
    void transition(qreal from, qreal to, std::chrono::milliseconds duration) {
        // An earlier animation left running would go on writing progress_ against the new one.
        stopTransition();
        placeContent();
        // Grabbed after placeContent, so that the picture has the final size. The real content is
        // then hidden, or it would show at full size beneath its own moving picture.
        picture_ = content_ ? content_->grab() : QPixmap();
        if (content_) {
            content_->hide();
        }
        progress_ = from;
        auto* running = new QVariantAnimation(this);
        running->setStartValue(from);
        running->setEndValue(to);
        running->setDuration(static_cast<int>(duration.count()));
        QObject::connect(running, &QVariantAnimation::valueChanged, this,
                         [this](const QVariant& value) {
                             progress_ = value.toReal();
                             update();
                         });
        // The animation deletes itself when it stops, and the QPointer then turns null.
        running_ = running;
        running->start(QAbstractAnimation::DeleteWhenStopped);
        update();
    }

    // At 1 the real content comes back and can be used; at 0 it stays hidden. Without the picture,
    // paintEvent draws just the mask.
    void settle(qreal progress) {
        stopTransition();
        progress_ = progress;
        picture_ = QPixmap();
        if (content_) {
            content_->setVisible(progress > 0);
        }
        update();
    }

    void placeContent() {
        if (!content_) {
            return;
        }
        // This can come back in through resizeEvent. It ends there, because setting an unchanged
        // size sends no further resize.
        setGeometry(parentWidget()->rect());
        content_->setGeometry(PopupRoute::alignedRect(rect(), *content_, alignment_));
    }

    QWidget* content() const { return content_; }

protected:
    void resizeEvent(QResizeEvent*) override { placeContent(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor mask = QColor::fromRgba(kMaskColor);
        // The mask deepens and fades with the progress for both animation kinds, while the content
        // is either faded or scaled.
        mask.setAlphaF(mask.alphaF() * progress_);
        painter.fillRect(rect(), mask);
        if (picture_.isNull() || !content_) {
            return;
        }
        const QRectF target = content_->geometry();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (animation_ == DialogAnimation::fade) {
            painter.setOpacity(progress_);
            painter.drawPixmap(target, picture_, QRectF(picture_.rect()));
            return;
        }
        const QPointF centre = target.center();
        // Scaling happens about the origin, so the centre is moved there and back. At progress 0.5
        // a picture 400 wide is drawn 200 wide around the same centre.
        painter.translate(centre);
        painter.scale(progress_, progress_);
        painter.translate(-centre);
        painter.drawPixmap(target, picture_, QRectF(picture_.rect()));
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Nothing behind the mask reacts.
        event->accept();
        pressedOnMask_ = onMask(event->position());
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        // Both press and release must fall on the mask, so a drag that starts in the content and
        // ends outside does not close the dialog.
        const bool tapped = pressedOnMask_ && onMask(event->position());
        pressedOnMask_ = false;
        if (tapped && onMaskTap) {
            onMaskTap();
        }
    }

    // Qt delivers the second press of a double click as this event, which would otherwise travel
    // on to the parent.
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    bool onMask(const QPointF& position) const {
        // During a transition the content is hidden, so the whole layer counts as mask and a tap
        // in the middle reaches onMaskTap too.
        return !content_ || !content_->isVisible() ||
               !content_->geometry().contains(position.toPoint());
    }

    void stopTransition() {
        if (running_) {
            running_->stop();
        }
    }

    // A QPointer, because the content can be deleted elsewhere while its layer is still up; the
    // uses above check for null.
    QPointer<QWidget> content_;
    Qt::Alignment alignment_;
    DialogAnimation animation_;
    QPointer<QVariantAnimation> running_;
    QPixmap picture_;
    qreal progress_ = 0;
    bool pressedOnMask_ = false;
};

// `closed` finishes when the dialog leaves the overlay, `closeEnded` a further closeSettle later.
// The layer belongs to the overlay as a child widget, not to the entry, so finishClose has to
// dispose of it separately.
struct DialogOverlay::Entry {
    enum class State { showing, open, closing };

    int id = 0;
    QString tag;
    OverlayShowOptions options;
    Layer* layer = nullptr;
    QPointer<Route> route;
    bool boundToRoute = false;
    State state = State::showing;
    QPromise<void> closed;
    QPromise<void> closeEnded;

    // Asks for the layer's own state, whatever the overlay's. isVisible() would be false in a
    // hidden overlay, and updatePresence would then never show the overlay for its first dialog.
    bool visible() const { return layer->isVisibleTo(layer->parentWidget()); }
};

DialogOverlay::DialogOverlay(QWidget* window, DelayScheduler& scheduler, DialogOverlayTiming timing)
    : QWidget(window), scheduler_(scheduler), timing_(timing) {
    setObjectName(QStringLiteral("dialogOverlay"));
    // Toasts go to the overlay of the window in front.
    connect(&toastUtils(), &ToastUtils::shown, this, [this](const ToastEntry& entry) {
        if (current() == this) {
            showToast(entry);
        }
    });
    connect(&toastUtils(), &ToastUtils::dismissRequested, this,
            &DialogOverlay::dismissNotification);
    // The window's own events arrive through the application's filter too.
    qApp->installEventFilter(this);
    connect(&NavigatorChanges::of(window), &NavigatorChanges::stackChanged, this,
            &DialogOverlay::followRoutes);
    followWindow();
    updatePresence();
}

// Entries still present go without their onDismiss, and the destructor of QPromise cancels their
// unfinished futures.
DialogOverlay::~DialogOverlay() {
    qApp->removeEventFilter(this);
}

DialogOverlay* DialogOverlay::attach(QWidget* window) {
    // One overlay per window: attaching again gives back the first.
    if (DialogOverlay* existing =
            window->findChild<DialogOverlay*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new DialogOverlay(window, DelayScheduler::system());
}

DialogOverlay* DialogOverlay::of(const QWidget* widget) {
    // Climbs towards the window, looking at direct children because the overlay is a direct child
    // of its window. A null widget gives null, which current() relies on when no window is active.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* overlay = w->findChild<DialogOverlay*>(QString(), Qt::FindDirectChildrenOnly)) {
            return overlay;
        }
    }
    return nullptr;
}

DialogOverlay* DialogOverlay::current() {
    if (DialogOverlay* active = of(QApplication::activeWindow())) {
        return active;
    }
    // Used when no window is active, or when the active one has no overlay in its parent chain.
    const std::vector<DialogOverlay*> overlays = windowsDialogOverlays();
    return overlays.empty() ? nullptr : overlays.back();
}

QFuture<void> DialogOverlay::show(QWidget* content, OverlayShowOptions options) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    // The tag is read before the options are moved away on the next line. Without a tag, id 7
    // becomes "dialog_7".
    entry->tag = options.tag.isEmpty() ? QStringLiteral("dialog_%1").arg(entry->id) : options.tag;
    entry->options = std::move(options);
    entry->layer = new Layer(content, entry->options, this);
    entry->route = entry->options.outlivesPage ? nullptr : routeOnTop();
    // Kept apart from the pointer, which turns null when the route is deleted. Null with this flag
    // set means the page is gone; null without it means the dialog was never tied to a page.
    entry->boundToRoute = entry->route != nullptr;
    const int id = entry->id;
    // Captures the id, since the entry may be gone by the time of the tap.
    entry->layer->onMaskTap = [this, id] {
        Entry* tapped = find(id);
        if (tapped && tapped->options.clickMaskDismiss) {
            close(tapped, true);
        }
    };
    if (entry->route) {
        // Queued, so the dialog is closed after the route's destructor has finished and not in the
        // middle of it.
        connect(entry->route, &QObject::destroyed, this, &DialogOverlay::followRoutes,
                Qt::QueuedConnection);
    }
    entry->closed.start();
    QFuture<void> closed = entry->closed.future();
    // Opened over a page that is covered at the moment, the dialog starts hidden and followRoutes
    // shows it once the page is back.
    entry->layer->setVisible(!entry->boundToRoute || dialogRouteShowing(entry->route));
    entry->layer->transition(0, 1, timing_.animation);
    entries_.push_back(std::move(entry));
    // After the push, because the overlay's visibility is worked out from entries_.
    updatePresence();
    scheduler_.schedule(timing_.animation, this, [this, id] {
        if (Entry* shown = find(id)) {
            finishEntry(shown);
        }
    });
    return closed;
}

void DialogOverlay::finishEntry(Entry* entry) {
    // Makes repeated calls harmless: back() or enter() may finish the entrance early, and the
    // scheduled call then changes nothing. A closing entry keeps its exit picture.
    if (entry->state == Entry::State::showing) {
        entry->state = Entry::State::open;
        entry->layer->settle(1);
    }
}

DialogOverlay::Entry* DialogOverlay::find(int id) const {
    for (const std::unique_ptr<Entry>& entry : entries_) {
        if (entry->id == id) {
            return entry.get();
        }
    }
    return nullptr;
}

DialogOverlay::Entry* DialogOverlay::oldestWithTag(const QString& tag) const {
    for (const std::unique_ptr<Entry>& entry : entries_) {
        // Closing entries are passed over, so two dismissals with the same tag close two dialogs
        // and not the same one twice.
        if (entry->tag == tag && entry->state != Entry::State::closing) {
            return entry.get();
        }
    }
    return nullptr;
}

DialogOverlay::Entry* DialogOverlay::newestVisible() const {
    // Searched from the back, where the latest dialogs are. Dialogs hidden with their covered page
    // are skipped, so keys do not reach something the user cannot see.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if ((*it)->state != Entry::State::closing && (*it)->visible()) {
            return it->get();
        }
    }
    return nullptr;
}

QFuture<void> DialogOverlay::dismiss(const QString& tag) {
    if (!tag.isEmpty()) {
        if (Entry* tagged = oldestWithTag(tag)) {
            return close(tagged, true);
        }
        // No open dialog carries the tag. The toast's own tag closes the toast; otherwise the
        // loading indicator goes, but just when no dialog or toast is up that the caller could
        // have meant.
        if (tag == ToastUtils::tag && isToastShown()) {
            dismissNotification(tag);
        } else if (!hasOpenDialog() && !isToastShown() && isLoadingShown()) {
            dismissLoading();
        }
        return finishedDialogClose();
    }
    // The future returned for the indicator or the toast is finished at once, even though the
    // toast is still fading out.
    if (isLoadingShown()) {
        dismissLoading();
    } else if (isToastShown()) {
        dismissNotification(ToastUtils::tag);
    } else if (Entry* newest = newestVisible()) {
        return close(newest, true);
    }
    return finishedDialogClose();
}

bool DialogOverlay::back() {
    if (isLoadingShown()) {
        if (loadingBackDismiss_) {
            dismissLoading();
        }
        // The back stops here even when the indicator may not be dismissed, so the page behind it
        // does not leave during loading.
        return true;
    }
    if (Entry* newest = newestVisible()) {
        // A dialog with a dismiss action answers as if it were clicked: a bare close would
        // leave its caller waiting for an answer. Its buttons are there only once it is in.
        finishEntry(newest);
        if (newest->options.backDismiss && !pressDismissAction(newest->layer->content())) {
            close(newest, true);
        }
        // Consumed also when backDismiss is false and the dialog stays open.
        return true;
    }
    // With no dialog up, false lets the press go on to its receiver.
    return popDismissiblePopup();
}

std::pair<Navigator*, PopupRoute*> DialogOverlay::popupOnTop() const {
    // The root's pop-up lies over the tab pages and their own pop-ups.
    for (Navigator* navigator : {AppNavigation::rootNavigatorOf(this), innermostNavigator()}) {
        // The navigators can belong to another window of the application; their pop-ups are not
        // this overlay's concern.
        if (!navigator || !window()->isAncestorOf(navigator)) {
            continue;
        }
        if (auto* popup = qobject_cast<PopupRoute*>(navigator->currentRoute())) {
            return {navigator, popup};
        }
    }
    return {nullptr, nullptr};
}

bool DialogOverlay::popDismissiblePopup() {
    const auto [navigator, popup] = popupOnTop();
    // A dismiss action in the pop-up comes first, so that its answer is delivered. A plain pop
    // follows only if the barrier may dismiss it; otherwise the result is false and the back is
    // not consumed.
    return popup && (pressDismissAction(popup->page()) ||
                     (popup->options().barrierDismissible && navigator->pop()));
}

QFuture<void> DialogOverlay::close(Entry* entry, bool animate) {
    const int id = entry->id;
    // A second close joins the first one's future, so onDismiss runs once and the exit does not
    // start again.
    if (entry->state == Entry::State::closing) {
        return entry->closeEnded.future();
    }
    // Set before onDismiss runs: a dismissal from inside that callback then passes over this entry
    // or ends in the branch above.
    entry->state = Entry::State::closing;
    entry->closeEnded.start();
    QFuture<void> ended = entry->closeEnded.future();
    if (entry->options.onDismiss) {
        entry->options.onDismiss();
    }
    // onDismiss is the caller's code and may have changed entries_, so the old pointer is not used
    // again.
    entry = find(id);
    if (!entry) {
        return ended;
    }
    // A hidden dialog, or one whose page has gone, has no exit to show and is removed in the same
    // call.
    if (animate && entry->visible()) {
        entry->layer->transition(1, 0, timing_.animation);
        scheduler_.schedule(timing_.animation, this, [this, id] { finishClose(id); });
    } else {
        finishClose(id);
    }
    return ended;
}

void DialogOverlay::finishClose(int id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const std::unique_ptr<Entry>& e) { return e->id == id; });
    if (it == entries_.end()) {
        return;
    }
    // Taken out of the list before the erase, because the promises are still needed below.
    std::unique_ptr<Entry> entry = std::move(*it);
    entries_.erase(it);
    entry->layer->hide();
    // Not deleted directly: a click inside the content may have led here, with its handler still
    // running.
    entry->layer->deleteLater();
    updatePresence();
    // Finished after the removal, so a continuation finds the overlay already without this dialog
    // and can open the next.
    entry->closed.finish();
    // QPromise can be moved but not copied; the shared pointer keeps the callback copyable and
    // lets the promise outlive the entry, which ends with this function.
    auto ending = std::make_shared<QPromise<void>>(std::move(entry->closeEnded));
    scheduler_.schedule(timing_.closeSettle, this, [ending] { ending->finish(); });
}

void DialogOverlay::showLoading(const QString& status, bool backDismiss) {
    // A second call while the indicator is up is ignored, its text and backDismiss included.
    if (loading_) {
        return;
    }
    loadingBackDismiss_ = backDismiss;
    loading_ = new LoadingIndicatorView(status, this);
    const QSize size = loading_->sizeHint();
    loading_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2,
                          size.width(), size.height());
    loading_->show();
    updatePresence();
}

void DialogOverlay::dismissLoading() {
    if (!loading_) {
        return;
    }
    // Deleting the view also empties loading_, which updatePresence reads next.
    delete loading_.data();
    updatePresence();
}

bool DialogOverlay::isLoadingShown() const {
    return loading_ != nullptr;
}

void DialogOverlay::showToast(const ToastEntry& entry) {
    // Both the current toast and one still fading out are deleted at once, so two boxes never
    // overlap.
    removeToast();
    if (leavingToast_) {
        delete leavingToast_.data();
    }
    toast_ = new ToastView(entry, this);
    toast_->placeIn(size());
    // Before show(), so that the first frame is not painted at full opacity.
    toast_->setOpacity(0);
    toast_->show();
    updatePresence();
    fadeToast(toast_, 1, {});
}

void DialogOverlay::fadeToast(ToastView* toast, qreal to, std::function<void()> done) {
    QPointer<ToastView> fading = toast;
    // Between the two ends the box fades on the event loop's own time.
    auto* animation = new QVariantAnimation(toast);
    // Starts from the present opacity: a toast dismissed at 0.4 of its entrance fades from 0.4
    // without jumping to 1.
    animation->setStartValue(toast->opacity());
    animation->setEndValue(to);
    animation->setDuration(static_cast<int>(timing_.animation.count()));
    connect(animation, &QVariantAnimation::valueChanged, toast,
            [toast](const QVariant& value) { toast->setOpacity(value.toReal()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    scheduler_.schedule(timing_.animation, this, [fading, to, done = std::move(done)] {
        // The toast may have been replaced during the fade; then neither the opacity nor `done`
        // applies any more.
        if (fading) {
            fading->setOpacity(to);
            if (done) {
                done();
            }
        }
    });
}

void DialogOverlay::removeToast() {
    if (toast_) {
        delete toast_.data();
        updatePresence();
    }
}

void DialogOverlay::dismissNotification(const QString& tag) {
    if (tag != ToastUtils::tag || !toast_) {
        return;
    }
    // From here isToastShown() is false, while leavingToast_ keeps the overlay visible until the
    // fade is over.
    leavingToast_ = toast_;
    toast_ = nullptr;
    QPointer<ToastView> leaving = leavingToast_;
    fadeToast(leaving, 0, [this, leaving] {
        delete leaving.data();
        updatePresence();
    });
}

bool DialogOverlay::isToastShown() const {
    return toast_ != nullptr;
}

ToastView* DialogOverlay::toastView() const {
    return toast_;
}

// Lists closing and hidden dialogs too, marked by their last and second-last flags, in the order
// they were opened.
QList<DialogOverlay::DialogInfo> DialogOverlay::dialogs() const {
    QList<DialogInfo> open;
    for (const std::unique_ptr<Entry>& entry : entries_) {
        open.append({entry->tag, entry->layer->content(), entry->options.animation,
                     entry->options.alignment, entry->options.clickMaskDismiss,
                     entry->options.backDismiss, entry->visible(),
                     entry->state == Entry::State::closing});
    }
    return open;
}

bool DialogOverlay::hasOpenDialog() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) {
        return e->state != Entry::State::closing;
    });
}

bool DialogOverlay::hasVisibleDialog() const {
    return newestVisible() != nullptr;
}

void DialogOverlay::followWindow() {
    setGeometry(parentWidget()->rect());
    for (const std::unique_ptr<Entry>& entry : entries_) {
        // The layers are not in a layout, so each has to be told to take the new size and align
        // its content again.
        entry->layer->placeContent();
    }
    if (toast_) {
        toast_->placeIn(size());
    }
    if (loading_) {
        const QSize size = loading_->sizeHint();
        loading_->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    }
}

void DialogOverlay::updatePresence() {
    bool dialogShown = false;
    for (const std::unique_ptr<Entry>& entry : entries_) {
        // A closing dialog counts until its layer is removed, so its mask holds back clicks
        // through the whole exit.
        dialogShown = dialogShown || entry->visible();
    }
    // Only a dialog's mask takes the pointer; a toast or the loading indicator lets it through.
    setAttribute(Qt::WA_TransparentForMouseEvents, !dialogShown);
    setVisible(dialogShown || toast_ || leavingToast_ || loading_);
    // Siblings created later would otherwise lie over the overlay.
    raise();
}

void DialogOverlay::followRoutes() {
    // close() runs onDismiss and may erase the entry, which would break a loop over entries_
    // itself. Walking a copy of the ids and finding each again copes with both.
    std::vector<int> ids;
    for (const std::unique_ptr<Entry>& entry : entries_) {
        ids.push_back(entry->id);
    }
    for (const int id : ids) {
        Entry* entry = find(id);
        if (!entry || !entry->boundToRoute) {
            continue;
        }
        // The route was deleted or has been taken off its navigator: the page is gone for good, so
        // the dialog closes. A page that is merely covered just hides it, and it returns without
        // an entrance.
        if (!entry->route || !entry->route->navigator()) {
            close(entry, false);
            continue;
        }
        entry->layer->setVisible(dialogRouteShowing(entry->route));
    }
    updatePresence();
}

Navigator* DialogOverlay::innermostNavigator() const {
    const QWidget* window = parentWidget();
    auto inside = [window](const Navigator* n) { return n && window->isAncestorOf(n); };
    AppNavigation* navigation = AppNavigation::of(this);
    const NavigatorKey* key = navigation ? navigation->currentNavigator(true) : nullptr;
    if (key && inside(key->currentState())) {
        Navigator* tab = key->currentState();
        // A tab's navigator counts only while the page holding the tabs is showing. Once the root
        // has put a full page over them, a new dialog must belong to that page, so the root is
        // used below.
        if (const Route* holder = Route::of(tab); !holder || dialogRouteShowing(holder)) {
            return tab;
        }
    }
    if (Navigator* root = navigation ? navigation->rootNavigator() : nullptr; inside(root)) {
        return root;
    }
    // For a window that the application's navigation does not cover; null if it has no navigator
    // at all.
    return window->findChild<Navigator*>();
}

// Null without a navigator, and show() then ties the dialog to no page.
Route* DialogOverlay::routeOnTop() const {
    const Navigator* navigator = innermostNavigator();
    return navigator ? navigator->topOpaqueRoute() : nullptr;
}

bool DialogOverlay::isBackEvent(QObject* watched, QEvent* event) const {
    bool back = false;
    // The event type is checked before each cast, since the cast itself checks nothing.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        back = key == Qt::Key_Escape || key == Qt::Key_Back;
    } else if (event->type() == QEvent::MouseButtonPress) {
        back = static_cast<QMouseEvent*>(event)->button() == Qt::BackButton;
    }
    // The filter sees the events of every object in the program, the web engine's internal ones
    // among them: only a press's receiver is looked at.
    return back && isInOwnWindow(watched);
}

bool DialogOverlay::isInOwnWindow(QObject* watched) const {
    // A key press passes the application's filter for the native QWindow as well. That is not a
    // QWidget, so the press is acted on once, at the widget that receives it.
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == window();
}

bool DialogOverlay::isEnterEvent(QObject* watched, QEvent* event) const {
    if (event->type() != QEvent::KeyPress || !isInOwnWindow(watched)) {
        return false;
    }
    const auto* widget = static_cast<const QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Holding the key down must not press one button after another. A focused tap control handles
    // the key itself, unless it lies behind a dialog.
    if (key->isAutoRepeat() || isTapControlInFront(widget)) {
        return false;
    }
    const bool multiLine =
        qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
    if (key->key() == Qt::Key_Space) {
        // Space is the dialog's Enter; in a text field it types a blank.
        return hasVisibleDialog() && !multiLine && !qobject_cast<const QLineEdit*>(widget);
    }
    // A multi-line editor takes Enter as a line break.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !multiLine;
}

// Returns the widget the Tab key has to stay in, or null to leave the key to Qt.
QWidget* DialogOverlay::tabScope(QObject* watched, QEvent* event) const {
    if (event->type() != QEvent::KeyPress || !isInOwnWindow(watched)) {
        return nullptr;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift is not in the list, because Shift+Tab arrives as Key_Backtab with Shift held.
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return nullptr;
    }
    // An editor that types a tab keeps the key.
    const auto* widget = static_cast<const QWidget*>(watched);
    if (const auto* text = qobject_cast<const QTextEdit*>(widget);
        text && !text->tabChangesFocus()) {
        return nullptr;
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget);
        plain && !plain->tabChangesFocus()) {
        return nullptr;
    }
    if (const Entry* newest = newestVisible()) {
        return newest->layer->content();
    }
    const PopupRoute* popup = popupOnTop().second;
    return popup ? popup->page() : nullptr;
}

bool DialogOverlay::isTapControlInFront(const QWidget* widget) const {
    // The loading indicator keeps every key.
    if (!isTapControl(widget) || isLoadingShown()) {
        return false;
    }
    const Entry* newest = newestVisible();
    const QWidget* dialog = newest ? newest->layer->content() : nullptr;
    // With a dialog open, just the controls inside the newest one keep their key. A button on the
    // page behind that still has the focus loses it, and the key goes to the dialog.
    return !newest || (dialog && dialog->isAncestorOf(widget));
}

bool DialogOverlay::enter() {
    if (isLoadingShown()) {
        return true;
    }
    // Enter stays with the newest dialog, even one without a button to press.
    if (Entry* newest = newestVisible()) {
        // While the entrance runs the content is hidden behind its picture, so it is brought in
        // before its button is pressed.
        finishEntry(newest);
        pressDialogDefault(newest->layer->content());
        return true;
    }
    // Without a dialog the key goes to the page's main action; false when nothing was pressed, and
    // the focused widget gets the key after all.
    return pressMainAction(parentWidget());
}

// True swallows the event before its receiver sees it. At most one of the first three branches
// applies, as each wants a different key or button.
bool DialogOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (isBackEvent(watched, event)) {
        return back();
    }
    if (isEnterEvent(watched, event)) {
        return enter();
    }
    if (QWidget* dialog = tabScope(watched, event)) {
        return moveTabFocusWithin(dialog, static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab);
    }
    // The overlay is in no layout: it follows the window's size from here, and moves back to the
    // front when the window gets a new child.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            followWindow();
        } else if (event->type() == QEvent::ChildAdded) {
            raise();
        }
    }
    return false;
}
