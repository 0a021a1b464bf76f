#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

enum class TextDecoration { none, underline, lineThrough, overline };
enum class TextOverflow { clip, ellipsis };

// The look of a run of text. Unset members come from the enclosing span.
struct TextStyle {
    std::optional<QColor> color;
    std::optional<qreal> fontSize;  // logical pixels
    std::optional<int> fontWeight;  // 100 to 900
    std::optional<QString> fontFamily;
    std::optional<qreal> height;  // line height as a multiple of the font size
    std::optional<TextDecoration> decoration;
    std::optional<QColor> decorationColor;     // the text colour when unset
    std::optional<qreal> decorationThickness;  // a multiple of the font's own stroke

    TextStyle inheriting(const TextStyle& parent) const;
};

// A run of text followed by its children, which inherit its style. A span with a tap handler
// shows the pointing-hand cursor.
struct TextSpan {
    QString text;
    TextStyle style;
    std::vector<TextSpan> children;
    std::function<void()> onTap;
};

// How a text view fits its text into lines.
struct TextViewOptions {
    Qt::Alignment alignment = Qt::AlignLeft;
    std::optional<int> maxLines;  // at least 1; all lines when unset
    TextOverflow overflow = TextOverflow::clip;
};
