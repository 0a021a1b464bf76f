/*
 * Keeps typed preferences in a map in memory and mirrors them to one JSON file. Construction loads
 * the file into the map, reads look only at the map, and the put methods go through write, which
 * updates the map and then saves, or marks the change as unsaved while a SaveBatch is open. A save
 * writes the whole map, so changes whose save failed reach the disk with the next one that
 * succeeds. The JSON type of a stored value carries its kind across a restart, and the key
 * PreferenceKeys::pwd is kept out on loading as well as on writing.
 */
#include "lib_base/utils/sp_util.h"

#include <cmath>
#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <nlohmann/json.hpp>

#include "generated/json/base/bounded_json.h"
#include "lib_base/utils/local_json_file.h"
#include "lib_base/utils/local_record_damage_notice.h"
#include "lib_base/utils/owner_only_file.h"
#include "lib_base/utils/preference_keys.h"
#include "utils/clog.h"

using SpJson = nlohmann::ordered_json;

namespace {

const char* spKindName(const SpUtil::Value& value) {
    // The names stand in the order of the alternatives of SpUtil::Value, since index() picks among
    // them; a new alternative needs its name at the same position.
    static const char* const names[] = {"a truth value", "an integer", "a real", "a text",
                                        "a text list"};
    return names[value.index()];
}

template <typename T>
const char* spKindNameOf() {
    return spKindName(SpUtil::Value(T()));
}

std::optional<SpUtil::Value> spValueFromJson(const SpJson& json) {
    // The JSON type alone decides the kind: 1 comes back as an integer and 1.0 as a real, which
    // holds across a save because the library writes a whole double with its ".0".
    switch (json.type()) {
        case SpJson::value_t::boolean:
            return json.get<bool>();
        case SpJson::value_t::number_integer:
        case SpJson::value_t::number_unsigned:
            return json.get<int64_t>();
        case SpJson::value_t::number_float:
            return json.get<double>();
        case SpJson::value_t::string:
            return QString::fromStdString(json.get_ref<const std::string&>());
        case SpJson::value_t::array: {
            QStringList list;
            for (const auto& element : json) {
                // One element that is not a text rejects the whole array, so ["a", 1] gives no
                // value rather than a shortened list; an empty array is an empty text list.
                if (!element.is_string()) {
                    return std::nullopt;
                }
                list << QString::fromStdString(element.get_ref<const std::string&>());
            }
            return list;
        }
        default:
            return std::nullopt;
    }
}

SpJson spValueToJson(const SpUtil::Value& value) {
    return std::visit(
        [](const auto& held) -> SpJson {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, QString>) {
                return held.toStdString();
            } else if constexpr (std::is_same_v<T, QStringList>) {
                SpJson list = SpJson::array();
                for (const QString& text : held) {
                    list.push_back(text.toStdString());
                }
                return list;
            } else {
                return held;
            }
        },
        value);
}

SpJson spDecodeObject(const QString& key, const QString& text) {
    SpJson decoded = BoundedJson::tryParse<SpJson>(text.toStdString());
    if (!decoded.is_object()) {
        throw PreferenceKindError("preference \"" + key.toStdString() +
                                  "\" does not hold the JSON text of an object");
    }
    return decoded;
}

bool spSave(const QString& filePath, const std::map<QString, SpUtil::Value>& values,
            OwnerOnlyFile::Durability durability) {
    SpJson stored = SpJson::object();
    for (const auto& [key, value] : values) {
        stored[key.toStdString()] = spValueToJson(value);
    }
    // An empty error text means success, so the file is replaced only once its folder is there,
    // and the first step that fails supplies the text for the log.
    QString error = OwnerOnlyFile::makeFolder(QFileInfo(filePath).path());
    if (error.isEmpty()) {
        error =
            OwnerOnlyFile::replace(filePath, QByteArray::fromStdString(stored.dump()), durability);
    }
    if (!error.isEmpty()) {
        clog(QStringLiteral("preferences not saved: %1").arg(error));
        return false;
    }
    return true;
}

}  // namespace

SpUtil::SpUtil(QString filePath, LocalRecordDamageNotice& damageNotice)
    : filePath_(std::move(filePath)), damageNotice_(damageNotice) {
    load();
}

template <typename T>
std::optional<T> SpUtil::read(const QString& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    // The kind must match exactly, with no conversion between numbers: after putInt("x", 2),
    // getDouble("x") throws with the text: preference "x" holds an integer, not a real.
    if (const T* held = std::get_if<T>(&found->second)) {
        return *held;
    }
    throw PreferenceKindError("preference \"" + key.toStdString() + "\" holds " +
                              spKindName(found->second) + ", not " + spKindNameOf<T>());
}

bool SpUtil::getBool(const QString& key, bool defValue) const {
    return read<bool>(key).value_or(defValue);
}

