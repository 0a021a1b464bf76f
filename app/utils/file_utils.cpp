/*
 * Resolves the application's folders, builds checked paths under them, and writes JSON, packaged
 * assets and downloads there. The folders and the record of copied assets live in one state object
 * taken from the current application context. Paths under the local root need initFileLocalPath
 * first, while those under the audio temp root are worked out from the sources at each call. Path
 * builders throw on an unsafe name; the file operations turn failures into a log line and a false
 * or empty result.
 */
#include "utils/file_utils.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QUrl>

#include "framework/app_context.h"
#include "lib_base/utils/owner_only_file.h"
#include "utils/clog.h"
#include "utils/console_print.h"
#include "utils/path_guard.h"
#include "utils/plain_http_client.h"
#include "utils/windows_logger.h"

namespace {

// The two optional paths stay empty until initFileLocalPath fills them, which is how the getters
// tell that it has not run.
struct FileUtilsState {
    std::optional<FileUtils::Sources> sources;
    std::optional<QString> localRootPath;
    std::optional<QString> tmpAudioFilePath;
    bool isNonAsciiPath = false;
    QHash<QString, QString> assetCache;  // asset path -> its copy

    const FileUtils::Sources& currentSources() {
        // The platform's folders are asked for at first use, so sources set before that are kept
        // and the platform is not queried.
        if (!sources) {
            sources = FileUtils::Sources::platform();
        }
        return *sources;
    }
};

FileUtilsState& fileUtilsState() {
    return AppContext::current("The file locations").state<FileUtilsState>();
}

// Hands the name back unchanged so that the check can stand inside a path expression.
// downloadSingleFile, downloadFiles and queryLocalDir catch the exception; the path builders pass
// it on to their callers.
QString fileUtilsSafeComponent(const QString& name) {
    if (!PathGuard::isSafeComponent(name)) {
        throw std::invalid_argument("unsafe path component \"" + name.toStdString() + "\"");
    }
    return name;
}

bool fileUtilsHasCodeAbove127(const QString& text) {
    // Looks at UTF-16 units. A character outside the basic plane is stored as two surrogates, both
    // far above 127, so it is found too.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 127; });
}

QString fileUtilsFolder(const QString& folder) {
    // cleanPath drops doubled and trailing slashes, then exactly one is added, so callers can
    // append a name directly: "/d//zeltest" becomes "/d/zeltest/".
    return QDir::cleanPath(folder) + '/';
}

// Writes the bytes in place of the file, owner-only, never leaving a half-written or empty one;
// the error text, or empty on success.
QString fileUtilsReplaceContent(const QString& path, const QByteArray& bytes) {
    return OwnerOnlyFile::replace(path, bytes);
}

QString fileUtilsLogTime() {
    return WindowsLogger::timeText(Clock::system().now());
}

}  // namespace

// The values follow the field order of Sources. The asset root ":" is Qt's resource prefix, so
// "assets/a.mp3" is read as ":/assets/a.mp3". The data folder depends on the application's names
// and the program folder on a running QCoreApplication, so both must be set up before the first
// use.
FileUtils::Sources FileUtils::Sources::platform() {
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The recordings' folder lies in the learner's own data folder, not in the machine's shared
    // temporary folder, where another account could make it first and read or swap them.
    return {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), dataFolder,
            QStringLiteral(":"), QCoreApplication::applicationDirPath(), dataFolder};
}

// Paths already resolved by initFileLocalPath stay as they were until it runs again;
// windowsAudioTempRoot follows the new sources at once.
void FileUtils::setSources(const Sources& sources) {
    fileUtilsState().sources = sources;
}

const FileUtils::Sources& FileUtils::sources() {
    return fileUtilsState().currentSources();
}

