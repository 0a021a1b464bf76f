#pragma once

#include <QString>

#include "http/network_session.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"

// The network layer's view of the signed-in user and of the preferences, read afresh at each
// call so that a login or a logout shows in the next request.
class UserNetworkSession : public NetworkSession {
public:
    QString userId() const override { return UserUtil::user().userId; }
    QString classId() const override { return UserUtil::user().classId; }
    QString preference(const QString& key) const override { return sessionStore().getString(key); }
};
