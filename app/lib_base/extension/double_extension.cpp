/*
 * Turns a double into text with dart::doubleToString and shows it through StringExtension::toText
 * in one fixed style.
 */
#include "lib_base/extension/double_extension.h"

#include "generated/json/base/dart_number.h"
#include "lib_base/extension/string_extension.h"

namespace DoubleExtension {
namespace {

// A design size, which StringExtension::toText still scales by 0.9, to 21.6.
constexpr qreal kNumberDesignSize = 24;
constexpr int kNumberWeight = 500;

}  // namespace

TextView* toText(double value, const QColor& color) {
    StringExtension::TextOptions options;
    options.color = color;
    options.fontWeight = kNumberWeight;
    options.overflow = TextOverflow::ellipsis;
    return StringExtension::toText(dart::doubleToString(value), kNumberDesignSize, options);
}

}  // namespace DoubleExtension
