#include "new/pages/start/start_device_facts.h"

#include "framework/app_info_util.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "utils/clog.h"

namespace {

// A fact stored as another kind (a damaged or hand-edited file) counts as absent and is
// replaced, so it cannot keep the start from going on.
QString storedStartFact(const SpUtil& preferences, const QString& key) {
    try {
        return preferences.getString(key);
    } catch (const PreferenceKindError& error) {
        clog(QStringLiteral("启动偏好类型错误，按缺失处理: ") + QString::fromUtf8(error.what()));
        return QString();
    }
}

void putStartFactWhenEmpty(SpUtil& preferences, const QString& key, const QString& value) {
    if (storedStartFact(preferences, key).isEmpty()) {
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
