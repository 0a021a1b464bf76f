#include "base/app_lifecycle_state.h"

QString toString(AppLifecycleState state) {
    switch (state) {
        case AppLifecycleState::resumed:
            return QStringLiteral("AppLifecycleState.resumed");
        case AppLifecycleState::inactive:
            return QStringLiteral("AppLifecycleState.inactive");
        case AppLifecycleState::hidden:
            return QStringLiteral("AppLifecycleState.hidden");
        case AppLifecycleState::paused:
            return QStringLiteral("AppLifecycleState.paused");
        case AppLifecycleState::detached:
            return QStringLiteral("AppLifecycleState.detached");
    }
    return {};
}

AppLifecycleState appLifecycleStateOf(Qt::ApplicationState state) {
    switch (state) {
        case Qt::ApplicationActive:
            return AppLifecycleState::resumed;
        case Qt::ApplicationInactive:
            return AppLifecycleState::inactive;
        case Qt::ApplicationHidden:
            return AppLifecycleState::hidden;
        case Qt::ApplicationSuspended:
            return AppLifecycleState::paused;
    }
    return AppLifecycleState::inactive;
}
