#pragma once

#include <memory>

#include <QCoreApplication>
#include <QTest>

#include "framework/vodu_vodez.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/shared_axis_transition.h"
#include "new/route/navigator_wrapper.h"
#include "support/controls_tap.h"
#include "support/exam_home_fixture.h"
#include "support/route_test_pages.h"

// A desktop page pushed on the one tab navigator of the exam home fixture's shown window, the
// way the pages that link to it push it.
class DesktopTabPageTest : public ExamHomeStandinTest {
protected:
    void SetUp() override {
        ExamHomeStandinTest::SetUp();
        host_ = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key_});
        tab_ = showExamTestTab(key_, window.page);
        ones().clearPageNames();
    }

    void TearDown() override {
        closeDialogs();
        delete tab_;
        releaseClosedRoutes();
        host_.reset();
        ones().clearPageNames();
        ExamHomeStandinTest::TearDown();
    }

    // The work started, the dialogs shown and the page transitions over.
    void settle() {
        waitForTasks();
        window.settleShows();
        (void)QTest::qWaitFor(
            [this] { return window.window.findChildren<SharedAxisTransition*>().isEmpty(); }, 2000);
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }

    // The confirmation that a card's delete button opens under `tag`; none when it opens none.
    BaseDialogDesktopBuilder* openDeleteDialog(QWidget* deleteButton, const QString& tag) {
        tapper_.tap(deleteButton);
        window.settleShows();
        if (!window.openTags().contains(tag)) {
            return nullptr;
        }
        return qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
    }

    NavigatorKey key_;
    NavigatorWrapper* tab_ = nullptr;
    std::unique_ptr<FakeMainTabHost> host_;
    ControlsTapper tapper_;
};
