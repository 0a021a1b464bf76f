/*
 * Checks the layout and back handling of the mobile and desktop base pages with small subclasses
 * that turn single features on or off. Each subclass keeps a pointer to the widget its buildUI
 * returned, so a test can compare the content's geometry with the window's. Back actions only
 * raise a counter. Page metrics come from the process-wide SizeConfig, which is reset after each
 * test of the fixture. The last tests put pages on a navigator and follow the registration for
 * lifecycle events.
 */
#include <gtest/gtest.h>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "base/base_page_state_fit.h"
#include "base/desktop_base_page_state_fit.h"
#include "config/size_config.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/tap_target.h"
#include "platform_channel/page_life_cycle_platform_channel.h"
#include "utils/clog.h"
#include "utils/windows_logger.h"

namespace {

class PlainMobilePage : public BasePageStateFit {
public:
    // The switches are read through the overrides below, so they have to be set before the page is
    // built by show() or ensureBuilt().
    bool showAppBar = true;
    bool handleLifecycle = false;
    int backs = 0;
    QWidget* ui = nullptr;

protected:
    QWidget* buildUI() override { return ui = new QWidget(); }
    bool isShowAppBar() const override { return showAppBar; }
    bool isHandleLifecycle() const override { return handleLifecycle; }
    void onBack() override { ++backs; }
};

class PlainDesktopPage : public DeskTopBasePageStateFit {
public:
    bool withBackBar = true;
    bool margins = true;
    bool ownBack = true;
    int floatButtonWidth = 0;
    int backs = 0;
    QWidget* ui = nullptr;

protected:
    QWidget* buildUI() override { return ui = new QWidget(); }
    // A width of 0 stands for no button, which the page has to accept as a null pointer.
    QWidget* buildFloatButton() override {
        if (floatButtonWidth == 0) {
            return nullptr;
        }
        auto* button = new QPushButton(QStringLiteral("go"));
        button->setFixedWidth(floatButtonWidth);
        return button;
    }
    bool isShowBackBar() const override { return withBackBar; }
    bool isContentMargin() const override { return margins; }
    bool isScrollable() const override { return false; }
    // An empty function tells the page that it has no back action of its own, which is different
    // from an action that does nothing. The cast is needed because the override is const while the
    // counter has to change.
    std::function<void()> onBack() const override {
        if (!ownBack) {
            return {};
        }
        return [self = const_cast<PlainDesktopPage*>(this)] { ++self->backs; };
    }
};

// The size is captured by value because the metrics source stays installed after this call has
// returned.
void useWindow(QSizeF size) {
    SizeConfig::instance().setMetricsSource([size] { return WindowMetrics{size, 1.0}; });
}

}  // namespace

class PageBaseGeometryTest : public ::testing::Test {
protected:
    // SizeConfig outlives the test, so the size is set back to zero to keep one test's window from
    // shaping the next one's pages.
    void TearDown() override { useWindow({0, 0}); }
};

