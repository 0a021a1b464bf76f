#include "common/manager/wx_manager.h"

#include <QDebug>

#include "framework/app_context.h"

namespace {

class DesktopWxBinding : public WxBinding {
public:
    QCoro::Task<bool> shareWebPage(WxWebPageShare) override { throw notAvailable(); }
    QCoro::Task<bool> isWeChatInstalled() override { throw notAvailable(); }

private:
    static WxBindingError notAvailable() {
        return WxBindingError("WeChat is not available on this platform");
    }
};

QString wxResponsePrefix(WxResponse::Kind kind) {
    switch (kind) {
        case WxResponse::Kind::auth:
            return QStringLiteral("WeChatAuthResponse ");
        case WxResponse::Kind::share:
            return QStringLiteral("WeChatShareResponse ");
        case WxResponse::Kind::launchMiniProgram:
            return QStringLiteral("WeChatLaunchMiniProgramResponse ");
        case WxResponse::Kind::openBusinessView:
            return QStringLiteral("WeChatOpenBusinessViewResponse ");
        case WxResponse::Kind::openCustomerServiceChat:
            return QStringLiteral("WeChatOpenCustomerServiceChatResponse ");
        case WxResponse::Kind::other:
            break;
    }
    return {};
}

}  // namespace

std::unique_ptr<WxBinding> createDesktopWxBinding() {
    return std::make_unique<DesktopWxBinding>();
}

WxManager& WxManager::instance() {
    return AppContext::current("The WeChat manager").wx();
}

WxManager::WxManager(std::unique_ptr<WxBinding> binding) {
    setBinding(std::move(binding));
}

void WxManager::setBinding(std::unique_ptr<WxBinding> binding) {
    binding_ = std::move(binding);
    QObject::connect(binding_.get(), &WxBinding::responded, &WxManager::_listener);
}

QCoro::Task<bool> WxManager::shareLnWeb(QString description, QByteArray thumbnail, QString title,
                                        QString webPage, int scene) {
    WxWebPageShare share{std::move(webPage), scene == 0 ? WxScene::session : WxScene::timeline,
                         std::move(title), std::move(description), std::move(thumbnail)};
    co_return co_await binding_->shareWebPage(std::move(share));
}

QCoro::Task<bool> WxManager::isInstalled() {
    try {
        co_return co_await binding_->isWeChatInstalled();
    } catch (const std::exception&) {
        co_return false;
    }
}

void WxManager::_listener(const WxResponse& response) {
    const QString prefix = wxResponsePrefix(response.kind);
    if (!prefix.isEmpty()) {
        qDebug().noquote() << prefix + response.text;
    }
}
