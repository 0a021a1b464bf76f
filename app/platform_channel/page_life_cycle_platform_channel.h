#pragma once

#include <QList>

class PageLifecycleCallback;

// The pages registered for lifecycle changes and for the back key, in registration order. No
// channel call is made and nothing on the desktop walks the lists: pages hear lifecycle changes
// from their own observer of the application.
class PageLifeCyclePlatformChannel {
public:
    // The application context's one instance, made on first use.
    static PageLifeCyclePlatformChannel& instance();

    // Each list holds a page once.
    void registerLifecycleCallback(PageLifecycleCallback* page);
    void registerBackPressCallback(PageLifecycleCallback* page);
    // A page going away leaves both lists.
    void unregisterCallbacks(PageLifecycleCallback* page);

    const QList<PageLifecycleCallback*>& lifecycleCallbacks() const { return lifecycle_; }
    const QList<PageLifecycleCallback*>& backPressCallbacks() const { return backPress_; }

private:
    QList<PageLifecycleCallback*> lifecycle_;
    QList<PageLifecycleCallback*> backPress_;
};
