#include "new/pages/login/qr_code_login_area.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "http/login_diagnostics_interceptor.h"
#include "http/qv_http_manager.h"
#include "lib_base/widgets/tap_target.h"
#include "new/model/get_info_model.h"
#include "new/pages/login/qr_code_box.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "service/online_args/online_param_map.h"
#include "service/online_args/online_param_util.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/stack_trace.h"
#include "utils/user_utils.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

using QrJson = nlohmann::ordered_json;

const QString kQrRequestPath = QStringLiteral("nuvoPay/Login/zelTest/v3/desktop/requestLogin.do");
const QString kQrCheckPath = QStringLiteral("nuvoPay/Login/zelTest/v3/desktop/checkLogin.do");
const QString kQrLogTag = QStringLiteral("LoginFlow");
constexpr int64_t kQrMaxIntervalSeconds = 60;

// A JSON value as the text the answers are compared by ("200" for 200 and "200").
QString qrValueText(const QrJson& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

QrJson qrMember(const QrJson& object, const char* key) {
    if (!object.is_object()) {
        return QrJson();
    }
    const auto found = object.find(key);
    return found == object.end() ? QrJson() : *found;
}

QString qrErrorText(const std::exception& error) {
    return qrValueText(LoginDiagnosticsInterceptor::sanitize(QrJson(std::string(error.what()))));
}

void qrLog(const QString& line) {
    clog(QStringLiteral("[LoginFlow] ") + line, kQrLogTag);
}

QVRequestOptions qrRequestOptions() {
    QVRequestOptions options;
    options.showToastOnError = false;
    options.isPrint = false;  // answers carry the token and the user record
    return options;
}

QCoro::Task<std::optional<QrJson>> qrGet(QString path, QVRequestOptions options) {
    auto pending = sessionHttp().getRequest<JsonValue>(std::move(path), std::move(options));
    const std::optional<JsonValue> reply = co_await std::move(pending);
    if (!reply) {
        co_return std::nullopt;
    }
    co_return reply->json();
}

}  // namespace

QrCodeLoginArea::QrCodeLoginArea(TaskSet& tasks, std::function<void()> onBackToAccount,
                                 QWidget* parent)
    : QWidget(parent), tasks_(tasks), onBackToAccount_(std::move(onBackToAccount)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, desktopLength(68), 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const QColor ink = QColor::fromRgba(0xFF203D40);
    column->addWidget(new CustomText(QStringLiteral("手机扫码  快速登录"),
                                     font_config::textStyle(font_config::kMediumWeight, 17), ink),
                      0, Qt::AlignHCenter);
    column->addSpacing(desktopLength(8));
    TextSpan instruction;
    instruction.style =
        CustomText::styleOf(font_config::textStyle(font_config::kNormalWeight, 13), ink);
    TextStyle accent = instruction.style;
    accent.color = QColor::fromRgba(KXTheme::kAccentColor);
    instruction.children = {
        {QStringLiteral("使用OravinSonaraAPP扫码：「"), instruction.style, {}, {}},
        {QStringLiteral("我的—右上角"), accent, {}, {}},
        {QStringLiteral("」扫码"), instruction.style, {}, {}}};
    column->addWidget(new TextView(std::move(instruction)), 0, Qt::AlignHCenter);
    column->addSpacing(desktopLength(20));
    codeBox_ =
        new QrCodeBox([this] { refreshCode(); }, [this](bool hovering) { setHovering(hovering); });
    column->addWidget(codeBox_, 0, Qt::AlignHCenter);
    column->addSpacing(desktopLength(20));
    auto* back =
        new TapTarget(new CustomText(QStringLiteral("返回账号登录"),
                                     font_config::textStyle(font_config::kNormalWeight, 11),
                                     QColor::fromRgba(KXTheme::kAccentColor)),
                      [this] { onBackToAccount_(); });
    back->setObjectName(QStringLiteral("backToAccount"));
    back->setCursor(Qt::PointingHandCursor);
    column->addWidget(back, 0, Qt::AlignHCenter);
    render();
    _requestQrLogin();
}

QrCodeLoginArea::~QrCodeLoginArea() {
    _stopQrLogin();
}

std::chrono::seconds QrCodeLoginArea::pollingIntervalOf(int64_t remoteSeconds) {
    return std::chrono::seconds(std::clamp<int64_t>(remoteSeconds, 1, kQrMaxIntervalSeconds));
}

std::chrono::seconds QrCodeLoginArea::lifetimeOf(const nlohmann::ordered_json& data) {
    bool isNumber = false;
    const int seconds = qrValueText(qrMember(data, "expSec")).toInt(&isNumber);
    return std::chrono::seconds(isNumber && seconds > 0 ? seconds : kDefaultLifetimeSeconds);
}

QString QrCodeLoginArea::qrAddressOf(const QString& token) {
    QString host = onlineParamHosts().h5;
    while (host.endsWith(u'/')) {
        host.chop(1);
    }
    return host + QStringLiteral("/?action=desktoplogin&token=") +
           QString::fromLatin1(QUrl::toPercentEncoding(token));
}

void QrCodeLoginArea::setHovering(bool hovering) {
    if (_hovering != hovering) {
        _hovering = hovering;
        render();
    }
}

void QrCodeLoginArea::setStatus(QrLoginStatus status) {
    _qrStatus = status;
    render();
}

void QrCodeLoginArea::render() {
    codeBox_->showState(_qrStatus, _qrData, _hovering);
}

void QrCodeLoginArea::_requestQrLogin() {
    _cancelTimers();
    const int session = ++_qrSession;
    token.clear();
    _deviceId.clear();
    _checking = false;
    _qrStatus = QrLoginStatus::normal;
    _hovering = false;
    _qrData.clear();
    render();
    tasks_.start(requestCode(session));
}

