/*
 * Shows a minimal page built on DeskTopBasePageStateFit and checks it in a real window. The base
 * calls buildUI for the content and initStateAsync for the start-up work, and the test waits for
 * both the exposed window and that call before it saves an image.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include "base/desktop_base_page_state_fit.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "theme/kx_theme.h"

namespace {

// How a desktop screen extends the base: it builds its content in buildUI and changes the
// frame only through the settings it overrides; here no scrolling, the rest as the base gives.
class ExampleRecordsPage : public DeskTopBasePageStateFit {
public:
    // Counts the calls of initStateAsync, so the test can tell one call from none or several.
    int startedAfterFirstFrame = 0;

protected:
    bool isScrollable() const override { return false; }

    QWidget* buildUI() override {
        auto* content = new QWidget();
        auto* column = new QVBoxLayout(content);
        StringExtension::TextOptions title;
        title.bold = true;
        title.color = QColor::fromRgba(KXTheme::kBaseTextColor);
        column->addWidget(StringExtension::toText(QStringLiteral("训练记录"), 20, title));
        TabBarWidget::Options bar;
        bar.tabs = {QStringLiteral("字词"), QStringLiteral("文章")};
        // The bar and the view below get the same controller, which keeps the selected tab and the
        // shown content in step.
        bar.controller = &tabs_;
        bar.labelFontSize = 16;
        bar.unselectedLabelFontSize = 16;
        bar.labelColor = QColor::fromRgba(0xFF3C69F8);
        bar.unselectedLabelColor = KXTheme::ff203d40With50();
        bar.tabAlignment = TabAlignment::center;
        column->addWidget(new TabBarWidget(bar));
        // The stretch factor of 1 gives the tab content all the height that the title and the bar
        // leave.
        column->addWidget(
            new TabBarViewWidget(&tabs_,
                                 {new KeepAliveWrapper(StringExtension::toText("字词记录", 14)),
                                  new KeepAliveWrapper(StringExtension::toText("文章记录", 14))}),
            1);
        return content;
    }

    void initStateAsync() override { ++startedAfterFirstFrame; }

private:
    TabController tabs_{2};
};

}  // namespace

TEST(ExamplePageTest, ExtendsTheDesktopBaseAndIsGrabbed) {
    ExampleRecordsPage page;
    page.resize(1024, 640);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The hook runs later than show(), so the event loop has to turn until the count is 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.startedAfterFirstFrame == 1; }));
    EXPECT_TRUE(page.backBar()->isVisible());
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath("example_page.png");
    ASSERT_TRUE(page.grab().save(file));
}
