/*
 * Runs a device check for the signed-in user and turns a reply code of "500" into the conflict
 * dialog, whose close leads to logout and then the login window. The flags and counters sit in one
 * state object kept by the current AppContext and shared by the methods here. A check notes the
 * session generation and user id before it suspends and compares them again after each wait, so an
 * answer meant for an earlier session is dropped. reset() starts a new generation and so cuts off
 * a check still in flight.
 */
#include "utils/desktop_device_login_guard.h"

#include <exception>

#include <QCryptographicHash>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "http/qv_http_manager.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "utils/clog.h"
#include "utils/user_utils.h"

namespace device_guard_detail {

struct DeviceGuardState {
    // Moved on by reset(); a check that saved another number belongs to an ended session.
    uint64_t generation = 0;
    bool checkInProgress = false;
    bool conflictShown = false;
    // Held while a logout runs, so a second close of the dialog does not start another. reset()
    // leaves it alone.
    bool goingToLogin = false;
    // Numbers the checks in the log lines; no decision rests on it.
    uint64_t requestCounter = 0;
};

DeviceGuardState& deviceGuardState() {
    return AppContext::current("The device login guard").state<DeviceGuardState>();
}

// Lets the log tell devices apart without carrying the id itself.
QString deviceGuardHash(const QString& deviceId) {
    return QString::fromLatin1(
        QCryptographicHash::hash(deviceId.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A string comes without its quotes and other values as their JSON dump, so a code sent as 500 or
// as "500" reads the same. A missing map, a missing key and a null value all give "null".
QString deviceGuardText(const nlohmann::ordered_json* map, const char* key) {
    if (!map) {
        return QStringLiteral("null");
    }
    const auto found = map->find(key);
    if (found == map->end() || found->is_null()) {
        return QStringLiteral("null");
    }
    return found->is_string() ? QString::fromStdString(found->get<std::string>())
                              : QString::fromStdString(found->dump());
}

bool deviceGuardIsCurrent(uint64_t generation, const QString& userId) {
    return deviceGuardState().generation == generation && UserUtil::user().userId == userId;
}

}  // namespace device_guard_detail

using namespace device_guard_detail;

uint64_t DesktopDeviceLoginGuard::sessionGeneration() {
    return deviceGuardState().generation;
}

bool DesktopDeviceLoginGuard::isCheckInProgress() {
    return deviceGuardState().checkInProgress;
}

bool DesktopDeviceLoginGuard::isConflictShown() {
    return deviceGuardState().conflictShown;
}

void DesktopDeviceLoginGuard::reset(const QString& reason) {
    DeviceGuardState& state = deviceGuardState();
    ++state.generation;
    state.checkInProgress = false;
    state.conflictShown = false;
    clog(QStringLiteral("desktop device session reset: generation=") +
         QString::number(state.generation) + QStringLiteral(" reason=") + reason);
}

QCoro::Task<void> DesktopDeviceLoginGuard::check(QString source) {
    DeviceGuardState& state = deviceGuardState();
    // One check at a time, and none after a conflict was found: conflictShown stays set until
    // reset().
    if (state.checkInProgress || state.conflictShown) {
        co_return;
    }
    const QString userId = UserUtil::user().userId;
    if (userId.isEmpty()) {
        co_return;
    }
    const uint64_t generation = state.generation;
    const uint64_t request = ++state.requestCounter;
    // Set before the first co_await, so a trigger that comes while this check is suspended returns
    // above.
    state.checkInProgress = true;
    try {
        const QString deviceId = co_await UserUtils::getWindowsDeviceId();
        // The session may have ended during the wait for the device id.
        if (deviceGuardIsCurrent(generation, userId) && !deviceId.isEmpty()) {
            clog(QStringLiteral("desktop device check start: request=") + QString::number(request) +
                 QStringLiteral(" generation=") + QString::number(generation) +
                 QStringLiteral(" source=") + source + QStringLiteral(" userId=") + userId +
                 QStringLiteral(" deviceHash=") + deviceGuardHash(deviceId) +
                 QStringLiteral(" baseUrl=") + serviceSettings().apiBase);
            QVRequestOptions options;
            options.addDefaultParam = false;
            options.showToastOnError = false;
            options.isDirectReturn = true;
            options.data = [userId, deviceId](DataBuild& data) {
                data.put(QStringLiteral("userId"), userId.toStdString());
                data.put(QStringLiteral("deviceId"), deviceId.toStdString());
            };
            auto pending = sessionHttp().getRequest<JsonValue>(
                QStringLiteral("nuvoPay/Login/zelTest/v3/desktop/device.do"), std::move(options));
            const std::optional<JsonValue> reply = co_await std::move(pending);
            if (!deviceGuardIsCurrent(generation, userId)) {
                clog(QStringLiteral("desktop device check ignored stale response: request=") +
                     QString::number(request) + QStringLiteral(" generation=") +
                     QString::number(generation));
            } else {
                // A missing reply, or one that is not an object, leaves the map null. Its code
                // then reads "null" and raises no conflict.
                const nlohmann::ordered_json* map =
                    reply && reply->json().is_object() ? &reply->json() : nullptr;
                const QString code = deviceGuardText(map, "code");
                clog(QStringLiteral("desktop device check result: request=") +
                     QString::number(request) + QStringLiteral(" code=") + code +
                     QStringLiteral(" msg=") + deviceGuardText(map, "msg"));
                if (code == u"500") {
                    state.conflictShown = true;
                    showConflictDialog();
                }
            }
        }
    } catch (const std::exception& error) {
        // A failed check counts as no conflict; with the flag cleared below, the next trigger may
        // ask again.
        clog(QStringLiteral("desktop device check error: request=") + QString::number(request) +
             QStringLiteral(" error=") + QString::fromUtf8(error.what()));
    }
    // Clears the flag for its own session alone. Say this check began in generation 3, then
    // reset() moved to 4 and a new check set the flag: 3 differs from 4, so the new check keeps
    // it.
    if (state.generation == generation) {
        state.checkInProgress = false;
    }
}

void DesktopDeviceLoginGuard::showConflictDialog() {
    if (auto* dialog = sessionServices().conflictDialog) {
        dialog->show([] { appContext().tasks().start(goToLogin()); });
    }
}

QCoro::Task<void> DesktopDeviceLoginGuard::goToLogin() {
    DeviceGuardState& state = deviceGuardState();
    if (state.goingToLogin) {
        co_return;
    }
    // Set before the dialog closes, so a callback that comes from the close or during the logout
    // returns above.
    state.goingToLogin = true;
    try {
        if (auto* dialog = sessionServices().conflictDialog) {
            dialog->close();
        }
        co_await UserUtils::logOut();
        if (const auto& backToLogin = sessionServices().backToLogin) {
            backToLogin();
        }
    } catch (const std::exception& error) {
        // Released on failure too, so a later call can try the logout again.
        state.goingToLogin = false;
        clog(QStringLiteral("desktop device conflict logout failed: ") +
             QString::fromUtf8(error.what()));
        throw;
    }
    state.goingToLogin = false;
}
