/*
 * Opens each of two notice dialogs in a test window, checks its texts, saves a picture of it and
 * closes it with its confirm button. A table supplies the function that opens each dialog and the
 * texts it must show.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "config/size_config.h"
#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/widgets/text_view.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "widget/dialog/show_login_dialog.h"

namespace {

// findChildren searches the whole widget tree, so texts nested deep inside the card are found too.
QStringList loginDialogTexts(const QWidget& root) {
    QStringList texts;
    for (const TextView* text : root.findChildren<TextView*>()) {
        texts.append(text->span().text);
    }
    return texts;
}

TEST(ShowLoginDialogTest, TheTwoNoticesShowTheirTextsAndCloseByTheirButton) {
    const struct {
        const char* name;
        // Takes the scheduler as an argument because it belongs to the window, which is created
        // only inside the loop.
        std::function<void(DelayScheduler&)> show;
        QStringList texts;
    } cases[] = {
        {"login_dialog",
         [](DelayScheduler& delays) {
             const ControlsServices& services = appContext().controls();
             showLoginDialog(
                 QStringLiteral("登录后跳转学习"),
                 {services.tasks, delays, services.media, services.database, services.preferences,
                  services.state, services.compare, services.recordingEvaluation,
                  services.recordingVolume, services.practice, services.wordFollow,
                  services.trainBottomSheet, services.terms, services.navigation});
         },
         {"请先登录", "登录后跳转学习", "立即登录"}},
        {"unsupported_qrcode_dialog",
         [](DelayScheduler&) { showUnsupportedQrcodeDialog(); },
         {"温馨提示", "请扫描正确的二维码", "知道了"}},
    };
    // The card takes its width from the window's metrics.
    SizeConfig::instance().setMetricsSource([] { return WindowMetrics{QSizeF(800, 600), 1.0}; });
    ControlsTapper tapper;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that one open tag can only mean the dialog just shown.
        OverlayWindow window(QSize(800, 600));
        c.show(window.scheduler);
        // The dialog need not be open when show returns, so the test waits for its tag before
        // reading texts.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.openTags().size() == 1; }));
        window.settle();
        const QStringList shown = loginDialogTexts(window.window);
        for (const QString& text : c.texts) {
            EXPECT_TRUE(shown.contains(text)) << text.toStdString();
        }
        auto* frame = window.window.findChild<BaseDialogBuilder*>();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(saveControlGrab(window.window, QString::fromLatin1(c.name)));
        tapper.tap(frame->confirmButton());
        window.settle();
        // Closing may take time as well, hence waiting instead of checking once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.openTags().isEmpty(); }));
    }
    // SizeConfig is shared by the whole process, so the fixed 800 by 600 metrics must not stay
    // behind for other tests.
    SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
}

}  // namespace
