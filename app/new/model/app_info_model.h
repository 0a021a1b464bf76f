#pragma once

#include <cstdint>
#include <optional>

#include <QString>

// The application's version information; one instance for the process.
struct AppInfoModel {
    QString versionName = QStringLiteral("0");
    int64_t versionCode = 0;

    // Each given value replaces the current one; an absent one keeps it.
    AppInfoModel copyWith(std::optional<QString> newVersionName = std::nullopt,
                          std::optional<int64_t> newVersionCode = std::nullopt) const {
        return {newVersionName.value_or(versionName), newVersionCode.value_or(versionCode)};
    }
};
