#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include <QString>
#include <QStringView>

// One timed line of a video's subtitle.
struct Subtitle {
    std::chrono::milliseconds start{0};
    std::chrono::milliseconds end{0};
    QString text;  // trimmed

    // A line "[h:mm:ss.fff-h:mm:ss.fff] words"; nothing when it holds no such pair of times.
    static std::optional<Subtitle> parseLine(QStringView line);
    // Every timed line of a subtitle text, in order; other lines are skipped.
    static std::vector<Subtitle> parse(const QString& text);
};
