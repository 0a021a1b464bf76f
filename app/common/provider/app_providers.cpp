#include "common/provider/app_providers.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "constant/constant_storage.h"
#include "framework/app_context.h"
#include "framework/desktop_navigator_update.h"
#include "framework/service_locator.h"
#include "generated/json/base/bounded_json.h"
#include "http/network_session.h"
#include "lib_base/utils/preference_keys.h"
#include "manager/midnight_reload.h"
#include "new/utils/session_services.h"
#include "service/login_service.h"
#include "service/user_service.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

namespace {

std::optional<nlohmann::ordered_json> decodeProviderReply(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    nlohmann::ordered_json reply =
        BoundedJson::tryParse<nlohmann::ordered_json>(text->toStdString());
    if (reply.is_discarded() || !reply.is_object()) {
        return std::nullopt;
    }
    return reply;
}

// A reply code given as a number or as its text.
std::optional<int64_t> providerReplyCode(const nlohmann::ordered_json& reply) {
    const auto it = reply.find("code");
    if (it == reply.end()) {
        return std::nullopt;
    }
    if (it->is_number_integer()) {
        return it->get<int64_t>();
    }
    if (it->is_string()) {
        bool ok = false;
        const int64_t code = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
        return ok ? std::optional<int64_t>(code) : std::nullopt;
    }
    return std::nullopt;
}

QCoro::Task<void> reloadStoredUser(SpUtil& preferences, QString userId) {
    try {
        const auto reply = decodeProviderReply(co_await UserService::getUserInfo(userId));
        if (reply && reply->contains("data") && !(*reply)["data"].is_null()) {
            ConstantStorage::instance(preferences).save(PreferenceKeys::user, (*reply)["data"]);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getUserInfo error: ") + QString::fromUtf8(error.what()));
    }
}

}  // namespace

void AppInfoProvider::initAppInfo(const QString& appInfoJson) {
    if (appInfoJson.isEmpty()) {
        return;
    }
    const auto info = decodeProviderReply(appInfoJson);
    if (!info) {
        return;
    }
    clog(QStringLiteral("123"));
    std::optional<QString> name;
    std::optional<int64_t> code;
    if (const auto it = info->find("versionName"); it != info->end() && it->is_string()) {
        name = QString::fromStdString(it->get<std::string>());
    }
    if (const auto it = info->find("versionCode"); it != info->end() && it->is_number_integer()) {
        code = it->get<int64_t>();
    }
    setState(state().copyWith(name, code));
}

void AppProvider::jumpToPage(int64_t index) {
    try {
        if (index != state().currentIndex) {
            if (hooks_.pauseAllPlayers) {
                hooks_.pauseAllPlayers();
            }
            desktopNavigatorUpdate().increment();
        }
        setState(state().copyWith(index));
        if (hooks_.startTabLoads) {
            hooks_.startTabLoads(index);
        }
        if (hooks_.selectIndex) {
            hooks_.selectIndex(index);
        }
        setState(state().copyWith(index, state().pageController));
    } catch (const std::exception& error) {
        clog(QStringLiteral("Error in jumpToPage: ") + QString::fromUtf8(error.what()));
        setState(state().copyWith(index));
    }
}

void AppProvider::scheduleMidnightReset() {
    MidnightReload::instance().schedule([this] {
        getUserInfo();
        if (hooks_.refreshApplication) {
            hooks_.refreshApplication();
        }
    });
}

void AppProvider::getUserInfo() {
    const QString userId = networkSession().userId();
    if (!userId.isEmpty()) {
        appContext().tasks().start(reloadStoredUser(sessionStore(), userId));
    }
}

QString passwordChangeFailureText(const std::optional<int64_t>& code,
                                  bool hasOldPasswordErrorHandler) {
    if (code == 407 || code == 408) {
        return QStringLiteral("请输入正确的验证码");
    }
    if (code == 405) {
        return hasOldPasswordErrorHandler ? QStringLiteral("原密码错误")
                                          : QStringLiteral("请输入正确的原密码");
    }
    return QStringLiteral("修改失败");
}

QCoro::Task<bool> AppProvider::changePassword(int type, QString phone, QString password,
                                              QString oldPassword, QString code,
                                              std::function<void()> onOldPasswordError) {
    // Refused before sending: once the server has taken the change it cannot be refused.
    if (onOldPasswordError && type == 0 && password == oldPassword) {
        toastUtils().show(QStringLiteral("新密码与旧密码重复"));
        co_return false;
    }
    // The provider lives as long as the process, so `this` outlives the request.
    const auto reply = decodeProviderReply(
        co_await LoginService::editPassword(type, phone, password, oldPassword, code));
    const std::optional<int64_t> replied = reply ? providerReplyCode(*reply) : std::nullopt;
    if (replied == 200) {
        toastUtils().show(QStringLiteral("密码已修改"));
        if (hooks_.refreshUserProfile) {
            hooks_.refreshUserProfile();
        }
        co_return true;
    }
    if (replied == 405 && onOldPasswordError) {
        onOldPasswordError();
    }
    toastUtils().show(passwordChangeFailureText(replied, bool(onOldPasswordError)));
    co_return false;
}

QCoro::Task<void> AppProvider::initTrainOutLineTestWord() {
    if (hooks_.storeOutlineTestWords) {
        co_await hooks_.storeOutlineTestWords();
    }
}

const Provider<AppInfoProvider> appInfoProvider{[](ProviderContainer&) {
    return std::make_unique<AppInfoProvider>(getIt().get<AppInfoModel>());
}};

// The constants of the mapping in force at the first read; the mapping falls back to the
// built-in set when "core_algorithm" is missing or malformed, so the set is always complete.
const Provider<CoreAlgorithmProvider> coreAlgorithmProvider{[](ProviderContainer& container) {
    return std::make_unique<CoreAlgorithmProvider>(
        *container.notifier(onlineParamProvider).state().algorithmModel);
}};

const Provider<AppProvider> appProvider{
    [](ProviderContainer&) { return std::make_unique<AppProvider>(getIt().get<AppModel>()); }};
