/*
 * Builds the exam home's labels from one ink colour and the shared font table, as a single-line
 * and a wrapping variant.
 */
#include "widget/text/exam_home_look.h"

#include "config/font_config.h"
#include "theme/kx_theme.h"

QColor examHomeInk(qreal opacity) {
    QColor color = QColor::fromRgba(KXTheme::kBaseTextColor);
    // Replaces the alpha of the base colour rather than multiplying it.
    color.setAlphaF(opacity);
    return color;
}

CustomText* examHomeText(const QString& text, int weight, qreal size, QColor color,
                         const QString& family) {
    CustomText::Options look;
    look.color = color;
    look.fontFamily = family;
    // Created without a parent, so the caller has to place or delete it.
    return new CustomText(text, font_config::textStyle(weight, size), look);
}

CustomText* examHomeWrappedText(const QString& text, int weight, qreal size, QColor color,
                                Qt::Alignment alignment) {
    CustomText::Options look;
    look.color = color;
    look.softWrap = true;
    // Ellipsis is turned off together with wrapping on.
    look.ellipsis = false;
    look.alignment = alignment;
    return new CustomText(text, font_config::textStyle(weight, size), look);
}
