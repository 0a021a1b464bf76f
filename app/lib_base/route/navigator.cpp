/*
 * Keeps a stack of routes and shows the topmost opaque one as the current page, with popup
 * overlays above it. Each change follows one pattern: adopt a new route or release an old one,
 * update the stack, call showTop, then tell the observers and finally the window-wide signal. A
 * route's future completes when the route is released, or at the latest when it is destroyed.
 * Released routes are deleted through the event loop, so pointers to them stay usable for the rest
 * of the operation.
 */
#include "lib_base/route/navigator.h"

#include <QResizeEvent>

#include "lib_base/base/window_owned.h"
#include "lib_base/route/shared_axis_transition.h"
#include "utils/clog.h"

Route::Route(RouteSettings settings, QWidget* page) : settings_(std::move(settings)), page_(page) {
    result_.start();
}

Route::~Route() {
    // Ends the wait of anyone holding the future; it has no effect if a result was already given.
    complete({});
    delete page_.data();
}

bool Route::isFirst() const {
    return navigator_ && !navigator_->routes().isEmpty() && navigator_->routes().first() == this;
}

bool Route::isCurrent() const {
    return navigator_ && navigator_->currentRoute() == this;
}

void Route::complete(const QVariant& result) {
    if (completed_) {
        return;
    }
    completed_ = true;
    result_.addResult(result);
    result_.finish();
}

Route* Route::of(const QWidget* widget) {
    // Climbs to the direct child of the nearest navigator, so a widget inside a nested navigator
    // resolves to the route there and not to the outer one.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<const Navigator*>(w->parentWidget())) {
            return navigator->routeOfPage(w);
        }
    }
    return nullptr;
}

bool Route::popIfCurrent(const QWidget* widget, const QVariant& result) {
    Route* route = of(widget);
    // A widget whose route is covered or already released closes nothing, which makes late or
    // repeated taps harmless to the stack.
    return route && route->isCurrent() && route->navigator()->pop(result);
}

NavigatorChanges::NavigatorChanges(QObject* window) : QObject(window) {}

NavigatorChanges& NavigatorChanges::of(QWidget* widget) {
    return windowOwned<NavigatorChanges>(widget);
}

void NavigatorObserver::didPush(Route*, Route*) {}
void NavigatorObserver::didPop(Route*, Route*) {}
void NavigatorObserver::didRemove(Route*, Route*) {}
void NavigatorObserver::didReplace(Route*, Route*) {}

Navigator::Navigator(Options options, QWidget* parent)
    : QStackedWidget(parent),
      onGenerateRoute_(std::move(options.onGenerateRoute)),
      observers_(std::move(options.observers)),
      key_(options.key) {
    // Set before the initial push, so the key already points here while the first route is
    // generated and observers are told.
    if (key_) {
        key_->navigator_ = this;
    }
    if (!pushNamed(options.initialRoute)) {
        clog("No route for the initial name " + options.initialRoute);
    }
}

Navigator::~Navigator() {
    // Another navigator may have taken over the same key by now; its registration must not be
    // wiped.
    if (key_ && key_->navigator_ == this) {
        key_->navigator_ = nullptr;
    }
}

template <typename Notify>
void Navigator::notify(Notify notifyOne) const {
    for (NavigatorObserver* observer : observers_) {
        notifyOne(*observer);
    }
}

std::unique_ptr<Route> Navigator::generate(const RouteSettings& settings) const {
    std::unique_ptr<Route> route = onGenerateRoute_ ? onGenerateRoute_(settings) : nullptr;
    if (!route) {
        clog("Unknown route: " + settings.name);
    }
    return route;
}

