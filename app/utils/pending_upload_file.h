#pragma once

#include <exception>
#include <string>
#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "utils/clog.h"

// Records whose upload has not completed, kept as a JSON list in a small owner-only file so that
// they outlive the per-run database. Each entry is named by the text under its id key; a damaged
// file counts as an empty list.
class PendingUploadFile {
public:
    PendingUploadFile(QString path, std::string idKey);

    // `fileName` beside the installed context's preferences.
    static QString besidePreferences(const QString& fileName);

    const QString& path() const { return path_; }
    std::vector<nlohmann::ordered_json> entries() const;
    // The entries `parse` reads; one it throws for is logged and left out.
    template <class Parse>
    auto readEach(Parse parse) const {
        std::vector<decltype(parse(nlohmann::ordered_json()))> read;
        for (const nlohmann::ordered_json& entry : entries()) {
            try {
                read.push_back(parse(entry));
            } catch (const std::exception& error) {
                clog(QStringLiteral("pending upload entry skipped error=") +
                     QString::fromUtf8(error.what()));
            }
        }
        return read;
    }
    // Replaces the entry of the same id; a failed write is logged and changes nothing.
    void put(nlohmann::ordered_json entry);
    void remove(const QString& id);

private:
    void write(const std::vector<nlohmann::ordered_json>& entries);
    std::string idOf(const nlohmann::ordered_json& entry) const;

    QString path_;
    std::string idKey_;
};
