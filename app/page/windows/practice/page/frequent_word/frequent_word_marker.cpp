#include "page/windows/practice/page/frequent_word/frequent_word_marker.h"

#include <QDir>
#include <QFileInfo>

#include "lib_base/utils/owner_only_file.h"
#include "utils/file_utils.h"

QString FrequentWordMarker::path() const {
    return QDir(FileUtils::sources().executableFolder).filePath(fileName_);
}

bool FrequentWordMarker::exists() const {
    return QFileInfo::exists(path());
}

std::optional<QString> FrequentWordMarker::save() const {
    const QString error = OwnerOnlyFile::replace(path(), QByteArrayLiteral("1"));
    if (!error.isEmpty()) {
        return error;
    }
    return std::nullopt;
}
