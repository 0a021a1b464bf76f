/*
 * Checks the draggable panel under the teacher's video: where a drag leaves it, what its top strip
 * shows, and how it comes and goes with the video. The panel has a height of its own and also
 * reports its position to the reading state, so the tests set and read the two separately. Strip,
 * badge and controls follow changes of the reading state. A move is animated, so a test settles
 * the fake scheduler before it reads a height.
 */
#include <gtest/gtest.h>

#include <QPointer>

#include "entity/test_subject.h"
#include "normal_exam/article_video_test_fixture.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_draggable_panel_widget.h"
#include "support/normal_exam_services.h"
#include "support/test_app_context.h"
#include "widget/text/custom_text.h"

namespace {

class ArticleVideoPanelTest : public ArticleVideoViewTest {
protected:
    ArticleVideoDraggablePanelWidget* openPanel() {
        // The window is the panel's parent and deletes it, so tests hold a plain pointer.
        auto* panel = new ArticleVideoDraggablePanelWidget(
            testNormalExamServices().tasks, testPreferences(), new QWidget, new QWidget,
            window_.get(), media_.environment());
        panel->resize(kScreen);
        window_->show();
        return panel;
    }
    // The height animation's last frame lands past its length.
    void settle() {
        advanceAndSettle(media_.scheduler,
                         2 * ArticleVideoDraggablePanelWidget::kHeightAnimationMs);
    }
};

// How the finger leaves the strip: still moving down, still moving up, or after standing still.
enum class Release { downFlick, upFlick, atRest };

TEST_F(ArticleVideoPanelTest, AReleasedDragMovesThePanelOneStepAndTellsTheReadingEveryTime) {
    // At rest gives the same result as a flick down from every position. One drag moves one step,
    // so top never reaches bottom directly, and at either end a drag outwards stays put.
    const struct {
        PanelPosition from;
        Release release;
        PanelPosition to;
    } cases[] = {
        {PanelPosition::top, Release::downFlick, PanelPosition::middle},
        {PanelPosition::top, Release::upFlick, PanelPosition::top},
        {PanelPosition::top, Release::atRest, PanelPosition::middle},
        {PanelPosition::middle, Release::downFlick, PanelPosition::bottom},
        {PanelPosition::middle, Release::upFlick, PanelPosition::top},
        {PanelPosition::middle, Release::atRest, PanelPosition::bottom},
        {PanelPosition::bottom, Release::downFlick, PanelPosition::bottom},
        {PanelPosition::bottom, Release::upFlick, PanelPosition::middle},
        {PanelPosition::bottom, Release::atRest, PanelPosition::bottom},
    };
    ArticleVideoDraggablePanelWidget* panel = openPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.from).toStdString() + " " + std::to_string(int(c.release)));
        // This moves the panel itself; the reading state is then set apart from it, to a value the
        // drag has to overwrite.
        panel->changePanelPosition(c.from);
        settle();
        // Told differs from what the state held before, so that every call shows.
        changeState([&c](ArticleReadingModel& s) {
            s.panelPosition =
                c.to == PanelPosition::middle ? PanelPosition::top : PanelPosition::middle;
        });
        switch (c.release) {
            case Release::downFlick:
                drag(panel->topWidget(), 12, 4, 0);
                break;
            case Release::upFlick:
                drag(panel->topWidget(), -12, 4, 0);
                break;
            case Release::atRest:
                // The drag goes upwards like the flick above and differs only in the 300 at its
                // end. From the middle the panel still ends at the bottom, so the way travelled
                // does not decide, only the speed at release.
                drag(panel->topWidget(), -12, 4, 300);
                break;
        }
        settle();
        EXPECT_EQ(panel->panelHeightFactor(), panelHeightFraction(c.to));
        EXPECT_EQ(reading().state().panelPosition, c.to);
        // The panel is its share of the screen plus 72 pixels; the tolerance of 1 allows for
        // rounding to whole pixels.
        EXPECT_NEAR(panel->panelHeight(), kScreen.height() * panelHeightFraction(c.to) + 72, 1);
        // QRect::bottom() is the last row inside the rectangle, so a panel resting on the screen's
        // lower edge ends at height - 1.
        EXPECT_EQ(panel->panel()->geometry().bottom(), kScreen.height() - 1);
    }
}

