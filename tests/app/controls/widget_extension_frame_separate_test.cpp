/*
 * Checks that a FrameSeparateWidget puts off its builder until after it is first shown, and that
 * waiting views are built one per turn of the event loop, in order, with a queue for each window.
 * No builder runs inside show() itself, so the tests show a page and then turn the event loop with
 * qWaitFor or processEvents before they count builds.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "lib_base/extension/frame_separate_widget.h"

namespace {

TEST(FrameSeparateTest, BuildsTheChildAfterTheFirstShow) {
    int builds = 0;
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    FrameSeparateWidget* heavy = FrameSeparateExtension::frameSeparate([&] {
        ++builds;
        return new QLabel(QStringLiteral("heavy"));
    });
    column->addWidget(heavy);
    // Gives a build queued too early the chance to run, so that the zero below means something.
    QCoreApplication::processEvents();
    EXPECT_EQ(builds, 0) << "nothing is built while the view is not shown";

    page.show();
    EXPECT_EQ(builds, 0) << "the page shows before the heavy child";
    EXPECT_EQ(heavy->child(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heavy->child() != nullptr; }));
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(heavy->child()->isVisible());

    // A second show must not queue the builder again.
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(builds, 1) << "built once";
}

TEST(FrameSeparateTest, SeveralViewsAreBuiltOnePerTurnInOrder) {
    std::vector<int> order;
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    std::vector<FrameSeparateWidget*> views;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the builder runs long after the loop has moved
        // on.
        views.push_back(FrameSeparateExtension::frameSeparate([&order, i] {
            order.push_back(i);
            return new QLabel(QString::number(i));
        }));
        column->addWidget(views.back());
    }
    page.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !order.empty(); }));
    // qWaitFor tests its condition between rounds of event handling, so it returns before all
    // three are built only if the builds are spread over several rounds.
    EXPECT_LT(order.size(), 3u) << "not all in one turn";
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(FrameSeparateTest, AViewGoneBeforeItsTurnIsSkipped) {
    int builds = 0;
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* gone = FrameSeparateExtension::frameSeparate([&] {
        ++builds;
        return new QLabel();
    });
    auto* kept = FrameSeparateExtension::frameSeparate([&] {
        ++builds;
        return new QLabel();
    });
    column->addWidget(gone);
    column->addWidget(kept);
    page.show();
    // Deleted after show() but before the event loop runs, so its turn comes up with the widget
    // already gone.
    delete gone;
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept->child() != nullptr; }));
    EXPECT_EQ(builds, 1);
}

TEST(FrameSeparateTest, EachWindowQueuesItsOwnViewsAndAClosedWindowTakesItsTurnsWithIt) {
    int builds = 0;
    auto countingView = [&builds] {
        return FrameSeparateExtension::frameSeparate([&builds] {
            ++builds;
            return new QLabel();
        });
    };
    auto closing = std::make_unique<QWidget>();
    (new QVBoxLayout(closing.get()))->addWidget(countingView());
    QWidget staying;
    FrameSeparateWidget* kept = countingView();
    (new QVBoxLayout(&staying))->addWidget(kept);
    closing->show();
    staying.show();
    closing.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept->child() != nullptr; }));
    // One more round after the kept view is built, so that a leftover turn of the closed window
    // would run and raise the count to 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(builds, 1) << "the closed window's view is never built";
}

}  // namespace
