#include "platform/screen_saver_inhibit.h"

#include <utility>

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "host_log.h"

namespace host::platform {

ScreenSaverInhibit::ScreenSaverInhibit(QDBusConnection bus, QObject* parent)
    : QObject(parent),
      service_(std::move(bus), QStringLiteral("org.freedesktop.ScreenSaver"),
               QStringLiteral("/org/freedesktop/ScreenSaver"),
               QStringLiteral("org.freedesktop.ScreenSaver")) {}

ScreenSaverInhibit::~ScreenSaverInhibit() {
    release();
}

void ScreenSaverInhibit::hold() {
    wanted_ = true;
    if (asking_ || cookie_ || !service_.present()) {
        return;
    }
    QDBusMessage inhibit = service_.call(QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("Sonara") << QStringLiteral("running");
    // Asked without waiting: a slow service never holds up the window.
    auto* watcher = new QDBusPendingCallWatcher(service_.bus().asyncCall(inhibit), this);
    asking_ = true;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                asking_ = false;
                const QDBusPendingReply<uint32_t> reply = *call;
                if (reply.isError()) {
                    WriteHostLog("screen saver inhibit refused: %s",
                                 reply.error().message().toUtf8().constData());
                    return;
                }
                granted(reply.value());
            });
}

void ScreenSaverInhibit::granted(uint32_t cookie) {
    if (wanted_) {
        cookie_ = cookie;
    } else {
        sendRelease(cookie);  // released while the hold was being granted
    }
}

void ScreenSaverInhibit::release() {
    wanted_ = false;
    if (cookie_) {
        sendRelease(*cookie_);
        cookie_.reset();
    }
}

void ScreenSaverInhibit::sendRelease(uint32_t cookie) {
    QDBusMessage uninhibit = service_.call(QStringLiteral("UnInhibit"));
    uninhibit << cookie;
    service_.bus().send(uninhibit);
}

}  // namespace host::platform
