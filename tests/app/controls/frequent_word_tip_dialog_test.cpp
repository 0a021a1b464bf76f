/*
 * Tests the record of which users have seen the tip, then the tip dialog itself. The record is a
 * comma-ended id list in the session store; the dialog test opens the tip in an overlay window,
 * swipes to its second page and closes it, checking the title in the frame and the dismiss
 * callback.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/text_view.h"
#include "new/utils/session_services.h"
#include "support/controls_grab.h"
#include "support/dialog_overlay_fixture.h"
#include "widget/dialog/frequent_word_tip_dialog.h"

namespace {

// The tip shows once per user; ids are whole, so user 1 having seen it says nothing of user 12.
TEST(FrequentWordTipShowedUsersTest, TheTipShowsOncePerUserForIdsOneAndTwelve) {
    SpUtil& store = sessionStore();
    FrequentWordTipShowedUsers seen(store);
    // The steps build on each other and must run in this order, starting from a store without any
    // list.
    const struct {
        const char* userId;
        bool shows;
        const char* storedAfter;
    } steps[] = {
        {"1", true, "1,"},      {"1", false, "1,"},     {"12", true, "1,12,"},
        {"12", false, "1,12,"}, {"2", true, "1,12,2,"}, {"", false, "1,12,2,"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.userId);
        // claim() both answers and records: the first call for an id returns true and appends it,
        // the next returns false and leaves the list alone. Id 2 is still new after "1,12,"
        // because whole ids are compared, although "12," ends in "2,".
        EXPECT_EQ(seen.claim(QString::fromUtf8(step.userId)), step.shows);
        EXPECT_EQ(store.getString(PreferenceKeys::frequentWordTipShowedUsers), step.storedAfter);
    }
    // A list written before, by id 12 alone, does not count for 1 or 2.
    store.putString(PreferenceKeys::frequentWordTipShowedUsers, QStringLiteral("12,"));
    // The same object answers from the replaced list, so it reads the store on each query.
    EXPECT_FALSE(seen.contains(QStringLiteral("1")));
    EXPECT_FALSE(seen.contains(QStringLiteral("2")));
    EXPECT_TRUE(seen.contains(QStringLiteral("12")));
}

TEST(FrequentWordTipDialogTest, TheTitleFollowsThePageAndAnyCloseRunsTheCallback) {
    OverlayWindow window(QSize(900, 640));
    int dismissed = 0;
    showFrequentWordTipDialog([&dismissed] { ++dismissed; });
    // The dialog opens asynchronously, so its widgets are looked up only once its tag is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().size() == 1; }));
    window.settle();
    auto* frame = window.window.findChild<BaseDialogDesktopBuilder*>();
    auto* content = window.window.findChild<FrequentWordTipContent*>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(frame->titleView()->span().text, QStringLiteral("进行机考或训练可消灭错字"));
    EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_tip_page1"));

    // A swipe to the left turns to the second page.
    const QPoint middle = content->rect().center();
    QTest::mousePress(content, Qt::LeftButton, {}, middle);
    // A release 60 pixels left of the press is enough to turn the page; no move events are needed
    // between them.
    QTest::mouseRelease(content, Qt::LeftButton, {}, middle - QPoint(60, 0));
    EXPECT_EQ(content->page(), 1);
    // The title belongs to the frame and the pages to the content, so turning a page has to update
    // the other widget.
    EXPECT_EQ(frame->titleView()->span().text, QStringLiteral("收藏的字词需要手动取消"));
    window.settle();
    EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_tip_page2"));

    dismissDialog();
    window.settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().isEmpty(); }));
    // Closed from outside rather than by a button in the tip, and the callback still runs exactly
    // once.
    EXPECT_EQ(dismissed, 1);
}

}  // namespace
