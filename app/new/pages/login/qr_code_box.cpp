#include "new/pages/login/qr_code_box.h"

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "lib_base/widgets/tap_target.h"
#include "new/pages/login/account_form_parts.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kQrBoxSize = 146;
constexpr qreal kQrGuideCodeSize = 96;
constexpr qreal kQrGuideWidth = 214;
constexpr qreal kQrQuietZone = 8;
constexpr qreal kQrOverlayReach = 3;
constexpr qreal kQrCentreLogo = 32;
const QColor kQrInk = QColor::fromRgba(0xFF203D40);
constexpr char kQrHoverGuideKey[] = "qr-code-hover-guide";
constexpr int kQrCrossFadeMs = 160;

// Runs the widget's opacity from `from` to `to`; the effect goes when the fade ends.
void fadeOpacity(QWidget* widget, qreal from, qreal to) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(from);
    widget->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", effect);
    fade->setDuration(kQrCrossFadeMs);
    fade->setStartValue(from);
    fade->setEndValue(to);
    QObject::connect(fade, &QPropertyAnimation::finished, widget,
                     [widget] { widget->setGraphicsEffect(nullptr); });
    fade->start();
}

struct QrStatusLook {
    const char* icon;
    const char16_t* title;
    const char16_t* hint;
    const char16_t* button;  // none: no button
};

QrStatusLook qrStatusLook(QrLoginStatus status) {
    switch (status) {
        case QrLoginStatus::fetchFailed:
            return {"assets/image/windows/buy_ic_notice.png", u"获取失败", u"点击刷新", u"刷新"};
        case QrLoginStatus::expired:
            return {"assets/image/windows/buy_ic_refresh.png", u"二维码失效", u"点击刷新", u"刷新"};
        case QrLoginStatus::scanned:
            return {"assets/image/windows/buy_ic_achieve.png", u"扫码成功", u"请在手机上确认",
                    nullptr};
        case QrLoginStatus::failed:
        case QrLoginStatus::normal:
            break;
    }
    return {"assets/image/windows/buy_ic_notice.png", u"登录失败", u"点击重新扫码", u"重新扫码"};
}

CustomText* whiteText(const QString& text, qreal designSize) {
    return centredAccountText(text, font_config::textStyle(font_config::kNormalWeight, designSize),
                              Qt::white);
}

}  // namespace

FramedQrCode::FramedQrCode(const QString& data, qreal designSize, QWidget* parent)
    : QWidget(parent), inset_(SizeExtension::setWidth(kQrQuietZone)) {
    const int side = desktopLength(designSize);
    setFixedSize(side, side);
    if (!data.isEmpty()) {
        symbol_ = QrCodeSymbol::encode(data);
    }
    auto* centre = new QWidget(this);
    if (symbol_) {
        const int logo = desktopLength(kQrCentreLogo);
        auto* picture = new ImageItem(
            QStringLiteral("assets/image/windows/pctest_ic_qr_center.png"),
            SizeExtension::setWidth(kQrCentreLogo - 8), SizeExtension::setWidth(kQrCentreLogo - 8));
        auto* tile = new DesktopBox(
            picture, 4, Qt::white, std::nullopt,
            QMargins(desktopLength(4), desktopLength(4), desktopLength(4), desktopLength(4)),
            centre);
        tile->setFixedSize(logo, logo);
        centre->setGeometry((side - logo) / 2, (side - logo) / 2, logo, logo);
    } else {
        const int ring = desktopLength(20);
        auto* progress = new ProgressRing(SizeExtension::setWidth(20), SizeExtension::setWidth(2),
                                          kQrInk, centre);
        progress->setFixedSize(ring, ring);
        centre->setGeometry((side - ring) / 2, (side - ring) / 2, ring, ring);
    }
}

void FramedQrCode::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor border = kQrInk;
    border.setAlphaF(0.3);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::white);
    const qreal radius = SizeExtension::setWidth(4);
    painter.drawRoundedRect(frame, radius, radius);
    if (symbol_) {
        symbol_->paint(painter, QRectF(rect()).adjusted(inset_, inset_, -inset_, -inset_));
    }
}

QrCodeBox::QrCodeBox(std::function<void()> onRefresh, std::function<void(bool)> onHover,
                     QWidget* parent)
    : QWidget(parent), onRefresh_(std::move(onRefresh)), onHover_(std::move(onHover)) {
    setFixedSize(desktopLength(kQrGuideWidth), desktopLength(kQrBoxSize + 2 * kQrOverlayReach));
}

