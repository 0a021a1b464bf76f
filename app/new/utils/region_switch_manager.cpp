#include "new/utils/region_switch_manager.h"

#include "framework/app_context.h"
#include "new/utils/user_util.h"

RegionSwitchManager& RegionSwitchManager::instance() {
    return AppContext::current("The region switch").regionSwitch();
}

QCoro::Task<void> RegionSwitchManager::switchRegion(QString name, QString code) {
    UserUpdate update;
    update.region = code.isEmpty() ? name : code;
    co_await UserUtil::updateUser(std::move(update));
}
