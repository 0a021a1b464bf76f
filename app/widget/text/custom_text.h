#pragma once

#include <optional>

#include <QColor>
#include <QString>
#include <QVariantMap>

#include "lib_base/widgets/text_view.h"
#include "widget/text/common_text_style.h"

// The common text view: the text in the style of a `font_config::textStyle` map ("fontWeight",
// 400 when absent; "fontSize" in logical pixels, that of normal14 when absent), in "NotoSansSC"
// unless another family is named. One line ending in an ellipsis unless soft wrap is on.
class CustomText : public TextView {
    Q_OBJECT
public:
    struct Options {
        QColor color = QColor::fromRgba(0xFF203D40);
        bool softWrap = false;
        bool ellipsis = true;
        Qt::Alignment alignment = Qt::AlignLeft;
        QString fontFamily;
        TextDecoration decoration = TextDecoration::none;
        QColor decorationColor = Qt::black;
        std::optional<qreal> height;
        std::optional<int> maxLines;
    };

    CustomText(const QString& text, const QVariantMap& style, Options options,
               QWidget* parent = nullptr);
    CustomText(const QString& text, const QVariantMap& style, const QColor& color,
               QWidget* parent = nullptr);

    // `text` in the shared text style of `weight` and `size`, in `color` (alpha included).
    static CustomText* styled(const QString& text, int weight, qreal size, QRgb color);

    // The resolved text a style map and the options give.
    static CommonTextStyle commonStyleOf(const QString& text, const QVariantMap& style,
                                         const Options& options);
    // The span style a style map gives.
    static TextStyle styleOf(const QVariantMap& style, const QColor& color);
};
