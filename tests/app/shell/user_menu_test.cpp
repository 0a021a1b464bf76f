/*
 * Checks the user-info menu: which entries an account gets, that a running exam keeps the menu
 * shut, and how the entries look together. The fixture signs a user in and userInfoMenuItems then
 * builds the entries, so signing in comes before building. The exam case goes through MainLogic
 * and the shell hooks instead, and reads the overlay's open tags.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include "framework/app_context.h"
#include "lib_base/pop_menu/pop_menu_util.h"
#include "lib_base/widgets/text_view.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/user_info_menu.h"
#include "support/controls_grab.h"
#include "support/idle_tasks.h"
#include "support/main_shell_fixture.h"
#include "support/test_navigation.h"

namespace {

// The texts of a user-menu entry, in order.
QStringList entryTexts(QWidget* entry) {
    QStringList texts;
    for (const TextView* text : entry->findChildren<TextView*>()) {
        texts << text->span().text;
    }
    return texts;
}

using UserMenuTest = MainShellTest;

TEST_F(UserMenuTest, TheMenuOffersWhatTheAccountLacks) {
    struct Case {
        const char* name;
        bool havePhone;
        bool hp;
        QString studentNumber;
        QList<QStringList> entries;
        QList<bool> actions;
    };
    const Case cases[] = {
        {"phone and password",
         true,
         false,
         {},
         {{"用户名", "李同学"},
          {"手机号", "13800000000"},
          {"修改密码"},
          {"隐私政策"},
          {"退出登录"}},
         {true, false, true, true, true}},
        {"no phone, no password, a student number",
         false,
         true,
         "S-7",
         {{"用户名", "李同学"},
          {"学号", "S-7"},
          {"手机号", "绑定手机号"},
          {"设置密码"},
          {"隐私政策"},
          {"退出登录"}},
         {true, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        UserInfo user = signedInUser();
        user.havePhone = c.havePhone;
        user.phone = c.havePhone ? QStringLiteral("13800000000") : QString();
        user.studentNumber = c.studentNumber;
        // The flag goes with an account that has no password yet: false leads to 修改密码 in the first
        // case, true to 设置密码 in the second.
        signIn(user, c.hp);
        QList<PopMenuItem> items = userInfoMenuItems(appContext().tasks(), testNavigation());
        // The loop below indexes the expected lists by the built items, so a differing count has
        // to end the test here.
        ASSERT_EQ(items.size(), c.entries.size()) << c.name;
        for (int i = 0; i < items.size(); ++i) {
            EXPECT_EQ(entryTexts(items[i].child), c.entries[i]) << c.name << " entry " << i;
            // False stands for an entry with an empty handler, such as the student number in the
            // second case.
            EXPECT_EQ(bool(items[i].onTap), c.actions[i]) << c.name << " entry " << i;
            EXPECT_EQ(items[i].child->sizeHint(), QSize(300, 40));
            delete items[i].child;
        }
    }
}

TEST_F(UserMenuTest, DuringATestTheUserAreaOpensNoMenu) {
    QStringList interrupts;
    mainShellHooks().isExamTesting = [] { return true; };
    mainShellHooks().showInterruptDialog = [&interrupts](const QString& text) {
        interrupts << text;
    };
    MainLogic logic(appContext().shell(), std::make_shared<MainState>());
    logic.tapUserInfo(QPointF(10, 10));
    EXPECT_EQ(interrupts, QStringList{"考试过程中"});
    // An opening could still be running as a task, so the tags are read once nothing runs; read
    // earlier, they could be empty with a menu on its way.
    ASSERT_TRUE(waitForIdleTasks());
    EXPECT_TRUE(overlay.openTags().isEmpty());
}

TEST_F(UserMenuTest, TheMenuEntriesAsTheyShow) {
    QWidget menu;
    menu.setStyleSheet(QStringLiteral("background: white"));
    auto* column = new QVBoxLayout(&menu);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    for (const PopMenuItem& item : userInfoMenuItems(appContext().tasks(), testNavigation())) {
        // The layout gives the entry the menu as its parent, so the entries go with the menu and
        // need no delete here.
        column->addWidget(item.child);
    }
    menu.adjustSize();
    EXPECT_EQ(menu.width(), 300);
    EXPECT_TRUE(saveControlGrab(menu, QStringLiteral("user_menu")));
}

}  // namespace
