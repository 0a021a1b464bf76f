#pragma once

#include <QString>

// How the article reading writes values into its log lines.
namespace article_reading_log {

inline QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace article_reading_log
