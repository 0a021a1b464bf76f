#include "new/pages/start/start_device_facts.h"

#include "framework/app_info_util.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"

namespace {

void putStartFactWhenEmpty(SpUtil& preferences, const QString& key, const QString& value) {
    if (preferences.getString(key).isEmpty()) {
        preferences.putString(key, value);
    }
}

}  // namespace

void recordStartDeviceFacts(SpUtil& preferences, const DeviceInfo& device) {
    preferences.putBool(PreferenceKeys::isPad, AppInfoUtil::isPad());
    putStartFactWhenEmpty(preferences, PreferenceKeys::uuId, AppInfoUtil::uuidOf(device));
    putStartFactWhenEmpty(preferences, PreferenceKeys::udId, AppInfoUtil::getUdId());
    preferences.putString(PreferenceKeys::userAgent,
                          QStringLiteral("ZELTest/") + AppInfoUtil::getName() + "/" +
                              device.computerName + "/" + device.computerName);
}
