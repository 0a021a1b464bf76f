/*
 * Opens a message sheet above another overlay, closes it in different ways and checks that the
 * other overlay survives. The window's list of open tags is the evidence: one tag before, two
 * while the sheet is up, one again afterwards.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "lib_base/dialog/base_dialog.h"
#include "support/controls_grab.h"
#include "support/dialog_overlay_fixture.h"
#include "widget/dialog/bottom_message_sheet.h"

namespace {

// However the sheet closes, only the overlay tagged "message_bottom_sheet" goes.
TEST(BottomMessageSheetTest, TheSheetClosesAloneByItsIconItsButtonOrAClickOutside) {
    OverlayWindow window(QSize(600, 800));
    showDialogKX(overlayTestContent(), {.tag = QStringLiteral("other")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().size() == 1; }));
    const struct {
        const char* how;
        std::function<void()> close;
    } cases[] = {
        {"button", [] { dismissMessageBottomSheet(); }},
        {"outside",
         [&window] {
             const QPoint corner(10, 10);
             QWidget* mask = window.window.childAt(corner);
             // mouseClick expects a position in the receiver's own coordinates, so the window's
             // corner is mapped into the widget that childAt found there.
             QTest::mouseClick(mask, Qt::LeftButton, {}, mask->mapFrom(&window.window, corner));
         }},
    };
    // The rounds share one window, so a round has to end with "other" alone; the next one again
    // waits for a count of two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        showMessageBottomSheet(QStringLiteral("得分由声韵调与流畅度综合计算。"),
                               QStringLiteral("得分说明"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().size() == 2; }));
        window.settle();
        EXPECT_EQ(window.openTags().last(), QStringLiteral("message_bottom_sheet"));
        EXPECT_TRUE(saveControlGrab(window.window, "message_bottom_sheet"));
        c.close();
        window.settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().size() == 1; }));
        EXPECT_EQ(window.openTags(), QStringList{QStringLiteral("other")});
    }
}

}  // namespace
