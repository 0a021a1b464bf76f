#pragma once

#include <memory>

#include "lib_base/base/qv_base_page.h"

class CustomText;
class ImageItem;
class OneLoginLogic;
class TapTarget;
class TextView;
struct HomeServices;
struct OneLoginState;

// The one-tap login screen of the route "/oneLogin": the device account's number, "登录" with
// its busy indicator, "其他方式登录" and the consent to the terms. Its controller is registered
// while the page lives.
class OneLoginPage : public QVBasePage {
    Q_OBJECT
public:
    explicit OneLoginPage(const HomeServices& services, QWidget* parent = nullptr);
    ~OneLoginPage() override;

    OneLoginLogic& logic() const { return *logic_; }
    OneLoginState& state() const;

    // The views, for tests and grabs.
    TapTarget* loginButton() const { return loginButton_; }
    QWidget* busyIndicator() const { return busyIndicator_; }
    TapTarget* otherWaysButton() const { return otherWaysButton_; }
    TapTarget* consentCheck() const { return consentCheck_; }
    TextView* consentText() const { return consentText_; }
    TapTarget* closeButton() const { return closeButton_; }
    CustomText* phoneText() const { return phoneText_; }

protected:
    QWidget* onBuild() override;
    bool onFullScreen() override { return true; }
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildColumn();
    QWidget* buildLoginButton();
    QWidget* buildOtherWaysButton();
    QWidget* buildConsentRow();
    TextView* buildConsentText();
    void openOtherWays();
    void refresh();

    const HomeServices& services_;
    std::shared_ptr<OneLoginLogic> logic_;
    CustomText* phoneText_ = nullptr;
    TapTarget* loginButton_ = nullptr;
    QWidget* busyIndicator_ = nullptr;
    TapTarget* otherWaysButton_ = nullptr;
    TapTarget* consentCheck_ = nullptr;
    ImageItem* checkImage_ = nullptr;
    TextView* consentText_ = nullptr;
    TapTarget* closeButton_ = nullptr;
};
