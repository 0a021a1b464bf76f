#pragma once

#include <cstdint>

#include <QString>
#include <nlohmann/json_fwd.hpp>

class SpUtil;

// JSON values in the preference store: each saved as its JSON text, so a text keeps its quotes.
// Truth values, integer and real reads go straight to the store.
class ConstantStorage {
public:
    // A handle on the store; the first call also starts the key-value box.
    static ConstantStorage instance(SpUtil& store);

    explicit ConstantStorage(SpUtil& store);

    // The decoded value under the key, of any JSON kind; with a defaultKey, the member named by
    // the key of the object stored under defaultKey. The empty text when there is none.
    nlohmann::ordered_json get(const QString& key, const QString& defaultKey = QString()) const;
    // The same with defaultValue in place of the empty text.
    nlohmann::ordered_json get(const QString& key, const QString& defaultKey,
                               const nlohmann::ordered_json& defaultValue) const;

    // Throws std::invalid_argument for a null value, which has nothing to store.
    void save(const QString& key, const nlohmann::ordered_json& value);
    bool saveInt(const QString& key, int64_t value);
    bool saveDouble(const QString& key, double value);
    bool remove(const QString& key);

    bool getBool(const QString& key, bool defValue = false) const;
    bool putBool(const QString& key, bool value);
    int64_t getInt(const QString& key, int64_t defValue = 0) const;
    double getDouble(const QString& key) const;

private:
    SpUtil& store_;
};
