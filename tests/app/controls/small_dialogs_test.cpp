/*
 * Opens small dialogs and a bottom sheet over a root navigator and checks their texts, how they
 * close and what they store. The fixture supplies the navigator window, a tapper and delays that
 * are stepped by hand. Tests that open a popup call settle() before looking at it, compare the
 * number of routes to tell whether it is still there, and wait on the returned future where there
 * is one. The test setting panel is built directly, without a route, and is checked against the
 * stored preferences.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <nlohmann/json.hpp>

#include "lib_base/dialog/dialog_util.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "lib_base/widgets/text_view.h"
#include "motion_wait.h"
#include "new/dialog/dialog_test_setting.h"
#include "new/dialog/dialog_tip.h"
#include "new/dialog/dialog_video_sliding_prompt.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/manual_delay_scheduler.h"
#include "support/root_navigator_window.h"
#include "support/test_app_context.h"
#include "widget/bottom_sheet/bottom_frequent_word_tip_sheet.h"

namespace {

// Takes the text of every TextView below root, hidden ones included, so a match proves that the
// text is present but not that it can be seen.
QStringList smallDialogTexts(const QWidget& root) {
    QStringList texts;
    for (const TextView* text : root.findChildren<TextView*>()) {
        texts.append(text->span().text);
    }
    return texts;
}

class SmallDialogsTest : public ::testing::Test {
protected:
    void TearDown() override {
        testPreferences().remove(PreferenceKeys::testSetting);
        // Deletes what was queued with deleteLater while the window and the delays still exist;
        // the fixture's members are destroyed only after TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void settle() { EXPECT_TRUE(waitForStillApp()); }
    int routes() const { return static_cast<int>(w.navigator->routes().size()); }

    RootNavigatorWindow w;
    ControlsTapper tapper;
    ManualDelayScheduler delays;
};

TEST_F(SmallDialogsTest, ATipCountsDownAndClosesItself) {
    DialogTipOptions options;
    options.title = QStringLiteral("温馨提示");
    options.content = QStringLiteral("本次模考的成绩已保存");
    options.confirmText = QStringLiteral("我知道了");
    options.cancelText = QStringLiteral("退出");
    options.countdown = 3;
    auto* tip = new DialogTip(options, &delays);
    QFuture<QVariant> closed = DialogUtil::showDialogWidget(tip);
    settle();
    // Counted with the tip already open, so a closed tip shows as open - 1.
    const int open = routes();
    EXPECT_TRUE(smallDialogTexts(w.window).contains(QStringLiteral("我知道了(3)")));
    EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("dialog_tip_countdown")));
    // Each second takes one off the number in the label: 3 at the opening, then 2 and 1. The third
    // second closes the tip without a tap.
    delays.advance(std::chrono::seconds(1));
    EXPECT_TRUE(smallDialogTexts(w.window).contains(QStringLiteral("我知道了(2)")));
    delays.advance(std::chrono::seconds(1));
    EXPECT_TRUE(smallDialogTexts(w.window).contains(QStringLiteral("我知道了(1)")));
    EXPECT_EQ(routes(), open);
    delays.advance(std::chrono::seconds(1));
    // The close finishes through the event loop, so the future is awaited before the routes are
    // counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isFinished(); }));
    EXPECT_EQ(routes(), open - 1) << "only the tip closed";
}

TEST_F(SmallDialogsTest, ATipsCancelClosesAtOnceAndItsConfirmOnlyRunsItsAction) {
    const struct {
        const char* name;
        std::optional<QString> cancelText;
        bool withConfirmAction;
    } cases[] = {{"cancel before the count-down ends", QStringLiteral("退出"), true},
                 {"confirm without an action", std::nullopt, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int confirmed = 0;
        int cancelled = 0;
        DialogTipOptions options;
        options.buttonType = TipButtonType::color;
        options.image = QStringLiteral("assets/image/exam/popup_img_Integralcoin.png");
        options.imageWidth = 80;
        options.imageHeight = 80;
        options.title = QStringLiteral("考试已暂停");
        options.content = QStringLiteral("应用退出到后台，请重新考试");
        options.confirmText = QStringLiteral("重新考试");
        options.cancelText = c.cancelText;
        options.countdown = 5;
        if (c.withConfirmAction) {
            options.onConfirm = [&confirmed] { ++confirmed; };
        }
        options.onCancel = [&cancelled] { ++cancelled; };
        // A QPointer turns null when the dialog is deleted, which lets the test check for the
        // deletion without touching freed memory.
        QPointer<DialogTip> tip = new DialogTip(options, &delays);
        QFuture<QVariant> closed = DialogUtil::showDialogWidget(tip);
        settle();
        const int open = routes();
        if (c.cancelText) {
            ASSERT_NE(tip->cancelButton(), nullptr);
            EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("dialog_tip_color")));
            tapper.tap(tip->cancelButton());
            ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isFinished(); }));
            EXPECT_EQ(cancelled, 1);
            settle();
            // The closed route has to be released and the deferred deletes delivered before the
            // dialog is really gone and the pointer below can be null.
            releaseClosedRoutes();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(tip.isNull());
            const int left = routes();
            // Ten seconds is beyond the 5 second count-down. A count-down that outlived its dialog
            // would fire here and change the number of routes.
            delays.advance(std::chrono::seconds(10));
            settle();
            EXPECT_EQ(routes(), left) << "the count-down went with the dialog";
            EXPECT_EQ(left, open - 1);
        } else {
            EXPECT_EQ(tip->cancelButton(), nullptr);
            tapper.tap(tip->confirmButton());
            settle();
            EXPECT_EQ(routes(), open) << "confirm does not close the tip by itself";
            // No delay has been advanced in this case, so the count-down still stands at its
            // starting value.
            EXPECT_EQ(tip->remainingSeconds(), 5);
            // Nothing else closes the tip in this branch, so the test does it to leave no open
            // route behind.
            DialogTip::dismiss();
            ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isFinished(); }));
            settle();
        }
    }
}

// The tab index is the stored font size minus one: size 3 selects tab 2, while a missing setting
// or a missing key falls back to size 1 on tab 0.
TEST_F(SmallDialogsTest, TheTestSettingStoresItsChoiceOnlyOnConfirm) {
    const struct {
        const char* name;
        std::optional<nlohmann::ordered_json> stored;
        int tab;
    } cases[] = {
        {"nothing stored", std::nullopt, 0},
        {"extra large stored", nlohmann::ordered_json{{"fontSize", 3}}, 2},
        {"a setting without its key", nlohmann::ordered_json::object(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpUtil& store = testPreferences();
        // Clears what the previous case stored; only then does the case without a setting start
        // from an empty store.
        store.remove(PreferenceKeys::testSetting);
        if (c.stored) {
            store.putObject(PreferenceKeys::testSetting, *c.stored);
        }
        DialogTestSetting panel(testPreferences(), {});
        EXPECT_EQ(panel.tabs()->index(), c.tab);
        EXPECT_EQ(panel.setting().fontSize, c.tab + 1);
    }

    // The last case above left an empty object in the store, which would make the has_value()
    // check below fail.
    testPreferences().remove(PreferenceKeys::testSetting);
    int confirmed = 0;
    DialogTestSetting panel(testPreferences(), [&confirmed] { ++confirmed; });
    panel.resize(400, 500);
    panel.tabs()->setIndex(2);
    EXPECT_EQ(panel.setting().fontSize, 3);
    EXPECT_TRUE(saveControlGrab(panel, QStringLiteral("dialog_test_setting")));
    // Reset changes the panel only. The preferences stay empty until confirm is tapped.
    tapper.tap(panel.resetButton());
    EXPECT_EQ(panel.tabs()->index(), 0) << "重置 shows 标准 again";
    EXPECT_EQ(panel.setting().fontSize, 1);
    EXPECT_FALSE(testPreferences().getObject(PreferenceKeys::testSetting).has_value())
        << "nothing is stored before 确定";
    panel.tabs()->setIndex(1);
    tapper.tap(panel.confirmButton());
    EXPECT_EQ(confirmed, 1);
    // Tab 1 is stored as size 2. The extra parentheses keep the comma inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(testPreferences().getObject(PreferenceKeys::testSetting),
              (nlohmann::ordered_json{{"fontSize", 2}}));
}

TEST_F(SmallDialogsTest, TheVideoSlidingPromptShowsOnceAndATapClosesIt) {
    // TearDown clears only the test setting, so the mark that the prompt has been shown must be
    // removed here, or a mark left earlier would keep it from opening.
    testPreferences().remove(PreferenceKeys::videoSlidingPrompt);
    const int before = routes();
    EXPECT_TRUE(DialogVideoSlidingPrompt::showOnce(testPreferences()));
    settle();
    EXPECT_EQ(routes(), before + 1);
    EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("dialog_video_sliding_prompt")));
    auto* prompt = w.window.findChild<DialogVideoSlidingPrompt*>();
    ASSERT_NE(prompt, nullptr);
    tapper.tap(prompt);
    settle();
    EXPECT_EQ(routes(), before);
    // The first call left its mark in the preferences, so this one returns false and adds no
    // route.
    EXPECT_FALSE(DialogVideoSlidingPrompt::showOnce(testPreferences()))
        << "the second opening shows nothing";
    settle();
    EXPECT_EQ(routes(), before);
}

TEST_F(SmallDialogsTest, TheFrequentWordSheetExplainsAndClosesByItsButton) {
    const int before = routes();
    QFuture<void> closed = showFrequentWordTipSheet(&w.window);
    settle();
    ASSERT_EQ(routes(), before + 1);
    const QStringList texts = smallDialogTexts(w.window);
    EXPECT_TRUE(texts.contains(QStringLiteral("温馨提示")));
    EXPECT_TRUE(texts.contains(QStringLiteral("知道了")));
    EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("frequent_word_tip_sheet")));
    // The sheet gives no accessor for its button, so the button is found by its label and the tap
    // goes to the text itself.
    QWidget* button = nullptr;
    for (TextView* text : w.window.findChildren<TextView*>()) {
        if (text->span().text == QStringLiteral("知道了")) {
            button = text;
        }
    }
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    // The text may be narrower than the button around it, so the width is taken from the parent.
    EXPECT_GT(button->parentWidget()->width(), w.window.width() / 2)
        << "the button spans the sheet";
    tapper.tap(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isFinished(); }));
    EXPECT_EQ(routes(), before);
}

}  // namespace
