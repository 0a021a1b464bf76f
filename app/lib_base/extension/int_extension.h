#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

#include "config/size_extension.h"

class TextView;

// The base library's helpers on integers.
namespace IntExtension {

// The base library's own 0.9 scaling of a design size.
constexpr qreal w(int designSize) {
    return designSize * SizeExtension::kBaseLibraryScale;
}

// The decimal text as a new text view (see StringExtension::toText).
TextView* toText(int64_t value, const QColor& color, qreal designSize, bool bold = false);

// "mm:ss" of the minutes and seconds within the hour: 3725 gives "02:05".
QString toTimeFormatMMSS(int64_t seconds);

// "0 B" below one byte, else a whole number of the largest fitting unit up to "TB": 1536 gives
// "2 KB".
QString formatFileSize(int64_t bytes);

}  // namespace IntExtension
