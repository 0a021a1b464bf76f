#pragma once

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace StringExtension {

// Named arguments of toTextButton; sizes are design sizes, the padding logical pixels.
struct TextButtonOptions {
    std::optional<QColor> backgroundColor;  // none: a transparent button
    QColor borderColor = Qt::transparent;
    qreal fontSize = 17;
    std::optional<qreal> height;
    QMarginsF padding;
    // Shows a spinner instead of the label; the button still reacts.
    bool progress = false;
    std::optional<QColor> progressColor;  // the accent colour when absent
    qreal radius = 45;                    // logical pixels
};

// A flat text button of the text in a thin rounded frame of `width` (infinity: the full width
// given) that calls `onPressed`.
QWidget* toTextButton(const QString& text, const QColor& textColor, std::function<void()> onPressed,
                      qreal width, const TextButtonOptions& options = {});

}  // namespace StringExtension
