#pragma once

#include <optional>

#include <QString>

#include "generated/json/base/json_value.h"

// One step of a scoring calculation log: what the step was, what it took off, the remote
// parameters it used and any detail worth reading back.
struct ScoreLog {
    explicit ScoreLog(QString title, std::optional<double> reduceScore = std::nullopt,
                      JsonValue detail = {}, std::optional<QString> onlineParam = std::nullopt,
                      JsonValue onlineParamValue = {});

    QString title;
    std::optional<double> reduceScore;
    JsonValue detail;  // a text, a list shown one element per line, or any other value
    std::optional<QString> onlineParam;
    JsonValue onlineParamValue;

    // The readable entry, every line ended by a line break and closed by an empty line.
    QString toString() const;
};
