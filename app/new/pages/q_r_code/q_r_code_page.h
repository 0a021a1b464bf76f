#pragma once

#include <memory>

#include "new/base/base_page.h"

class QRCodeLogic;

// The screen of "/qrCode": a black page with a white back arrow and the title "扫描二维码".
// It scans nothing; the arrow goes back one route on the application navigator.
class QRCodePage : public BasePage {
    Q_OBJECT

public:
    explicit QRCodePage(QWidget* parent = nullptr);
    ~QRCodePage() override;

    // Made with the page's view (ensureBuilt); none before.
    QWidget* backArrow() const { return backArrow_; }
    QWidget* title() const { return title_; }

protected:
    QColor onBackgroundColor() override { return Qt::black; }
    QWidget* onBuild() override;

private:
    std::shared_ptr<QRCodeLogic> logic_;
    QWidget* backArrow_ = nullptr;
    QWidget* title_ = nullptr;
};
