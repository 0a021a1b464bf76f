#include "http/network_session.h"

namespace {

std::shared_ptr<const NetworkSession>& installedNetworkSession() {
    static std::shared_ptr<const NetworkSession> session = std::make_shared<FixedNetworkSession>();
    return session;
}

}  // namespace

const NetworkSession& networkSession() {
    return *installedNetworkSession();
}

void installNetworkSession(std::shared_ptr<const NetworkSession> session) {
    installedNetworkSession() =
        session ? std::move(session) : std::make_shared<FixedNetworkSession>();
}
