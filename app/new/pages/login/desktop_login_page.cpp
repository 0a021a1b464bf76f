#include "new/pages/login/desktop_login_page.h"

#include <exception>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/widgets/box_fit.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "lib_base/widgets/tap_target.h"
#include "new/pages/login/account_form_parts.h"
#include "new/pages/login/forget_password_area.h"
#include "new/pages/login/login_form_area.h"
#include "new/pages/login/phone_form_area.h"
#include "new/pages/login/qr_code_login_area.h"
#include "new/pages/login/register_form_area.h"
#include "page/home/home_services.h"
#include "theme/kx_theme.h"
#include "utils/clock.h"
#include "utils/clog.h"
#include "utils/desktop_device_login_guard.h"
#include "utils/user_utils.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kLoginCardWidth = 824;
constexpr qreal kLoginCardHeight = 441;
constexpr qreal kLoginPanelWidth = 412;
constexpr qreal kLoginTitleBarHeight = 40;
constexpr qreal kModeSwitchSize = 75;
constexpr qreal kModeIconSize = 28;
const QColor kLoginInk = QColor::fromRgba(0xFF203D40);

// A widget that keeps its background picture stretched over its whole area.
class PictureBackedArea : public QWidget {
public:
    PictureBackedArea(const QString& picture, BoxFit fit, QColor fill) : fill_(fill) {
        ImageItem::Options look;
        look.fit = fit;
        look.drawnEachPaint = true;
        background_ = new ImageItem(picture, look, this);
        background_->lower();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        ImageItem::Options look = background_->options();
        look.width = width();
        look.height = height();
        const QString source = background_->source();
        delete background_;
        background_ = new ImageItem(source, look, this);
        background_->setGeometry(rect());
        background_->lower();
        background_->show();
    }
    void paintEvent(QPaintEvent*) override {
        if (fill_.alpha() > 0) {
            QPainter(this).fillRect(rect(), fill_);
        }
    }

private:
    ImageItem* background_;
    QColor fill_;
};

// The card's folded upper right corner holding the icon of the other way in.
class ModeSwitchCorner : public QWidget {
public:
    explicit ModeSwitchCorner(QWidget* icon) {
        const int side = desktopLength(kModeSwitchSize);
        setFixedSize(side, side);
        icon->setParent(this);
        const int inset = desktopLength(10);
        icon->move(side - inset - desktopLength(kModeIconSize), inset);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor fold = QColor::fromRgba(KXTheme::kAccentColor);
        fold.setAlphaF(0.14);
        painter.setBrush(fold);
        const qreal radius = SizeExtension::setWidth(9);
        QPainterPath corner;
        corner.moveTo(0, 0);
        corner.lineTo(width() - radius, 0);
        corner.quadTo(width(), 0, width(), radius);
        corner.lineTo(width(), height());
        corner.closeSubpath();
        painter.drawPath(corner);
    }
};

}  // namespace

DesktopLoginHooks& desktopLoginHooks() {
    return AppContext::current("The login window's hooks").state<DesktopLoginHooks>();
}

DesktopLoginSteps DesktopLoginSteps::production() {
    DesktopLoginSteps steps;
    steps.initApp = [] { desktopLoginHooks().initApp(); };
    steps.logOut = [] { return UserUtils::logOut(); };
    steps.restoreWindowSize = [] {
        if (const auto& restore = desktopLoginHooks().restoreWindowSize) {
            restore();
        }
    };
    steps.clock = &Clock::system();
    return steps;
}

DesktopLoginPage::DesktopLoginPage(const HomeServices& services, QWidget* parent)
    : DesktopLoginPage(services, DesktopLoginSteps::production(), parent) {}

