/*
 * Checks the login privacy sheet: what its two answers call, and which parts of its text can be
 * tapped.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "lib_base/widgets/text_view.h"
#include "new/dialog/dialog_login_privacy.h"
#include "support/controls_grab.h"

namespace {

TEST(DialogLoginPrivacyTest, AgreeingClosesFirstThenLogsInAndRefusingOnlyCloses) {
    const struct {
        const char* name;
        void (DialogLoginPrivacy::*press)();
        QStringList steps;
    } cases[] = {
        {"agree", &DialogLoginPrivacy::agree, {"close", "login"}},
        {"disagree", &DialogLoginPrivacy::disagree, {"close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both callbacks append to one list, so the comparison covers their order as well as their
        // number: agreeing must give close before login, and refusing must not log in.
        QStringList steps;
        DialogLoginPrivacy dialog([&steps] { steps << "login"; }, [&steps] { steps << "close"; });
        (dialog.*c.press)();
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(DialogLoginPrivacyTest, TheSheetLinksBothAgreements) {
    DialogLoginPrivacy dialog([] {}, [] {});
    dialog.adjustSize();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QStringList links;
    for (const TextView* text : dialog.findChildren<TextView*>()) {
        // Looks at the direct child spans of each text; a span counts as a link when it has an
        // onTap handler.
        for (const TextSpan& span : text->span().children) {
            if (span.onTap) {
                links << span.text;
            }
        }
    }
    EXPECT_EQ(links, (QStringList{"《隐私政策》", "《用户注册协议》"}));
    EXPECT_TRUE(saveControlGrab(dialog, "dialog_login_privacy"));
}

}  // namespace
