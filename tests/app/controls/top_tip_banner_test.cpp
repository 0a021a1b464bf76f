/*
 * Drives the scrolling tip banner through its page moves on a manual clock and checks its timing,
 * its removal and its layout. The fixture puts the banner at the top of a 432 pixel wide window,
 * and advanceTo moves the clock and then lets Qt handle its events, so no test waits in real time.
 * The guide overlay is state outside the fixture, which is why the destructor removes it.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "base/highlight_overlay_utils.h"
#include "config/size_extension.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"
#include "widget/top_tip_banner.h"

namespace {

using SizeExtension::setWidthPx;
using std::chrono::milliseconds;

// The banner across the top of a phone-wide window, on a hand-driven clock.
class TopTipBannerTest : public ::testing::Test {
protected:
    TopTipBannerTest() {
        window.resize(432, 120);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        banner = new TopTipBanner([this] { ++closes; });
        column->addWidget(banner);
        column->addStretch(1);
        window.show();
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~TopTipBannerTest() override { HighlightOverlayUtils::remove(); }

    // The time is absolute, counted on the scheduler's clock, so successive calls need rising
    // values.
    void advanceTo(int ms) {
        delays->advance(milliseconds(ms) - delays->now());
        QCoreApplication::processEvents();
    }

    // Must stay declared before context: ownedScheduler takes this pointer while context is being
    // built, and a later nullptr initialiser would overwrite what it stored.
    ManualDelayScheduler* delays = nullptr;
    TestAppContext context{ownedScheduler(delays)};
    ControlsTapper tapper;
    QWidget window;
    // The window owns the banner through its layout. QPointer turns null when the banner is
    // deleted, which the removal test relies on.
    QPointer<TopTipBanner> banner;
    int closes = 0;
};

TEST_F(TopTipBannerTest, TheTipsMoveDownEveryThreeSecondsAndWrapUnseen) {
    const QString first = QStringLiteral("戴上耳机，大声清晰朗读能获得更精准的分数！");
    const QString second = QStringLiteral("Sonara官方大纲题库·3000万用户都在用·真实专业！！");
    EXPECT_EQ(TopTipBanner::messages(), QStringList({first, second}));
    // Moves start at 3000, 6000, 9000 and 12000. Page 2 repeats the first tip, so the jump back to
    // page 0 at 6800 and 12800 changes the page but not the text. At 9000 the current page is
    // already 1 while page 0 is still the one shown.
    const struct {
        int atMs;
        int currentPage;
        int shownPage;
        QString message;
    } timeline[] = {
        {0, 0, 0, first},     {2999, 0, 0, first},  {3500, 1, 1, second}, {5999, 1, 1, second},
        {6500, 2, 2, first},  {6799, 2, 2, first},  {6800, 0, 0, first},  {9000, 1, 0, first},
        {9500, 1, 1, second}, {12500, 2, 2, first}, {12800, 0, 0, first},
    };
    for (const auto& moment : timeline) {
        SCOPED_TRACE(moment.atMs);
        advanceTo(moment.atMs);
        EXPECT_EQ(banner->currentPage(), moment.currentPage);
        EXPECT_EQ(banner->shownPage(), moment.shownPage);
        EXPECT_EQ(banner->shownMessage(), moment.message);
        if (moment.atMs == 0 || moment.atMs == 3500) {
            EXPECT_TRUE(saveControlGrab(
                window, QStringLiteral("top_tip_banner_") + QString::number(moment.shownPage)));
        }
    }
}

TEST_F(TopTipBannerTest, ARemovedBannerNeverMovesAgainAndTakesTheGuideWithIt) {
    // The first time lies before the first move at 3000, the second 200 ms into it.
    for (const int removedAtMs : {1000, 3200}) {
        SCOPED_TRACE(removedAtMs);
        // The first pass deleted the fixture's banner, so the second makes its own as a direct
        // child of the window.
        if (!banner) {
            banner = new TopTipBanner([] {}, &window);
            banner->show();
        }
        auto* target = new QWidget(&window);
        target->setGeometry(20, 60, 80, 30);
        target->show();
        HighlightOverlayUtils::show(&window, GuideHorizontalAlign::center,
                                    GuideVerticalPosition::bottom, new QWidget, target, 4, 6);
        // Without this check the later one could pass just because the guide had never been shown.
        ASSERT_TRUE(HighlightOverlayUtils::shown());
        advanceTo(delays->now().count() + removedAtMs);
        delete banner.data();
        EXPECT_FALSE(HighlightOverlayUtils::shown());
        // Its pending moves, settling and jump back are dropped with it.
        advanceTo(delays->now().count() + 20000);
        delete target;
    }
}

TEST_F(TopTipBannerTest, TheStripHoldsTheIconThePagerAndTheCloseIcon) {
    EXPECT_EQ(banner->height(), setWidthPx(32));
    EXPECT_EQ(banner->width(), window.width());
    QWidget* pager = banner->findChild<QWidget*>(QStringLiteral("topTipPager"));
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->size(), QSize(setWidthPx(300), setWidthPx(32)));
    QWidget* close = banner->findChild<QWidget*>(QStringLiteral("topTipClose"));
    ASSERT_TRUE(close);
    // The icon keeps a right margin of 8 units; at a scale of one its left edge would be 432 - 8 -
    // 32 = 392.
    EXPECT_EQ(close->geometry(), QRect(banner->width() - setWidthPx(8) - setWidthPx(32),
                                       setWidthPx(4), setWidthPx(32), setWidthPx(32)));
    tapper.tap(close);
    QCoreApplication::processEvents();
    EXPECT_EQ(closes, 1);
}

}  // namespace
