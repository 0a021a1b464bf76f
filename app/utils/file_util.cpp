/*
 * Takes file names out of paths as plain text and copies one file into a folder. The copy builds
 * its target name from the source and the wanted name, checks it as a single path component, and
 * only then changes anything on disk. A step that fails ends in a developer log line and an empty
 * result.
 */
#include "utils/file_util.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "utils/path_guard.h"

namespace {

// Both separators count on every platform. When neither occurs, the two searches give -1 and the
// text from position 0, the whole path, is the name.
QString fileUtilNameOfPath(const QString& path) {
    return path.mid(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

QString fileUtilBaseNameWithoutExtension(const QString& path) {
    const QString name = fileUtilNameOfPath(path);
    const QString extension = FileUtil::getFileExtension(name);
    // The extra character is the dot: "talk.v2.mp3" has the extension "mp3", loses 4 characters
    // and becomes "talk.v2".
    return extension.isEmpty() ? name : name.chopped(extension.size() + 1);
}

// Messages of the plain copy go to the developer log only, not to the log file.
void fileUtilDeveloperLog(const QString& message) {
    qDebug().noquote() << message;
}

}  // namespace

QString FileUtil::getFileExtension(const QString& path) {
    const QString name = fileUtilNameOfPath(path);
    const qsizetype dot = name.lastIndexOf('.');
    // -1 means no dot and 0 a leading one, so ".profile" has no extension, while "a.tar.gz" gives
    // "gz".
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

std::optional<QString> FileUtil::copyFile(const QString& source, const QString& targetFolder,
                                          const QString& newName) {
    if (!QFileInfo::exists(source)) {
        fileUtilDeveloperLog("源文件不存在: " + source);
        return std::nullopt;
    }
    const QString extension = getFileExtension(source);
    // The content's type follows the source: "x/a.mp3" with the new name "b.wav" becomes "b.mp3".
    const QString name = newName.isEmpty() ? fileUtilNameOfPath(source)
                                           : fileUtilBaseNameWithoutExtension(newName) +
                                                 (extension.isEmpty() ? "" : "." + extension);
    if (!PathGuard::isSafeComponent(name)) {
        fileUtilDeveloperLog("复制文件时出错: unsafe file name " + name);
        return std::nullopt;
    }
    if (!QDir().mkpath(targetFolder)) {
        fileUtilDeveloperLog("复制文件时出错: cannot create " + targetFolder);
        return std::nullopt;
    }
    const QString target = QDir(targetFolder).filePath(name);
    // QFile::copy writes a temporary file and renames it, but never over an existing file.
    if (QFileInfo(target).isFile() && !QFile::remove(target)) {
        fileUtilDeveloperLog("复制文件时出错: cannot replace " + target);
        return std::nullopt;
    }
    QFile file(source);
    if (!file.copy(target)) {
        fileUtilDeveloperLog("复制文件时出错: " + file.errorString());
        return std::nullopt;
    }
    fileUtilDeveloperLog("文件复制成功: " + source + " -> " + target);
    return target;
}
