#pragma once

#include <QString>

#include "generated/json/base/json_value.h"

// The files of one key-value box: "<name>.gs" and its backup "<name>.bak" in one folder, both
// holding the same JSON object. A damaged main file (LocalJsonFile) is recovered from the backup,
// else the damaged files are set aside as "<file>.damaged-<time stamp>" and the box starts empty;
// both files are then written again.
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
    QString folder_;
    QString fileName_;
    JsonMap contents_;
};
