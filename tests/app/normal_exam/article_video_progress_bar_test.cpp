/*
 * Sends synthetic mouse events to a real ProgressBar and checks what it reports, draws and tells
 * accessibility clients. Pointer positions mostly come from xAt, so expected times follow from the
 * 60000 ms total: a fraction of 0.25 is 15000 ms. Seeks reach seeks_ through the callback set in
 * SetUp, and events are delivered synchronously, so results can be read straight after send.
 * Marker checks render the widget to an image and search it for the marker's colour.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "page/exam/normal_exam/article_video_reading/widget/progress_bar.h"

namespace {

using std::chrono::milliseconds;

// A bar 300 wide over a minute of video, with the seeks it reported.
class ArticleVideoProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar_.resize(300, 30);
        bar_.setBarHeight(3);
        bar_.setTotal(milliseconds(60000));
        bar_.setOnSeek([this](milliseconds time) { seeks_.push_back(time); });
    }

    // Qt leaves the released button out of buttons(), hence NoButton on a release. A drag has to
    // be sent in order: press, moves, release.
    void send(QEvent::Type type, qreal x) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        const QPointF at(x, bar_.height() / 2.0);
        QMouseEvent event(type, at, bar_.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&bar_, &event);
    }
    // The x of a fraction of the bar's travel, as the thumb measures it.
    qreal xAt(double fraction) const {
        // The thumb's centre stays half the bar height, 1.5, inside both ends of barArea(), so its
        // travel is the width less 3. Both numbers depend on setBarHeight(3) in SetUp and must
        // change with it.
        const QRectF area = bar_.barArea();
        const qreal start = area.left() + 1.5;
        return start + fraction * (area.width() - 3);
    }

    ProgressBar bar_;
    std::vector<milliseconds> seeks_;
};

TEST_F(ArticleVideoProgressBarTest, APressSeeksOnReleaseToTheTimeUnderThePointer) {
    send(QEvent::MouseButtonPress, xAt(0.25));
    EXPECT_TRUE(bar_.isDragging());
    EXPECT_NEAR(bar_.thumbValue(), 0.25, 1e-9) << "the thumb jumps to the press at once";
    send(QEvent::MouseMove, xAt(0.4));
    EXPECT_TRUE(seeks_.empty()) << "nothing is reported while the thumb moves";
    EXPECT_EQ(bar_.progress(), milliseconds(24000)) << "the played part follows the thumb";
    send(QEvent::MouseButtonRelease, xAt(0.4));
    EXPECT_EQ(seeks_, std::vector<milliseconds>{milliseconds(24000)});
    EXPECT_FALSE(bar_.isDragging());
}

TEST_F(ArticleVideoProgressBarTest, PlaybackUpdatesWaitUntilTheDragEnds) {
    bar_.setProgress(milliseconds(6000));
    send(QEvent::MouseButtonPress, xAt(0.5));
    // This update arrives mid-drag and must move neither thumb nor time: 0.5 of 60000 stays 30000,
    // and 12000 does not turn up as a seek.
    bar_.setProgress(milliseconds(12000));
    EXPECT_EQ(bar_.progress(), milliseconds(30000));
    EXPECT_NEAR(bar_.thumbValue(), 0.5, 1e-9);
    send(QEvent::MouseButtonRelease, xAt(0.5));
    EXPECT_EQ(seeks_, std::vector<milliseconds>{milliseconds(30000)});
    bar_.setProgress(milliseconds(15000));
    EXPECT_NEAR(bar_.thumbValue(), 0.25, 1e-9) << "playback takes over again after release";
}

TEST_F(ArticleVideoProgressBarTest, APointerOutsideTheBarGivesTheStartOrTheTotal) {
    const struct {
        qreal pressAt;
        std::optional<qreal> dragTo;
        milliseconds sought;
    } cases[] = {
        {1, std::nullopt, milliseconds(0)},        // on the left label
        {299, std::nullopt, milliseconds(60000)},  // on the right label
        {150, -40.0, milliseconds(0)},
        {150, 340.0, milliseconds(60000)},
    };
    for (const auto& c : cases) {
        seeks_.clear();
        send(QEvent::MouseButtonPress, c.pressAt);
        if (c.dragTo) {
            send(QEvent::MouseMove, *c.dragTo);
        }
        // Without a drag the release lands where the press did. Otherwise it lands at -40 or 340
        // on a bar 300 wide, and the time is clamped to 0 or 60000.
        send(QEvent::MouseButtonRelease, c.dragTo.value_or(c.pressAt));
        EXPECT_EQ(seeks_, std::vector<milliseconds>{c.sought}) << "press at " << c.pressAt;
    }
}

TEST(ArticleVideoProgressBarLabelTest, TimesReadAsMinutesAndSecondsOrWithHours) {
    // Parts of a second are dropped, not rounded: 750999 ms is 750 whole seconds, 12:30. 3723 s is
    // 3600 + 2 * 60 + 3, so 1:02:03, while 3599 s still shows no hours.
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {
        {0, "0:00"},        {307000, "5:07"},     {750999, "12:30"},
        {3599000, "59:59"}, {3723000, "1:02:03"}, {-1, "0:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgressBar::timeLabelText(milliseconds(c.ms)), QString::fromUtf8(c.text))
            << c.ms;
    }
}

// Only the marker is teal: the bar paints red on grey with a white thumb.
std::vector<int> tealColumns(ProgressBar& bar) {
    bar.setBaseBarColor(Qt::gray);
    bar.setProgressBarColor(Qt::red);
    QImage image(bar.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    bar.render(&image);
    const int row = qRound(bar.barArea().center().y());
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, row);
        // Green and blue must both beat red by more than 40. Grey and white have nearly equal
        // parts and pure red has neither, so they fail.
        if (pixel.green() > pixel.red() + 40 && pixel.blue() > pixel.red() + 40) {
            columns.push_back(x);
        }
    }
    return columns;
}

TEST_F(ArticleVideoProgressBarTest, TheMarkerStandsAtItsTimeAndNeedsALength) {
    bar_.setShowTimestamp(true);
    bar_.setTimestamp(milliseconds(30000));
    ASSERT_TRUE(bar_.markerCenterX().has_value());
    EXPECT_NEAR(*bar_.markerCenterX(), xAt(0.5), 1e-9);
    const std::vector<int> drawn = tealColumns(bar_);
    ASSERT_FALSE(drawn.empty());
    EXPECT_NEAR((drawn.front() + drawn.back()) / 2.0, xAt(0.5), 1.0);

    bar_.setTimestamp(milliseconds(90000));
    // 90000 of 60000 ms is a fraction of 1.5: unlike the thumb, the marker is not clamped to the
    // total.
    EXPECT_GT(*bar_.markerCenterX(), bar_.barArea().right()) << "past the total, past the end";

    bar_.setShowTimestamp(false);
    EXPECT_FALSE(bar_.markerCenterX().has_value());
    EXPECT_TRUE(tealColumns(bar_).empty());
}

TEST_F(ArticleVideoProgressBarTest, AZeroTotalKeepsEverythingAtTheStartAndDrawsNoMarker) {
    bar_.setShowTimestamp(true);
    bar_.setTimestamp(milliseconds(30000));
    bar_.setProgress(milliseconds(5000));
    // The total drops to zero after a progress was set, so the thumb has to return to 0 without
    // another setProgress, and there is no length to divide by.
    bar_.setTotal(milliseconds(0));
    EXPECT_EQ(bar_.thumbValue(), 0);
    EXPECT_FALSE(bar_.markerCenterX().has_value());
    EXPECT_TRUE(tealColumns(bar_).empty());
    send(QEvent::MouseButtonPress, xAt(0.5));
    send(QEvent::MouseButtonRelease, xAt(0.5));
    EXPECT_EQ(seeks_, std::vector<milliseconds>{milliseconds(0)});
}

TEST_F(ArticleVideoProgressBarTest, AccessibilityReadsAPercentAndStepsOnlyTheThumb) {
    bar_.setProgress(milliseconds(30000));
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&bar_);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->role(), QAccessible::ProgressBar);
    EXPECT_EQ(described->text(QAccessible::Name), "Progress bar");
    EXPECT_EQ(described->text(QAccessible::Value), "50%");
    QAccessibleActionInterface* actions = described->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), (QStringList{QAccessibleActionInterface::increaseAction(),
                                                   QAccessibleActionInterface::decreaseAction()}));

    // One step is 5 points of the thumb's value: 50 to 55, then two down to 45. progress() stays
    // at 30000, so the two differ until the next setProgress.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(described->text(QAccessible::Value), "55%");
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(described->text(QAccessible::Value), "45%");
    EXPECT_EQ(bar_.progress(), milliseconds(30000));
    EXPECT_TRUE(seeks_.empty());

    bar_.setProgress(milliseconds(59000));
    // 59000 of 60000 is about 98%, which has replaced the stepped 45%; 5 points more would pass
    // 100.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(described->text(QAccessible::Value), "100%") << "clamped at the end";
}

}  // namespace
