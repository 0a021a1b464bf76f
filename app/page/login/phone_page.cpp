#include "page/login/phone_page.h"

#include "framework/extensions/string_extension.h"

PhonePage::PhonePage(bool showOneTap, LoginEntryType entryType, QWidget* parent)
    : BasePage(parent), showOneTap_(showOneTap), entryType_(entryType) {}

QWidget* PhonePage::onBuild() {
    return StringExtension::toText(QStringLiteral("手机号登录"), 17);
}
