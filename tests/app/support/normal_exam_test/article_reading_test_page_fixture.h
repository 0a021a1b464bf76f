#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

#include <QCoreApplication>

#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/route/shared_axis_transition.h"
#include "new/pages/main/main_shell_hooks.h"
#include "normal_exam/normal_exam_test/normal_exam_test_fixture.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"

// The article test page's world: the fixture's tab navigator over the global test provider, its
// engine the stand-in with pinned scores and its steps noted; the context's timers move by hand.
class ArticleReadingTestPageFixture : public NormalExamTestEngineTest {
protected:
    void SetUp() override {
        NormalExamTestEngineTest::SetUp();
        test().setEngine(engine);
        ArticleReadingTestSteps steps;
        steps.showSpeechError = [this](std::function<void()> onExit,
                                       std::function<void()> onRetry) {
            speechErrors.push_back({std::move(onExit), std::move(onRetry)});
        };
        steps.updateTrainWords = [this](std::vector<TestWord> words) {
            updatedWords.push_back(std::move(words));
        };
        test().setSteps(steps);
        mainShellHooks().showInterruptDialog = [](const QString& text) {
            test().showDeskTopInterruptDialog(text);
        };
    }

    void TearDown() override {
        window.dismissAll();
        while (navigator() && navigator()->canPop()) {
            navigator()->pop();
        }
        pump();
        mainShellHooks().showInterruptDialog = nullptr;
        mainShellHooks().isExamTesting = nullptr;
        NormalExamTestEngineTest::TearDown();
    }

    static ArticleReadingTestProvider& test() {
        return globalProvider().readNotifier(articleReadingTestProvider);
    }
    Navigator* navigator() const { return key.currentState(); }

    void pump() {
        window.settleShows();
        settleEventLoop();
    }

    // Moves the context's clock on, a second at a time as the count-downs tick.
    void advance(std::chrono::milliseconds by) {
        using std::chrono::milliseconds;
        for (milliseconds left = by; left > milliseconds(0); left -= milliseconds(1000)) {
            scheduler->advance(std::min(left, milliseconds(1000)));
            QCoreApplication::processEvents();
        }
        pump();
    }

    // The pushes have moved in, the media clock has let the pages' waits pass and the loads the
    // pages started have ended.
    void settleAllOn(FakeMediaScheduler& media) {
        EXPECT_TRUE(QTest::qWaitFor(
            [this, &media] {
                media.advance(100);
                scheduler->advance(std::chrono::milliseconds(1));
                return window.window.findChildren<SharedAxisTransition*>().isEmpty() &&
                       appContext().tasks().running() == 0;
            },
            10000));
        pump();
    }

    BaseDialogDesktopBuilder* dialogTagged(const QString& tag) const {
        for (const DialogOverlay::DialogInfo& info : window.overlay->dialogs()) {
            if (info.tag == tag) {
                auto* dialog = qobject_cast<BaseDialogDesktopBuilder*>(info.content);
                return dialog ? dialog : info.content->findChild<BaseDialogDesktopBuilder*>();
            }
        }
        return nullptr;
    }

    void grab(const QString& name) {
        pump();
        EXPECT_TRUE(saveControlGrab(window.window, name));
    }

    ControlsTapper tapper;
};
