#pragma once

#include <memory>

#include <QObject>
#include <QStringList>
#include <QTest>

#include "config/size_config.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "lib_base/widgets/text_view.h"
#include "support/controls_grab.h"
#include "support/dialog_overlay_fixture.h"
#include "support/machine_exam_standin_fixture.h"
#include "utils/toast_utils.h"

// All the texts of the text views under `root`, spans and their children, in tree order.
inline QStringList examHomeTexts(const QWidget* root) {
    QStringList texts;
    const auto collect = [&texts](const TextSpan& span, const auto& self) -> void {
        if (!span.text.isEmpty()) {
            texts << span.text;
        }
        for (const TextSpan& child : span.children) {
            self(child, self);
        }
    };
    for (const TextView* view : root->findChildren<TextView*>()) {
        collect(view->span(), collect);
    }
    return texts;
}

// The exam home's screens against the stand-in: the fixture learner "123" signed in, a fresh
// database, a shown desktop window with its dialog overlay, and the toasts collected.
class ExamHomeStandinTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(1229, 768), 1.0};
        });
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        signIn({{"userId", "123"}});
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("123"));
        TestAppContext::current().useNetworkSession(session);
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }

    void TearDown() override {
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    static void waitForTasks() {
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }

    // The newest open dialog's content; none without one.
    QWidget* newestDialog() const {
        const QList<DialogOverlay::DialogInfo> dialogs = window.overlay->dialogs();
        return dialogs.isEmpty() ? nullptr : dialogs.last().content;
    }

    void closeDialogs() {
        while (window.overlay->hasOpenDialog()) {
            window.overlay->dismiss();
            window.settleShows();
        }
    }

    OverlayWindow window{QSize(1229, 768)};
    QObject toastContext;
    QStringList toasts;
};
