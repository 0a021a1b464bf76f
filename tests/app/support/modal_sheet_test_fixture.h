#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "lib_base/route/navigator.h"
#include "support/slidable_animation_driver.h"
#include "support/test_navigation.h"

// A window holding the root navigator with one plain page, which is also the navigator the
// current desktop tab navigates on (the close buttons go back through it).
class RootNavigatorWindowTest : public ::testing::Test {
protected:
    void open(QSize size = {1024, 768}) {
        window_ = std::make_unique<QWidget>();
        window_->resize(size);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        options.onGenerateRoute = [](const RouteSettings& settings) {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("basePage"));
            page->setAutoFillBackground(true);
            return std::make_unique<Route>(settings, page);
        };
        navigator_ = testNavigation().buildRoot(std::move(options), nullptr);
        layout->addWidget(navigator_);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        testNavigation().setCurrentDesktopNavigatorSource(
            [] { return &testNavigation().rootKey(); });
    }

    void TearDown() override {
        testNavigation().setCurrentDesktopNavigatorSource({});
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget* basePage() const { return navigator_->routes().first()->page(); }
    QWidget* topPage() const { return navigator_->currentRoute()->page(); }
    int routeCount() const { return static_cast<int>(navigator_->routes().size()); }

    void click(QWidget* widget, QPoint at) {
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(window_.get(), at));
        QCoreApplication::processEvents();
    }
    void clickWindow(QPoint at) {
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    ManualAnimationDriver animations_;
    std::unique_ptr<QWidget> window_;
    Navigator* navigator_ = nullptr;
};
