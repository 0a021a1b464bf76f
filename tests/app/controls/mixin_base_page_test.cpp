#include <gtest/gtest.h>
#include <QTest>

#include "lib_base/base/mixin_base_page.h"

namespace {

// A bar title that counts how often the layout measures it.
class MeasuredTitle : public QWidget {
public:
    mutable int measured = 0;

    QSize sizeHint() const override {
        ++measured;
        return {120, 24};
    }
};

class BarTestPage : public MixinBasePage {
public:
    explicit BarTestPage(bool fullScreen) : fullScreen_(fullScreen) {}

    MeasuredTitle* title = nullptr;

protected:
    QWidget* onBuild() override { return new QWidget(); }
    QWidget* onTitleWidget() override { return title = new MeasuredTitle(); }
    bool onFullScreen() override { return fullScreen_; }

private:
    bool fullScreen_;
};

}  // namespace

// A full-screen page neither makes nor measures its bar (its title text, and with it the fonts)
// until the bar is asked for or shown.
TEST(MixinBasePageTest, TheBarIsMeasuredOnlyWhileItShows) {
    const struct {
        const char* name;
        bool fullScreen;
        bool barShown;
    } cases[] = {
        {"page with a bar", false, true},
        {"full-screen page", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarTestPage page(c.fullScreen);
        page.resize(800, 500);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // A full-screen page makes its bar only when asked for it.
        EXPECT_EQ(page.title != nullptr, c.barShown);
        EXPECT_EQ(page.appBar()->isVisible(), c.barShown);
        ASSERT_TRUE(page.title);
        EXPECT_EQ(page.title->measured > 0, c.barShown);

        page.upFullScreen(!c.fullScreen);
        QCoreApplication::processEvents();
        EXPECT_EQ(page.appBar()->isVisible(), !c.barShown);
        page.upFullScreen(false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(page.appBar()->isVisible());
        EXPECT_GT(page.title->measured, 0);
        EXPECT_EQ(page.title->geometry().size(), QSize(120, 24));
    }
}

// Leaving full screen makes the bar that nobody asked for yet, above the body, and shows it.
TEST(MixinBasePageTest, AFullScreenPageMakesItsBarWhenItLeavesFullScreen) {
    BarTestPage page(true);
    page.resize(800, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.title, nullptr);

    page.upFullScreen(false);
    ASSERT_TRUE(page.title);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.title->geometry().size() == QSize(120, 24); }));
    EXPECT_TRUE(page.appBar()->isVisible());
    EXPECT_EQ(page.appBar()->y(), 0);
    EXPECT_GE(page.body()->y(), page.appBar()->height());
}
