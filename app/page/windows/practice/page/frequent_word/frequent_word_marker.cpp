#include "page/windows/practice/page/frequent_word/frequent_word_marker.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "utils/file_utils.h"

QString FrequentWordMarker::path() const {
    return QDir(FileUtils::sources().executableFolder).filePath(fileName_);
}

bool FrequentWordMarker::exists() const {
    return QFileInfo::exists(path());
}

std::optional<QString> FrequentWordMarker::save() const {
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly) || file.write("1") != 1 || !file.flush() ||
        !file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}