// Moves ownership from the unique_ptr to this navigator as QObject parent. The route is not yet on
// the stack: callers append it and then call showTop.
Route* Navigator::adopt(std::unique_ptr<Route> route) {
    Route* adopted = route.release();
    adopted->setParent(this);
    adopted->navigator_ = this;
    if (RouteOverlay* overlay = adopted->createOverlay(this)) {
        connect(overlay, &RouteOverlay::barrierTapped, this, [this, adopted] {
            // A barrier tap counts only while its route is on top; during the exit transition the
            // route is no longer current.
            if (adopted->isCurrent()) {
                pop();
            }
        });
        overlays_.append(overlay);
        overlay->enter();
    } else if (adopted->page()) {
        addWidget(adopted->page());
    }
    return adopted;
}

void Navigator::release(Route* route, const QVariant& result) {
    routes_.removeOne(route);
    // The route is off the stack and detached before it completes, because a continuation may run
    // right inside complete() and must see the new state.
    route->navigator_ = nullptr;
    route->complete(result);
    if (RouteOverlay* overlay = overlayOf(route)) {
        // The route and its page stay until the exit transition has run.
        overlays_.removeOne(overlay);
        overlay->leave([overlay, route] {
            overlay->deleteLater();
            route->deleteLater();
        });
        return;
    }
    if (QWidget* page = route->page()) {
        // removeWidget takes the page out of the layout but leaves it a child of this widget, so
        // it is hidden as well.
        removeWidget(page);
        page->hide();
    }
    // The page may be the sender of the event that closes it.
    route->deleteLater();
}

void Navigator::showTop() {
    Route* top = topOpaqueRoute();
    if (top && top->page()) {
        setCurrentWidget(top->page());
    }
    // For the stack page A, popup B, page C, popup D, the base is C at index 2: B is hidden and D
    // shown. With no opaque route the base is -1 and every overlay shows. Raising in stack order
    // puts the highest popup in front.
    const qsizetype base = routes_.indexOf(top);
    for (qsizetype i = 0; i < routes_.size(); ++i) {
        if (RouteOverlay* overlay = overlayOf(routes_[i])) {
            overlay->setVisible(i > base);
            overlay->raise();
        }
    }
}

// Must be taken before the stack changes, as it captures the outgoing page. A null pixmap tells
// playTransition to skip the animation.
QPixmap Navigator::transitionSnapshot(const Route& route) const {
    QWidget* shown = currentWidget();
    const bool animated = route.opaque() && route.transitionDuration().count() > 0;
    return animated && shown && isVisible() ? shown->grab() : QPixmap();
}

void Navigator::playTransition(const QPixmap& from, bool forward,
                               std::chrono::milliseconds duration) {
    QWidget* shown = currentWidget();
    if (from.isNull() || !shown) {
        return;
    }
    // The current widget is already the new page here, so showTop has to run first. The overlays
    // are raised again afterwards to stay above the transition.
    SharedAxisTransition::play(this, from, shown->grab(), forward, duration);
    for (RouteOverlay* overlay : overlays_) {
        overlay->raise();
    }
}

void Navigator::stackChanged() {
    emit NavigatorChanges::of(this).stackChanged(this);
}

RouteOverlay* Navigator::overlayOf(const Route* route) const {
    for (RouteOverlay* overlay : overlays_) {
        if (overlay->route() == route) {
            return overlay;
        }
    }
    return nullptr;
}

Route* Navigator::topOpaqueRoute() const {
    for (qsizetype i = routes_.size() - 1; i >= 0; --i) {
        if (routes_[i]->opaque()) {
            return routes_[i];
        }
    }
    return nullptr;
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QStackedWidget::resizeEvent(event);
    // Searches the children instead of overlays_, because an overlay playing its exit has left
    // that list but still has to follow the new size.
    for (auto* overlay : findChildren<RouteOverlay*>(Qt::FindDirectChildrenOnly)) {
        overlay->place();
    }
}

QFuture<QVariant> Navigator::push(std::unique_ptr<Route> route) {
    Route* previous = currentRoute();
    const QPixmap before = transitionSnapshot(*route);
    Route* pushed = adopt(std::move(route));
    routes_.append(pushed);
    showTop();
    playTransition(before, true, pushed->transitionDuration());
    notify([&](NavigatorObserver& o) { o.didPush(pushed, previous); });
    stackChanged();
    return pushed->popped();
}