DesktopLoginPage::DesktopLoginPage(const HomeServices& services, DesktopLoginSteps steps,
                                   QWidget* parent)
    : QWidget(parent), services_(services), steps_(std::move(steps)) {
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor::fromRgba(0xFFE7E8EF));
    setPalette(look);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    titleBar_ = new QWidget;
    titleBar_->setObjectName(QStringLiteral("loginTitleBar"));
    titleBar_->setFixedHeight(desktopLength(kLoginTitleBarHeight));
    auto* titleRow = new QHBoxLayout(titleBar_);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    titleRow->addWidget(desktopLoginHooks().dragArea(), 1);
    titleRow->addWidget(desktopLoginHooks().windowButtons(), 0, Qt::AlignTop);
    column->addWidget(titleBar_);

    auto* area = new PictureBackedArea(QStringLiteral("assets/image/windows/pctest_bg@2x.png"),
                                       BoxFit::fill, QColor::fromRgba(0xFFE7E8EF));
    auto* areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(0, 0, 0, desktopLength(14));
    areaColumn->addStretch();
    areaColumn->addWidget(buildCard(), 0, Qt::AlignHCenter);
    areaColumn->addStretch();
    areaColumn->addWidget(buildFooter(), 0, Qt::AlignHCenter);
    column->addWidget(area, 1);

    _buildForm();
    if (steps_.restoreWindowSize) {
        steps_.restoreWindowSize();
    }
    services_.tasks.start(_initialize());
}

QWidget* DesktopLoginPage::buildCard() {
    auto* halves = new QWidget;
    halves->setFixedSize(desktopLength(kLoginCardWidth), desktopLength(kLoginCardHeight));
    auto* row = new QHBoxLayout(halves);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildVisionPanel(), 1);
    panelHolder_ = new QWidget;
    panelHolder_->setFixedSize(desktopLength(kLoginPanelWidth), desktopLength(kLoginCardHeight));
    auto* holderLayout = new QVBoxLayout(panelHolder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(panelHolder_);

    modeIcon_ = new ImageItem(QString(), SizeExtension::setWidth(kModeIconSize),
                              SizeExtension::setWidth(kModeIconSize));
    modeSwitch_ = new TapTarget(
        new ModeSwitchCorner(modeIcon_), [this] { toggleMode(); }, panelHolder_);
    modeSwitch_->setObjectName(QStringLiteral("loginModeSwitch"));
    modeSwitch_->setCursor(Qt::PointingHandCursor);
    const int side = desktopLength(kModeSwitchSize);
    modeSwitch_->setGeometry(panelHolder_->width() - side, 0, side, side);
    updateModeSwitch();
    return new DesktopBox(halves, 9, Qt::white, std::nullopt);
}

QWidget* DesktopLoginPage::buildVisionPanel() {
    auto* vision =
        new PictureBackedArea(QStringLiteral("assets/image/windows/pctest_img_loginvision@2x.png"),
                              BoxFit::cover, Qt::transparent);
    auto* column = new QVBoxLayout(vision);
    column->setContentsMargins(desktopLength(24), desktopLength(60), desktopLength(24), 0);
    column->setSpacing(desktopLength(12));
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/windows/pctest_img_loginlogo@2x.png"),
                      SizeExtension::setWidth(144), SizeExtension::setWidth(26)),
        0, Qt::AlignHCenter);
    column->addWidget(
        centredAccountText(QStringLiteral("OravinSonara系统"),
                           font_config::textStyle(font_config::kBoldWeight, 23), kLoginInk),
        0, Qt::AlignHCenter);
    TextSpan slogan;
    slogan.style =
        CustomText::styleOf(font_config::textStyle(font_config::kNormalWeight, 12), kLoginInk);
    TextStyle highlight = slogan.style;
    highlight.color = QColor::fromRgba(KXTheme::kAccentColor);
    slogan.children = {
        {QStringLiteral("超"), slogan.style, {}, {}},
        {QStringLiteral("3000万+用户"), highlight, {}, {}},
        {QStringLiteral("都在用· AI赋能让普通话学习更省心省力"), slogan.style, {}, {}}};
    column->addWidget(new TextView(std::move(slogan)), 0, Qt::AlignHCenter);
    return vision;
}

QWidget* DesktopLoginPage::buildFooter() {
    auto* footer = new QWidget;
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(desktopLength(2));
    const QColor ink = KXTheme::ff203d40With50();
    for (const QString& line :
         {QStringLiteral("V1.0"), QStringLiteral("Copyright © 2026 Oravin 版权所有 隐私政策")}) {
        column->addWidget(
            centredAccountText(line, font_config::textStyle(font_config::kNormalWeight, 9), ink), 0,
            Qt::AlignHCenter);
    }
    return footer;
}

