#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "lib_base/widgets/text_span.h"

class TextView;

// The style of a dialog text: a weight and a design size through the font configuration.
TextStyle dialogTextStyle(int weight, qreal designSize, const QColor& color);

// A dialog text; one line ends in an ellipsis when it does not fit.
TextView* dialogText(const QString& text, const TextStyle& style,
                     Qt::Alignment alignment = Qt::AlignLeft,
                     std::optional<int> maxLines = std::nullopt);