TEST_F(ArticleVideoPanelTest, DuringFollowReadingTheStripPromptsAndTakesNoDrags) {
    // The two reading states show a prompt and no close button; followDone has an empty prompt and
    // can be closed.
    const struct {
        FollowReadingState state;
        PanelPosition at;
        const char* prompt;
        bool closes;
    } cases[] = {
        {FollowReadingState::playReading, PanelPosition::bottom, "请仔细听老师示范…", false},
        {FollowReadingState::followReading, PanelPosition::middle, "注意模仿老师口型，朗读以下文字",
         false},
        {FollowReadingState::followDone, PanelPosition::top, "", true},
    };
    ArticleVideoDraggablePanelWidget* panel = openPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.state).toStdString());
        panel->changePanelPosition(c.at);
        settle();
        // The state changes after the panel has settled, because the strip stops taking drags from
        // here on.
        changeState([&c](ArticleReadingModel& s) { s.followReadingState = c.state; });
        ArticleVideoPanelTopWidget* strip = panel->topWidget();
        EXPECT_EQ(strip->slider(), nullptr);
        EXPECT_EQ(strip->promptText(), c.prompt);
        EXPECT_EQ(strip->closeButton() != nullptr, c.closes);
        drag(strip, 12, 4, 0);
        drag(strip, -12, 4, 0);
        settle();
        EXPECT_EQ(panel->panelHeightFactor(), panelHeightFraction(c.at));
    }
}

TEST_F(ArticleVideoPanelTest, TheHandleShowsTheSliderOfThePanelsPlace) {
    const struct {
        PanelPosition at;
        const char* image;
    } cases[] = {
        {PanelPosition::top, "ic_bottom_sheet_slider_above_white.png"},
        {PanelPosition::middle, "ic_bottom_sheet_slider_middle_white.png"},
        {PanelPosition::bottom, "ic_bottom_sheet_slider_below_white.png"},
    };
    ArticleVideoDraggablePanelWidget* panel = openPanel();
    for (const auto& c : cases) {
        panel->changePanelPosition(c.at);
        settle();
        // Follow reading is off here, which is when the strip has a slider at all.
        ASSERT_NE(panel->topWidget()->slider(), nullptr);
        EXPECT_TRUE(panel->topWidget()->slider()->source().endsWith(c.image));
        // The card takes the place of the article at the bottom only.
        EXPECT_EQ(panel->sentenceCard() != nullptr, c.at == PanelPosition::bottom);
    }
}

TEST_F(ArticleVideoPanelTest, TheBadgeShowsTheScoreCutToAWholeNumberOnItsBandsColour) {
    // The score is cut, not rounded, so 59.9 reads 59 and stays in the band below 60. The bands
    // change at exactly 60 and 80. Colours are written as alpha, red, green, blue, with full
    // alpha.
    const struct {
        double score;
        const char* text;
        QRgb color;
    } cases[] = {
        {59.9, "59分", 0xFFFF5259},
        {60, "60分", 0xFFFFA501},
        {79.9, "79分", 0xFFFFA501},
        {80, "80分", 0xFF2BC5D6},
    };
    ArticleVideoDraggablePanelWidget* panel = openPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The score is written straight into the subject, which tells no listener. Leaving
        // followDone and entering it again below makes the strip build its badge from the new
        // score.
        globalProvider().readNotifier(articleReadingTestProvider).getTestSubject()->score = c.score;
        changeState(
            [](ArticleReadingModel& s) { s.followReadingState = FollowReadingState::none; });
        changeState(
            [](ArticleReadingModel& s) { s.followReadingState = FollowReadingState::followDone; });
        DecoratedBox* badge = panel->topWidget()->badge();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->decoration().color.rgba(), c.color);
        const auto* label = badge->findChild<CustomText*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->span().text, c.text);
    }
}

TEST_F(ArticleVideoPanelTest, ACompletedVideoTakesThePanelAndTheControlsAwayUntilItIsCleared) {
    // A QPointer turns null when the widget dies, so the checks would not read a deleted panel.
    QPointer<ArticleVideoDraggablePanelWidget> panel = openPanel();
    EXPECT_EQ(reading().panelKey(), panel.data());
    ASSERT_NE(panel->controls(), nullptr);

    changeState([](ArticleReadingModel& s) { s.videoCompleted = true; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The controls are gone for good and built anew later, while the panel is merely hidden and
    // keeps its contents.
    EXPECT_EQ(panel->controls(), nullptr);
    // isVisibleTo asks whether the panel itself was hidden, whatever the state of the window
    // around it.
    EXPECT_FALSE(panel->panel()->isVisibleTo(panel));

    changeState([](ArticleReadingModel& s) { s.videoCompleted = false; });
    EXPECT_NE(panel->controls(), nullptr);
    EXPECT_TRUE(panel->panel()->isVisibleTo(panel));

    // Deleting a child takes it off its parent's list, so the window does not delete it a second
    // time. The panel clears its key on the way.
    delete panel.data();
    EXPECT_EQ(reading().panelKey(), nullptr);
}

}  // namespace
