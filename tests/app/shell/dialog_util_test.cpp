/*
 * Opens the helper's bottom sheet, centred dialog and speech error dialog on a test navigator and
 * closes them by a tap, a pop or a button. The route on top of the navigator gives access to the
 * options of the popup and shows whether it is still open. A result travels from the closed route
 * to both the callback and the returned future, so the tests check the two together.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "lib_base/dialog/dialog_util.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/widgets/tap_target.h"
#include "new/route/root_navigation.h"
#include "support/root_navigator_window.h"
#include "support/route_test_pages.h"

namespace {

QWidget* fixedContent(QSize size) {
    auto* content = new QWidget;
    content->setFixedSize(size);
    return content;
}

}  // namespace

TEST(DialogUtil, ABottomSheetClosedByABarrierTapGivesNoValue) {
    RootNavigatorWindow w;
    int calls = 0;
    // Starts with a valid value, so an invalid one afterwards proves that the callback replaced
    // it.
    QVariant selected = QStringLiteral("untouched");
    QFuture<QVariant> result =
        DialogUtil::showDialogBottom(fixedContent({800, 200}), true, [&](const QVariant& value) {
            ++calls;
            selected = value;
        });
    auto* sheet = qobject_cast<PopupRoute*>(w.navigator->currentRoute());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->options().barrierDismissible);
    EXPECT_EQ(sheet->options().transitionDuration.count(), 250);
    EXPECT_EQ(sheet->options().reverseTransitionDuration.count(), 200);
    const QRect placed = sheet->options().placement(w.navigator->rect(), *sheet->page());
    // The sheet lies on the bottom edge across the full width: its top at 400 plus its height of
    // 200 reaches 600.
    EXPECT_EQ(placed, QRect(0, 400, 800, 200));

    // A point above the sheet's top edge at 400, so the tap lands on the barrier.
    w.tapAt({400, 100});
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.isFinished(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(selected.isValid());
    EXPECT_FALSE(result.result().isValid());
}

TEST(DialogUtil, ACentredDialogIgnoresTheBarrierAndHandsOnItsResult) {
    RootNavigatorWindow w;
    QVariant selected;
    QFuture<QVariant> result = DialogUtil::showDialogWidget(
        fixedContent({300, 200}), true, [&](const QVariant& value) { selected = value; });
    auto* dialog = qobject_cast<PopupRoute*>(w.navigator->currentRoute());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->options().barrierColor, QColor::fromRgba(0x80000000));
    EXPECT_EQ(dialog->options().transitionDuration.count(), 300);

    // Close to the corner and outside the 300 by 200 dialog. The route must still be the same one
    // afterwards.
    w.tapAt({10, 10});
    EXPECT_EQ(w.navigator->currentRoute(), dialog);

    w.navigator->pop(7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.isFinished(); }));
    EXPECT_EQ(selected.toInt(), 7);
    EXPECT_EQ(result.result().toInt(), 7);
}

TEST(DialogUtil, TheSpeechErrorDialogIsWiderByTheRatioAndItsButtonsCloseFirst) {
    EXPECT_DOUBLE_EQ(DialogUtil::windowsDialogWidth(264), 357.4);
    RootNavigatorWindow w;
    int exits = 0;
    int retries = 0;
    bool closedBeforeRetry = false;
    DialogUtil::windowsDialog([&] { ++exits; },
                              [&] {
                                  ++retries;
                                  // Reads as (!opaque) == false, so it is true when the route on
                                  // top is opaque. The dialog's route is not, so true means that
                                  // it was already popped when the retry callback ran.
                                  closedBeforeRetry =
                                      !w.navigator->currentRoute()->opaque() == false;
                              },
                              264);
    Route* dialog = w.navigator->currentRoute();
    ASSERT_FALSE(dialog->opaque());
    auto* box = dialog->page()->findChild<QWidget*>("windowsDialogBox");
    ASSERT_NE(box, nullptr);
    // The computed width of 357.4 is cut to whole pixels.
    EXPECT_EQ(box->size(), QSize(357, 264));

    const auto buttons = box->findChildren<TapTarget*>();
    ASSERT_EQ(buttons.size(), 2);
    // The last button is the retry one; the exit callback must stay uncalled.
    buttons.last()->tap();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(closedBeforeRetry);
    EXPECT_TRUE(w.navigator->currentRoute()->opaque());
}
