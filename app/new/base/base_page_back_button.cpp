/*
 * Builds the back button shared by the page titles, combining a picture, a styled label and a tap
 * action.
 */
#include "new/base/base_page_back_button.h"

#include "framework/get_extension.h"
#include "lib_base/extension/int_extension.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/back_button.h"
#include "theme/kx_theme.h"

QWidget* basePageBackButton(std::function<void()> onTap) {
    StringExtension::TextOptions text;
    text.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    BackButton::Look look;
    look.picture = QStringLiteral("assets/image/windows/pctest_ic_back@2x.png");
    look.pictureSize = QSizeF(IntExtension::w(16), IntExtension::w(16));
    look.text = StringExtension::toText(QStringLiteral("返回"), 14, text);
    look.fixedSize = QSizeF(72, 36);
    // An empty function counts as no action given, so the button falls back to `backAuto` and its
    // handler is never empty.
    if (!onTap) {
        onTap = [] { GetExtension::backAuto(); };
    }
    return new BackButton(look, std::move(onTap));
}
