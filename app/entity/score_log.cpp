/*
 * Renders one scoring step as readable log text. toString writes title and deduction, then the
 * remote parameter, its value and the detail, and leaves out each of these that is absent except
 * the title. JSON values pass through scoreLogValueText, which calls itself for nested lists and
 * objects.
 */
#include "entity/score_log.h"

#include <utility>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "generated/json/base/dart_number.h"

namespace {

// The value's text form: texts as they are, whole reals with ".0", lists as "[a, b]" and
// objects as "{key: value}", element by element.
QString scoreLogValueText(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    if (value.is_number_float()) {
        return dart::doubleToString(value.get<double>());
    }
    if (value.is_array() || value.is_object()) {
        QStringList parts;
        for (const auto& [key, element] : value.items()) {
            const QString text = scoreLogValueText(element);
            // For a list, items() yields positions as keys, so the key is printed for objects
            // only.
            parts.append(value.is_object()
                             ? QString::fromStdString(key) + QStringLiteral(": ") + text
                             : text);
        }
        const QString joined = parts.join(QStringLiteral(", "));
        return value.is_array() ? u'[' + joined + u']' : u'{' + joined + u'}';
    }
    // Integers, booleans and null end here and take their JSON spelling, such as 5, true or null.
    return QString::fromStdString(value.dump());
}

}  // namespace

ScoreLog::ScoreLog(QString title, std::optional<double> reduceScore, JsonValue detail,
                   std::optional<QString> onlineParam, JsonValue onlineParamValue)
    : title(std::move(title)),
      reduceScore(reduceScore),
      detail(std::move(detail)),
      onlineParam(std::move(onlineParam)),
      onlineParamValue(std::move(onlineParamValue)) {}

QString ScoreLog::toString() const {
    QString text = title;
    // Presence decides, not the amount: a stored 0 still prints as "-0.0".
    if (reduceScore) {
        text += QStringLiteral(": 扣分 -") + dart::doubleToString(*reduceScore);
    }
    text += u'\n';
    if (onlineParam) {
        text += QStringLiteral("在线参数：") + *onlineParam + u'\n';
    }
    if (!onlineParamValue.isNull()) {
        text += QStringLiteral("在线参数值：") + scoreLogValueText(onlineParamValue.json()) + u'\n';
    }
    if (!detail.isNull()) {
        // Only the outermost list is spread over lines: [1, [2, 3]] gives "1" and then "[2, 3]",
        // and an empty list adds no line.
        if (detail.json().is_array()) {
            for (const auto& line : detail.json()) {
                text += scoreLogValueText(line) + u'\n';
            }
        } else {
            text += scoreLogValueText(detail.json()) + u'\n';
        }
    }
    text += u'\n';
    return text;
}
