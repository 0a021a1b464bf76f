#pragma once

#include <cstddef>
#include <cstdint>

// The per-character readings of the pinyin converter, generated at build time from an open
// table (see scripts/generate_pinyin_table.py): character i has the readings
// syllables[readingIds[firstReading[i]]] .. up to firstReading[i + 1], its common one first.
namespace pinyin_table {

extern const char* const licenseNotice;
extern const std::size_t characterCount;
extern const char32_t codePoints[];         // ascending
extern const std::uint32_t firstReading[];  // characterCount + 1 entries
extern const std::uint16_t readingIds[];
extern const char* const syllables[];  // tone-marked, NFC

}  // namespace pinyin_table
