#include "utils/lock_service.h"

#include <limits>
#include <stdexcept>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "generated/json/base/dart_number.h"
#include "utils/preference_object_store.h"

using LockJson = nlohmann::ordered_json;

namespace {

// The stored value under `key`, none when it is absent or null; throws when `isKind` rejects it.
template <typename Check>
const LockJson* lockValue(const LockJson& map, const char* key, Check isKind) {
    const auto found = map.find(key);
    if (found == map.end() || found->is_null()) {
        return nullptr;
    }
    if (!isKind(*found)) {
        throw std::invalid_argument(std::string("examLockConfig: wrong type of ") + key);
    }
    return &*found;
}

int lockIndex(const LockJson& map, const char* key) {
    const LockJson* value =
        lockValue(map, key, [](const LockJson& v) { return v.is_number_integer(); });
    return value ? value->get<int>() : -1;
}

}  // namespace

LockConfig LockConfig::fromMap(const std::optional<LockJson>& map) {
    LockConfig config;
    if (!map || map->empty()) {
        return config;
    }
    if (!map->is_object()) {
        throw std::invalid_argument("examLockConfig: not an object");
    }
    if (const LockJson* locked =
            lockValue(*map, "isLocked", [](const LockJson& v) { return v.is_boolean(); })) {
        config.isLocked = locked->get<bool>();
    }
    config.defaultChapterIndex = lockIndex(*map, "defaultChapterIndex");
    if (const LockJson* region =
            lockValue(*map, "regionChapterId", [](const LockJson& v) { return v.is_string(); })) {
        config.regionChapterId = QString::fromStdString(region->get<std::string>());
    }
    config.duXueChapterIndex = lockIndex(*map, "duXueChapterIndex");
    return config;
}

std::optional<std::pair<QString, int>> LockConfig::regionInfo() const {
    if (!isRegionLocked()) {
        return std::nullopt;
    }
    const QStringList pieces = regionChapterId.split(u'-');
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const auto chapter = dart::tryParseInt(pieces[1]);
    const bool fits = chapter && *chapter >= std::numeric_limits<int>::min() &&
                      *chapter <= std::numeric_limits<int>::max();
    return std::pair(pieces[0], fits ? int(*chapter) : -1);
}

LockJson LockConfig::toMap() const {
    LockJson map = LockJson::object();
    map["isLocked"] = isLocked;
    map["defaultChapterIndex"] = defaultChapterIndex;
    map["regionChapterId"] = regionChapterId.toStdString();
    map["duXueChapterIndex"] = duXueChapterIndex;
    return map;
}

LockService::LockService(PreferenceObjectStore& store) : store_(store) {}

LockConfig LockService::load() const {
    return LockConfig::fromMap(store_.getObject(key_));
}

void LockService::save(const LockConfig& config) {
    store_.putObject(key_, config.toMap());
}

void LockService::unlock() {
    save(LockConfig());
}

void LockService::lockRegionChapter(const QString& regionChapterId) {
    LockConfig config;
    config.isLocked = true;
    config.regionChapterId = regionChapterId;
    save(config);
}

void LockService::lockDuXueChapter(int index) {
    LockConfig config;
    config.isLocked = true;
    config.duXueChapterIndex = index;
    save(config);
}

void LockService::lockDefaultChapter(int index) {
    LockConfig config;
    config.isLocked = true;
    config.defaultChapterIndex = index;
    save(config);
}
