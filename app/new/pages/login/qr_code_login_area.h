#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "new/pages/login/qr_login_status.h"

class QrCodeBox;
class TaskSet;

// QR-code mode of the login window: asks the service for a one-time token, draws it as a QR
// code and polls until the phone confirmed, the code expired or something failed. Every
// request for a code and every stop starts a new session; an answer of an older session, or
// one arriving after the panel went, changes nothing.
class QrCodeLoginArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultLifetimeSeconds = 150;

    // `tasks` owns the code request and the poll.
    QrCodeLoginArea(TaskSet& tasks, std::function<void()> onBackToAccount,
                    QWidget* parent = nullptr);
    ~QrCodeLoginArea() override;

    // The remote poll interval in seconds (1 when absent or no number), kept within 1..60.
    static std::chrono::seconds pollingIntervalOf(int64_t remoteSeconds);
    // A code's lifetime from the "expSec" entry: 150 s when absent, no whole number, or not
    // above 0.
    static std::chrono::seconds lifetimeOf(const nlohmann::ordered_json& data);
    // The address drawn as code: the mobile-web host with the login action and the token.
    static QString qrAddressOf(const QString& token);

    QrLoginStatus qrStatus() const { return _qrStatus; }
    const QString& qrData() const { return _qrData; }
    int qrSession() const { return _qrSession; }
    bool isChecking() const { return _checking; }
    bool hasTimers() const { return _pollTimer != nullptr || _expireTimer != nullptr; }
    QrCodeBox* codeBox() const { return codeBox_; }
    // The overlay button of the failure statuses: a fresh code.
    void refreshCode() { _requestQrLogin(); }
    // The panel is leaving: its session ends now, before the widget itself goes.
    void dispose() { _stopQrLogin(); }
    // The pointer over the code (the hover guide shows while a code waits for a scan).
    void setHovering(bool hovering);

private:
    void _requestQrLogin();
    QCoro::Task<void> requestCode(int session);
    void _checkQrLogin(int session);
    QCoro::Task<void> poll(int session);
    QCoro::Task<void> handlePollAnswer(int session, const nlohmann::ordered_json& body);
    void _stopQrLogin();
    void _cancelTimers();
    void armPollTimer(int session);
    void armExpireTimer(int session, std::chrono::seconds lifetime);
    bool isCurrent(int session) const { return session == _qrSession; }
    void setStatus(QrLoginStatus status);
    void render();

    TaskSet& tasks_;
    std::function<void()> onBackToAccount_;
    bool _hovering = false;
    QrLoginStatus _qrStatus = QrLoginStatus::normal;
    // The timers' tasks run only while their object lives; cancelling deletes it.
    std::unique_ptr<QObject> _pollTimer;
    std::unique_ptr<QObject> _expireTimer;
    QString token;
    QString _deviceId;
    QString _qrData;
    int _qrSession = 0;
    bool _checking = false;
    QrCodeBox* codeBox_ = nullptr;
};
