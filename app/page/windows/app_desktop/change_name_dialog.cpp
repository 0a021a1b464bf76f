#include "page/windows/app_desktop/change_name_dialog.h"

#include <QPointer>

#include "framework/event_bus_util.h"
#include "framework/global_providers.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "page/mine/setting/setting_provider.h"
#include "utils/toast_utils.h"

ChangeNameDialog::ChangeNameDialog(QWidget* parent) : AccountDialogContent(parent) {
    LoginInput::Options name;
    name.type = InputType::username;
    name.maxLength = 10;
    addField(std::move(name), &textController_);
}

void ChangeNameDialog::show() {
    showAccountDialog(new ChangeNameDialog, QStringLiteral("修改用户名"), kTag);
}

QCoro::Task<void> ChangeNameDialog::confirm() {
    const QString name = textController_->text().trimmed();
    if (name.size() >= 11) {
        toastUtils().show(QStringLiteral("用户名长度不能大于10"));
        co_return;
    }
    const bool renamed =
        co_await globalProvider().readNotifier(settingProvider).updateUserProfile(name);
    if (renamed) {
        EventBusUtil::getInstance().fire(EventUpUserSuccess{});
        dismissDialog(kTag);
    }
}
