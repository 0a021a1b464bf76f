#pragma once

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

#include "lib_base/base/base_getx_controller.h"

class MethodChannelLibBase;
class TaskSet;

// The two subscriptions of an app-state controller, to the application-state stream and to the
// dark-mode stream of the base-library bridge; each is made once its start call is answered.
// The start calls run on `tasks`.
class AppStateListening {
public:
    AppStateListening(MethodChannelLibBase& libBase, TaskSet& tasks,
                      std::function<void(bool)> onAppState);
    ~AppStateListening() { cancel(); }
    AppStateListening(const AppStateListening&) = delete;
    AppStateListening& operator=(const AppStateListening&) = delete;

    // Starts both without waiting. A start the native side refuses is logged and leaves that
    // stream unheard; nothing is retried.
    void start(QObject* context);
    // Ends both subscriptions and any start still under way.
    void cancel();

    bool hearsAppState() const { return bool(appState_); }
    bool hearsDarkMode() const { return bool(darkMode_); }

private:
    QCoro::Task<> listenAppState(QPointer<QObject> context, int generation);
    QCoro::Task<> listenDarkMode(QPointer<QObject> context, int generation);

    MethodChannelLibBase& libBase_;
    TaskSet& tasks_;
    std::function<void(bool)> onAppState_;
    QMetaObject::Connection appState_;
    QMetaObject::Connection darkMode_;
    int generation_ = 0;
};

// A controller that hears whether the application is in the foreground: from onInit (after the
// base's) until onClose (before the base's), onAppState gets true when the application went to
// the background and false on any other state. `libBase` must outlive the controller.
template <class Base = BaseGetXController>
class MixinAppState : public Base {
public:
    template <class... BaseArguments>
    MixinAppState(MethodChannelLibBase& libBase, TaskSet& tasks, BaseArguments&&... baseArguments)
        : Base(std::forward<BaseArguments>(baseArguments)...),
          appStateListening_(libBase, tasks,
                             [this](bool isBackground) { onAppState(isBackground); }) {}

    const AppStateListening& appStateListening() const { return appStateListening_; }

protected:
    virtual void onAppState(bool isBackground) = 0;

    void onInit() override {
        Base::onInit();
        appStateListening_.start(this);
    }

    void onClose() override {
        appStateListening_.cancel();
        Base::onClose();
    }

private:
    AppStateListening appStateListening_;
};
