#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "config/font_config.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/base/base_tab_bar_page.h"

namespace {

// How a tab page extends the base: titles and bodies in the same order, the bar as its title,
// the bodies as its content.
class PointsTabTestPage : public BaseTabBarPage {
public:
    TabBarWidget* bar = nullptr;
    TabBarViewWidget* bodies = nullptr;
    QPointer<QLineEdit> rankingSearch;
    int bodiesBuilt = 0;

protected:
    QStringList onTabs() override {
        return {QStringLiteral("积分排名"), QStringLiteral("积分记录")};
    }
    QList<QWidget*> onTabWidgets() override {
        ++bodiesBuilt;
        rankingSearch = new QLineEdit();
        return {new KeepAliveWrapper(rankingSearch), new QLabel(QStringLiteral("积分记录"))};
    }
    QWidget* onTitleWidget() override {
        const QColor text = QColor::fromRgba(0xFF203D40);
        QColor faded = text;
        faded.setAlphaF(0.5);
        bar = onTabBar(text, faded);
        bar->setMinimumWidth(300);
        return bar;
    }
    QWidget* onBuild() override {
        bodies = onTabBarView();
        return bodies;
    }
};

}  // namespace

TEST(TabBarPageTest, BarAndBodiesShareOneSelectionAndBodiesKeepTheirState) {
    PointsTabTestPage page;
    page.resize(800, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(page.bar && page.bodies);
    EXPECT_EQ(page.tabController().length(), 2);
    EXPECT_EQ(page.bodies->count(), 2);

    page.rankingSearch->setText(QStringLiteral("张"));
    QTest::mouseClick(page.bar, Qt::LeftButton, {}, page.bar->tabRect(1).center().toPoint());
    EXPECT_EQ(page.tabController().index(), 1);
    EXPECT_EQ(page.bodies->currentIndex(), 1);
    EXPECT_FALSE(page.rankingSearch->isVisible());

    QTest::mouseClick(page.bar, Qt::LeftButton, {}, page.bar->tabRect(0).center().toPoint());
    EXPECT_EQ(page.bodies->currentIndex(), 0);
    ASSERT_TRUE(page.rankingSearch);
    EXPECT_TRUE(page.rankingSearch->isVisible());
    EXPECT_EQ(page.rankingSearch->text(), QStringLiteral("张"));
    EXPECT_EQ(page.bodiesBuilt, 1);
}

TEST(TabBarPageTest, TheBarHasTheBasesFixedLook) {
    PointsTabTestPage page;
    page.ensureBuilt();
    ASSERT_TRUE(page.bar);
    // Both titles at 16 x 0.9 and weight 600, whichever is selected.
    const qreal expected = font_config::font(QString(), 14.4, 600).pointSizeF();
    EXPECT_DOUBLE_EQ(page.bar->labelFont(true).pointSizeF(), expected);
    EXPECT_DOUBLE_EQ(page.bar->labelFont(false).pointSizeF(), expected);
    EXPECT_EQ(page.bar->labelFont(false).weight(), page.bar->labelFont(true).weight());
    // The mark is a transparent box: nothing shows under the selected tab.
    const auto* mark = std::get_if<BoxDecoration>(&page.bar->indicator());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->color.alpha(), 0);
    // Centred titles: the space left of the first equals the space right of the last.
    page.bar->resize(600, page.bar->sizeHint().height());
    EXPECT_NEAR(page.bar->tabRect(0).left(), 600 - page.bar->tabRect(1).right(), 1);
}
