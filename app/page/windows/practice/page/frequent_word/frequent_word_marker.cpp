#include "page/windows/practice/page/frequent_word/frequent_word_marker.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "lib_base/utils/owner_only_file.h"
#include "utils/file_utils.h"

namespace {

// A probe file tells more than permission bits: a read-only mount keeps its writable bits.
bool canCreateFilesIn(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write_probe_XXXXXX")));
    return probe.open();
}

}  // namespace

QString FrequentWordMarker::path() const {
    const FileUtils::Sources& sources = FileUtils::sources();
    const QString besideProgram = QDir(sources.executableFolder).filePath(fileName_);
    if (QFileInfo::exists(besideProgram) || canCreateFilesIn(sources.executableFolder)) {
        return besideProgram;
    }
    QDir().mkpath(sources.dataFolder);
    return QDir(sources.dataFolder).filePath(fileName_);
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
