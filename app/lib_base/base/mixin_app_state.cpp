/*
 * Asks the base-library bridge to start two event streams and, once each start is answered,
 * connects a handler to the matching signal. Both starts run as coroutines that carry the
 * generation current at their launch. Cancelling moves that number on, so an answer that comes
 * late connects nothing.
 */
#include "lib_base/base/mixin_app_state.h"

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/lib_base.h"
#include "utils/clog.h"

AppStateListening::AppStateListening(MethodChannelLibBase& libBase, TaskSet& tasks,
                                     std::function<void(bool)> onAppState)
    : libBase_(libBase), tasks_(tasks), onAppState_(std::move(onAppState)) {}

void AppStateListening::start(QObject* context) {
    tasks_.start(listenAppState(context, generation_));
    tasks_.start(listenDarkMode(context, generation_));
}

void AppStateListening::cancel() {
    ++generation_;
    QObject::disconnect(appState_);
    QObject::disconnect(darkMode_);
    appState_ = {};
    darkMode_ = {};
}

QCoro::Task<> AppStateListening::listenAppState(QPointer<QObject> context, int generation) {
    try {
        co_await libBase_.startAppStateListening();
    } catch (const LibBaseChannelError& error) {
        clog(QStringLiteral("startAppStateListening: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // The context is tested first because in MixinAppState it owns this object: once it is gone,
    // generation_ must not be read. A start made under generation 0 and cancelled while waiting
    // finds 1 here and leaves. A live appState_ keeps a second start from connecting twice.
    if (!context || generation != generation_ || appState_) {
        co_return;
    }
    libBase_.appStateStream();
    appState_ =
        QObject::connect(&libBase_, &MethodChannelLibBase::appStateChanged, context,
                         [this](AppState state) { onAppState_(state == AppState::background); });
}

// Nothing in the application follows the dark mode: its changes are heard and dropped.
QCoro::Task<> AppStateListening::listenDarkMode(QPointer<QObject> context, int generation) {
    try {
        co_await libBase_.startDarkModeListening();
    } catch (const LibBaseChannelError& error) {
        clog(QStringLiteral("startDarkModeListening: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    if (!context || generation != generation_ || darkMode_) {
        co_return;
    }
    libBase_.darkModeStream();
    darkMode_ = QObject::connect(&libBase_, &MethodChannelLibBase::darkModeChanged, context,
                                 [](DarkModeState) {});
}