QString QrCodeBox::statusName(QrLoginStatus status) {
    switch (status) {
        case QrLoginStatus::normal:
            return QStringLiteral("normal");
        case QrLoginStatus::scanned:
            return QStringLiteral("scanned");
        case QrLoginStatus::expired:
            return QStringLiteral("expired");
        case QrLoginStatus::failed:
            return QStringLiteral("failed");
        case QrLoginStatus::fetchFailed:
            return QStringLiteral("fetchFailed");
    }
    return {};
}

void QrCodeBox::showState(QrLoginStatus status, const QString& data, bool hovering) {
    QWidget* previous = content_;
    const QString previousKey = shownKey_;
    overlayButton_ = nullptr;
    overlayTitle_.clear();
    acceptsHover_ = status == QrLoginStatus::normal && !data.isEmpty();
    if (acceptsHover_ && hovering) {
        content_ = hoverGuide(data);
        shownKey_ = QString::fromLatin1(kQrHoverGuideKey);
    } else {
        content_ = framed(data, kQrBoxSize, status);
    }
    content_->setParent(this);
    content_->move((width() - content_->width()) / 2, (height() - content_->height()) / 2);
    content_->show();
    // The code and the guide cross-fade; every other change is immediate.
    const bool crossFade = previous && previousKey != shownKey_ &&
                           (previousKey == QLatin1String(kQrHoverGuideKey) ||
                            shownKey_ == QLatin1String(kQrHoverGuideKey));
    if (!crossFade) {
        delete previous;
        return;
    }
    fadeOpacity(content_, 0, 1);
    fadeOpacity(previous, 1, 0);
    connect(previous->graphicsEffect(), &QObject::destroyed, previous, &QObject::deleteLater);
}

QWidget* QrCodeBox::framed(const QString& data, qreal size, QrLoginStatus status) {
    auto* holder = new QWidget;
    const int reach = desktopLength(kQrOverlayReach);
    const int side = desktopLength(size);
    holder->setFixedSize(side + 2 * reach, side + 2 * reach);
    auto* code = new FramedQrCode(data, size, holder);
    code->move(reach, reach);
    shownKey_ = QStringLiteral("qr-code-") + QString::number(size) + u'-' + statusName(status);
    code->setObjectName(shownKey_);
    if (status != QrLoginStatus::normal) {
        QWidget* overlay = statusOverlay(status, holder->size());
        overlay->setParent(holder);
        overlay->setGeometry(holder->rect());
    }
    return holder;
}

QWidget* QrCodeBox::hoverGuide(const QString& data) {
    auto* guide = new QWidget;
    guide->setObjectName(QString::fromLatin1(kQrHoverGuideKey));
    guide->setFixedSize(desktopLength(kQrGuideWidth), desktopLength(kQrBoxSize));
    auto* row = new QHBoxLayout(guide);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(desktopLength(18));
    row->addStretch();
    row->addWidget(new FramedQrCode(data, kQrGuideCodeSize));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/windows/pctest_img_loghint.png"),
                                 SizeExtension::setWidth(100), SizeExtension::setWidth(100)));
    row->addStretch();
    return guide;
}

QWidget* QrCodeBox::statusOverlay(QrLoginStatus status, QSize size) {
    const QrStatusLook look = qrStatusLook(status);
    auto* content = new QWidget;
    content->setFixedSize(size);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(desktopLength(4));
    column->addStretch();
    column->addWidget(new ImageItem(QString::fromLatin1(look.icon), SizeExtension::setWidth(32),
                                    SizeExtension::setWidth(32)),
                      0, Qt::AlignHCenter);
    overlayTitle_ = QString::fromUtf16(look.title);
    column->addWidget(whiteText(overlayTitle_, 12), 0, Qt::AlignHCenter);
    column->addWidget(whiteText(QString::fromUtf16(look.hint), 10), 0, Qt::AlignHCenter);
    if (look.button) {
        auto* label = whiteText(QString::fromUtf16(look.button), 10);
        auto* pill = new DesktopBox(label, 12, Qt::transparent, QColor(Qt::white));
        pill->setFixedSize(desktopLength(72), desktopLength(24));
        auto* button = new TapTarget(pill, onRefresh_);
        button->setCursor(Qt::PointingHandCursor);
        overlayButton_ = button;
        column->addSpacing(desktopLength(4));
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    // Black at 70 % over the code.
    return new DesktopBox(content, 4, QColor(0, 0, 0, 178), std::nullopt);
}

void QrCodeBox::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (acceptsHover_) {
        onHover_(true);
    }
}

void QrCodeBox::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    onHover_(false);
}
