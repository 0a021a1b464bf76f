#pragma once

#include <QRgb>

// The colours and sizes the parts of the sentence panel share.
namespace article_video_panel {

// Units the panel stands above its share of the screen height.
inline constexpr double kPanelExtraHeight = 60;

inline constexpr QRgb kPanelColor = 0xFF2B3B43;
// The sentence frame during follow reading.
inline constexpr QRgb kHighlightColor = 0xFF35444C;
inline constexpr QRgb kAccentColor = 0xFF2BC5D6;

}  // namespace article_video_panel