// The app bar is 100 high in both windows, yet the content does not start at 100: on the phone it
// begins at 89, 11 pixels under the bar, and on the landscape pad at 111.8, below it. The bottom
// strip is slightly higher than the gap under the content, 25.2 against 24 and 16.8 against 16, so
// the two overlap.
TEST_F(PageBaseGeometryTest, MobileDefaultsOnPhoneAndPadWindows) {
    const struct {
        const char* name;
        QSizeF window;
        qreal contentTop;
        qreal contentBottomGap;
        qreal strip;
    } cases[] = {
        {"phone", {360, 720}, 89, 24, 25.2},
        {"landscape pad", {1228.8, 768}, 111.8, 16, 16.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useWindow(c.window);
        PlainMobilePage page;
        page.resize(c.window.toSize());
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        const QRect ui = page.ui->geometry();
        EXPECT_NEAR(ui.top(), c.contentTop, 0.5);
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge.
        EXPECT_NEAR(page.height() - (ui.bottom() + 1), c.contentBottomGap, 0.5);
        EXPECT_EQ(page.appBar()->height(), 100);
        EXPECT_TRUE(page.appBar()->isVisible());
        EXPECT_NEAR(page.bottomStrip()->height(), c.strip, 1);
        EXPECT_EQ(page.bottomStrip()->geometry().bottom(), page.height() - 1);
        EXPECT_FALSE(page.backgroundImageBox()->isVisible());
    }
}

TEST_F(PageBaseGeometryTest, MobileWithoutAppBarStartsAtTheTop) {
    useWindow({360, 720});
    PlainMobilePage page;
    page.showAppBar = false;
    page.resize(360, 720);
    page.show();
    EXPECT_EQ(page.ui->geometry().top(), 0);
    EXPECT_FALSE(page.appBar()->isVisible());
}

// Two pops in the same frame count as one back action, and an open modal dialog swallows the
// action altogether. Once the dialog is closed, back works again.
TEST_F(PageBaseGeometryTest, BackRunsOncePerFrameAndNotUnderAModalDialog) {
    PlainMobilePage page;
    page.handleLifecycle = true;
    page.show();
    EXPECT_FALSE(page.systemBackMayClose());
    page.onPopInvoked(false);
    page.onPopInvoked(false);
    EXPECT_EQ(page.backs, 1);
    // Ends the frame. Without it the next call could be dropped as a repeat, and the check under
    // the dialog would prove nothing about the dialog.
    QCoreApplication::processEvents();
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    page.handleBackAction();
    EXPECT_EQ(page.backs, 1);
    dialog.close();
    QCoreApplication::processEvents();
    page.handleBackAction();
    EXPECT_EQ(page.backs, 2);
}

TEST_F(PageBaseGeometryTest, DesktopContentAreaFollowsBackBarAndMargins) {
    const struct {
        const char* name;
        bool backBar;
        bool margins;
        QRectF content;
    } cases[] = {
        {"defaults", true, true, {13.2, 60, 1024 - 26.4, 700 - 60 - 13.2}},
        {"no back bar, no margins", false, false, {0, 0, 1024, 700 - 13.2}},
        {"no back bar, margins", false, true, {13.2, 13.2, 1024 - 26.4, 700 - 26.4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlainDesktopPage page;
        page.withBackBar = c.backBar;
        page.margins = c.margins;
        page.resize(1024, 700);
        page.show();
        const QRect ui = page.ui->geometry();
        EXPECT_NEAR(ui.x(), c.content.x(), 0.5);
        EXPECT_NEAR(ui.y(), c.content.y(), 0.5);
        EXPECT_NEAR(ui.width(), c.content.width(), 1);
        EXPECT_NEAR(ui.height(), c.content.height(), 1);
        EXPECT_EQ(page.backBar()->isVisible(), c.backBar);
        EXPECT_DOUBLE_EQ(page.pageWidth(), 1024);
        // pageHeight() is the same in the three cases, 700 - 74.4 = 625.6, so it does not follow
        // the back bar or the margins as the content area does.
        EXPECT_NEAR(page.pageHeight(), 700 - 74.4, 1e-9);
    }
}

// Every layout of a desktop page writes its sizes to the debug log; the log file, which a
// learner's half hour fills with hundreds of layouts, takes none of them.
TEST_F(PageBaseGeometryTest, DesktopLayoutsWriteNothingToTheLogFile) {
    QTemporaryDir logs;
    ASSERT_TRUE(logs.isValid());
    WindowsLogger::instance().init(logs.path());
    PlainDesktopPage page;
    // A different width each time forces a new layout, so there are several chances for a line to
    // reach the log.
    for (const int width : {1024, 1100, 1200}) {
        page.resize(width, 700);
        page.show();
        QCoreApplication::processEvents();
    }
    // This line has to arrive in the file. It proves that logging works, so the missing layout
    // text cannot be explained by an empty log.
    clog(QStringLiteral("layouts done"));
    // Log lines are written asynchronously; reading before the pending writes are done could miss
    // some.
    WindowsLogger::instance().pendingWrites().waitForFinished();
    QFile log(WindowsLogger::instance().logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray written = log.readAll();
    EXPECT_TRUE(written.contains("layouts done"));
    EXPECT_FALSE(written.contains("eeeeeeeeeeeee")) << written.toStdString();
}

// A button's fixed width is wider than its hint: centring by the hint put it right of the middle.
TEST_F(PageBaseGeometryTest, DesktopFloatButtonIsCentredOnItsFixedWidth) {
    PlainDesktopPage page;
    page.floatButtonWidth = 300;
    page.resize(1024, 700);
    page.show();
    const QRect button = page.floatButton()->geometry();
    EXPECT_EQ(button.width(), 300);
    // A 300 wide button centred in 1024 starts at 362 and ends at pixel 661. QRect::center()
    // halves that sum in integers: 1023 / 2 = 511, one less than 512.
    EXPECT_EQ(button.center().x(), 1024 / 2 - 1);
    EXPECT_LT(button.bottom(), 700);
}

TEST_F(PageBaseGeometryTest, DesktopBackBarRunsTheOnBackCallback) {
    PlainDesktopPage page;
    page.resize(1024, 700);
    page.show();
    auto* button = page.backBar()->findChild<TapTarget*>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(page.backs, 1);
    EXPECT_EQ(page.backBar()->height(), 40);
}

// A tab's root is the first page on its navigator: with nothing below it, back would do nothing.
TEST_F(PageBaseGeometryTest, DesktopBackBarShowsOnlyWhereBackLeadsSomewhere) {
    QWidget window;
    window.resize(1024, 700);
    PlainDesktopPage* root = nullptr;
    Navigator::Options options;
    // The navigator builds its first page through this callback, so the pointer is handed out by
    // reference for the checks below.
    options.onGenerateRoute = [&root](const RouteSettings& settings) {
        root = new PlainDesktopPage;
        root->ownBack = false;
        return std::make_unique<Route>(settings, root);
    };
    auto* navigator = new Navigator(std::move(options), &window);
    navigator->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->backBar()->isVisible());
    // The content moves up to the plain margin of 13.2, so the hidden bar leaves no empty space.
    // The page still asks for a bar; it is the lack of anything to go back to that hides it.
    EXPECT_NEAR(root->ui->geometry().y(), 13.2, 0.5);

    const struct {
        const char* name;
        bool ownBack;
    } pushed[] = {{"a page above the root", false}, {"a page with its own back", true}};
    // Both pushed pages have a page below them, so the bar shows with or without an own back
    // action, and the content starts at 60 again.
    for (const auto& c : pushed) {
        SCOPED_TRACE(c.name);
        auto* page = new PlainDesktopPage;
        page->ownBack = c.ownBack;
        navigator->push(std::make_unique<Route>(RouteSettings{}, page));
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->backBar()->isVisible());
        EXPECT_NEAR(page->ui->geometry().y(), 60, 0.5);
    }

    // The first page with its own back action keeps the bar.
    auto* ownRoot = new PlainDesktopPage;
    // The predicate accepts no route, so everything below is removed and the new page is the first
    // one on the navigator.
    navigator->pushAndRemoveUntil(std::make_unique<Route>(RouteSettings{}, ownRoot),
                                  [](const Route&) { return false; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(ownRoot->backBar()->isVisible());
}

// Building a page is enough to register it, without showing it, and only if it handles the
// lifecycle: the quiet page must not appear. Destroying the page has to remove it from both lists,
// or the channel would keep a pointer to a deleted object.
TEST_F(PageBaseGeometryTest, PagesThatHearTheLifecycleAreListedUntilTheyGo) {
    PageLifeCyclePlatformChannel& channel = PageLifeCyclePlatformChannel::instance();
    auto listening = std::make_unique<PlainMobilePage>();
    listening->handleLifecycle = true;
    PlainMobilePage quiet;
    listening->ensureBuilt();
    quiet.ensureBuilt();
    const QList<PageLifecycleCallback*> listed{listening.get()};
    EXPECT_EQ(channel.lifecycleCallbacks(), listed);
    EXPECT_EQ(channel.backPressCallbacks(), listed);
    listening.reset();
    EXPECT_TRUE(channel.lifecycleCallbacks().isEmpty());
    EXPECT_TRUE(channel.backPressCallbacks().isEmpty());
}
