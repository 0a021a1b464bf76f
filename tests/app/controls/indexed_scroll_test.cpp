#include <gtest/gtest.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "lib_base/indexed_scroll/indexed_scroll_view.h"

namespace {

// Ten items 100 wide without gaps in a strip 200 wide with 16 on either side, placed 300 from
// the window's left so that window and strip positions differ: offsets run from 0 to 832.
class IndexedScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* row = new QWidget();
        auto* items = new QHBoxLayout(row);
        items->setContentsMargins(0, 0, 0, 0);
        items->setSpacing(0);
        QStringList keys;
        for (int index = 0; index < 10; ++index) {
            auto* item = new QLabel(QString::number(index));
            item->setObjectName(QStringLiteral("tab%1").arg(index));
            item->setFixedSize(100, 30);
            items->addWidget(item);
            keys << item->objectName();
        }
        keys << QStringLiteral("tabWithoutView");
        window_.resize(600, 60);
        strip_ = new IndexedScrollView({keys, &controller_, Qt::Horizontal, QMargins(16, 0, 16, 0)},
                                       row, &window_);
        strip_->setGeometry(300, 0, 200, 60);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QWidget window_;
    IndexedScrollController controller_;
    IndexedScrollView* strip_ = nullptr;
};

}  // namespace

TEST_F(IndexedScrollTest, JumpsToCentreTheItemWithinTheScrollRange) {
    const struct {
        int index;
        int offset;
    } jumps[] = {
        {5, 466},          // 16 + 500 - 100 + 50
        {5, 466},          // asked again from there, it stays
        {1, 66},  {0, 0},  // -34 is taken as 0
        {9, 832},          // 866 is taken as the largest offset
        {4, 366},
    };
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.index);
        controller_.scrollToIndex(jump.index);
        EXPECT_EQ(strip_->scrollOffset(), jump.offset);  // at once, no animation
    }
}

TEST_F(IndexedScrollTest, RefusesIndexesOutsideTheKeysAndItemsNotMounted) {
    const struct {
        int index;
        const char* message;
    } failures[] = {
        {-1, "Index out of range: -1"},
        {11, "Index out of range: 11"},
        {10, "Item with index 10 is not mounted"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.index);
        try {
            controller_.scrollToIndex(failure.index);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), failure.message);
        }
    }
    EXPECT_EQ(strip_->scrollOffset(), 0);
}

TEST_F(IndexedScrollTest, TheControllerScrollsOnlyTheLastAttachedLivingStrip) {
    auto* only = new QLabel();
    only->setObjectName("only");
    auto* later =
        new IndexedScrollView({{"only"}, &controller_, Qt::Horizontal, {}}, only, &window_);
    EXPECT_EQ(controller_.view(), later);
    controller_.scrollToIndex(0);
    EXPECT_EQ(strip_->scrollOffset(), 0);
    delete later;
    EXPECT_NO_THROW(controller_.scrollToIndex(5));  // nothing attached any more

    IndexedScrollController unattached;
    EXPECT_NO_THROW(unattached.scrollToIndex(3));
}
