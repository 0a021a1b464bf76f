#include "platform/sleep_resume_watch.h"

#include <utility>

namespace host::platform {

SleepResumeWatch::SleepResumeWatch(QDBusConnection bus, std::function<void()> onResume,
                                   QObject* parent)
    : QObject(parent),
      service_(std::move(bus), QStringLiteral("org.freedesktop.login1"),
               QStringLiteral("/org/freedesktop/login1"),
               QStringLiteral("org.freedesktop.login1.Manager")),
      onResume_(std::move(onResume)) {
    if (service_.present()) {
        service_.bus().connect(service_.name(), service_.path(), service_.interface(),
                               QStringLiteral("PrepareForSleep"), this,
                               SLOT(prepareForSleep(bool)));
    }
}

void SleepResumeWatch::prepareForSleep(bool start) {
    if (!start) {
        onResume_();
    }
}

}  // namespace host::platform
