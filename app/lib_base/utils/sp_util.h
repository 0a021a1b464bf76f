#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

#include "utils/preference_object_store.h"

class LocalRecordDamageNotice;

// A typed read of a key that holds a value of another kind, or an object read of a text that
// is not a JSON object.
class PreferenceKindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The preference store: truth values, integers, reals, texts and text lists under text keys,
// kept in one JSON file that keeps each value's kind. Reads come from memory; every write is
// saved at once, replacing the file whole, unless a SaveBatch is open. The file is readable by
// its owner only.
class SpUtil : public PreferenceObjectStore {
public:
    using Value = std::variant<bool, int64_t, double, QString, QStringList>;

    // While one is open, writes stay in memory and answer true; when the last one closes, what
    // they changed is saved once, with one sync (a failure then is logged). For a run of writes
    // that belong together, such as a login's: a crash before the end, or a power cut in the
    // seconds after it, loses only that run, which the next login fetches again.
    class SaveBatch {
    public:
        explicit SaveBatch(SpUtil& store);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        SpUtil& store_;
    };

    // Opens the store kept in the file; a missing file is an empty store. A file that cannot be
    // read as a store is set aside (LocalJsonFile::setAside), the learner told through
    // `damageNotice`, and the store starts empty.
    SpUtil(QString filePath, LocalRecordDamageNotice& damageNotice);

    // Reads give the default for an absent key and throw PreferenceKindError for a key that
    // holds another kind.
    bool getBool(const QString& key, bool defValue = false) const;
    int64_t getInt(const QString& key, int64_t defValue = 0) const;
    double getDouble(const QString& key) const;  // 1.0 when absent
    QString getString(const QString& key, const QString& defValue = QString()) const;
    QStringList getStringList(const QString& key) const;
    // The map under the key; none when the key is absent or its text is empty.
    std::optional<nlohmann::ordered_json> getObject(const QString& key) const override;
    // The maps under "articlePauseTimeJson"; none when absent.
    std::optional<std::vector<nlohmann::ordered_json>> getObjectList() const;

    // Writes give whether the value was saved to disk (or, in a batch, kept for its save); the
    // value is in memory either way.
    bool putBool(const QString& key, bool value);
    bool putInt(const QString& key, int64_t value);
    // A real that is not finite has no JSON form and is refused.
    bool putDouble(const QString& key, double value);
    bool putString(const QString& key, const QString& value);
    bool putStringList(const QString& key, const QStringList& value);
    // The JSON text of the value, as a text.
    void putObject(const QString& key, const nlohmann::ordered_json& object) override;
    bool putObjectList(const std::vector<nlohmann::ordered_json>& maps);
    bool remove(const QString& key);

private:
    template <typename T>
    std::optional<T> read(const QString& key) const;
    bool write(const QString& key, Value value);
    void load();
    bool save() const;

    bool saveUnlessBatched();

    QString filePath_;
    LocalRecordDamageNotice& damageNotice_;
    std::map<QString, Value> values_;
    int openBatches_ = 0;
    bool unsaved_ = false;  // a batched write is not on disk yet
};
