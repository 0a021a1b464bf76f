#pragma once

#include <QString>

class SizeConfig;

// Picks the wide-screen variant of a picture path ("x.png" -> "x_pad.png").
namespace PadImage {

inline constexpr QLatin1StringView kWideScreenSuffix{"_pad"};

// The wide-screen variant when the window is in wide-screen mode (pads count only with
// `enablePad`); the path itself otherwise.
QString cvtImgByDvcType(const QString& path, bool enablePad = false);
QString cvtImgByDvcType(const QString& path, bool enablePad, SizeConfig& screen);

// The path with `suffix` before the extension of an image path; the path itself when the suffix
// is empty or already in it, or when the path names no image.
QString convertImageUrl(const QString& path, const QString& suffix);

}  // namespace PadImage
