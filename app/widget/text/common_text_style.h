#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "lib_base/widgets/text_span.h"

// A plain text with its weight and size already resolved, in its family followed by the
// fallback families, the last of which draws every hanzi in the Simplified Chinese shapes.
struct CommonTextStyle {
    QString text;
    std::optional<QColor> color;
    bool softWrap = false;
    bool ellipsis = true;
    int fontWeight = 400;
    qreal fontSize = 14;
    QString fontFamily;
    TextDecoration decoration = TextDecoration::none;
    QColor decorationColor = Qt::black;
    std::optional<qreal> height;
    Qt::Alignment textAlign = Qt::AlignLeft;
    std::optional<int> maxLines;

    // `fontFamily`, or "NotoSansSC" when it is empty.
    QString defaultFontFamily() const;
    // The program's family list (font_config::families), defaultFontFamily() first.
    QStringList fontFamilies() const;
    QFont font() const;
    // The font of a text-style map (size and weight).
    static QFont fontOf(const QVariantMap& style);

    TextSpan span() const;
    TextViewOptions viewOptions() const;
};
