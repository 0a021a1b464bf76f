#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "generated/json/base/json_value.h"

// The files of one key-value box: "<name>.gs" and its backup "<name>.bak" in one folder, both
// holding the same JSON object. A damaged main file is recovered from the backup, else both
// files are kept aside as "<file>.damaged-<time stamp>" and the box starts empty; both files are
// then written again.
class StorageImpl {
public:
    StorageImpl(QString folder, QString fileName);

    // Reads the box, or creates both files holding "{}". False when the main file cannot be
    // written.
    bool init();
    // Writes the contents to the main file, then to the backup; false when the main file
    // cannot be written. A failed backup is only logged.
    bool flush() const;

    // The contents: a JSON object.
    const JsonMap& value() const { return contents_; }

    QString filePath(bool backup) const;

private:
    // The contents of the main file's bytes, or none when they are not a JSON object.
    static std::optional<JsonMap> decode(const QByteArray& bytes);
    // The backup's contents; none when it is missing, empty or not a JSON object.
    std::optional<JsonMap> recoverFromBackup() const;

    QString folder_;
    QString fileName_;
    JsonMap contents_;
};
