#pragma once

#include <memory>
#include <stdexcept>

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

// Where a web-page share goes in WeChat.
enum class WxScene { session, timeline };

// A web page shared to WeChat.
struct WxWebPageShare {
    QString webPage;
    WxScene scene = WxScene::session;
    QString title;
    QString description;
    QByteArray thumbnail;  // PNG
};

// What WeChat answered to an earlier request, by kind.
struct WxResponse {
    enum class Kind {
        auth,
        share,
        launchMiniProgram,
        openBusinessView,
        openCustomerServiceChat,
        other
    };
    Kind kind = Kind::other;
    QString text;
};

// A binding call that could not reach WeChat.
class WxBindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The WeChat SDK as the application uses it. Failing calls throw WxBindingError.
class WxBinding : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // WeChat's answer to the share request.
    virtual QCoro::Task<bool> shareWebPage(WxWebPageShare share) = 0;
    virtual QCoro::Task<bool> isWeChatInstalled() = 0;

signals:
    void responded(const WxResponse& response);
};

// The desktop has no WeChat SDK: every call fails at once and nothing ever answers.
std::unique_ptr<WxBinding> createDesktopWxBinding();

// The one point of contact with WeChat: shares invitation pages and tells whether the client
// is installed. It changes no state of its own; WeChat's answers are only logged.
class WxManager {
public:
    // The manager of this process, on the desktop binding.
    static WxManager& instance();

    explicit WxManager(std::unique_ptr<WxBinding> binding);

    // Puts another binding in place of the current one (a test's recording binding).
    void setBinding(std::unique_ptr<WxBinding> binding);

    // Scene 0 shares to a chat, any other value to the timeline. Fails with the binding's error.
    QCoro::Task<bool> shareLnWeb(QString description, QByteArray thumbnail, QString title,
                                 QString webPage, int scene);
    // False when the binding cannot tell.
    QCoro::Task<bool> isInstalled();

private:
    static void _listener(const WxResponse& response);

    std::unique_ptr<WxBinding> binding_;
};
