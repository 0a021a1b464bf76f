#pragma once

#include <QColor>
#include <QRgb>

// The system's base colours and the translucent variants the screens share.
namespace KXTheme {

inline constexpr QRgb kBaseTextColor = 0xFF203D40;
inline constexpr QRgb kAccentColor = 0xFF2BC5D6;
inline constexpr QRgb kHighlightYellow = 0xFFFCD300;
// Every other row of a text read aloud.
inline constexpr QRgb kEvenRowTextColor = 0xFF00A1B3;

// The colour with its alpha replaced by round(255 x opacity). Throws std::invalid_argument for
// an opacity outside 0 to 1.
QColor withOpacity(QRgb color, qreal opacity);

const QColor& ff203d40With75();
const QColor& ff203d40With50();  // the usual secondary-text colour
const QColor& ff203d40With25();
const QColor& white80();
const QColor& white10();
const QColor& blackOpacity04();
const QColor& blackOpacity50();
const QColor& fffcd300With50();

}  // namespace KXTheme
