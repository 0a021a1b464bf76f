#pragma once

#include <QtGlobal>

// Design units to logical pixels. Every factor of the UI lives here; none depends on the window.
namespace SizeExtension {

// The application's own layout numbers and font sizes.
inline constexpr qreal kAppScale = 1.2;
// The base library's view wrappers, the string text helpers and the image helpers.
inline constexpr qreal kBaseLibraryScale = 0.9;
// Applied to font-map sizes before the application factor.
inline constexpr qreal kFontScale = 1.05;
// The design canvas the window-based factors compare against.
inline constexpr qreal kDesignWidth = 360;
inline constexpr qreal kDesignHeight = 720;

constexpr qreal setWidth(qreal designSize) {
    return designSize * kAppScale;
}

// The four spellings screens use; all scale alike (none is height- or font-based).
// A design length in whole pixels, for layouts and fixed sizes.
inline int setWidthPx(qreal designSize) {
    return qRound(setWidth(designSize));
}
constexpr qreal sw(qreal designSize) {
    return setWidth(designSize);
}
constexpr qreal sh(qreal designSize) {
    return setWidth(designSize);
}
constexpr qreal sr(qreal designSize) {
    return setWidth(designSize);
}
constexpr qreal ssp(qreal designSize) {
    return setWidth(designSize);
}

}  // namespace SizeExtension
