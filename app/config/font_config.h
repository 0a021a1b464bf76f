#pragma once

#include <QFont>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The text styles of the screens: a weight and a design size as the map the text view reads,
// and the fonts behind the family names.
namespace font_config {

inline constexpr int kNormalWeight = 400;
inline constexpr int kMediumWeight = 600;
inline constexpr int kBoldWeight = 700;

inline constexpr QLatin1StringView kFontSizeKey{"fontSize"};
inline constexpr QLatin1StringView kFontWeightKey{"fontWeight"};
inline constexpr QLatin1StringView kDefaultFontFamily{"NotoSansSC"};
// Asked for after every named family: without it hanzi fall back to the Japanese shapes.
inline constexpr QLatin1StringView kChineseFallbackFamily{"Noto Sans CJK SC"};

// The one family list of the whole program, for Latin and hanzi alike: `family` (the default
// family when empty), then the default family, "Microsoft YaHei", "PingFang SC" and the Simplified
// Chinese face. No text falls through to the system's own sans-serif face.
QStringList families(const QString& family = {});

// {"fontSize": designSize x 1.05 x 1.2, "fontWeight": weight}, a fresh map at every call.
QVariantMap textStyle(int weight, qreal designSize);

// `family` (the default family when empty) at a size in logical pixels, in families(family).
QFont font(const QString& family, qreal pixelSize, int weight);

inline QVariantMap normal7() {
    return textStyle(kNormalWeight, 7);
}
inline QVariantMap normal8() {
    return textStyle(kNormalWeight, 8);
}
inline QVariantMap normal9() {
    return textStyle(kNormalWeight, 9);
}
inline QVariantMap normal10() {
    return textStyle(kNormalWeight, 10);
}
inline QVariantMap normal11() {
    return textStyle(kNormalWeight, 11);
}
inline QVariantMap normal12() {
    return textStyle(kNormalWeight, 12);
}
inline QVariantMap normal13() {
    return textStyle(kNormalWeight, 13);
}
inline QVariantMap normal14() {
    return textStyle(kNormalWeight, 14);
}
inline QVariantMap normal15() {
    return textStyle(kNormalWeight, 15);
}
inline QVariantMap normal16() {
    return textStyle(kNormalWeight, 16);
}
inline QVariantMap normal17() {
    return textStyle(kNormalWeight, 17);
}
inline QVariantMap normal18() {
    return textStyle(kNormalWeight, 18);
}
inline QVariantMap normal20() {
    return textStyle(kNormalWeight, 20);
}
inline QVariantMap normal22() {
    return textStyle(kNormalWeight, 22);
}
inline QVariantMap normal23() {
    return textStyle(kNormalWeight, 23);
}
inline QVariantMap normal24() {
    return textStyle(kNormalWeight, 24);
}
inline QVariantMap normal26() {
    return textStyle(kNormalWeight, 26);
}
inline QVariantMap normal28() {
    return textStyle(kNormalWeight, 28);
}
inline QVariantMap normal32() {
    return textStyle(kNormalWeight, 32);
}
inline QVariantMap normal36() {
    return textStyle(kNormalWeight, 36);
}
inline QVariantMap medium8() {
    return textStyle(kMediumWeight, 8);
}
inline QVariantMap medium10() {
    return textStyle(kMediumWeight, 10);
}
inline QVariantMap medium12() {
    return textStyle(kMediumWeight, 12);
}
inline QVariantMap medium13() {
    return textStyle(kMediumWeight, 13);
}
inline QVariantMap medium14() {
    return textStyle(kMediumWeight, 14);
}
inline QVariantMap medium15() {
    return textStyle(kMediumWeight, 15);
}
inline QVariantMap medium16() {
    return textStyle(kMediumWeight, 16);
}
inline QVariantMap medium17() {
    return textStyle(kMediumWeight, 17);
}
inline QVariantMap medium18() {
    return textStyle(kMediumWeight, 18);
}
inline QVariantMap medium20() {
    return textStyle(kMediumWeight, 20);
}
inline QVariantMap medium22() {
    return textStyle(kMediumWeight, 22);
}
inline QVariantMap medium24() {
    return textStyle(kMediumWeight, 24);
}
inline QVariantMap medium26() {
    return textStyle(kMediumWeight, 26);
}
inline QVariantMap medium28() {
    return textStyle(kMediumWeight, 28);
}
inline QVariantMap medium38() {
    return textStyle(kMediumWeight, 38);
}
inline QVariantMap bold8() {
    return textStyle(kBoldWeight, 8);
}
inline QVariantMap bold10() {
    return textStyle(kBoldWeight, 10);
}
inline QVariantMap bold11() {
    return textStyle(kBoldWeight, 11);
}
inline QVariantMap bold12() {
    return textStyle(kBoldWeight, 12);
}
inline QVariantMap bold14() {
    return textStyle(kBoldWeight, 14);
}
inline QVariantMap bold15() {
    return textStyle(kBoldWeight, 15);
}
inline QVariantMap bold16() {
    return textStyle(kBoldWeight, 16);
}
inline QVariantMap bold17() {
    return textStyle(kBoldWeight, 17);
}
inline QVariantMap bold18() {
    return textStyle(kBoldWeight, 18);
}
inline QVariantMap bold20() {
    return textStyle(kBoldWeight, 20);
}
inline QVariantMap bold22() {
    return textStyle(kBoldWeight, 22);
}
inline QVariantMap bold23() {
    return textStyle(kBoldWeight, 23);
}
inline QVariantMap bold24() {
    return textStyle(kBoldWeight, 24);
}
inline QVariantMap bold30() {
    return textStyle(kBoldWeight, 30);
}
inline QVariantMap bold32() {
    return textStyle(kBoldWeight, 32);
}
inline QVariantMap bold36() {
    return textStyle(kBoldWeight, 36);
}

}  // namespace font_config
