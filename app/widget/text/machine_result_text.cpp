/*
 * Creates the text widgets of the result views, with the size scaled from the design size, and the
 * dark colour that can be passed to them.
 */
#include "widget/text/machine_result_text.h"

#include <QWidget>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace machine_result_text {

// The widget is created without a parent, so the caller has to place it in a layout or delete it.
CustomText* text(const QString& text, qreal designSize, const QColor& color, const Look& look) {
    CustomText::Options options;
    options.color = color;
    options.softWrap = look.wrap;
    options.maxLines = look.maxLines;
    options.fontFamily = look.family;
    return new CustomText(
        text,
        {{QString(font_config::kFontSizeKey), SizeExtension::setWidth(designSize)},
         {QStringLiteral("fontWeight"), look.weight}},
        options);
}

// The opacity, from 0 to 1, replaces the alpha of the base colour.
QColor dark(qreal opacity) {
    QColor color = QColor::fromRgba(KXTheme::kBaseTextColor);
    color.setAlphaF(opacity);
    return color;
}

}  // namespace machine_result_text
