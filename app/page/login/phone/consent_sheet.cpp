/*
 * Shows the user agreement and the privacy policy in a bottom sheet and asks for consent.
 * ConsentSheet::show finds the navigator around a widget and pushes the sheet as a popup route;
 * agreeing runs the caller's callback and then closes, while the cross and the refusal close
 * without calling it. Nothing reports a refusal back, so a caller acts only inside its callback.
 * consentSpan builds the sentence with the two links and serves the phone form's tick-box row as
 * well.
 */
#include "page/login/phone/consent_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "page/login/login_panel_parts.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"
#include "widget/web_view/web_view_utils.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kConsentCornerRadius = 12;

// The "同意并登录" face: the accent fill, rounded by 8, white text.
class ConsentAgreeFace : public QWidget {
public:
    // The face only draws; the tap is added by onCustomClick around it in ConsentSheet.
    ConsentAgreeFace() {
        setFixedHeight(login_parts::px(44));
        CustomText::Options look;
        look.color = Qt::white;
        look.alignment = Qt::AlignCenter;
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new CustomText(QStringLiteral("同意并登录"),
                                      font_config::textStyle(font_config::kBoldWeight, 16), look),
                       0, Qt::AlignCenter);
    }

protected:
    // Qt paints a parent before its children, so the fill ends up behind the label.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(KXTheme::kAccentColor));
        painter.drawRoundedRect(QRectF(rect()), setWidth(8), setWidth(8));
    }
};

}  // namespace

TextSpan consentSpan(const QString& lead, const QString& tail, qreal designSize) {
    TextSpan line;
    line.style = CustomText::styleOf(font_config::textStyle(font_config::kNormalWeight, designSize),
                                     KXTheme::ff203d40With75());
    // Copied from the plain style, so the links differ from the text around them in colour only.
    TextStyle link = line.style;
    link.color = QColor::fromRgba(KXTheme::kAccentColor);
    line.children.push_back({lead, line.style, {}, {}});
    line.children.push_back({QStringLiteral("「用户注册协议」"), link, {}, [] {
                                 WebViewUtils::directToRegisterAgreementPage();
                             }});
    line.children.push_back({QStringLiteral("和"), line.style, {}, {}});
    line.children.push_back(
        {QStringLiteral("「隐私政策」"), link, {}, [] { WebViewUtils::directToPrivacyPage(); }});
    // The phone form passes no tail, and its line then ends at the privacy link with four
    // children; the sheet passes one and gets five.
    if (!tail.isEmpty()) {
        line.children.push_back({tail, line.style, {}, {}});
    }
    return line;
}

ConsentSheet::ConsentSheet(std::function<void()> onAgree, QWidget* parent)
    : SheetFrame(false, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(login_parts::px(24), login_parts::px(12), login_parts::px(24),
                               login_parts::px(24));
    column->setSpacing(0);
    closeButton_ =
        onClick(new ImageItem(QStringLiteral("assets/image/login/common_ic_popupclose@3x.png"),
                              setWidth(30), setWidth(30)),
                [this] { close(); });
    column->addWidget(closeButton_, 0, Qt::AlignRight);
    column->addSpacing(login_parts::px(8));
    CustomText::Options title;
    title.color = QColor::fromRgba(login_parts::kInk);
    title.alignment = Qt::AlignHCenter;
    column->addWidget(new CustomText(QStringLiteral("服务协议及隐私保护"),
                                     font_config::textStyle(font_config::kBoldWeight, 18), title));
    column->addSpacing(login_parts::px(24));
    column->addWidget(new TextView(
        consentSpan(QStringLiteral("为了更好的保障您的合法权益，请您阅读并同意软件中的"),
                    QStringLiteral("。第三方账号首次登录需绑定手机号。"), 15)));
    // Takes up the height left over in the fixed-height sheet, which keeps both buttons at the
    // bottom below a short or a wrapped text.
    column->addStretch();
    // The callback is moved into the button's lambda, which holds it from then on; an empty one is
    // allowed, and the tap then just closes the sheet.
    agreeButton_ = onCustomClick(new ConsentAgreeFace, [this, onAgree = std::move(onAgree)] {
        if (onAgree) {
            onAgree();
        }
        close();
    });
    column->addWidget(agreeButton_);
    column->addSpacing(login_parts::px(8));
    CustomText::Options plain;
    plain.color = KXTheme::ff203d40With50();
    plain.alignment = Qt::AlignCenter;
    auto* disagree = new CustomText(QStringLiteral("不同意"),
                                    font_config::textStyle(font_config::kNormalWeight, 15), plain);
    disagree->setFixedHeight(login_parts::px(44));
    disagreeButton_ = onClick(disagree, [this] { close(); });
    column->addWidget(disagreeButton_);
}

bool ConsentSheet::show(QWidget* context, std::function<void()> onAgree) {
    // Looked up before anything is built: on failure no sheet exists and onAgree is dropped
    // without being run.
    Navigator* navigator = sheetEnclosingNavigator(context);
    if (!navigator) {
        clog(QStringLiteral("ConsentSheet: no navigator holds the context"));
        return false;
    }
    navigator->push(std::make_unique<PopupRoute>(RouteSettings{QStringLiteral("ConsentSheet"), {}},
                                                 new ConsentSheet(std::move(onAgree)),
                                                 bottomSheetRouteOptions(true)));
    return true;
}

qreal ConsentSheet::designHeight() {
    SizeConfig& size = SizeConfig::instance();
    return size.screenPadPortrait() || size.screenPadLandscape() ? 440 : 460;
}

QSize ConsentSheet::sizeHint() const {
    // Without a parent the width falls back to 375 design units; with one the sheet asks for the
    // parent's full width.
    const int width = parentWidget() ? parentWidget()->width() : login_parts::px(375);
    return {width, login_parts::px(designHeight())};
}

int ConsentSheet::heightForWidth(int) const {
    // The same value as in sizeHint, so a layout that asks either way gets one height: 460 design
    // units off a pad, for a narrow or a wide sheet.
    return login_parts::px(designHeight());
}

void ConsentSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(sheetTopRoundedPath(rect(), setWidth(kConsentCornerRadius)), Qt::white);
}

void ConsentSheet::close() {
    Route::popIfCurrent(this);
}
