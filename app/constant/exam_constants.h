#pragma once

#include <optional>

#include <QString>

// The badge picture of a grade name on the exam result pages; none for a name without one.
std::optional<QString> examLevelBadge(const QString& gradeName);
