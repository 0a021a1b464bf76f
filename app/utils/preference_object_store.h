#pragma once

#include <optional>

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The object entries of the preference store: JSON objects kept as text under a key.
class PreferenceObjectStore {
public:
    virtual ~PreferenceObjectStore() = default;

    // The object under the key; none when the key is absent, its text is empty or the store
    // is not ready.
    virtual std::optional<nlohmann::ordered_json> getObject(const QString& key) const = 0;

    // Stores the object as JSON text without waiting; nothing while the store is not ready.
    virtual void putObject(const QString& key, const nlohmann::ordered_json& object) = 0;
};
