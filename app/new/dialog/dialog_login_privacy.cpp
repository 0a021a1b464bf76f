/*
 * Builds an agreement card whose wide button leads to agree(), while the cross and the refusal
 * line share disagree() and so act alike. Both methods go through close(), which hides from them
 * how the dialog is taken down. In agree() the closing comes before the caller's action, so the
 * dialog is already on its way out when the login begins.
 */
#include "new/dialog/dialog_login_privacy.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/main_action.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "new/dialog/dialog_card_look.h"
#include "new/dialog/login_agreement_span.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kLoginPrivacyWidth = 360;

}  // namespace

DialogLoginPrivacy::DialogLoginPrivacy(std::function<void()> onAgree, Close close, QWidget* parent)
    : DecoratedBox(dialogCardLook(), parent),
      onAgree_(std::move(onAgree)),
      close_(std::move(close)) {
    using SizeExtension::sw;
    setFixedWidth(static_cast<int>(sw(kLoginPrivacyWidth)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sw(16), sw(16), sw(16), sw(24));
    column->setSpacing(sw(16));

    const QColor ink = QColor::fromRgba(KXTheme::kBaseTextColor);
    auto* header = new QHBoxLayout;
    const int iconSize = static_cast<int>(sw(24));
    // An empty space as wide as the cross on the other side, so that the title is centred on the
    // card and not on the room the cross leaves.
    header->addSpacing(iconSize);
    CustomText::Options titleLook;
    titleLook.alignment = Qt::AlignHCenter;
    titleLook.color = ink;
    header->addWidget(
        new CustomText(QStringLiteral("服务协议及隐私保护"),
                       font_config::textStyle(font_config::kMediumWeight, 17), titleLook),
        1);
    auto* closeIcon = new ImageItem(
        QStringLiteral("assets/image/login/common_ic_popupclose@3x.png"), iconSize, iconSize);
    header->addWidget(onCustomClick(closeIcon, [this] { disagree(); }));
    column->addLayout(header);

    const TextStyle text = CustomText::styleOf(font_config::normal14(), ink);
    // Starts as a copy of the plain style, so the links differ from the text around them in colour
    // only.
    TextStyle link = text;
    link.color = QColor::fromRgba(KXTheme::kAccentColor);
    TextSpan line = loginAgreementSpan(text, link, privacyName_, privacyUrl_);
    TextViewOptions lineLook;
    lineLook.alignment = Qt::AlignHCenter;
    auto* agreements = new TextView(std::move(line), lineLook);
    // The links wrap onto a second line at this width.
    agreements->setMinimumHeight(static_cast<int>(sw(44)));
    column->addWidget(agreements);

    // 360 less the two side margins of 16 gives a width of 328 before scaling.
    QWidget* agreeButton = dialogWideButton(QStringLiteral("同意并登录"), kLoginPrivacyWidth - 32,
                                            [this] { agree(); });
    markMainAction(agreeButton);
    column->addWidget(agreeButton);
    CustomText::Options refuseLook;
    refuseLook.alignment = Qt::AlignHCenter;
    refuseLook.color = KXTheme::ff203d40With50();
    column->addWidget(
        onCustomClick(new CustomText(QStringLiteral("不同意"), font_config::normal14(), refuseLook),
                      [this] { disagree(); }));
}

void DialogLoginPrivacy::agree() {
    // The login may replace this dialog's route: take the action before closing.
    std::function<void()> onAgree = onAgree_;
    // The dialog may be destroyed by this call, so from here on only the local copy is used and no
    // member is read.
    close();
    if (onAgree) {
        onAgree();
    }
}

void DialogLoginPrivacy::disagree() {
    close();
}

// A close_ given by the caller takes precedence, and the navigator is then left alone. With
// neither a close_ nor a root navigator nothing is closed, yet agree() still goes on to its
// action.
void DialogLoginPrivacy::close() {
    if (close_) {
        close_();
    } else if (Navigator* root = AppNavigation::rootNavigatorOf(this)) {
        root->pop();
    }
}
