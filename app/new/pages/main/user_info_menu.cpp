/*
 * Builds the rows of the user menu and ties each to what a click on it does. userInfoMenuItems
 * reads the user's data once, while it builds the list, so a list already built keeps its texts
 * when the name or phone changes later. userInfoItem lays out the single row that all entries
 * share. Logging out is the one entry with several steps, and logOutToLogin runs them as a task
 * because it has to wait for answers.
 */
#include "new/pages/main/user_info_menu.h"

#include <QHBoxLayout>
#include <QWidget>

#include "config/font_config.h"
#include "framework/task_set.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/route/leave_guard.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "lib_base/widgets/text_view.h"
#include "new/route/root_navigation.h"
#include "new/route/route_names.h"
#include "new/utils/user_util.h"
#include "page/windows/app_desktop/bind_phone_dialog.h"
#include "page/windows/app_desktop/change_name_dialog.h"
#include "page/windows/app_desktop/change_password_dialog.h"
#include "page/windows/app_desktop/set_password_dialog.h"
#include "theme/kx_theme.h"
#include "utils/user_utils.h"
#include "widget/web_view/web_view_utils.h"

namespace {

constexpr int kUserItemWidth = 300;
constexpr int kUserItemHeight = 40;
constexpr int kUserItemInset = 10;
constexpr qreal kUserItemIcon = 24;
constexpr qreal kUserItemTextSize = 14;

TextStyle userItemTextStyle() {
    TextStyle style;
    style.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    style.fontSize = kUserItemTextSize;
    style.fontWeight = font_config::kNormalWeight;
    return style;
}

QWidget* userItemIcon(const QString& name) {
    ImageUtilOptions options;
    options.width = kUserItemIcon;
    options.height = kUserItemIcon;
    return ImageUtil::image(name, options);
}

// Asks for 300 x 40; a narrower menu lays the row out in the width it has.
class UserInfoItemRow : public QWidget {
public:
    // The row is a class of its own just to give this hint; the height is fixed and the width
    // capped where the row is made.
    QSize sizeHint() const override { return {kUserItemWidth, kUserItemHeight}; }
};

// The order matters: the pages are asked while the session still exists, the logout is awaited,
// and only then are the routes replaced. A refusal ends the task with the session and the pages
// untouched. The navigation is held by reference across the waits, so it must outlive the task.
QCoro::Task<void> logOutToLogin(const AppNavigation& navigation) {
    // The logout ends the session under the page: a page holding work asks first.
    auto asking = openPagesMayLeave(navigation);
    if (const bool mayLeave = co_await std::move(asking); !mayLeave) {
        co_return;
    }
    co_await UserUtils::logOut();
    RootNavigation::offAllNamed(navigation, RouteNames::kMain);
}

}  // namespace

QWidget* userInfoItem(const QString& icon, const QString& label, const QString& value,
                      bool showArrow) {
    auto* row = new UserInfoItemRow;
    row->setFixedHeight(kUserItemHeight);
    // A cap and not a fixed width, so the row can still shrink. At the full 300, insets, icon, gap
    // and arrow take 10 + 24 + 4 + 24 + 10 = 72, which leaves 228 for label and value.
    row->setMaximumWidth(kUserItemWidth);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(kUserItemInset, 0, kUserItemInset, 0);
    layout->setSpacing(0);
    layout->addWidget(userItemIcon(icon), 0, Qt::AlignVCenter);
    layout->addSpacing(4);
    layout->addWidget(dialogText(label, userItemTextStyle(), Qt::AlignLeft, 1), 0,
                      Qt::AlignVCenter);
    // Takes up free width, so that the arrow or the end gap stays at the right edge even in a row
    // without a value.
    layout->addStretch(1);
    if (!value.isEmpty()) {
        // The value has a stretch factor too, so its cell can be wider than its text; the right
        // alignment then keeps the text next to the arrow.
        layout->addWidget(dialogText(value, userItemTextStyle(), Qt::AlignRight, 1), 1,
                          Qt::AlignVCenter);
    }
    if (showArrow) {
        layout->addWidget(userItemIcon(QStringLiteral("windows/pctest_ic_userexit@2x")), 0,
                          Qt::AlignVCenter);
    } else {
        layout->addSpacing(4);
    }
    return row;
}

// The actions hold both parameters by reference, so the task set and the navigation must live as
// long as the returned items can be clicked.
QList<PopMenuItem> userInfoMenuItems(TaskSet& tasks, const AppNavigation& navigation) {
    QList<PopMenuItem> items;
    items.append({userInfoItem(QStringLiteral("windows/pctest_ic_user@2x"),
                               QStringLiteral("用户名"), UserUtil::userName(), true),
                  [] { ChangeNameDialog::show(); }});
    const QString studentNumber = UserUtil::studentNumber();
    // Without a number the row is left out altogether and not shown empty. When present it is for
    // reading only: no arrow and no action.
    if (!studentNumber.isEmpty()) {
        items.append({userInfoItem(QStringLiteral("windows/pctest_ic_studentnumber@2x"),
                                   QStringLiteral("学号"), studentNumber, false),
                      nullptr});
    }
    // Read once, so that text, arrow and action agree. With a phone the row shows the number and
    // does nothing; without one it shows the invitation to bind, an arrow, and opens the dialog.
    const bool havePhone = UserUtil::havePhone();
    items.append(
        {userInfoItem(QStringLiteral("windows/pctest_ic_phone@2x"), QStringLiteral("手机号"),
                      havePhone ? UserUtils::getUserPhone() : QStringLiteral("绑定手机号"),
                      !havePhone),
         havePhone ? std::function<void()>() : [] { BindPhoneDialog::show(); }});
    items.append({userInfoItem(QStringLiteral("windows/pctest_ic_password@2x"),
                               UserUtils::getHavePassword() ? QStringLiteral("设置密码")
                                                            : QStringLiteral("修改密码"),
                               QString(), true),
                  [] {
                      if (UserUtils::getHavePassword()) {
                          SetPasswordDialog::show();
                      } else {
                          ChangePasswordDialog::show();
                      }
                  }});
    items.append({userInfoItem(QStringLiteral("windows/pctest_ic_privacypolicy@2x"),
                               QStringLiteral("隐私政策"), QString(), true),
                  [&tasks] { WebViewUtils::directToPrivacyPcPage(tasks); }});
    items.append({userInfoItem(QStringLiteral("windows/pctest_ic_exit@2x"),
                               QStringLiteral("退出登录"), QString(), true),
                  [&tasks, &navigation] { tasks.start(logOutToLogin(navigation)); }});
    return items;
}
