/*
 * Resolves a style map and a set of options into one common style, from which the view's span and
 * layout options are both taken. The constructors and the bare span style share this step, so
 * defaults for absent keys are decided in a single place.
 */
#include "widget/text/custom_text.h"

#include "config/font_config.h"

namespace {

// Lets the colour constructor build its options inside the initializer list; everything but the
// colour keeps its default.
CustomText::Options customTextColoured(const QColor& color) {
    CustomText::Options options;
    options.color = color;
    return options;
}

}  // namespace

// The style is resolved before the base exists, which works because commonStyleOf is static. The
// options are read twice here, so they must not be moved into the first call.
CustomText::CustomText(const QString& text, const QVariantMap& style, Options options,
                       QWidget* parent)
    : TextView(commonStyleOf(text, style, options).span(),
               commonStyleOf(text, style, options).viewOptions(), parent) {}

CustomText::CustomText(const QString& text, const QVariantMap& style, const QColor& color,
                       QWidget* parent)
    : CustomText(text, style, customTextColoured(color), parent) {}

// The widget has no parent yet, so the caller owns it until a parent or layout takes it.
CustomText* CustomText::styled(const QString& text, int weight, qreal size, QRgb color) {
    return new CustomText(text, font_config::textStyle(weight, size), QColor::fromRgba(color));
}

CommonTextStyle CustomText::commonStyleOf(const QString& text, const QVariantMap& style,
                                          const Options& options) {
    CommonTextStyle common;
    common.text = text;
    common.color = options.color;
    common.softWrap = options.softWrap;
    common.ellipsis = options.ellipsis;
    common.fontWeight =
        style.value(font_config::kFontWeightKey, font_config::kNormalWeight).toInt();
    common.fontSize = style
                          .value(font_config::kFontSizeKey,
                                 font_config::normal14().value(font_config::kFontSizeKey))
                          .toReal();
    common.fontFamily = options.fontFamily;
    common.decoration = options.decoration;
    common.decorationColor = options.decorationColor;
    common.height = options.height;
    common.textAlign = options.alignment;
    common.maxLines = options.maxLines;
    return common;
}

// Carries colour, size, weight and family only; height and decoration stay at the TextStyle
// defaults, unlike in a span from CommonTextStyle.
TextStyle CustomText::styleOf(const QVariantMap& style, const QColor& color) {
    const CommonTextStyle common = commonStyleOf(QString(), style, customTextColoured(color));
    TextStyle result;
    result.color = color;
    result.fontSize = common.fontSize;
    result.fontWeight = common.fontWeight;
    result.fontFamily = common.defaultFontFamily();
    return result;
}
