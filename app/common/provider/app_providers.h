#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/core_algorithm_model.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "new/model/app_info_model.h"
#include "service/online_args/online_param_provider.h"

// How the main window's pages follow the selected tab.
struct PageControllerOptions {
    int64_t initialPage = 0;
    bool keepPage = true;
    double viewportFraction = 1;
};

// The desktop tab state.
struct AppModel {
    std::shared_ptr<const PageControllerOptions> pageController =
        std::make_shared<const PageControllerOptions>();
    int64_t currentIndex = 0;

    // Without a new page controller the current one is kept.
    AppModel copyWith(int64_t index,
                      std::shared_ptr<const PageControllerOptions> controller = nullptr) const {
        return {controller ? std::move(controller) : pageController, index};
    }
};

class AppInfoProvider : public StateNotifier<AppInfoModel> {
public:
    using StateNotifier::StateNotifier;
    // The application information as JSON text; this platform has none (empty text), which
    // changes nothing. "versionName" and "versionCode" replace the state's when present.
    void initAppInfo(const QString& appInfoJson = QString());
};

// The scoring-algorithm constants of the first read, for the life of the process.
class CoreAlgorithmProvider : public StateNotifier<CoreAlgorithmModel> {
public:
    using StateNotifier::StateNotifier;
};

// What the desktop tab state reaches in the screens of the main window and the session; each
// may be left empty until its owner installs it.
struct AppProviderHooks {
    std::function<void()> pauseAllPlayers;
    // Starts the loads of the tab switched to; not awaited.
    std::function<void(int64_t index)> startTabLoads;
    // Switches the main window's visible tab; not awaited.
    std::function<void(int64_t index)> selectIndex;
    // Bumps the application's refresh counter after the midnight reload.
    std::function<void()> refreshApplication;
    // Refreshes the account helpers' user profile after a password change; not awaited.
    std::function<void()> refreshUserProfile;
    // Reads the outline test words and stores them in the local database.
    std::function<QCoro::Task<void>()> storeOutlineTestWords;
};

// The desktop tab state and the application-wide account actions.
class AppProvider : public StateNotifier<AppModel> {
public:
    using StateNotifier::StateNotifier;

    void setHooks(AppProviderHooks hooks) { hooks_ = std::move(hooks); }
    const AppProviderHooks& hooks() const { return hooks_; }

    // Switches the desktop tab; another tab than the current one pauses the players and counts
    // the change in desktopNavigatorUpdate(). Never throws.
    void jumpToPage(int64_t index);
    // Reloads the stored user at every local midnight; arming again replaces the chain.
    void scheduleMidnightReset();
    // Requests the signed-in user's record and stores its "data" under "user"; nothing while
    // nobody is signed in, and a failed request keeps the stored record.
    void getUserInfo();
    // Type 0 with the old password, 1 with an SMS code; both passwords come hashed. True when
    // changed; every outcome is shown as a toast. With the old-password handler, a type-0 change
    // to the same digest is refused without asking the server.
    QCoro::Task<bool> changePassword(int type, QString phone, QString password, QString oldPassword,
                                     QString code, std::function<void()> onOldPasswordError = {});
    QCoro::Task<void> initTrainOutLineTestWord();

private:
    AppProviderHooks hooks_;
};

// The toast text of a password change that the service did not accept with code 200; `code`
// is the reply's "code" (a number or its text), none when missing.
QString passwordChangeFailureText(const std::optional<int64_t>& code,
                                  bool hasOldPasswordErrorHandler);

extern const Provider<AppInfoProvider> appInfoProvider;
extern const Provider<CoreAlgorithmProvider> coreAlgorithmProvider;
extern const Provider<AppProvider> appProvider;
