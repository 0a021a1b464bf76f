/*
 * Drives the help bubble through its two triggers, tapping and hovering, and checks where it
 * appears, how long it stays and what takes it away. Each test opens a window, places controls in
 * it, sends them taps or enter and leave events, and then advances a manual scheduler instead of
 * waiting. The results are read from the control's bubble(), from the one control that
 * SentenceBubbleTooltip::shown() reports, and from the visible bubbles counted in the window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/touch_ripple.h"
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using std::chrono::milliseconds;

// Long enough to fill the width limit in the placement cases, whereas the record tip below stays
// narrower than it.
const QString kMasteryHelp = QStringLiteral(
    "1. 朗读得分大于等于90分，系统将自动判定该句子为已掌握；\n"
    "2. 支持手动点击“已掌握”，自主标记句子为已掌握。");
const QString kRecordTip = QStringLiteral("每日20句，完整记录你的学习轨迹");

// A white window holding labelled controls at chosen places, on a hand-driven clock.
class SentenceBubbleTooltipTest : public ::testing::Test {
protected:
    // Opening a window again destroys the earlier one with its controls, so pointers obtained from
    // the previous window must not be used afterwards.
    void openWindow(int width, int height = 260) {
        window = std::make_unique<QWidget>();
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, Qt::white);
        window->setPalette(palette);
        window->resize(width, height);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // A statistic label with its help icon, the icon's centre at `iconCentreX`.
    SentenceHelpIcon* helpIconAt(qreal iconCentreX, int y, const QString& text) {
        auto* row = new QWidget(window.get());
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        auto* label = CustomText::styled(QStringLiteral("已掌握句子"), font_config::kNormalWeight,
                                         14, 0xFF203D40);
        auto* icon = new SentenceHelpIcon(text);
        layout->addWidget(label);
        layout->addWidget(icon);
        row->adjustSize();
        row->show();
        // Forces the layout to run now; the icon's place within the row is read on the next line
        // and would otherwise not be settled.
        layout->activate();
        const QPoint iconAt = icon->geometry().topLeft();
        // The row is moved so that the icon, not the row, is centred on the wanted x. With an icon
        // 16 wide at 80 in the row and a centre of 400, the row goes to 400 - 80 - 8 = 312.
        row->move(qRound(iconCentreX - iconAt.x() - icon->width() / 2.0), y);
        QCoreApplication::processEvents();
        return icon;
    }

    // A hover-only control as the home page's record button uses it.
    SentenceBubbleTooltip* hoverButtonAt(QPoint at) {
        auto* button = CustomText::styled(QStringLiteral("练习记录"), font_config::kNormalWeight,
                                          14, 0xFF203D40);
        auto* tooltip = new SentenceBubbleTooltip(button, kRecordTip, {}, window.get());
        tooltip->adjustSize();
        tooltip->move(at);
        tooltip->show();
        QCoreApplication::processEvents();
        return tooltip;
    }

    // The ripple inside the control takes the tap, so the tap goes through the real click path.
    void tap(SentenceBubbleTooltip* tooltip) { tapper.tap(tooltip->findChild<TouchRipple*>()); }
    // Sends the event straight to the widget, which handles it before the call returns. The real
    // pointer does not move, so its position has no say in the hover tests.
    static void enter(QWidget* widget) {
        const QPointF inside(1, 1);
        QEnterEvent event(inside, inside, widget->mapToGlobal(inside));
        QCoreApplication::sendEvent(widget, &event);
    }
    static void leave(QWidget* widget) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &event);
    }
    // Searches the window's whole tree by object name and counts visible widgets only, so a bubble
    // that is hidden but not yet deleted does not count.
    int bubblesOnScreen() const {
        int count = 0;
        for (QWidget* child : window->findChildren<QWidget*>(QStringLiteral("sentenceBubble"))) {
            count += child->isVisible() ? 1 : 0;
        }
        return count;
    }
    void advance(int ms) { delays->advance(milliseconds(ms)); }

    // The horizontal centre of the tail, read from the covered pixels of a row across it.
    static std::optional<qreal> tailCentre(QWidget* bubble) {
        const QImage image = bubble->grab().toImage();
        // The grab is in device pixels, so the row 6 units down is scaled by the pixel ratio. It
        // has to cut the tail alone; a row through the body would give the middle of the bubble
        // instead.
        const int row = qRound(6 * image.devicePixelRatio());
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, row);
            // Counts a pixel as tail when it is more than half opaque and dark, which drops the
            // faint pixels along its edges.
            if (qAlpha(pixel) > 128 && qGray(pixel) < 128) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        // No dark pixel in the row means no tail was found, which callers must tell apart from a
        // tail at 0.
        if (first < 0) {
            return std::nullopt;
        }
        // The last pixel is included in full, hence the + 1. Pixels 93 to 106 at ratio 1 give (93
        // + 106 + 1) / 2 = 100.
        return (first + last + 1) / 2.0 / image.devicePixelRatio();
    }

    // Must stand before context, whose initialiser fills it in. Declared after it, the nullptr
    // here would overwrite the pointer. The scheduler belongs to the context, not to this pointer.
    ManualDelayScheduler* delays = nullptr;
    TestAppContext context{ownedScheduler(delays)};
    ControlsTapper tapper;
    // Declared last and so destroyed first: the controls go while the context and its scheduler
    // still exist.
    std::unique_ptr<QWidget> window;
};

TEST_F(SentenceBubbleTooltipTest, TheBubbleStaysInsideTheWindowAndPointsAtTheControl) {
    // The bubble's width limit in scaled units. In a window 300 wide it gives way to 300 - 24, a
    // margin of 12 on either side.
    const qreal widest = setWidth(260);
    const struct {
        const char* name;
        const char* grab;
        int windowWidth;
        qreal iconCentre;
        QString message;
        std::optional<qreal> width;  // when the message is long enough to fill the limit
    } cases[] = {
        {"wide window, centred under the icon", "sentence_bubble_centred", 800, 400, kRecordTip,
         std::nullopt},
        {"wide window, long text at the widest", "sentence_bubble_widest", 800, 400, kMasteryHelp,
         widest},
        {"icon near the left edge", "sentence_bubble_left_edge", 800, 14, kMasteryHelp, widest},
        {"icon near the right edge", "sentence_bubble_right_edge", 800, 786, kMasteryHelp, widest},
        {"narrow window", "sentence_bubble_narrow", 300, 150, kMasteryHelp, 300 - 24},
        {"narrow window, icon at the right edge", "sentence_bubble_narrow_right_edge", 300, 290,
         kMasteryHelp, 300 - 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow(c.windowWidth);
        SentenceHelpIcon* icon = helpIconAt(c.iconCentre, 40, c.message);
        tap(icon);
        QWidget* bubble = icon->bubble();
        ASSERT_TRUE(bubble);
        // The bubble's geometry is relative to its parent and is compared with the icon mapped
        // into the window, so the bubble is expected to be a direct child of the window.
        const QRect box = bubble->geometry();
        const QRect control(icon->mapTo(window.get(), QPoint(0, 0)), icon->size());
        const qreal centre = control.x() + control.width() / 2.0;
        if (c.width) {
            EXPECT_NEAR(box.width(), *c.width, 1);
        } else {
            EXPECT_LT(box.width(), widest);
        }
        // Centred on the icon, then pushed inside the margins. With a bubble 260 wide and the icon
        // at 14, 14 - 130 = -116 becomes 12; at 786 in a window of 800, 656 becomes 528. A bubble
        // 276 wide in a window of 300 can stand only at 12.
        const qreal expectedLeft =
            std::clamp(centre - box.width() / 2.0, 12.0, qreal(c.windowWidth - box.width() - 12));
        EXPECT_NEAR(box.x(), expectedLeft, 1);
        EXPECT_GE(box.x(), 12);
        // QRect::right() is the last column inside the rectangle, so one is added to get the true
        // edge.
        EXPECT_LE(box.right() + 1, c.windowWidth - 12);
        EXPECT_EQ(box.y(), control.y() + control.height() + 13);
        const std::optional<qreal> tail = tailCentre(bubble);
        ASSERT_TRUE(tail);
        // Under the icon's centre, but its 14-wide base at least 12 from the bubble's ends.
        const qreal expectedTail = std::clamp(centre - box.x(), 12.0 + 7, box.width() - 12.0 - 7);
        // The tail is measured from the bubble's own left edge. With the icon at 14 and the bubble
        // at 12 it would sit at 2, but it is held at 19. The tolerance leaves room for rounding to
        // whole pixels.
        EXPECT_NEAR(*tail, expectedTail, 1.5);
        // Pointer events pass through the bubble, so it does not block the controls it covers.
        EXPECT_TRUE(bubble->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_TRUE(saveControlGrab(*window, QString::fromLatin1(c.grab)));
    }
}

TEST_F(SentenceBubbleTooltipTest, ASecondHelpIconReplacesTheFirstBubble) {
    openWindow(600);
    SentenceHelpIcon* first = helpIconAt(150, 40, kMasteryHelp);
    SentenceHelpIcon* second = helpIconAt(
        450, 40, QStringLiteral("当日20句全部练习（需朗读）完成，记为1个练习日；\n未完成不计入。"));
    tap(first);
    ASSERT_TRUE(first->bubble());
    EXPECT_EQ(SentenceBubbleTooltip::shown(), first);
    tap(second);
    // The replaced icon has to lose its bubble at once, not merely have it covered by the new one.
    EXPECT_FALSE(first->bubble());
    EXPECT_TRUE(second->bubble());
    EXPECT_EQ(SentenceBubbleTooltip::shown(), second);
    EXPECT_EQ(bubblesOnScreen(), 1);
    // The first icon's 3 s no longer touch the second bubble.
    advance(2000);
    // Two seconds in, the second bubble is still within its time, so only the new tap can have
    // removed it.
    tap(first);
    EXPECT_EQ(SentenceBubbleTooltip::shown(), first);
    EXPECT_EQ(bubblesOnScreen(), 1);
}

// Covers both triggers: a help icon whose text is only spaces and a line break, and a hover
// control with an empty text.
TEST_F(SentenceBubbleTooltipTest, ABlankMessageNeverShows) {
    openWindow(600);
    SentenceHelpIcon* icon = helpIconAt(150, 40, QStringLiteral("  \n "));
    SentenceBubbleTooltip* hover = new SentenceBubbleTooltip(
        CustomText::styled(QStringLiteral("练习记录"), font_config::kNormalWeight, 14, 0xFF203D40),
        QString(), {}, window.get());
    hover->move(300, 40);
    hover->show();
    tap(icon);
    enter(hover);
    EXPECT_EQ(bubblesOnScreen(), 0);
    EXPECT_FALSE(SentenceBubbleTooltip::shown());
}

TEST_F(SentenceBubbleTooltipTest, HoverShowsUntil100MsAfterThePointerLeaves) {
    openWindow(600);
    SentenceBubbleTooltip* button = hoverButtonAt({400, 40});
    enter(button);
    ASSERT_TRUE(button->bubble());
    // Well beyond the 3 s after which a tapped bubble would hide.
    advance(5000);
    EXPECT_TRUE(button->bubble()) << "no auto-hide while hovered";
    // Off and back on within 100 ms: still one bubble, and it stays.
    leave(button);
    advance(60);
    enter(button);
    // The first leave would have hidden the bubble 100 ms after it. By now 260 ms have passed, so
    // coming back must have cancelled that hiding.
    advance(200);
    EXPECT_TRUE(button->bubble());
    EXPECT_EQ(bubblesOnScreen(), 1);
    EXPECT_TRUE(saveControlGrab(*window, QStringLiteral("sentence_bubble_hover")));
    leave(button);
    // Still there at 99 ms and gone at 100, counted from the latest leave.
    advance(99);
    EXPECT_TRUE(button->bubble());
    advance(1);
    EXPECT_FALSE(button->bubble());
    EXPECT_EQ(bubblesOnScreen(), 0);
}

TEST_F(SentenceBubbleTooltipTest, ATapShowsForThreeSecondsOrUntilTheNextTap) {
    openWindow(600);
    SentenceHelpIcon* icon = helpIconAt(300, 40, kMasteryHelp);
    enter(icon);
    EXPECT_FALSE(icon->bubble()) << "help icons ignore hovering";
    tap(icon);
    ASSERT_TRUE(icon->bubble());
    // Both sides of the limit: still shown at 2999 ms, gone at 3000.
    advance(2999);
    EXPECT_TRUE(icon->bubble());
    advance(1);
    EXPECT_FALSE(icon->bubble());

    tap(icon);
    ASSERT_TRUE(icon->bubble());
    advance(1000);
    // A tap while the bubble is up closes it instead of starting its 3 s again.
    tap(icon);
    EXPECT_FALSE(icon->bubble());
    // The earlier 3 s must not end a bubble shown again afterwards.
    tap(icon);
    // The earlier bubble had used up 1000 ms, so its 3 s would run out 2000 ms from here. 2500
    // goes past that point and stays short of the new bubble's own 3000.
    advance(2500);
    EXPECT_TRUE(icon->bubble());
}

TEST_F(SentenceBubbleTooltipTest, ABubbleGoesWithItsControl) {
    openWindow(600);
    SentenceHelpIcon* hidden = helpIconAt(150, 40, kMasteryHelp);
    tap(hidden);
    ASSERT_TRUE(hidden->bubble());
    // Hides the row around the icon, not the icon itself, so the bubble has to follow the loss of
    // visibility through a parent.
    hidden->parentWidget()->hide();
    EXPECT_EQ(bubblesOnScreen(), 0);
    EXPECT_FALSE(SentenceBubbleTooltip::shown());

    SentenceHelpIcon* deleted = helpIconAt(450, 40, kMasteryHelp);
    tap(deleted);
    ASSERT_EQ(bubblesOnScreen(), 1);
    // Deletes the icon along with its row. The pointer is dead from here on, so the checks ask the
    // window and shown() instead.
    delete deleted->parentWidget();
    EXPECT_EQ(bubblesOnScreen(), 0);
    EXPECT_FALSE(SentenceBubbleTooltip::shown());
    // Runs past the 3 s of both taps with the second control deleted, so that a callback still
    // waiting for it would fire within the test.
    advance(5000);
}

}  // namespace