void DesktopLoginPage::updateModeSwitch() {
    modeIcon_->setSource(_loginMode == DesktopLoginMode::phone
                             ? QStringLiteral("assets/image/windows/pctest_ic_qrcode.png")
                             : QStringLiteral("assets/image/windows/pctest_ic_phone.png"));
    modeSwitch_->raise();
}

QCoro::Task<void> DesktopLoginPage::_initialize() {
    QPointer<DesktopLoginPage> self(this);
    try {
        DesktopDeviceLoginGuard::reset();
        steps_.initApp();
        auto logOut = steps_.logOut();
        co_await std::move(logOut);
    } catch (const std::exception& error) {
        clog(QStringLiteral("login window initialisation failed: ") +
             QString::fromUtf8(error.what()));
    }
    if (self) {
        _setStep(kPhoneStep);
    }
}

void DesktopLoginPage::_setStep(int step) {
    _formStep = step;
    _buildForm();
}

void DesktopLoginPage::onPhoneChecked(const QString& phone, bool isRegistered,
                                      LoginType loginType) {
    _phone = phone;
    _isRegistered = isRegistered;
    _suggestedLoginType = loginType;
    _formStep = kAccountStep;
    _buildForm();
}

void DesktopLoginPage::onBackToAccount() {
    _loginMode = DesktopLoginMode::phone;
    _buildForm();
}

void DesktopLoginPage::toggleMode() {
    _loginMode =
        _loginMode == DesktopLoginMode::qrCode ? DesktopLoginMode::phone : DesktopLoginMode::qrCode;
    _buildForm();
}

void DesktopLoginPage::_buildForm() {
    // A panel of the same kind stays; another kind replaces it and starts empty.
    QString key;
    if (_loginMode == DesktopLoginMode::qrCode) {
        key = QStringLiteral("qr");
    } else if (_formStep == kLoadingStep || _formStep == kPhoneStep) {
        key = QString::number(_formStep);
    } else if (_formStep == kAccountStep) {
        key = (_isRegistered ? QStringLiteral("login:") : QStringLiteral("register:")) + _phone;
    } else {
        key = QStringLiteral("reset");
    }
    if (key == panelKey_ && panel_) {
        return;
    }
    panelKey_ = key;
    if (panel_) {
        // The old panel may be running the tap that brought us here: it goes once that is done,
        // but a QR session ends now.
        if (auto* qrCode = qobject_cast<QrCodeLoginArea*>(panel_)) {
            qrCode->dispose();
        }
        panel_->hide();
        panel_->deleteLater();
    }
    panel_ = newPanel();
    panelHolder_->layout()->addWidget(panel_);
    panel_->show();
    updateModeSwitch();
}

QWidget* DesktopLoginPage::newPanel() {
    const auto onStep = [this](int step) { _setStep(step); };
    if (_loginMode == DesktopLoginMode::qrCode) {
        return new QrCodeLoginArea(services_.tasks, [this] { onBackToAccount(); });
    }
    switch (_formStep) {
        case kLoadingStep: {
            auto* loading = new QWidget;
            auto* centre = new QVBoxLayout(loading);
            centre->addWidget(
                new ProgressRing(SizeExtension::setWidth(28), SizeExtension::setWidth(3),
                                 QColor::fromRgba(KXTheme::kAccentColor)),
                0, Qt::AlignCenter);
            return loading;
        }
        case kPhoneStep:
            return new PhoneFormArea(
                services_.tasks, services_.preferences,
                [this](const QString& phone, bool isRegistered, LoginType loginType) {
                    onPhoneChecked(phone, isRegistered, loginType);
                });
        case kAccountStep:
            if (_isRegistered) {
                return new LoginFormArea(services_.tasks, _phone, _suggestedLoginType, onStep);
            }
            return new RegisterFormArea(services_.tasks, _phone, onStep,
                                        steps_.clock ? *steps_.clock : Clock::system());
        default:
            return new ForgetPasswordArea(services_.tasks, onStep);
    }
}
