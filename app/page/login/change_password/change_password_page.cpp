#include "page/login/change_password/change_password_page.h"

#include "framework/extensions/string_extension.h"

ChangePasswordPage::ChangePasswordPage(QString phoneNumber, QWidget* parent)
    : BasePage(parent), phoneNumber_(std::move(phoneNumber)) {}

QWidget* ChangePasswordPage::onBuild() {
    return StringExtension::toText(QStringLiteral("修改密码"), 17);
}
