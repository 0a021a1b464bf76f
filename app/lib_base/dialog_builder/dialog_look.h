#pragma once

#include <QColor>

#include "config/font_config.h"

#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/text_span.h"

// The one look every dialog frame shares; lengths in logical pixels.
namespace dialog_look {

// The title: bold, a design size above the largest subheading (14) a dialog's content uses.
inline constexpr int kTitleWeight = font_config::kBoldWeight;
inline constexpr qreal kTitleDesignSize = 16;
TextStyle titleStyle();
// The least space between a title or a text and what follows it.
qreal textGap();
// The least space between a dialog's content and its buttons.
qreal buttonGap();
// A rounded button: `fill` behind the label, `border` around it (transparent for none).
BoxDecoration buttonDecoration(const QColor& fill, const QColor& border = Qt::transparent);
qreal buttonRadius();

}  // namespace dialog_look