void FileUtils::initFileLocalPath() {
    FileUtilsState& state = fileUtilsState();
    printToConsole("-------- initFileLocalPath");
    const QString documents = state.currentSources().documentsFolder;
    state.localRootPath = fileUtilsFolder(documents + "/zeltest");
    state.tmpAudioFilePath = *state.localRootPath + "tmp_audio/";
    // The test covers the path under the documents folder, so a user folder such as "Zoë" sets the
    // flag. The flag keeps describing that first path even after the recordings' folder is moved
    // below.
    state.isNonAsciiPath = fileUtilsHasCodeAbove127(*state.tmpAudioFilePath);
    if (state.isNonAsciiPath) {
        // Only the temporary audio folder moves; localRootPath stays under the documents folder.
        state.tmpAudioFilePath = windowsAudioTempRoot() + "tmp_audio/";
    }
    printToConsole("-------- directory:" + documents);
    printToConsole("-------- tmpAudioFilePath:" + *state.tmpAudioFilePath);
    // With its parents: on a fresh machine neither the local root nor the ASCII root exists.
    // Both hold the learner's recordings and results, so no other user may read them.
    for (const QString& folder :
         {*state.localRootPath, windowsAudioTempRoot(), *state.tmpAudioFilePath}) {
        // A failure is printed and the loop goes on. The paths remain set, so the getters answer
        // even when a folder could not be made.
        if (const QString error = OwnerOnlyFile::makeFolder(folder); !error.isEmpty()) {
            printToConsole("-------- initFileLocalPath error:" + error);
        }
    }
}

QString FileUtils::localRootPath() {
    const auto& root = fileUtilsState().localRootPath;
    if (!root) {
        throw std::logic_error("the local folders are not resolved yet");
    }
    return *root;
}

QString FileUtils::tmpAudioFilePath() {
    const auto& folder = fileUtilsState().tmpAudioFilePath;
    if (!folder) {
        throw std::logic_error("the local folders are not resolved yet");
    }
    return *folder;
}

bool FileUtils::isNonAsciiPath() {
    return fileUtilsState().isNonAsciiPath;
}

QString FileUtils::windowsAudioTempRoot() {
    return fileUtilsFolder(fileUtilsState().currentSources().audioTempBase +
                           "/zeltest/zeltest_appdata/audio_temp");
}

QString FileUtils::recordingsRoot() {
    return windowsAudioTempRoot() + "ne/";
}

std::optional<QString> FileUtils::recordingPath(const QString& paperId) {
    // An unsafe id gives no path here instead of the exception that buildAudioFilePath throws.
    if (!PathGuard::isSafeComponent(paperId)) {
        return std::nullopt;
    }
    return recordingsRoot() + paperId + QStringLiteral(".mp3");
}

QString FileUtils::buildAudioFilePath(const QString& fileName, const QString& dir, bool isMp3,
                                      bool useWindowsAudioTempDir) {
    // Only the chosen root is evaluated, so with the audio temp root this works before
    // initFileLocalPath; with the local root it throws until then.
    const QString root = useWindowsAudioTempDir ? windowsAudioTempRoot() : localRootPath();
    const QString name = fileUtilsSafeComponent(fileName.isEmpty() ? "audio.pcm" : fileName);
    // Folder and name are checked separately before joining, so `dir` can be one folder level
    // only.
    QString path = dir.isEmpty() ? root + name : root + fileUtilsSafeComponent(dir) + '/' + name;
    if (isMp3) {
        // "take1.pcm" becomes "take1.mp3"; a name without ".pcm", such as "take1.wav", keeps its
        // extension.
        path.replace(".pcm", ".mp3");
    }
    return path;
}

QString FileUtils::getAudioFilePath(const QString& dir, const QString& fileName) {
    // The parameter order is the reverse of buildAudioFilePath's, and both are strings, so the
    // compiler would not notice a swap.
    return buildAudioFilePath(fileName, dir, true);
}

QString FileUtils::getTopicAudioFilePath() {
    // With no file name the default applies, giving "topic/audio.mp3" under the local root.
    return getAudioFilePath("topic");
}

QString FileUtils::getWindowsAudioTempFilePath(const QString& fileName) {
    return buildAudioFilePath(fileName, "intensive_train", true, true);
}

QString FileUtils::compareAudioPath(const QString& userId, const Clock& clock) {
    // The cast cuts off fractions: user "u7" at 1000.9 seconds gets "u7_1000.wav". The check then
    // covers the finished name, so an unsafe user id throws.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(clock.now().time_since_epoch());
    return tmpAudioFilePath() +
           fileUtilsSafeComponent(userId + "_" + QString::number(seconds.count()) + ".wav");
}

bool FileUtils::isFileExist(const QString& path) {
    // Also true for a folder.
    return QFileInfo::exists(path);
}

