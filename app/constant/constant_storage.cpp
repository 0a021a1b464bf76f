/*
 * Reads and writes preferences through a borrowed SpUtil, which must outlive the handle since only
 * a reference is kept. JSON values go out through putObject and come back as text that get
 * decodes, while the typed calls pass straight through and return the store's own answer. Each
 * call to instance makes a new handle; the one-time start of the box is all they share.
 */
#include "constant/constant_storage.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "generated/json/base/bounded_json.h"
#include "lib_base/utils/sp_util.h"
#include "plugins/brellin/brellin.h"

using ConstantJson = nlohmann::ordered_json;

ConstantStorage ConstantStorage::instance(SpUtil& store) {
    // A function-local static runs its initialiser once even when threads race on the first call;
    // if init throws, the next call tries again.
    static const bool boxStarted = [] {
        Brellin::box().init();
        return true;
    }();
    (void)boxStarted;
    return ConstantStorage(store);
}

ConstantStorage::ConstantStorage(SpUtil& store) : store_(store) {}

ConstantJson ConstantStorage::get(const QString& key, const QString& defaultKey) const {
    return get(key, defaultKey, ConstantJson(""));
}

ConstantJson ConstantStorage::get(const QString& key, const QString& defaultKey,
                                  const ConstantJson& defaultValue) const {
    ConstantJson result;
    if (defaultKey.isEmpty()) {
        const QString text = store_.getString(key);
        if (!text.isEmpty()) {
            result = BoundedJson::parse<ConstantJson>(text.toStdString());
        }
    } else if (const auto object = store_.getObject(defaultKey)) {
        // A missing member yields null here and so ends in the same fallback as an unset key.
        result = object->value(key.toStdString(), ConstantJson());
    }
    // A stored JSON null counts as absent too, whereas false, 0 or an empty list is returned as a
    // real value.
    return result.is_null() ? defaultValue : result;
}

void ConstantStorage::save(const QString& key, const ConstantJson& value) {
    if (value.is_null()) {
        throw std::invalid_argument("ConstantStorage: nothing to save under " + key.toStdString());
    }
    store_.putObject(key, value);
}

bool ConstantStorage::saveInt(const QString& key, int64_t value) {
    return store_.putInt(key, value);
}

bool ConstantStorage::saveDouble(const QString& key, double value) {
    return store_.putDouble(key, value);
}

bool ConstantStorage::remove(const QString& key) {
    return store_.remove(key);
}

bool ConstantStorage::getBool(const QString& key, bool defValue) const {
    return store_.getBool(key, defValue);
}

bool ConstantStorage::putBool(const QString& key, bool value) {
    return store_.putBool(key, value);
}

int64_t ConstantStorage::getInt(const QString& key, int64_t defValue) const {
    return store_.getInt(key, defValue);
}

double ConstantStorage::getDouble(const QString& key) const {
    return store_.getDouble(key);
}
