#include "lib_permission/permission_util.h"

#include "framework/app_context.h"

namespace {

QCoro::Task<std::optional<PermissionStatus>> desktopMicrophoneGrant() {
    co_return PermissionStatus::granted;
}

struct MicrophoneRequestSlot {
    PermissionUtil::MicrophoneRequest request = &desktopMicrophoneGrant;
};

PermissionUtil::MicrophoneRequest& microphoneRequest() {
    return AppContext::current("The microphone permission").state<MicrophoneRequestSlot>().request;
}

void runPermissionAction(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

}  // namespace

void PermissionUtil::setMicrophoneRequest(MicrophoneRequest request) {
    microphoneRequest() = request ? std::move(request) : MicrophoneRequest(&desktopMicrophoneGrant);
}

QCoro::Task<void> PermissionUtil::requestRecordingPermission(
    std::function<void()> denied, std::function<void()> granted,
    std::function<void()> onPermanentlyDenied) {
    const std::optional<PermissionStatus> status = co_await microphoneRequest()();
    switch (status.value_or(PermissionStatus::denied)) {
        case PermissionStatus::granted:
        case PermissionStatus::limited:
            runPermissionAction(granted);
            break;
        case PermissionStatus::permanentlyDenied:
            runPermissionAction(onPermanentlyDenied);
            break;
        case PermissionStatus::denied:
        case PermissionStatus::restricted:
        case PermissionStatus::provisional:
            runPermissionAction(denied);
            break;
    }
}
