#pragma once

#include <QCoroTask>
#include <QString>

#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "page/mine/setting/setting_model.h"

// Renames the learner on the server and then everywhere in the application.
class SettingProvider : public StateNotifier<SettingModel> {
public:
    using StateNotifier::StateNotifier;

    // True when the server took the name; every outcome shows as a toast. No answer at all
    // counts as a refusal.
    QCoro::Task<bool> updateUserProfile(QString nickName);
};

extern const Provider<SettingProvider> settingProvider;
