#pragma once

#include <QString>
#include <QVariantMap>

#include "framework/rx.h"

// The state of the one-tap login screen.
struct OneLoginState {
    // The number shown, from the route argument "phone".
    QString phone;
    Rx<bool> agreed{false};
    // The login button shows its busy indicator.
    Rx<bool> loading{false};
    // The one-tap service's pre-login result: "privacyName" and "privacyUrl" of its own terms.
    // Nothing fills it on the desktop.
    QVariantMap preLoginResult;
};
