#include "widget/text/custom_text.h"

#include "config/font_config.h"

namespace {

CustomText::Options customTextColoured(const QColor& color) {
    CustomText::Options options;
    options.color = color;
    return options;
}

TextViewOptions customTextLayout(const CustomText::Options& options) {
    TextViewOptions layout;
    layout.alignment = options.alignment;
    if (!options.softWrap) {
        layout.maxLines = 1;
    }
    layout.overflow = options.ellipsis ? TextOverflow::ellipsis : TextOverflow::clip;
    return layout;
}

}  // namespace

CustomText::CustomText(const QString& text, const QVariantMap& style, Options options,
                       QWidget* parent)
    : TextView(TextSpan{text, styleOf(style, options.color), {}, {}}, customTextLayout(options),
               parent) {}

CustomText::CustomText(const QString& text, const QVariantMap& style, const QColor& color,
                       QWidget* parent)
    : CustomText(text, style, customTextColoured(color), parent) {}

TextStyle CustomText::styleOf(const QVariantMap& style, const QColor& color) {
    TextStyle result;
    result.color = color;
    result.fontSize = style
                          .value(font_config::kFontSizeKey,
                                 font_config::normal14().value(font_config::kFontSizeKey))
                          .toReal();
    result.fontWeight =
        style.value(font_config::kFontWeightKey, font_config::kNormalWeight).toInt();
    result.fontFamily = QString(font_config::kDefaultFontFamily);
    return result;
}
