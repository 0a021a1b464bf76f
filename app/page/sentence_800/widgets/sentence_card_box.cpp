/*
 * Builds the two plain decorated boxes that widgets of this feature are composed from. Each call
 * returns a new box without a parent, so the caller has to put it in a layout or give it one.
 */
#include "page/sentence_800/widgets/sentence_card_box.h"

#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "theme/kx_theme.h"

DecoratedBox* sentenceCardBox(qreal radius, std::optional<QRgb> lineColor) {
    BoxDecoration look;
    look.color = Qt::white;
    if (lineColor) {
        look.borderColor = QColor::fromRgba(*lineColor);
        look.borderWidth = 1;
    }
    look.borderRadius = BorderRadius::circular(SizeExtension::setWidth(radius));
    return new DecoratedBox(look);
}

DecoratedBox* sentenceAccentBar(qreal width, qreal height) {
    BoxDecoration look;
    look.color = QColor::fromRgba(KXTheme::kAccentColor);
    // Half the width rounds the short ends fully: a bar 4 units wide gets a radius of 2.
    look.borderRadius = BorderRadius::circular(SizeExtension::setWidth(width) / 2);
    auto* bar = new DecoratedBox(look);
    bar->setFixedSize(SizeExtension::setWidthPx(width), SizeExtension::setWidthPx(height));
    return bar;
}