// The path comes back whether or not the folder could be made, so that the call can wrap a path in
// place; a failure shows in the log only.
QString FileUtils::ensureDirectoryExists(const QString& path) {
    if (path.isEmpty()) {
        return path;
    }
    const QString folder = QFileInfo(path).path();
    if (QDir(folder).exists()) {
        clog("Directory already exists: " + folder);
    } else if (QDir().mkpath(folder)) {
        clog("Directory created: " + folder);
    } else {
        clog("Error ensuring directory exists for path \"" + path + "\": cannot create " + folder);
    }
    return path;
}

bool FileUtils::saveJsonStringToLocalFile(const QString& json, const QString& path) {
    const QString folder = QFileInfo(path).path();
    QString error = OwnerOnlyFile::makeFolder(folder);
    if (error.isEmpty()) {
        // Written only once the folder is ready; either step's error text ends in the same failure
        // branch below.
        error = fileUtilsReplaceContent(path, json.toUtf8());
    }
    if (error.isEmpty()) {
        clog("file saved to " + path);
        return true;
    }
    clog("Error occurred while saving file: " + error);
    clog("File system error details: " + error);
    clog("Path: " + path);
    return false;
}

bool FileUtils::copyAssetFileToDevice(const QString& assetPath, const QString& targetPath) {
    QString error;
    QFile asset(fileUtilsState().currentSources().assetRoot + '/' + assetPath);
    const QString folder = QFileInfo(targetPath).path();
    if (!QDir().mkpath(folder)) {
        error = "cannot create " + folder;
    } else if (!asset.open(QIODevice::ReadOnly)) {
        error = assetPath + ": " + asset.errorString();
    } else {
        // The whole asset is read into memory, then put in place in one step, so an older copy is
        // not left half overwritten.
        error = fileUtilsReplaceContent(targetPath, asset.readAll());
    }
    if (!error.isEmpty()) {
        clog("File copied error occurred while copying file: " + error);
        return false;
    }
    clog("File copied to " + targetPath);
    return true;
}

QString FileUtils::copyAssetFileToDeviceDefault(const QString& assetPath) {
    clog("copyAssetFileToDeviceDefault assetPath " + assetPath);
    // Takes the text after the last slash: "assets/audio/a.mp3" is copied to "a.mp3" directly in
    // the audio temp root.
    const QString name = assetPath.section('/', -1);
    const QString target = windowsAudioTempRoot() + name;
    // The check must stand first: for an unsafe name, && skips the copy and nothing is written.
    const bool copied =
        PathGuard::isSafeComponent(name) && copyAssetFileToDevice(assetPath, target);
    clog("copyAssetFileToDeviceDefault isSuccess " + QString(copied ? "true" : "false") +
         " ,filePath " + target);
    if (!copied) {
        return QString();
    }
    // Recorded only after a successful copy, since getCachedAssetPath answers from this table.
    fileUtilsState().assetCache.insert(assetPath, target);
    return target;
}

QString FileUtils::getCachedAssetPath(const QString& assetPath) {
    auto& cache = fileUtilsState().assetCache;
    const auto found = cache.constFind(assetPath);
    if (found == cache.constEnd()) {
        return QString();
    }
    if (QFileInfo::exists(*found)) {
        return *found;
    }
    // The copy was deleted meanwhile. Dropping its entry makes the empty answer mean the same as
    // for an asset not yet copied. `found` is invalid from here on.
    cache.remove(assetPath);
    return QString();
}

