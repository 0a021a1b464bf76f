/*
 * Reads the scoring parameters leniently, so that a damaged or partial remote document still
 * yields a usable set. fromJson starts from the built-in values, walks the field table and lets
 * one converter per member type replace a value only when the conversion succeeds. Writing has no
 * such leniency to apply: toJson uses the same table, and toString is its JSON text.
 */
#include "entity/core_algorithm_model.h"

#include <cmath>
#include <optional>

#include <QDebug>

#include "generated/json/base/dart_number.h"
#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<CoreAlgorithmModel> {
    using M = CoreAlgorithmModel;
    static constexpr auto fields = std::tuple{
        field("coreScore", &M::coreScore),
        field("baseScore", &M::baseScore),
        field("wordParams", &M::wordParams),
        field("termParams", &M::termParams),
        field("articleParams", &M::articleParams),
        field("topicParams", &M::topicParams),
        field("specialItemParams", &M::specialItemParams),
        field("articleReadTime", &M::articleReadTime),
        field("benchmarkReduceSwitch", &M::benchmarkReduceSwitch),
        field("benchmarkScore", &M::benchmarkScore),
        field("benchmarkReduceMultiple", &M::benchmarkReduceMultiple),
        field("specialItemCRParams", &M::specialItemCRParams),
        field("specialItemToneParams", &M::specialItemToneParams),
    };
};

namespace {

// Takes numbers and numeric texts, so 5.9 and "5.9" give the same value. Null, booleans, arrays
// and objects give nothing, and neither does a result that is infinite or not a number.
std::optional<double> coreAlgorithmToDouble(const nlohmann::ordered_json& value) {
    std::optional<double> real;
    if (value.is_number()) {
        real = value.get<double>();
    } else if (value.is_string()) {
        real = dart::tryParseDouble(QString::fromStdString(value.get<std::string>()));
    }
    return real && std::isfinite(*real) ? real : std::nullopt;
}

std::optional<int64_t> coreAlgorithmToInt(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    std::optional<double> real;
    if (value.is_number_float()) {
        real = value.get<double>();
    } else if (value.is_string()) {
        // The whole-number parse goes first because a double cannot hold every 64-bit integer
        // exactly. A text such as "90.7" falls through to the double parse and is cut to 90.
        const QString text = QString::fromStdString(value.get<std::string>());
        if (const auto whole = dart::tryParseInt(text)) {
            return whole;
        }
        real = dart::tryParseDouble(text);
    }
    // Truncation needs a finite number, so this check has to come before it.
    if (!real || !std::isfinite(*real)) {
        return std::nullopt;
    }
    return dart::truncateToInt(*real);
}

// "true" and "on" in any case are on; other texts and any number are off.
std::optional<bool> coreAlgorithmToBool(const nlohmann::ordered_json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>()).toLower();
        return text == u"true" || text == u"on";
    }
    // A number is a successful conversion to false, not a failed one: 1 for benchmarkReduceSwitch
    // replaces the built-in true. Null, arrays and objects return nothing and leave the built-in
    // value.
    if (value.is_number()) {
        return false;
    }
    return std::nullopt;
}

// Picks the converter at compile time from the member's type. The last branch takes whatever is
// neither double nor int64_t, which is bool for the present table, so a field of a new type needs
// its own branch.
template <typename T>
std::optional<T> coreAlgorithmValue(const nlohmann::ordered_json& value) {
    if constexpr (std::is_same_v<T, double>) {
        return coreAlgorithmToDouble(value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return coreAlgorithmToInt(value);
    } else {
        return coreAlgorithmToBool(value);
    }
}

}  // namespace

CoreAlgorithmModel CoreAlgorithmModel::fromJson(const nlohmann::ordered_json& json) {
    qDebug().noquote() << "CoreAlgorithmModel.fromJson - json: " +
                              QString::fromStdString(json.dump());
    CoreAlgorithmModel model;
    if (!json.is_object()) {
        return model;
    }
    records::detail::forEachField<CoreAlgorithmModel>([&](const auto& field) {
        using Value = typename std::decay_t<decltype(field)>::Member;
        const auto found = json.find(std::string(field.name));
        if (found == json.end()) {
            return;
        }
        // With {"coreScore": 0, "wordParams": "6.5", "termParams": null}, the loop stores 0 and
        // 6.5 and leaves termParams at 7; the check after the loop then puts coreScore back to 60.
        if (auto value = coreAlgorithmValue<Value>(*found)) {
            model.*field.member = *value;
        }
    });
    if (!(model.coreScore > 0)) {
        model.coreScore = builtIn().coreScore;
    }
    return model;
}

nlohmann::ordered_json CoreAlgorithmModel::toJson() const {
    return records::write(*this);
}

QString CoreAlgorithmModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
