#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QPromise>
#include <QStackedWidget>
#include <QString>
#include <QVariant>

class Navigator;
class RouteOverlay;

// What a route was opened with: its name and the arguments the caller passed.
struct RouteSettings {
    QString name;
    QVariant arguments;
};

// One page on a navigator's stack. The navigator owns the route and its page; a route is
// released (later in the event loop) once it leaves the stack.
class Route : public QObject {
    Q_OBJECT

public:
    // Takes ownership of `page`.
    Route(RouteSettings settings, QWidget* page);
    ~Route() override;

    const RouteSettings& settings() const { return settings_; }
    const QString& name() const { return settings_.name; }
    const QVariant& arguments() const { return settings_.arguments; }
    QWidget* page() const { return page_; }
    // Whether the route covers the routes below; a pop-up route lies over the page below.
    virtual bool opaque() const { return true; }
    // What a route that is not opaque lays over `navigator` in place of adding its page to the
    // stack; none for an opaque route.
    virtual RouteOverlay* createOverlay(QWidget* /*navigator*/) { return nullptr; }
    // How long the move to the page (and back from it) is animated; none by default.
    std::chrono::milliseconds transitionDuration() const { return transitionDuration_; }
    void setTransitionDuration(std::chrono::milliseconds duration) {
        transitionDuration_ = duration;
    }

    // The navigator whose stack holds the route; none before the push and after removal.
    Navigator* navigator() const { return navigator_; }
    bool isFirst() const;
    bool isCurrent() const;

    // Finishes with the result the route was popped with; with a null value when the route is
    // replaced or removed without one.
    QFuture<QVariant> popped() const { return result_.future(); }

    // The route whose page holds `widget` on the nearest navigator above it; none when no
    // navigator holds it (yet). Pages call it once they are shown.
    static Route* of(const QWidget* widget);
    // Pops the route holding `widget` when it is the top one; false when it is not (or gone).
    static bool popIfCurrent(const QWidget* widget, const QVariant& result = {});

private:
    friend class Navigator;
    void complete(const QVariant& result);

    RouteSettings settings_;
    QPointer<QWidget> page_;
    QPointer<Navigator> navigator_;
    QPromise<QVariant> result_;
    bool completed_ = false;
    std::chrono::milliseconds transitionDuration_{0};
};

// The barrier and page of a route that is not opaque, laid over its navigator, which owns it.
class RouteOverlay : public QWidget {
    Q_OBJECT

public:
    RouteOverlay(Route* route, QWidget* navigator) : QWidget(navigator), route_(route) {}

    Route* route() const { return route_; }
    // Runs the entry transition.
    virtual void enter() = 0;
    // Runs the exit transition, then `done`.
    virtual void leave(std::function<void()> done) = 0;
    // Follows the navigator's size and places the page in it.
    virtual void place() = 0;

signals:
    void barrierTapped();

private:
    Route* route_;
};

// Hears every change of a navigator's stack. `previousRoute` is the route below the one
// concerned once the change is done (none when there is none).
class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(Route* route, Route* previousRoute);
    virtual void didPop(Route* route, Route* previousRoute);
    virtual void didRemove(Route* route, Route* previousRoute);
    virtual void didReplace(Route* newRoute, Route* oldRoute);
};

// Tells of every change of the stack of a navigator in one window, after the observers heard
// it; the window's dialog overlay follows the pages on top through it.
class NavigatorChanges : public QObject {
    Q_OBJECT

public:
    explicit NavigatorChanges(QObject* window);

    // The changes of the navigators in the window that holds `widget`.
    static NavigatorChanges& of(QWidget* widget);

signals:
    void stackChanged(Navigator* navigator);
};

// Reaches the navigator built with it while that navigator exists ("mounted").
class NavigatorKey {
public:
    NavigatorKey() = default;
    NavigatorKey(const NavigatorKey&) = delete;
    NavigatorKey& operator=(const NavigatorKey&) = delete;

    Navigator* currentState() const { return navigator_; }
    bool isMounted() const { return navigator_ != nullptr; }

private:
    friend class Navigator;
    QPointer<Navigator> navigator_;
};

// A page stack: shows the topmost page, with any pop-up routes above it laid over it, and keeps
// the pages below alive, so a stack survives while its navigator is hidden (another tab shown).
// Every operation tells the observers in the stack's order of events.
class Navigator : public QStackedWidget {
    Q_OBJECT

public:
    // Makes the route for a name; none when the name is unknown.
    using RouteGenerator = std::function<std::unique_ptr<Route>(const RouteSettings&)>;
    using RoutePredicate = std::function<bool(const Route&)>;

    struct Options {
        RouteGenerator onGenerateRoute;
        QList<NavigatorObserver*> observers;  // not owned; must outlive the navigator
        NavigatorKey* key = nullptr;          // not owned
        QString initialRoute = QStringLiteral("/");
    };

    // Generates and pushes the initial route at once.
    explicit Navigator(Options options, QWidget* parent = nullptr);
    ~Navigator() override;

    QFuture<QVariant> push(std::unique_ptr<Route> route);
    // None when the generator knows no route of that name.
    std::optional<QFuture<QVariant>> pushNamed(const QString& name, const QVariant& arguments = {});
    // Pops the top route with `result`. The first route stays: false when there is nothing
    // below it.
    bool pop(const QVariant& result = {});
    bool canPop() const { return routes_.size() > 1; }
    // Puts `route` in the place of the top route, which finishes with `result`.
    QFuture<QVariant> pushReplacement(std::unique_ptr<Route> route, const QVariant& result = {});
    // Pushes `route`, then removes the routes below it, from the top down, until `keep` holds
    // for one.
    QFuture<QVariant> pushAndRemoveUntil(std::unique_ptr<Route> route, const RoutePredicate& keep);
    std::optional<QFuture<QVariant>> pushNamedAndRemoveUntil(const QString& name,
                                                             const QVariant& arguments,
                                                             const RoutePredicate& keep);

    // Oldest first.
    const QList<Route*>& routes() const { return routes_; }
    Route* currentRoute() const { return routes_.isEmpty() ? nullptr : routes_.last(); }
    Route* routeOfPage(const QWidget* page) const;
    // The topmost route that covers the routes below it (pop-up routes lie over it).
    Route* topOpaqueRoute() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Route> generate(const RouteSettings& settings) const;
    Route* adopt(std::unique_ptr<Route> route);
    void release(Route* route, const QVariant& result);
    void showTop();
    // A picture of the page on screen when a move to or from `route` is to be animated.
    QPixmap transitionSnapshot(const Route& route) const;
    void playTransition(const QPixmap& from, bool forward, std::chrono::milliseconds duration);
    void stackChanged();
    RouteOverlay* overlayOf(const Route* route) const;
    template <typename Notify>
    void notify(Notify notifyOne) const;

    RouteGenerator onGenerateRoute_;
    QList<NavigatorObserver*> observers_;
    NavigatorKey* key_;
    QList<Route*> routes_;
    QList<RouteOverlay*> overlays_;
};
