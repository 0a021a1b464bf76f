/*
 * Opens the QR-code page by its route name above a home page, then checks its look and the way
 * back. The constructor builds the navigator, shows it and pushes the page; the controller
 * QRCodeLogic is registered while the page is open and is gone once the closed route is released.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QTest>

#include "framework/controller_registry.h"
#include "lib_base/widgets/text_view.h"
#include "new/pages/q_r_code/q_r_code_logic.h"
#include "new/pages/q_r_code/q_r_code_page.h"
#include "new/route/root_navigation.h"
#include "new/route/route_page.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"

namespace {

// A page to come back to, and the QR-code page as the application registers it.
const RouteTables& qrTestTables() {
    // Taking the factory from RoutePage::tables() puts the application's own registration under
    // test. The static keeps the returned reference valid.
    static const RouteTables tables(
        {
            {"/home", newTestPage<HomeTestPage>, {}},
            {RouteNames::kQrCode, RoutePage::tables().find(RouteNames::kQrCode), {}},
        },
        {});
    return tables;
}

class QrCodePageTest : public ::testing::Test {
protected:
    QrCodePageTest()
        : root_(RootNavigation::build(testNavigation(), "/home", qrTestTables(), nullptr)) {
        root_->resize(1229, 768);
        root_->show();
        RootNavigation::toNamed(testNavigation(), RouteNames::kQrCode);
        page_ = qobject_cast<QRCodePage*>(root_->currentRoute()->page());
        // Fatal assertions cannot be used in a constructor, so a wrong page leaves a null pointer
        // here and each test asserts on it first.
        if (page_) {
            page_->ensureBuilt();
        }
    }
    ~QrCodePageTest() override {
        root_.reset();
        releaseClosedRoutes();
    }

    std::unique_ptr<Navigator> root_;
    QRCodePage* page_ = nullptr;
};

TEST_F(QrCodePageTest, ShowsTheWhiteBoldTitleAndTheBackArrowOnBlack) {
    ASSERT_NE(page_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
    const QImage shot = page_->grab().toImage();
    // The sample lies two pixels in from the bottom right corner, away from the title and arrow at
    // the top.
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(Qt::black));

    auto* title = qobject_cast<TextView*>(page_->title());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->displayedText(), "扫描二维码");
    // An unset colour turns into an invalid QColor and an unset weight into 0, and both then fail.
    EXPECT_EQ(title->resolvedStyle().color.value_or(QColor()), QColor(Qt::white));
    EXPECT_GE(title->resolvedStyle().fontWeight.value_or(0), 600);
    EXPECT_EQ(title->y(), 90);
    // One pixel is allowed for rounding: a QRect 100 pixels wide at 0 has its centre at 49, while
    // half the width is 50.
    EXPECT_NEAR(title->geometry().center().x(), title->parentWidget()->width() / 2, 1);

    EXPECT_EQ(page_->backArrow()->pos(), QPoint(0, 40));
    EXPECT_EQ(page_->backArrow()->width(), 45);  // 50 at the image helpers' 0.9

    const QString shots = QCoreApplication::applicationDirPath() + "/screenshots";
    // Saving does not create folders, so the path has to exist first.
    QDir().mkpath(shots);
    EXPECT_TRUE(root_->grab().save(shots + "/qr_code_page.png"));
}

TEST_F(QrCodePageTest, TheBackArrowReturnsToThePreviousRouteAndTheControllerGoesWithThePage) {
    ASSERT_NE(page_, nullptr);
    EXPECT_TRUE(ControllerRegistry::instance().isRegistered<QRCodeLogic>());

    QTest::mouseClick(page_->backArrow(), Qt::LeftButton);
    EXPECT_EQ(shownPageClasses(*root_), QStringList{"HomeTestPage"});
    releaseClosedRoutes();
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<QRCodeLogic>());
}

}  // namespace
