#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>

#include <QString>

#include <nlohmann/json.hpp>

#include "entity/core_algorithm_model.h"
#include "entity/kt_online_param_model.h"

// A present remote value that does not decode as the JSON its getter reads.
class OnlineParamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The remote parameters: a flat JSON object whose values are, as a rule, texts. Every getter
// starts from getValue and answers its fallback while a key is missing or empty.
class OnlineParamMap {
public:
    // The empty map: every getter on its fallback.
    OnlineParamMap();
    // Anything but an object counts as the empty map.
    explicit OnlineParamMap(nlohmann::ordered_json params);

    // The text of a key; empty when missing or null. A value that is not a text is logged
    // ("getValue error: ") and reads as empty.
    QString getValue(const QString& key) const;
    QString getString(const QString& key, const QString& defaultValue = QString()) const;
    // True exactly for "on"; `defaultValue` while the value is empty.
    bool getBool(const QString& key, bool defaultValue) const;
    // The value as a whole number; 1 when it is empty or does not parse ("getInt error: ").
    int64_t getInt(const QString& key) const;
    // "ads_banner_course" decoded as a JSON list; `defaultValue` while it is empty. Throws
    // OnlineParamError for a value that is no JSON list.
    nlohmann::ordered_json getList(const nlohmann::ordered_json& defaultValue) const;
    // The value decoded as a JSON object; while it is empty, `defaultValue` or else a new empty
    // object. Throws OnlineParamError for a value that is no JSON object.
    nlohmann::ordered_json getMap(
        const QString& key, const std::optional<nlohmann::ordered_json>& defaultValue = {}) const;
    // The scoring sets of "core_algorithm" and "kt_engine_param", each key the object lacks at
    // its built-in value. A value that is missing, empty or no JSON object gives the built-in
    // set, logged.
    CoreAlgorithmModel getCoreAlgorithmModel() const;
    KtOnlineParamModel getKtEngineOnlineParam() const;

private:
    nlohmann::ordered_json params_;
};

// The process's remote parameters: the map of the context's `OnlineParamUtil`. Defined with the
// util's accessor in the start-up code, so readers of single keys need not include the fetch.
const OnlineParamMap& onlineParams();
