#pragma once

// Rounding a real number to a number of decimals the way the stored and uploaded scores expect.
namespace FixNumber {

// The value written with exactly `decimalPlaces` decimals (ties away from zero, judged on the
// exact binary value) and read back; the value unchanged for a count outside 0 to 20.
double fixNumber(double value, int decimalPlaces = 2);

}  // namespace FixNumber
