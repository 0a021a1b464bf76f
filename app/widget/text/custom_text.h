#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

#include "lib_base/widgets/text_view.h"

// The text view of the shared controls: the text in the style of a `font_config::textStyle` map
// ("fontWeight", 400 when absent; "fontSize" in logical pixels, that of normal14 when absent),
// in "NotoSansSC". One line ending in an ellipsis unless soft wrap is on.
class CustomText : public TextView {
    Q_OBJECT
public:
    struct Options {
        QColor color = QColor::fromRgba(0xFF203D40);
        bool softWrap = false;
        bool ellipsis = true;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    CustomText(const QString& text, const QVariantMap& style, Options options,
               QWidget* parent = nullptr);
    CustomText(const QString& text, const QVariantMap& style, const QColor& color,
               QWidget* parent = nullptr);

    // The span style a style map gives.
    static TextStyle styleOf(const QVariantMap& style, const QColor& color);
};
