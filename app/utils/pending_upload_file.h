#pragma once

#include <exception>
#include <string>
#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "utils/clog.h"

// A handle on the records whose upload has not completed, kept as a JSON list in a small
// owner-only file so that they outlive the per-run database. Each entry is named by the text under
// its id key. A damaged file counts as an empty list and is set aside as it is read
// (LocalJsonFile), the learner told (LocalRecordDamageNotice); an entry that cannot be uploaded
// (unreadable, its files missing or damaged) is moved to a second list beside it,
// "<name>.set_aside.json", so it is reported once and never retried again.
class PendingUploadFile {
public:
    PendingUploadFile(QString path, std::string idKey);

    // `fileName` beside the installed context's preferences.
    static QString besidePreferences(const QString& fileName);

    const QString& path() const { return path_; }
    QString setAsidePath() const;
    std::vector<nlohmann::ordered_json> entries() const;
    // The entries `parse` reads; one it throws for is set aside.
    template <class Parse>
    auto readEach(Parse parse) const {
        std::vector<decltype(parse(nlohmann::ordered_json()))> read;
        for (const nlohmann::ordered_json& entry : entries()) {
            try {
                read.push_back(parse(entry));
            } catch (const std::exception& error) {
                setAside(entry, QString::fromUtf8(error.what()));
            }
        }
        return read;
    }
    // Replaces the entry of the same id; false (logged) when the file could not be written, the
    // old list then left whole.
    bool put(nlohmann::ordered_json entry) const;
    bool remove(const QString& id) const;
    // Moves the entry out of the list into the set-aside list with the reason, logged once.
    void setAside(const nlohmann::ordered_json& entry, const QString& reason) const;
    std::vector<nlohmann::ordered_json> setAsideEntries() const;
    // The text under the id key; empty when there is none.
    std::string idOf(const nlohmann::ordered_json& entry) const;

private:
    bool write(const std::vector<nlohmann::ordered_json>& entries) const;

    QString path_;
    std::string idKey_;
};
