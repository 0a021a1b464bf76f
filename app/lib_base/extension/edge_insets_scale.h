#pragma once

#include <QMarginsF>
#include <optional>

// Edge insets given to the base library's wrappers are already logical pixels: they pass as they
// are, unlike the wrappers' other numbers.
namespace EdgeInsetsScale {

constexpr QMarginsF conversion(const QMarginsF& insets) {
    return insets;
}

constexpr std::optional<QMarginsF> conversionNull(const std::optional<QMarginsF>& insets) {
    return insets;
}

}  // namespace EdgeInsetsScale
