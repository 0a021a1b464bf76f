/*
 * Drives an EasyStepper with three labelled steps and checks its colours, tap reporting, selection
 * and scrolling. The fixture's make builds and shows the widget, then moves the manual animation
 * clock on so that the opening scroll has ended before a test looks. Taps land in reached_ through
 * the callback, and scroll positions are compared with multiples of the distance between two
 * steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "lib_base/stepper/easy_stepper.h"
#include "support/slidable_animation_driver.h"

namespace {

constexpr qreal kRadius = 9 * 1.2;
constexpr qreal kLine = 100;

QList<EasyStep> threeSteps() {
    QList<EasyStep> steps;
    for (const char* title : {"准备", "答题", "完成"}) {
        steps.append(EasyStep{new QLabel(QString::number(steps.size() + 1)),
                              new QLabel(QString::fromUtf8(title))});
    }
    return steps;
}

class StepperTest : public ::testing::Test {
protected:
    void make(int activeStep) {
        stepper_ = std::make_unique<EasyStepper>(
            threeSteps(), activeStep, [this](int index) { reached_.append(index); }, kRadius,
            kLine);
        // The three steps need more than 200 pixels, which gives the scroll bar a range to move
        // in.
        stepper_->resize(200, stepper_->sizeHint().height());
        stepper_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stepper_.get()));
        animations_.advance(1100);
    }
    int scrolled() const { return stepper_->scrollArea()->horizontalScrollBar()->value(); }
    int scrollLimit() const { return stepper_->scrollArea()->horizontalScrollBar()->maximum(); }

    ManualAnimationDriver animations_;
    std::unique_ptr<EasyStepper> stepper_;
    QList<int> reached_;
};

}  // namespace

TEST_F(StepperTest, ColoursFollowTheActiveStep) {
    const QColor finished = QColor::fromRgba(EasyStepper::kFinishedLineColor);
    const QColor open = QColor::fromRgba(EasyStepper::kLineColor);
    struct Case {
        int active;
        QList<QColor> lines;
        QList<bool> filled;
    };
    const Case cases[] = {{1, {finished, open}, {true, false, false}},
                          {0, {open, open}, {false, false, false}}};
    for (const Case& c : cases) {
        make(c.active);
        ASSERT_EQ(stepper_->lines().size(), 2);  // none after the last step
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(stepper_->lines()[i]->color(), c.lines[i]) << c.active << i;
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(stepper_->steps()[i]->circleColor().alpha() > 0, c.filled[i])
                << c.active << i;
        }
    }
    EXPECT_EQ(scrolled(), 0);
}

TEST_F(StepperTest, TapReportsTheStepAndScrollsToItWhileColoursStay) {
    make(0);
    ASSERT_GT(scrollLimit(), 0);
    BaseStep* last = stepper_->steps()[2];
    QTest::mouseClick(last, Qt::LeftButton, {}, last->stepBox().center());
    EXPECT_EQ(reached_, QList<int>{2});
    EXPECT_EQ(stepper_->selectedIndex(), 2);
    EXPECT_FALSE(last->isActive());
    animations_.advance(1100);
    // One step takes 10.8 + 100 + 20 = 130.8 pixels, so step 2 asks for 261.6, rounded to 262,
    // unless the scroll bar's maximum is lower.
    EXPECT_EQ(scrolled(), std::min(scrollLimit(), qRound(2 * (kRadius + kLine + 20))));
}

TEST_F(StepperTest, TapBesideTheStepBoxReachesNothing) {
    make(0);
    BaseStep* middle = stepper_->steps()[1];
    QTest::mouseClick(middle, Qt::LeftButton, {}, {2, 2});
    EXPECT_TRUE(reached_.isEmpty());
}

TEST_F(StepperTest, ActiveStepOutsideTheStepsKeepsTheSelection) {
    make(1);
    // Three steps allow the indexes 0 to 2, so 5 is ignored and the earlier selection survives.
    stepper_->setActiveStep(5);
    EXPECT_EQ(stepper_->selectedIndex(), 1);
    stepper_->setActiveStep(2);
    EXPECT_EQ(stepper_->selectedIndex(), 2);
}

TEST_F(StepperTest, EveryRebuildScrollsBackToTheSelectedStep) {
    make(1);
    const int selected = qRound(kRadius + kLine + 20);
    ASSERT_EQ(scrolled(), selected);
    // Moves the view away by hand, so that setting the step that is already active has to bring it
    // back to 131.
    stepper_->scrollArea()->horizontalScrollBar()->setValue(0);
    stepper_->setActiveStep(1);
    animations_.advance(1100);
    EXPECT_EQ(scrolled(), selected);
}
