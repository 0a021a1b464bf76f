#include "http/network_session.h"

#include "framework/app_context.h"

const NetworkSession& networkSession() {
    return AppContext::current("The network session").networkSession();
}
