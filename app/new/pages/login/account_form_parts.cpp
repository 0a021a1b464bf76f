#include "new/pages/login/account_form_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "framework/task_set.h"
#include "lib_base/dialog/main_action.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "theme/kx_theme.h"
#include "utils/toast_utils.h"
#include "widget/desktop/desktop_box.h"
#include "widget/desktop/login_input.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kAccountFormWidth = 256;
constexpr qreal kAccountFormSide = 78;
constexpr qreal kAccountFormTop = 68;
constexpr qreal kAccountButtonHeight = 40;
constexpr qreal kAccountButtonRadius = 8;
constexpr qreal kBackArrowSize = 17;

}  // namespace

AccountFormButton::AccountFormButton(QString label, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setFixedSize(desktopLength(kAccountFormWidth), desktopLength(kAccountButtonHeight));
    setCursor(Qt::PointingHandCursor);
    markMainAction(this);
    CustomText::Options look;
    look.color = Qt::white;
    look.alignment = Qt::AlignCenter;
    label_ = new CustomText(label, font_config::textStyle(font_config::kNormalWeight, 14), look);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_, 0, Qt::AlignCenter);
}

void AccountFormButton::setReady(bool ready) {
    if (ready_ != ready) {
        ready_ = ready;
        update();
    }
}

void AccountFormButton::setLabel(const QString& label) {
    TextSpan span = label_->span();
    span.text = label;
    label_->setSpan(std::move(span));
}

QString AccountFormButton::label() const {
    return label_->span().text;
}

void AccountFormButton::tap() {
    if (onTap_) {
        onTap_();
    }
}

void AccountFormButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(ready_ ? 1.0 : 0.5);
    painter.setBrush(QColor::fromRgba(KXTheme::kAccentColor));
    const qreal radius = SizeExtension::setWidth(kAccountButtonRadius);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

void AccountFormButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
    }
}

QVBoxLayout* accountFormColumn(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    // Left-aligned: a right margin as wide as the left one would, once both are rounded, ask
    // one pixel more than the panel has and squeeze the fields until their frames are cut.
    column->setContentsMargins(desktopLength(kAccountFormSide), desktopLength(kAccountFormTop), 0,
                               0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return column;
}

QWidget* accountFormTitle(const QString& title, std::function<void()> onBack) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(desktopLength(6));
    if (onBack) {
        auto* arrow = new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_return@2x.png"),
                                    SizeExtension::setWidth(kBackArrowSize),
                                    SizeExtension::setWidth(kBackArrowSize));
        auto* back = new TapTarget(arrow, std::move(onBack));
        back->setObjectName(QStringLiteral("backArrow"));
        back->setCursor(Qt::PointingHandCursor);
        row->addWidget(back);
    }
    row->addWidget(new CustomText(title, font_config::textStyle(font_config::kMediumWeight, 17),
                                  QColor::fromRgba(0xFF203D40)));
    row->addStretch();
    return line;
}

CustomText* accountFormSubtitle(const QString& text, qreal designSize) {
    return new CustomText(text, font_config::textStyle(font_config::kNormalWeight, designSize),
                          KXTheme::ff203d40With50());
}

void pressAccountButton(TaskSet& tasks, bool busy, bool ready, const QString& notReady,
                        const std::function<QCoro::Task<void>()>& request) {
    if (busy) {
        return;
    }
    if (!ready) {
        toastUtils().show(notReady);
        return;
    }
    tasks.start(request());
}

CustomText* centredAccountText(const QString& text, const QVariantMap& style, const QColor& color) {
    CustomText::Options look;
    look.color = color;
    look.alignment = Qt::AlignHCenter;
    return new CustomText(text, style, look);
}

void addAccountFormGap(QVBoxLayout* column, qreal design) {
    column->addSpacing(desktopLength(design));
}

LoginInput* accountFormField(InputType type, TextEditingController* controller, qreal designHeight,
                             std::function<QString()> phone, int codeType) {
    LoginInput::Options options;
    options.type = type;
    options.width = kAccountFormWidth;
    options.height = designHeight;
    options.phoneNumber = std::move(phone);
    options.codeType = codeType;
    return new LoginInput(std::move(options), controller);
}

void focusWhenShown(LoginInput* input) {
    // The panel is added and shown after it is built; a hidden field cannot take the focus.
    QTimer::singleShot(0, input->field(), [field = input->field()] { field->setFocus(); });
}

bool isNewPasswordReady(const QString& code, const QString& password, const QString& confirm) {
    constexpr qsizetype kCodeLength = 6;
    constexpr qsizetype kPasswordMinLength = 6;
    return code.size() == kCodeLength && password.size() >= kPasswordMinLength &&
           confirm == password;
}
