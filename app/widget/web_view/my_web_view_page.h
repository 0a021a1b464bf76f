#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "base/base_page_state_fit.h"

class WebViewController;

// A pushed page showing one web address under a title.
class MyWebViewPage : public BasePageStateFit {
    Q_OBJECT
public:
    // Links of these schemes are never opened; the page hands them to `onSchemeLink`.
    struct SchemeLinks {
        QStringList schemes;
        std::function<void(const QString& link)> onSchemeLink;
    };

    explicit MyWebViewPage(QString privacyUrl, std::optional<QString> privacyName = std::nullopt,
                           bool isShowAppBar = true, SchemeLinks schemeLinks = {},
                           QWidget* parent = nullptr);

    const QString& privacyUrl() const { return privacyUrl_; }
    // None until the body is built with an address.
    WebViewController* controller() const { return _controller.get(); }

protected:
    QString setTitle() const override { return privacyName_.value_or(QString()); }
    bool isShowAppBar() const override { return isShowAppBar_; }
    QWidget* buildUI() override;

private:
    void handOverSchemeLink(const QString& link) const;

    QString privacyUrl_;
    std::optional<QString> privacyName_;
    bool isShowAppBar_;
    SchemeLinks schemeLinks_;
    std::shared_ptr<WebViewController> _controller;
};
