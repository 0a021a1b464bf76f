#include "manager/region_switch_manager.h"

#include "new/utils/user_util.h"

RegionSwitchManager& RegionSwitchManager::instance() {
    static RegionSwitchManager manager;
    return manager;
}

QCoro::Task<void> RegionSwitchManager::switchRegion(QString name, QString code) {
    UserUpdate update;
    update.region = code.isEmpty() ? name : code;
    co_await UserUtil::updateUser(std::move(update));
}