// The strings are taken by value because the coroutine outlives the call expression; references
// could dangle once it is suspended.
QCoro::Task<bool> FileUtils::downloadSingleFile(QString extension, QString baseName, QString url,
                                                QString localFilePath) {
    QString target;
    try {
        // The name check applies to the built name only; a given localFilePath is used as it
        // stands. Before initFileLocalPath the first form throws, which ends here as false.
        target = localFilePath.isEmpty()
                     ? localRootPath() + fileUtilsSafeComponent(baseName + "." + extension)
                     : localFilePath;
    } catch (const std::exception& error) {
        clog("Error occurred while downloading file: " + QString::fromUtf8(error.what()));
        co_return false;
    }
    const QUrl address(url);
    if (address.scheme() != "http" && address.scheme() != "https") {
        clog("Error occurred while downloading file: not an http(s) address: " + url);
        co_return false;
    }
    // The deleter runs at each exit below. It uses deleteLater because the coroutine can resume
    // from within the reply's own signal, where deleting it directly would be unsafe.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        plainHttpClient().get(plainHttpRequest(address)),
        [](QNetworkReply* r) { r->deleteLater(); });
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status no HTTP answer arrived, for example after a refused connection, so the
    // network error is logged instead of a code.
    if (!status.isValid()) {
        clog("Error occurred while downloading file: " + reply->errorString());
        co_return false;
    }
    // Other success codes count as failures too: a 204 has no body and a 206 only a part of the
    // file.
    if (status.toInt() != 200) {
        clog("Failed to download file. Status code: " + status.toString());
        co_return false;
    }
    const QString error = fileUtilsReplaceContent(target, reply->readAll());
    if (!error.isEmpty()) {
        clog("Error occurred while downloading file: " + error);
        co_return false;
    }
    clog("file downloaded and saved to " + target);
    clog("file is " + QString(QFileInfo::exists(target) ? "true" : "false"));
    co_return true;
}

QCoro::Task<QList<bool>> FileUtils::downloadFiles(bool addInterval, QStringList urls,
                                                  QString folderName) {
    clog(fileUtilsLogTime() + " 开始下载文件");
    QString folder;
    try {
        folder = localRootPath() + fileUtilsSafeComponent(folderName) + '/';
        // Clearing the folder keeps files of an earlier, longer batch from mixing with this one.
        // The removal is confined to the application's own roots.
        if (QFileInfo::exists(folder) && !PathGuard::removeTreeWithin(folder, ownRoots())) {
            throw std::runtime_error("cannot delete " + folder.toStdString());
        }
        if (!QDir().mkpath(folder)) {
            throw std::runtime_error("cannot create " + folder.toStdString());
        }
    } catch (const std::exception& error) {
        clog("Error occurred while downloading files: " + QString::fromUtf8(error.what()));
        // One false for each URL, so callers can match results to URLs by index even when nothing
        // was started.
        co_return QList<bool>(urls.size(), false);
    }
    // A failed copy of the pause is logged but does not change the results, which speak for the
    // URLs only.
    if (addInterval) {
        // The audio merger puts this one-second pause between the downloaded files.
        copyAssetFileToDevice("assets/audio/interval/1s_64bit.mp3", folder + "interval/1s.mp3");
    }
    // A QCoro task starts running when it is created, so this loop sends the requests and the next
    // one merely collects them.
    std::vector<QCoro::Task<bool>> downloads;
    for (qsizetype i = 0; i < urls.size(); ++i) {
        downloads.push_back(downloadSingleFile("mp3", QString::number(i), urls[i],
                                               folder + QString::number(i) + ".mp3"));
    }
    QList<bool> results;
    for (auto& download : downloads) {
        // Awaiting in list order keeps results[i] with urls[i], whichever download finishes first.
        results.append(co_await download);
    }
    clog(fileUtilsLogTime() + " 文件下载完成");
    co_return results;
}

// A missing folder, an unsafe name and a call before initFileLocalPath give an empty list, just as
// an empty folder does; the log tells them apart.
QFileInfoList FileUtils::queryLocalDir(const QString& folderName) {
    try {
        const QString path = folderName.isEmpty()
                                 ? localRootPath()
                                 : localRootPath() + fileUtilsSafeComponent(folderName);
        const QDir dir(path);
        if (!dir.exists()) {
            clog("Directory does not exist: " + path);
            return {};
        }
        // Hidden files are included, subfolders are not entered, and the order is unspecified, so
        // a caller that needs one must sort.
        const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
        clog("Found " + QString::number(files.size()) + " files in directory: " + path);
        for (const QFileInfo& file : files) {
            clog("File found: " + file.filePath());
        }
        return files;
    } catch (const std::exception& error) {
        clog("Error while querying directory: " + QString::fromUtf8(error.what()));
        return {};
    }
}

// The boundary for the deletion in downloadFiles. The local root joins only once it is resolved,
// which downloadFiles ensures by calling localRootPath first.
QStringList FileUtils::ownRoots() {
    QStringList roots{windowsAudioTempRoot()};
    if (const auto& root = fileUtilsState().localRootPath) {
        roots.append(*root);
    }
    return roots;
}
