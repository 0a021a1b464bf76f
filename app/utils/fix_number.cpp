#include "utils/fix_number.h"

#include <stdexcept>

#include <QString>

#include "generated/json/base/dart_number.h"

namespace FixNumber {

double fixNumber(double value, int decimalPlaces) {
    try {
        return dart::tryParseDouble(dart::toStringAsFixed(value, decimalPlaces)).value_or(value);
    } catch (const std::out_of_range&) {
        return value;
    }
}

}  // namespace FixNumber
