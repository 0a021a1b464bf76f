/*
 * Checks that toasts and loading requests from the data layers reach the installed UiPresenter,
 * and that they show nothing when none is installed. RecordingPresenter turns calls into text
 * lines for comparison, while the last test follows the overlay presenter through to the toast
 * signal, the loading view and the clipboard. The presenter is process-wide and set by address, so
 * it has to be cleared before the object behind it ends.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QStringList>

#include "framework/ui_presenter.h"
#include "http/api.h"
#include "lib_base/dialog/loading_indicator_view.h"
#include "new/utils/session_services.h"
#include "support/dialog_overlay_fixture.h"
#include "support/installed_ui_presenter.h"
#include "utils/toast_utils.h"

namespace {

// Records what the data layers ask to show, one line per call.
class RecordingPresenter : public UiPresenter {
public:
    void toast(const QString& message, int seconds, double yOffset) override {
        calls << QStringLiteral("toast %1 %2 %3").arg(message).arg(seconds).arg(yOffset);
    }
    void showLoading() override { calls << QStringLiteral("showLoading"); }
    void dismissLoading() override { calls << QStringLiteral("dismissLoading"); }

    QStringList calls;
};

class UiPresenterTest : public ::testing::Test {
protected:
    // Empty services carry no toast callback of their own, which makes sessionToast go to the
    // installed presenter.
    void SetUp() override { setSessionServices({}); }
    void TearDown() override { setUiPresenter(nullptr); }
};

}  // namespace

TEST_F(UiPresenterTest, DataLayersReachTheInstalledPresenter) {
    struct Case {
        const char* name;
        void (*act)();
        QStringList calls;
    };
    const Case cases[] = {
        {"loading shown", [] { API::initLoading(); }, {"showLoading"}},
        {"loading dismissed", [] { API::dismissLoading(); }, {"dismissLoading"}},
        {"session toast", [] { sessionToast(QStringLiteral("已退出"), 2); }, {"toast 已退出 2 0"}},
        {"session toast default time",
         [] { sessionToast(QStringLiteral("好")); },
         {"toast 好 1 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPresenter presenter;
        setUiPresenter(&presenter);
        c.act();
        EXPECT_EQ(presenter.calls, c.calls);
        // The presenter lives for one turn of the loop, so it is uninstalled here; waiting for
        // TearDown would leave a dangling pointer between cases.
        setUiPresenter(nullptr);
    }
}

TEST_F(UiPresenterTest, WithoutAPresenterNothingIsShown) {
    OverlayWindow w;
    // An active window with an overlay is there on purpose: nothing appears because the presenter
    // is absent, not because there is no place to show it.
    QApplication::setActiveWindow(&w.window);
    QStringList toasts;
    // Ends the connection when the test returns. It is declared after the list the lambda writes
    // to, so it is destroyed before that list.
    QObject context;
    QObject::connect(&toastUtils(), &ToastUtils::shown, &context,
                     [&toasts](const ToastEntry& entry) { toasts << entry.message; });
    API::initLoading();
    sessionToast(QStringLiteral("已退出"));
    EXPECT_FALSE(w.overlay->isLoadingShown());
    EXPECT_TRUE(w.overlay->findChildren<LoadingIndicatorView*>().isEmpty());
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(UiPresenterTest, TheOverlayPresenterForwardsToTheToastServiceAndTheOverlay) {
    InstalledOverlayPresenter installed;
    OverlayWindow w;
    QApplication::setActiveWindow(&w.window);
    // Stays empty until the signal arrives, which tells a toast that was never sent from one with
    // default values.
    std::optional<ToastEntry> shown;
    QObject context;
    QObject::connect(&toastUtils(), &ToastUtils::shown, &context,
                     [&shown](const ToastEntry& entry) { shown = entry; });

    uiPresenter().toast(QStringLiteral("网络异常"), 3, -1);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->message, QStringLiteral("网络异常"));
    EXPECT_EQ(shown->durationSeconds, 3);
    EXPECT_EQ(shown->yOffset, -1);

    uiPresenter().showLoading();
    EXPECT_TRUE(w.overlay->isLoadingShown());
    uiPresenter().dismissLoading();
    EXPECT_FALSE(w.overlay->isLoadingShown());

    EXPECT_TRUE(uiPresenter().copyText(QStringLiteral("SN-2024")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("SN-2024"));
}
