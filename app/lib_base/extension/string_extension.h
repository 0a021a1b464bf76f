#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "lib_base/widgets/text_view.h"

// Text helpers on strings. Sizes are design sizes, scaled by the base library's 0.9.
namespace StringExtension {

struct TextOptions {
    bool bold = false;  // weight 600, whatever fontWeight says
    std::optional<QColor> color;
    TextDecoration decoration = TextDecoration::none;
    std::optional<QColor> decorationColor;
    QString fontFamily;  // "NotoSansSC" when empty
    std::optional<int> fontWeight;
    std::optional<qreal> height;
    std::optional<int> maxLines;
    TextOverflow overflow = TextOverflow::clip;
    Qt::Alignment textAlign = Qt::AlignLeft;
};

// The views are new and unparented: the caller owns them, normally through a layout.
TextView* toText(const QString& text, qreal designSize, const TextOptions& options = {});
// The string followed by the child spans, in line height 1.8, aligned to the start.
TextView* toRichText(const QString& text, std::vector<TextSpan> children, const QColor& color,
                     qreal designSize, bool bold = false);
TextSpan toTextSpan(const QString& text, const QColor& color, qreal designSize,
                    std::function<void()> onTap);

// "#RRGGBB" with the given opacity. Throws std::invalid_argument for any other form.
QColor toColor(const QString& text, qreal opacity = 1);

// The "-"-separated parts as integers ("60 - 70" gives 60 and 70); nothing when a part is no
// integer, which is reported on the debug console.
std::optional<QList<int64_t>> toParseSeparatedValues(const QString& text);

}  // namespace StringExtension
