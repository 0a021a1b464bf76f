/*
 * Checks the text button built from a string, the two scroll wrappers and the background colour
 * wrapper. The button is a ContainerBox that draws the frame, with an InkWell inside it that takes
 * the press and holds either a label or a spinner. The tests look up these inner widgets by type
 * and click the InkWell directly.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <memory>

#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/extension/gesture_detector.h"
#include "lib_base/extension/text_button.h"
#include "lib_base/extension/widget_extension.h"
#include "lib_base/extension/widget_extensions.h"
#include "lib_base/widgets/progress_ring.h"
#include "lib_base/widgets/text_view.h"

namespace {

TEST(TextButtonTest, LabelInAThinRoundedFrameThatPresses) {
    int presses = 0;
    StringExtension::TextButtonOptions options;
    options.height = 40;
    options.borderColor = Qt::red;
    options.backgroundColor = Qt::white;
    std::unique_ptr<QWidget> button(StringExtension::toTextButton(
        QStringLiteral("开始"), Qt::black, [&] { ++presses; }, 100, options));
    button->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button.get()));
    // Width 100 and height 40 are design sizes, scaled by 0.9.
    EXPECT_EQ(button->size(), QSize(90, 36));
    const BoxDecoration& frame = qobject_cast<ContainerBox*>(button.get())->options().decoration;
    EXPECT_EQ(frame.borderColor, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(frame.borderWidth, 0.45);
    EXPECT_DOUBLE_EQ(frame.borderRadius.topLeft, 45) << "radius is not scaled";
    ASSERT_NE(button->findChild<TextView*>(), nullptr);
    EXPECT_EQ(button->findChild<ProgressRing*>(), nullptr);
    QTest::mouseClick(button->findChild<InkWell*>(), Qt::LeftButton);
    EXPECT_EQ(presses, 1);
}

TEST(TextButtonTest, ProgressShowsASpinnerAndStillPresses) {
    int presses = 0;
    StringExtension::TextButtonOptions options;
    // The spinner takes the label's place, so no TextView is expected below.
    options.progress = true;
    std::unique_ptr<QWidget> button(StringExtension::toTextButton(
        QStringLiteral("提交"), Qt::black, [&] { ++presses; }, 200, options));
    button->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button.get()));
    auto* spinner = button->findChild<ProgressRing*>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->size(), QSize(18, 18));
    EXPECT_EQ(button->findChild<TextView*>(), nullptr);
    // No height is given in the options here, so the button falls back on its least height.
    EXPECT_GE(button->height(), 27) << "minimum size";
    // Showing progress does not block presses; a caller that wants to prevent a second one has to
    // do so itself.
    QTest::mouseClick(button->findChild<InkWell*>(), Qt::LeftButton);
    EXPECT_EQ(presses, 1);
}

TEST(ScrollWrappersTest, ScrollableHidesBarsSingleChildScrollViewShowsThem) {
    std::unique_ptr<KXScrollView> plain(Scroll::scrollable(new QWidget()));
    EXPECT_EQ(plain->scrollDirection(), Qt::Vertical);
    EXPECT_EQ(plain->physics(), ScrollPhysics::clamping);
    // The bars stay hidden here, while the wrapper below shows one when the content needs it.
    EXPECT_EQ(plain->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    ScrollViewOptions options;
    options.scrollDirection = Qt::Horizontal;
    options.physics = ScrollPhysics::never;
    std::unique_ptr<QWidget> view(WidgetExtension(new QWidget()).toSingleChildScrollView(options));
    // The wrapper returns a plain QWidget pointer, so the cast also proves which kind of view was
    // made.
    auto* scroll = qobject_cast<KXScrollView*>(view.get());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->scrollDirection(), Qt::Horizontal);
    // Differs from the clamping seen above, so the options really reach the view.
    EXPECT_EQ(scroll->physics(), ScrollPhysics::never);
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST(ScrollWrappersTest, BackgroundColourFillsBehindTheBox) {
    std::unique_ptr<QWidget> filled(BgColorExtension::backGroundColor(new QWidget(), Qt::green));
    filled->resize(20, 20);
    // The wrapped widget is a bare QWidget that paints nothing, so the green in the middle comes
    // from the box behind it.
    EXPECT_EQ(filled->grab().toImage().pixelColor(10, 10), QColor(Qt::green));
}

}  // namespace