QCoro::Task<void> QrCodeLoginArea::requestCode(int session) {
    QPointer<QrCodeLoginArea> self(this);
    try {
        const QString deviceId = co_await UserUtils::getWindowsDeviceId();
        if (!self || !isCurrent(session)) {
            co_return;
        }
        _deviceId = deviceId;
        const std::optional<QrJson> answer = co_await qrGet(kQrRequestPath, qrRequestOptions());
        if (!self || !isCurrent(session)) {
            co_return;
        }
        const QrJson body = answer && answer->is_object() ? *answer : QrJson();
        const QrJson data = qrMember(body, "data");
        const QrJson tokenValue = qrMember(data, "token");
        const QString newToken = tokenValue.is_string()
                                     ? QString::fromStdString(tokenValue.get<std::string>())
                                     : qrValueText(tokenValue);
        const QString code = qrValueText(qrMember(body, "code"));
        if (code != u"200" || newToken.isEmpty()) {
            qrLog(QStringLiteral("qr_fetch_failed session=") + QString::number(session) +
                  QStringLiteral(" code=") + code + QStringLiteral(" tokenPresent=") +
                  (newToken.isEmpty() ? QStringLiteral("false") : QStringLiteral("true")));
            setStatus(QrLoginStatus::fetchFailed);
            co_return;
        }
        token = newToken;
        _qrData = qrAddressOf(newToken);
        render();
        armExpireTimer(session, lifetimeOf(data));
        armPollTimer(session);
    } catch (const std::exception& error) {
        qrLog(QStringLiteral("qr_fetch_exception session=") + QString::number(session) +
              QStringLiteral(" error=") + qrErrorText(error) + QStringLiteral(" stack=") +
              currentStackTrace());
        if (self && isCurrent(session)) {
            setStatus(QrLoginStatus::fetchFailed);
        }
    }
}

void QrCodeLoginArea::armExpireTimer(int session, std::chrono::seconds lifetime) {
    _expireTimer = std::make_unique<QObject>();
    DelayScheduler::system().schedule(lifetime, _expireTimer.get(), [this, session] {
        if (isCurrent(session)) {
            _requestQrLogin();
        }
    });
}

void QrCodeLoginArea::armPollTimer(int session) {
    if (!_pollTimer) {
        _pollTimer = std::make_unique<QObject>();
    }
    const auto interval = pollingIntervalOf(
        onlineParams().getInt(QStringLiteral("desktop_qr_login_poll_interval_seconds")));
    DelayScheduler::system().schedule(interval, _pollTimer.get(), [this, session] {
        armPollTimer(session);
        _checkQrLogin(session);
    });
}

void QrCodeLoginArea::_checkQrLogin(int session) {
    if (_checking || !isCurrent(session) || token.isEmpty()) {
        return;
    }
    _checking = true;
    tasks_.start(poll(session));
}

QCoro::Task<void> QrCodeLoginArea::poll(int session) {
    QPointer<QrCodeLoginArea> self(this);
    try {
        QVRequestOptions options = qrRequestOptions();
        const QString sentToken = token;
        const QString deviceId = _deviceId;
        options.data = [sentToken, deviceId](DataBuild& data) {
            data.put(QStringLiteral("token"), sentToken.toStdString());
            data.put(QStringLiteral("deviceId"), deviceId.toStdString());
        };
        const std::optional<QrJson> answer = co_await qrGet(kQrCheckPath, std::move(options));
        if (!self) {
            co_return;
        }
        if (!isCurrent(session)) {
            co_return;
        }
        const QrJson body = answer.value_or(QrJson());
        co_await handlePollAnswer(session, body);
        if (self && isCurrent(session)) {
            _checking = false;
        }
    } catch (const std::exception& error) {
        qrLog(QStringLiteral("qr_login_exception session=") + QString::number(session) +
              QStringLiteral(" error=") + qrErrorText(error) + QStringLiteral(" stack=") +
              currentStackTrace());
        if (self && isCurrent(session)) {
            _cancelTimers();
            setStatus(QrLoginStatus::failed);
            _checking = false;
        }
    }
}

QCoro::Task<void> QrCodeLoginArea::handlePollAnswer(int session,
                                                    const nlohmann::ordered_json& body) {
    const QString code = qrValueText(qrMember(body, "code"));
    if (code == u"200") {
        const QrJson user = qrMember(qrMember(body, "data"), "user");
        if (!user.is_object()) {
            qrLog(QStringLiteral("qr_missing_user session=") + QString::number(session));
            _cancelTimers();
            setStatus(QrLoginStatus::failed);
            co_return;
        }
        UserInfo record = UserInfo::fromJson(user);
        _stopQrLogin();
        co_await UserUtil::loginSuccess(std::move(record));
    } else if (code == u"501") {
        _cancelTimers();
        setStatus(QrLoginStatus::expired);
    } else if (code == u"502") {
        if (_qrStatus != QrLoginStatus::normal) {
            setStatus(QrLoginStatus::normal);
        }
    } else if (code == u"503") {
        if (_qrStatus != QrLoginStatus::scanned) {
            setStatus(QrLoginStatus::scanned);
        }
    } else {
        _cancelTimers();
        setStatus(QrLoginStatus::failed);
    }
}

void QrCodeLoginArea::_stopQrLogin() {
    ++_qrSession;
    _cancelTimers();
    token.clear();
    _checking = false;
}

void QrCodeLoginArea::_cancelTimers() {
    _pollTimer.reset();
    _expireTimer.reset();
}
