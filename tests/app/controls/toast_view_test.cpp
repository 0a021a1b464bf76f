/*
 * Shows toasts over a test window and checks their place, replacement, fading and look. Most go
 * through toastUtils(), whose requests reach the overlay of the window built first; one is handed
 * to the overlay directly. QPointers tell when a view is really deleted.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointer>

#include "lib_base/dialog/toast_view.h"
#include "support/dialog_overlay_fixture.h"
#include "utils/toast_utils.h"

TEST(ToastView, ShowsEachToastAtItsOffsetAndReplacesTheOneOnScreen) {
    OverlayWindow w({800, 600});
    toastUtils().show("已保存", 1, -0.3);
    ToastView* first = w.overlay->toastView();
    ASSERT_NE(first, nullptr);
    const QRect box = first->geometry();
    // An offset runs from the centre: -0.3 puts (1 - 0.3) / 2 = 0.35 of the free height above the
    // toast, and 0 puts half.
    EXPECT_EQ(box.top(), qRound(0.35 * (600 - box.height())));
    EXPECT_EQ(box.center().x(), w.window.rect().center().x());
    EXPECT_EQ(first->entry().message, "已保存");

    QPointer<ToastView> replaced = first;
    toastUtils().show("第二条", 3);
    // A replaced toast is deleted at once, unlike a dismissed one, which fades first.
    EXPECT_TRUE(replaced.isNull());
    ASSERT_NE(w.overlay->toastView(), nullptr);
    EXPECT_EQ(w.overlay->toastView()->entry().durationSeconds, 3);
    const QRect centred = w.overlay->toastView()->geometry();
    EXPECT_EQ(centred.top(), qRound(0.5 * (600 - centred.height())));

    QPointer<ToastView> leaving = w.overlay->toastView();
    emit toastUtils().dismissRequested(ToastUtils::tag);
    EXPECT_FALSE(w.overlay->isToastShown());
    EXPECT_FALSE(leaving.isNull());  // still fading out
    w.settle();
    EXPECT_TRUE(leaving.isNull());
}

TEST(ToastView, IsGrabbedToAPng) {
    OverlayWindow w({600, 400});
    w.overlay->showToast(ToastEntry{"网络连接失败，请稍后重试", 1, 0});
    w.settle();
    const QImage shot = w.window.grab().toImage();
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath("toast_view.png");
    ASSERT_TRUE(shot.save(file));
    const QRect box = w.overlay->toastView()->geometry();
    // Just inside the left edge the toast is dark, and just outside it the window is light.
    EXPECT_LT(qGray(shot.pixel(box.left() + 4, box.center().y())), 80);
    EXPECT_GT(qGray(shot.pixel(box.left() - 10, box.center().y())), 150);
}
