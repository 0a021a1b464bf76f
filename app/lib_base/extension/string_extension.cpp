/*
 * Builds text views and spans from strings, and parses colours and number lists out of them. The
 * text builders share one pattern: fill a TextSpan's style, scale the design size once through
 * scaledFontSize, and for a view add the line options. The two parsers treat bad input
 * differently: toColor throws, while toParseSeparatedValues logs and returns nothing.
 */
#include "lib_base/extension/string_extension.h"

#include <QDebug>
#include <QRegularExpression>
#include <stdexcept>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"
#include "theme/kx_theme.h"

namespace StringExtension {
namespace {

constexpr qreal kRichTextLineHeight = 1.8;
constexpr qreal kTextSpanLineHeight = 1.2;
constexpr QLatin1StringView kValueSeparator{"-"};

// Callers pass the unscaled design size, since scaling it beforehand would apply the 0.9 twice: 20
// becomes 18 here.
qreal scaledFontSize(qreal designSize) {
    return designSize * SizeExtension::kBaseLibraryScale;
}

// An absent result leaves the weight unset in the style instead of forcing a normal one.
std::optional<int> boldOr(bool bold, std::optional<int> weight) {
    return bold ? std::optional<int>(font_config::kMediumWeight) : weight;
}

}  // namespace

TextView* toText(const QString& text, qreal designSize, const TextOptions& options) {
    TextSpan span;
    span.text = text;
    span.style.color = options.color;
    span.style.fontSize = scaledFontSize(designSize);
    span.style.fontWeight = boldOr(options.bold, options.fontWeight);
    span.style.fontFamily = options.fontFamily.isEmpty() ? QString(font_config::kDefaultFontFamily)
                                                         : options.fontFamily;
    span.style.height = options.height;
    span.style.decoration = options.decoration;
    span.style.decorationColor = options.decorationColor;
    span.style.decorationThickness = 1.0;
    TextViewOptions lines;
    lines.alignment = options.textAlign;
    lines.maxLines = options.maxLines;
    lines.overflow = options.overflow;
    return new TextView(std::move(span), lines);
}

TextView* toRichText(const QString& text, std::vector<TextSpan> children, const QColor& color,
                     qreal designSize, bool bold) {
    TextSpan span;
    span.text = text;
    span.children = std::move(children);
    span.style.color = color;
    span.style.fontSize = scaledFontSize(designSize);
    span.style.fontWeight = boldOr(bold, std::nullopt);
    span.style.height = kRichTextLineHeight;
    span.style.fontFamily = QString(font_config::kDefaultFontFamily);
    TextViewOptions lines;
    lines.alignment = Qt::AlignLeading;
    return new TextView(std::move(span), lines);
}

TextSpan toTextSpan(const QString& text, const QColor& color, qreal designSize,
                    std::function<void()> onTap) {
    TextSpan span;
    span.text = text;
    // The tap handler travels with the span, so it covers this piece of text and not the whole
    // view it ends up in.
    span.onTap = std::move(onTap);
    span.style.color = color;
    span.style.fontSize = scaledFontSize(designSize);
    span.style.height = kTextSpanLineHeight;
    span.style.fontFamily = QString(font_config::kDefaultFontFamily);
    return span;
}

QColor toColor(const QString& text, qreal opacity) {
    // Static, so the pattern is compiled on the first call and reused afterwards.
    static const QRegularExpression hexColour(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hexColour.match(text).hasMatch()) {
        throw std::invalid_argument("toColor: \"" + text.toStdString() +
                                    "\" is not a colour of the form #RRGGBB");
    }
    // The pattern has already ensured six hex digits. "#FF8000" becomes 0xFF8000 with an empty
    // alpha byte, and the opacity is supplied separately in the next step.
    const QRgb rgb = text.mid(1).toUInt(nullptr, 16);
    return KXTheme::withOpacity(rgb, opacity);
}

std::optional<QList<int64_t>> toParseSeparatedValues(const QString& text) {
    QList<int64_t> values;
    // The split keeps empty parts, and a leading minus sign is a separator too: "-5" is read as an
    // empty part and "5", not as a negative number.
    for (const QString& part : text.split(kValueSeparator)) {
        const std::optional<int64_t> value = dart::tryParseInt(part.trimmed());
        if (!value) {
            qDebug().noquote() << QStringLiteral(
                                      "使用分隔符解析“%1”失败 \"%2\": invalid integer \"%3\"")
                                      .arg(text, kValueSeparator, part);
            // One bad part discards the values already parsed, so a caller never receives a
            // shortened list.
            return std::nullopt;
        }
        values.append(*value);
    }
    return values;
}

}  // namespace StringExtension
