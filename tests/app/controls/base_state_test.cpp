/*
 * Shows a BaseState page and counts how often it builds its content, which must not exist before
 * the page is shown.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include "base/base_state.h"

namespace {

class CountingBaseState : public BaseState {
public:
    int builds = 0;

protected:
    QWidget* buildContent() override {
        ++builds;
        return new QLabel(QStringLiteral("content"));
    }
};

TEST(BaseStateTest, BuildsItsContentOnceFillingThePageAndAlwaysLetsItGo) {
    CountingBaseState page;
    EXPECT_EQ(page.content(), nullptr);
    page.resize(320, 200);
    page.show();
    QCoreApplication::processEvents();
    ASSERT_NE(page.content(), nullptr);
    EXPECT_EQ(page.content()->geometry(), page.rect());

    page.resize(500, 260);
    // Neither the resize nor the refresh may build again; the existing label has to grow with the
    // page to 500 by 260.
    page.refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.builds, 1);
    EXPECT_EQ(page.content()->geometry(), page.rect());
    EXPECT_TRUE(page.onWillPop());
}

}  // namespace