int64_t SpUtil::getInt(const QString& key, int64_t defValue) const {
    return read<int64_t>(key).value_or(defValue);
}

double SpUtil::getDouble(const QString& key) const {
    return read<double>(key).value_or(1.0);
}

QString SpUtil::getString(const QString& key, const QString& defValue) const {
    return read<QString>(key).value_or(defValue);
}

QStringList SpUtil::getStringList(const QString& key) const {
    return read<QStringList>(key).value_or(QStringList());
}

std::optional<SpJson> SpUtil::getObject(const QString& key) const {
    const auto text = read<QString>(key);
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    return spDecodeObject(key, *text);
}

std::optional<std::vector<SpJson>> SpUtil::getObjectList() const {
    const QString key = PreferenceKeys::articlePauseTimeJson;
    const auto texts = read<QStringList>(key);
    if (!texts) {
        return std::nullopt;
    }
    std::vector<SpJson> maps;
    // One text that is not a JSON object throws and gives up the whole list. A stored list without
    // elements gives an empty vector, not none.
    for (const QString& text : *texts) {
        maps.push_back(spDecodeObject(key, text));
    }
    return maps;
}

bool SpUtil::putBool(const QString& key, bool value) {
    return write(key, value);
}

bool SpUtil::putInt(const QString& key, int64_t value) {
    return write(key, value);
}

bool SpUtil::putDouble(const QString& key, double value) {
    // The library would write NaN or an infinity as null, which load leaves out as having no kind,
    // so the value would vanish at the next start. A value stored earlier under the key stays as
    // it is.
    if (!std::isfinite(value)) {
        clog(QStringLiteral("preference \"%1\": a real that is not finite is not stored").arg(key));
        return false;
    }
    return write(key, value);
}

bool SpUtil::putString(const QString& key, const QString& value) {
    return write(key, value);
}

bool SpUtil::putStringList(const QString& key, const QStringList& value) {
    return write(key, value);
}

void SpUtil::putObject(const QString& key, const SpJson& object) {
    write(key, QString::fromStdString(object.dump()));
}

bool SpUtil::putObjectList(const std::vector<SpJson>& maps) {
    QStringList texts;
    for (const SpJson& map : maps) {
        texts << QString::fromStdString(map.dump());
    }
    return write(PreferenceKeys::articlePauseTimeJson, texts);
}

bool SpUtil::remove(const QString& key) {
    if (values_.erase(key) == 0) {
        return true;
    }
    return saveUnlessBatched();
}

bool SpUtil::write(const QString& key, Value value) {
    if (key == PreferenceKeys::pwd) {
        clog(QStringLiteral("preference \"pwd\" is not stored"));
        return false;
    }
    // The new value may be of another kind than the old one. The map changes before the save and
    // is not rolled back when the save fails.
    values_.insert_or_assign(key, std::move(value));
    return saveUnlessBatched();
}

bool SpUtil::saveUnlessBatched() {
    if (openBatches_ > 0) {
        unsaved_ = true;
        return true;
    }
    return save();
}

SpUtil::SaveBatch::SaveBatch(SpUtil& store) : store_(store) {
    ++store_.openBatches_;
}

SpUtil::SaveBatch::~SaveBatch() {
    // The decrement stands first in the condition so that it happens at every close. With two
    // nested batches the count goes from 2 to 1 at the inner close, which saves nothing, and from
    // 1 to 0 at the outer one, which saves if something changed. The store must outlive the batch,
    // which holds a reference to it.
    if (--store_.openBatches_ == 0 && store_.unsaved_) {
        store_.unsaved_ = false;
        // A batch holds what a login or a profile refresh fetched, fetched again at the next
        // one: a power cut right after it may bring back the file before it, whole.
        spSave(store_.filePath_, store_.values_, OwnerOnlyFile::Durability::contentSynced);
    }
}

void SpUtil::load() {
    const LocalJsonFile::Read stored = LocalJsonFile::read(filePath_, LocalJsonFile::Shape::object);
    if (stored.isDamaged()) {
        // The login lived in it: the learner is told why they are signed out.
        damageNotice_.setAsideAndReport(filePath_, stored.reason);
        return;
    }
    // Entries skipped in this loop stay in the file until the next save, which writes only what
    // the map holds.
    for (const auto& [key, json] : stored.document.items()) {
        const QString name = QString::fromStdString(key);
        auto value = spValueFromJson(json);
        if (!value) {
            clog(QStringLiteral("preference \"%1\" has no stored kind; left out").arg(name));
        } else if (name != PreferenceKeys::pwd) {
            values_.insert_or_assign(name, std::move(*value));
        }
    }
}

bool SpUtil::save() const {
    return spSave(filePath_, values_, OwnerOnlyFile::Durability::renameSynced);
}
