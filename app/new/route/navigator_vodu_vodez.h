#pragma once

#include "framework/vodu_vodez.h"

class AppNavigation;

// The route helper over the application's navigators: the current desktop tab's, and the root
// navigator for going back to the login.
class NavigatorVoduVodez : public VoduVodez {
public:
    explicit NavigatorVoduVodez(AppNavigation& navigation) : navigation_(navigation) {}

    const QStringList& pageNames() const override { return pageNames_; }
    void clearPageNames() override { pageNames_.clear(); }

    std::optional<QFuture<QVariant>> to(const PageBuilder& builder,
                                        const QVariant& arguments) override;
    void back(const QVariant& result, bool checkDesktop) override;
    std::optional<QFuture<QVariant>> replace(const PageBuilder& builder) override;
    std::optional<QFuture<QVariant>> replaceDesktop(const PageBuilder& builder) override;
    void backToLogin(const PageBuilder& builder) override;
    QVariant getArgs(const QWidget* context) const override;

private:
    AppNavigation& navigation_;
    QStringList pageNames_;
};
