#include "new/pages/login/one_login/one_login_view.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/route_controller_start.h"
#include "lib_base/widgets/background_picture.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "new/dialog/login_agreement_span.h"
#include "new/pages/login/one_login/one_login_logic.h"
#include "page/login/phone/phone_page.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

// A phone layout's column, centred in the wide desktop window.
constexpr qreal kColumnWidth = 327;
constexpr qreal kButtonHeight = 44;

QColor baseText() {
    return QColor::fromRgba(KXTheme::kBaseTextColor);
}

// A full-width rounded button of the column; `content` is laid in its middle.
TapTarget* wideButton(BoxDecoration look, QLayout* content, std::function<void()> onTap) {
    look.borderRadius = BorderRadius::circular(setWidth(kButtonHeight / 2));
    auto* box = new DecoratedBox(look);
    box->setFixedHeight(setWidthPx(kButtonHeight));
    content->setContentsMargins(0, 0, 0, 0);
    box->setLayout(content);
    auto* button = new TapTarget(box, std::move(onTap));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QHBoxLayout* centredLabel(const QString& text, const QColor& color) {
    auto* row = new QHBoxLayout;
    row->setSpacing(setWidthPx(8));
    row->addStretch(1);
    row->addWidget(
        new CustomText(text, font_config::textStyle(font_config::kMediumWeight, 16), color), 0,
        Qt::AlignVCenter);
    row->addStretch(1);
    return row;
}

}  // namespace

OneLoginPage::OneLoginPage(const HomeServices& services, QWidget* parent)
    : QVBasePage(parent),
      services_(services),
      logic_(ControllerRegistry::instance().putOwned(std::make_shared<OneLoginLogic>(services))) {
    logic_->state().agreed.ever(this, [this](bool) { refresh(); });
    logic_->state().loading.ever(this, [this](bool) { refresh(); });
}

OneLoginPage::~OneLoginPage() {
    logic_->close();
    ControllerRegistry::instance().removeOwned(logic_);
}

OneLoginState& OneLoginPage::state() const {
    return logic_->state();
}

void OneLoginPage::showEvent(QShowEvent* event) {
    startOnRoute(logic_, this);
    QVBasePage::showEvent(event);
    refresh();
}

QWidget* OneLoginPage::onBuild() {
    auto* screen = new QWidget;
    auto* layers = new QStackedLayout(screen);
    layers->setStackingMode(QStackedLayout::StackAll);
    auto* picture = new BackgroundPicture;
    picture->set(QStringLiteral("assets/image/login/login_bg_homepage@3x.png"), BoxFit::cover,
                 Qt::white, Qt::AlignTop | Qt::AlignHCenter);

    layers->addWidget(buildColumn());
    layers->addWidget(picture);
    picture->lower();

    // Over the column's top, outside the layers.
    auto* cross = new ImageItem(QStringLiteral("assets/image/login/actionbar_ic_close_black.png"),
                                setWidth(34), setWidth(34));
    closeButton_ = new TapTarget(
        cross, [] { ones().back(); }, screen);
    closeButton_->setCursor(Qt::PointingHandCursor);
    closeButton_->adjustSize();
    closeButton_->move(setWidthPx(8), setWidthPx(34));
    closeButton_->raise();
    refresh();
    return screen;
}

QWidget* OneLoginPage::buildColumn() {
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* columnBox = new QWidget;
    columnBox->setFixedWidth(setWidthPx(kColumnWidth));
    auto* column = new QVBoxLayout(columnBox);
    column->setContentsMargins(0, setWidthPx(120), 0, setWidthPx(40));
    column->setSpacing(0);
    column->addWidget(new ImageItem(QStringLiteral("assets/image/login/login_ic_zeltest@3x.png"),
                                    setWidth(80), setWidth(80)),
                      0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(16));
    CustomText::Options titleLook;
    titleLook.color = baseText();
    titleLook.alignment = Qt::AlignHCenter;
    column->addWidget(new CustomText(QStringLiteral("OravinSonara"),
                                     font_config::textStyle(font_config::kBoldWeight, 28),
                                     titleLook));
    column->addStretch(1);
    CustomText::Options phoneLook = titleLook;
    phoneLook.fontFamily = QStringLiteral("DIN");
    phoneText_ = new CustomText(state().phone, font_config::textStyle(font_config::kBoldWeight, 28),
                                phoneLook);
    column->addWidget(phoneText_);
    column->addSpacing(setWidthPx(32));
    column->addWidget(buildLoginButton());
    column->addSpacing(setWidthPx(16));
    column->addWidget(buildOtherWaysButton());
    column->addSpacing(setWidthPx(120));
    column->addWidget(buildConsentRow());
    centre->addWidget(columnBox, 0, Qt::AlignHCenter);
    return holder;
}

QWidget* OneLoginPage::buildLoginButton() {
    BoxDecoration look;
    look.color = baseText();
    QHBoxLayout* label = centredLabel(QStringLiteral("登录"), Qt::white);
    busyIndicator_ = new ProgressRing(setWidth(18), setWidth(2), Qt::white);
    label->insertWidget(1, busyIndicator_, 0, Qt::AlignVCenter);
    loginButton_ = wideButton(look, label, [this] { logic_->canLogin(); });
    return loginButton_;
}

QWidget* OneLoginPage::buildOtherWaysButton() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = baseText();
    look.borderWidth = 1;
    otherWaysButton_ = wideButton(look, centredLabel(QStringLiteral("其他方式登录"), baseText()),
                                  [this] { openOtherWays(); });
    return otherWaysButton_;
}

QWidget* OneLoginPage::buildConsentRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(6));
    checkImage_ = new ImageItem(QString(), setWidth(16), setWidth(16));
    consentCheck_ =
        new TapTarget(checkImage_, [this] { state().agreed.set(!state().agreed.value()); });
    consentCheck_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(consentCheck_, 0, Qt::AlignVCenter);
    consentText_ = buildConsentText();
    layout->addWidget(consentText_, 1);
    return row;
}

TextView* OneLoginPage::buildConsentText() {
    const TextStyle text = CustomText::styleOf(font_config::normal12(), KXTheme::ff203d40With50());
    TextStyle link = text;
    link.color = QColor::fromRgba(KXTheme::kAccentColor);
    // Nothing fills the one-tap service's result here, so its terms have no link.
    const QVariantMap& result = state().preLoginResult;
    return new TextView(loginAgreementSpan(text, link,
                                           result.value(QStringLiteral("privacyName")).toString(),
                                           result.value(QStringLiteral("privacyUrl")).toString()));
}

void OneLoginPage::openOtherWays() {
    ones().back();
    (void)ones().to(
        [&services = services_] { return new PhonePage(services, true, LoginEntryType::normal); });
}

void OneLoginPage::refresh() {
    if (!checkImage_) {
        return;
    }
    checkImage_->setSource(state().agreed.value()
                               ? QStringLiteral("assets/image/windows/pctest_ic_choose_s@2x.png")
                               : QStringLiteral("assets/image/windows/pctest_ic_choose_n@2x.png"));
    busyIndicator_->setVisible(state().loading.value());
    if (phoneText_->span().text != state().phone) {
        TextSpan span = phoneText_->span();
        span.text = state().phone;
        phoneText_->setSpan(std::move(span));
    }
}
