/*
 * Checks how a PopupRoute behaves in a real Navigator and how its page is placed.
 * PopupNavigatorWindow shows a 600 x 400 window on /home, pushes pop-ups over it and keeps the
 * future of the last one in result; an observer records whether each route was opaque. A pop
 * finishes the future at once, while the route object outlives it through the exit transition.
 * Placement alone is checked on loose pages through alignedRect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "lib_base/route/popup_route.h"
#include "support/route_test_pages.h"

namespace {

// Records whether each pushed route was a page or a pop-up.
class OpaqueRecorder : public NavigatorObserver {
public:
    void didPush(Route* route, Route*) override { pushedOpaque.append(route->opaque()); }
    void didPop(Route* route, Route*) override { poppedOpaque.append(route->opaque()); }
    QList<bool> pushedOpaque;
    QList<bool> poppedOpaque;
};

class PopupNavigatorWindow {
public:
    PopupNavigatorWindow() {
        window.resize(600, 400);
        Navigator::Options options;
        options.onGenerateRoute = [](const RouteSettings& settings) -> std::unique_ptr<Route> {
            const PageBuilder builder = routeTestTables().find(settings.name);
            return builder ? std::make_unique<Route>(settings, builder()) : nullptr;
        };
        options.observers = {&recorder};
        options.initialRoute = "/home";
        navigator = new Navigator(std::move(options), &window);
        navigator->setGeometry(window.rect());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    // The pointer is taken before the move, after which the navigator owns the route; it is valid
    // only as long as the route lives. A second call replaces result.
    PopupRoute* pushPopup(PopupRouteOptions options = {}, QSize pageSize = {200, 100}) {
        auto* page = new QWidget;
        page->setMinimumSize(pageSize);
        auto route = std::make_unique<PopupRoute>(RouteSettings{"popup", {}}, page, options);
        PopupRoute* pushed = route.get();
        result = navigator->push(std::move(route));
        return pushed;
    }

    void tapAt(QPoint point) {
        // childAt gives the topmost widget at the point, so the click lands on whatever covers it,
        // page or barrier, in that widget's own coordinates.
        QWidget* target = window.childAt(point);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, point));
    }

    static PopupRouteOptions instant() {
        PopupRouteOptions options;
        // Without a transition the page has its final place as soon as it is pushed, so tests can
        // check geometry without waiting.
        options.transition = PopupTransition::none;
        return options;
    }

    OpaqueRecorder recorder;
    QWidget window;
    Navigator* navigator = nullptr;
    QFuture<QVariant> result;
};

}  // namespace

TEST(PopupRoute, LiesOverThePageBelowWhichStaysShownAndKeepsItsState) {
    PopupNavigatorWindow w;
    QWidget* home = w.navigator->currentRoute()->page();
    PopupRoute* popup = w.pushPopup(PopupNavigatorWindow::instant());

    EXPECT_EQ(w.navigator->currentRoute(), popup);
    EXPECT_EQ(w.navigator->topOpaqueRoute()->page(), home);
    EXPECT_EQ(w.navigator->currentWidget(), home);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(popup->page()->isVisible());
    // Centred at its minimum size: (600 - 200) / 2 = 200 and (400 - 100) / 2 = 150.
    EXPECT_EQ(popup->page()->geometry(), QRect(200, 150, 200, 100));
    EXPECT_EQ(w.window.childAt(300, 200), popup->page());
    EXPECT_EQ(Route::of(popup->page()), popup);
    // The first entry is /home itself, pushed as the initial route with the observer already in
    // place.
    EXPECT_EQ(w.recorder.pushedOpaque, QList<bool>({true, false}));

    ASSERT_TRUE(w.navigator->pop(QVariant(QStringLiteral("chosen"))));
    EXPECT_EQ(w.result.result().toString(), "chosen");
    EXPECT_EQ(w.recorder.poppedOpaque, QList<bool>({false}));
    EXPECT_EQ(w.navigator->currentRoute()->page(), home);
    EXPECT_EQ(w.window.childAt(300, 200), home);
    releaseClosedRoutes();
    EXPECT_EQ(HomeTestPage::alive, 1);
}

TEST(PopupRoute, ABarrierTapPopsWithoutAResultOnlyWhenDismissible) {
    for (const bool dismissible : {false, true}) {
        SCOPED_TRACE(dismissible);
        PopupNavigatorWindow w;
        PopupRouteOptions options = PopupNavigatorWindow::instant();
        options.barrierDismissible = dismissible;
        options.barrierColor = QColor::fromRgba(0x80000000);
        PopupRoute* popup = w.pushPopup(options);

        w.tapAt({300, 200});  // on the page
        EXPECT_EQ(w.navigator->currentRoute(), popup);
        w.tapAt({10, 10});  // on the barrier
        EXPECT_EQ(w.result.isFinished(), dismissible);
        if (dismissible) {
            // Finished, but with an invalid QVariant, which tells a dismissal from a pop with a
            // value.
            EXPECT_FALSE(w.result.result().isValid());
        } else {
            EXPECT_EQ(w.navigator->currentRoute(), popup);
        }
        releaseClosedRoutes();
    }
}

TEST(PopupRoute, AFullPagePushedOverItCoversItUntilPoppedAgain) {
    PopupNavigatorWindow w;
    PopupRoute* popup = w.pushPopup(PopupNavigatorWindow::instant());
    w.navigator->pushNamed("/detail");
    EXPECT_FALSE(popup->page()->isVisible());
    EXPECT_EQ(w.window.childAt(300, 200), w.navigator->currentRoute()->page());
    w.navigator->pop();
    EXPECT_TRUE(popup->page()->isVisible());
    releaseClosedRoutes();
}

TEST(PopupRoute, ThePageStaysForTheExitTransitionAfterTheResultIsIn) {
    PopupNavigatorWindow w;
    PopupRouteOptions options;
    options.transition = PopupTransition::slideFromBottom;
    options.transitionDuration = std::chrono::milliseconds(10);
    options.reverseTransitionDuration = std::chrono::milliseconds(30);
    options.placement = PopupRoute::aligned(Qt::AlignBottom, true);
    // QPointer turns null when the route is deleted; a plain pointer could not show that it is
    // gone.
    QPointer<PopupRoute> popup = w.pushPopup(options);
    // QRect::bottom is top + height - 1, so 399 is the last row of the 400 high window and the
    // slide has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->page()->geometry().bottom() == 399; }));
    EXPECT_EQ(popup->page()->width(), 600);

    w.navigator->pop();
    EXPECT_TRUE(w.result.isFinished());
    EXPECT_FALSE(popup.isNull());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Called on each round, since the route may not be released while its exit still runs.
            releaseClosedRoutes();
            return popup.isNull();
        },
        2000));
}

namespace {

// A page whose wrapped text asks for a height of its own, held to `fixed` when that is set.
QWidget* wrappedTextPage(std::optional<QSize> fixed) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* text = new QLabel(QStringLiteral("word ").repeated(60));
    text->setWordWrap(true);
    column->addWidget(text);
    if (fixed) {
        // Minimum and maximum become equal, but the layout still reports a height for the width;
        // placement must not follow that one.
        page->setFixedSize(*fixed);
    }
    return page;
}

}  // namespace

TEST(PopupRoute, APageIsPlacedByTheSizeItKeepsEvenWhenItsTextWraps) {
    const QRect area(0, 0, 1229, 768);
    // A width of 456 leaves 1229 - 456 = 773, and half of it rounds down to 386, also when only
    // the bottom is asked for. In height, 768 - 660 = 108 is halved to 54 or used whole, and 900
    // is cut to 768.
    const struct Case {
        const char* name;
        Qt::Alignment alignment;
        std::optional<QSize> fixed;
        QRect placed;
    } cases[] = {
        {"fixed, centred", Qt::AlignCenter, QSize(456, 660), QRect(386, 54, 456, 660)},
        {"fixed, at the bottom", Qt::AlignBottom, QSize(456, 660), QRect(386, 108, 456, 660)},
        {"fixed, taller than the area", Qt::AlignCenter, QSize(456, 900), QRect(386, 0, 456, 768)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> page(wrappedTextPage(c.fixed));
        ASSERT_TRUE(page->hasHeightForWidth());
        EXPECT_EQ(PopupRoute::alignedRect(area, *page, c.alignment), c.placed);
    }
    // Without bounds of its own the page still takes the height its text needs at that width.
    std::unique_ptr<QWidget> free(wrappedTextPage(std::nullopt));
    const QRect placed = PopupRoute::alignedRect(area, *free, Qt::AlignCenter);
    EXPECT_EQ(placed.height(), free->heightForWidth(placed.width()));
}
