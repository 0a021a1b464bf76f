/*
 * Checks two widgets of the sentence practice page by building them directly, reading back their
 * text and colour, and tapping them. Counters captured by reference in the callbacks record how
 * often an action ran, so a tap that must do nothing shows up as an unchanged count.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>

#include "page/sentence_800/sentence_learning/widgets/practice_header.h"
#include "page/sentence_800/sentence_learning/widgets/submit_button.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "theme/kx_theme.h"

// Submitting takes precedence over enabled: both submitting rows expect the same text and
// background. When idle, enabled changes only the background's opacity, not the text.
TEST(SubmitButtonTest, ShowsItsThreeLooks) {
    const struct {
        const char* name;
        bool submitting;
        bool enabled;
        QString text;
        QColor background;
    } looks[] = {
        {"sentence800_submit_complete", false, true, "提交", QColor::fromRgba(0xFF2BC5D6)},
        {"sentence800_submit_incomplete", false, false, "提交",
         KXTheme::withOpacity(0xFF2BC5D6, 0.35)},
        {"sentence800_submit_submitting", true, true, "提交中...", KXTheme::ff203d40With25()},
        {"sentence800_submit_submitting_incomplete", true, false, "提交中...",
         KXTheme::ff203d40With25()},
    };
    for (const auto& look : looks) {
        _SubmitButton button(look.submitting, look.enabled, [] {});
        EXPECT_EQ(button.text(), look.text) << look.name;
        EXPECT_EQ(button.background(), look.background) << look.name;
        EXPECT_TRUE(saveControlGrab(button, look.name));
    }
}

TEST(SubmitButtonTest, TapsWhenIncompleteButNotWhileSubmitting) {
    ControlsTapper tapper;
    int taps = 0;
    // Built with enabled false, yet the tap is expected to reach the callback: the incomplete look
    // dims the button without blocking it. Only the submitting state swallows taps.
    _SubmitButton button(false, false, [&taps] { ++taps; });
    button.show();
    tapper.tap(button.tapArea());
    EXPECT_EQ(taps, 1);
    button.setState(true, true);
    tapper.tap(button.tapArea());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button.text(), "提交中...");
    button.setState(false, true);
    tapper.tap(button.tapArea());
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(button.text(), "提交");
}

TEST(PracticeHeaderTest, TheBackChipRunsTheBackAction) {
    ControlsTapper tapper;
    int backs = 0;
    QWidget page;
    auto* layout = new QHBoxLayout(&page);
    // Without margins the header fills the 800-wide page, so the click below lands at x = 780, far
    // from the chip.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new PracticeHeader([&backs] { ++backs; });
    layout->addWidget(header);
    page.resize(800, header->sizeHint().height());
    page.show();
    // A tap beside the chip is a tap on the bar, which does nothing.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() - 20, 10));
    EXPECT_EQ(backs, 0);
    tapper.tap(header->backChip());
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(saveControlGrab(page, "sentence800_practice_header"));
}
