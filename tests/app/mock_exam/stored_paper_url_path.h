#pragma once

#include <optional>

#include <QString>

#include "database/app_database.h"

// The `urlPath` column of a stored paper's row; none for a null or a missing row.
inline std::optional<QString> storedPaperUrlPath(const QString& id) {
    const auto rows = AppDatabase::instance().database()->query(
        "SELECT urlPath FROM ai_paper WHERE id = ?", {id.toStdString()});
    if (rows.empty() || rows[0]["urlPath"].is_null()) {
        return std::nullopt;
    }
    return QString::fromStdString(rows[0]["urlPath"].get<std::string>());
}
