/*
 * Supplies the title style, spacings and button decoration that dialog frames share. Lengths are
 * kept as design sizes and scaled through setWidth() at each call, so no scaled value is stored
 * here.
 */
#include "lib_base/dialog_builder/dialog_look.h"

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "theme/kx_theme.h"

namespace dialog_look {

namespace {

using SizeExtension::setWidth;

constexpr qreal kDialogTextGap = 12;
constexpr qreal kDialogButtonGap = 20;
constexpr qreal kDialogButtonRadius = 8;

}  // namespace

TextStyle titleStyle() {
    return dialogTextStyle(kTitleWeight, kTitleDesignSize,
                           QColor::fromRgba(KXTheme::kBaseTextColor));
}

qreal textGap() {
    return setWidth(kDialogTextGap);
}

qreal buttonGap() {
    return setWidth(kDialogButtonGap);
}

qreal buttonRadius() {
    return setWidth(kDialogButtonRadius);
}

BoxDecoration buttonDecoration(const QColor& fill, const QColor& border) {
    BoxDecoration decoration;
    decoration.color = fill;
    // A fully transparent border, the default argument, leaves the decoration's border fields
    // untouched, so it takes no scaled width either.
    if (border.alpha() > 0) {
        decoration.borderColor = border;
        decoration.borderWidth = setWidth(1);
    }
    decoration.borderRadius = BorderRadius::circular(buttonRadius());
    return decoration;
}

}  // namespace dialog_look