std::optional<QFuture<QVariant>> Navigator::pushNamed(const QString& name,
                                                      const QVariant& arguments) {
    std::unique_ptr<Route> route = generate({name, arguments});
    if (!route) {
        return std::nullopt;
    }
    return push(std::move(route));
}

bool Navigator::pop(const QVariant& result) {
    if (!canPop()) {
        clog("Nothing to pop below " + (routes_.isEmpty() ? QString() : routes_.first()->name()));
        return false;
    }
    Route* popped = routes_.last();
    // Captured while the popped page is still current; the release below takes it out of the
    // layout.
    const QPixmap before = transitionSnapshot(*popped);
    release(popped, result);
    showTop();
    playTransition(before, false, popped->transitionDuration());
    notify([&](NavigatorObserver& o) { o.didPop(popped, currentRoute()); });
    stackChanged();
    return true;
}

QFuture<QVariant> Navigator::pushReplacement(std::unique_ptr<Route> route, const QVariant& result) {
    if (routes_.isEmpty()) {
        return push(std::move(route));
    }
    Route* old = routes_.last();
    const QPixmap before = transitionSnapshot(*route);
    Route* replacement = adopt(std::move(route));
    // The new route goes on top before the old one is released, so the page underneath does not
    // show in between: A, B becomes A, B, C and then A, C.
    routes_.append(replacement);
    showTop();
    playTransition(before, true, replacement->transitionDuration());
    release(old, result);
    notify([&](NavigatorObserver& o) { o.didReplace(replacement, old); });
    stackChanged();
    return replacement->popped();
}

QFuture<QVariant> Navigator::pushAndRemoveUntil(std::unique_ptr<Route> route,
                                                const RoutePredicate& keep) {
    QList<Route*> removed;
    // Collects from the top down to the first route to keep. With A, B, C and a predicate matching
    // A, this gives C, B, and pushing D leaves A, D. A predicate that matches nothing clears all
    // earlier routes.
    for (qsizetype i = routes_.size() - 1; i >= 0 && !keep(*routes_[i]); --i) {
        removed.append(routes_[i]);
    }
    Route* previous = currentRoute();
    Route* pushed = adopt(std::move(route));
    routes_.append(pushed);
    showTop();
    for (Route* r : removed) {
        // Removed routes complete with a null result, so their callers see no value.
        release(r, {});
    }
    notify([&](NavigatorObserver& o) { o.didPush(pushed, previous); });
    for (Route* r : removed) {
        // Looked up for each removal, since an observer may have changed the stack; if the pushed
        // route is itself gone, the index is negative and observers get null.
        const qsizetype below = routes_.indexOf(pushed) - 1;
        Route* stillBelow = below >= 0 ? routes_[below] : nullptr;
        notify([&](NavigatorObserver& o) { o.didRemove(r, stillBelow); });
    }
    stackChanged();
    return pushed->popped();
}

std::optional<QFuture<QVariant>> Navigator::pushNamedAndRemoveUntil(const QString& name,
                                                                    const QVariant& arguments,
                                                                    const RoutePredicate& keep) {
    // Generated first, so an unknown name leaves the existing stack untouched.
    std::unique_ptr<Route> route = generate({name, arguments});
    if (!route) {
        return std::nullopt;
    }
    return pushAndRemoveUntil(std::move(route), keep);
}

Route* Navigator::routeOfPage(const QWidget* page) const {
    for (Route* route : routes_) {
        const RouteOverlay* overlay = overlayOf(route);
        // A popup's direct child of the navigator is its overlay and not its page, so both are
        // compared. Released routes are no longer listed and yield null.
        if (route->page() == page || (overlay && overlay == page)) {
            return route;
        }
    }
    return nullptr;
}
