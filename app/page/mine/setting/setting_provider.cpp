#include "page/mine/setting/setting_provider.h"

#include <nlohmann/json.hpp>

#include "framework/service_locator.h"
#include "generated/json/base/bounded_json.h"
#include "service/user_service.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"

namespace {

// The reply's integer "code" (a number or its text); none when absent or unreadable.
std::optional<int> settingReplyCode(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const auto reply = BoundedJson::tryParse<nlohmann::ordered_json>(text->toStdString());
    if (!reply.is_object() || !reply.contains("code")) {
        return std::nullopt;
    }
    const auto& code = reply["code"];
    if (code.is_number_integer()) {
        return code.get<int>();
    }
    if (code.is_string()) {
        bool ok = false;
        const int value = QString::fromStdString(code.get<std::string>()).toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<bool> SettingProvider::updateUserProfile(QString nickName) {
    // The provider lives as long as the process, so `this` outlives the request.
    const std::optional<int> code =
        settingReplyCode(co_await UserService::updateUserProfile(nickName));
    if (code == 200) {
        co_await UserUtils::updateUserName(nickName);
        setState(
            state().copyWith(nickName, UserUtils::getUserPhone(), UserUtils::getUserPortrait()));
        toastUtils().show(QStringLiteral("修改成功"));
        co_return true;
    }
    toastUtils().show(code == 501 ? QStringLiteral("该用户名已经被使用")
                                  : QStringLiteral("修改失败，请重试"));
    co_return false;
}

const Provider<SettingProvider> settingProvider{[](ProviderContainer&) {
    return std::make_unique<SettingProvider>(getIt().get<SettingModel>());
}};
