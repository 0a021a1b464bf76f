#pragma once

#include <QCoroTask>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include "utils/clock.h"

// The application's local folders, resolved once per start, and the paths under them.
// Names and ids from outside are taken only as single checked path components; an unsafe one
// makes the path builders throw std::invalid_argument and the other operations fail softly.
class FileUtils {
public:
    // Where the folders come from: the platform by default, temporary folders in tests.
    struct Sources {
        QString documentsFolder{};  // the user's documents folder
        // holds the folder zeltest/zeltest_appdata/audio_temp: the data folder, the learner's own
        QString audioTempBase{};
        QString assetRoot{};         // the packaged assets: "assets/..." is read from here
        QString executableFolder{};  // the folder of the running program: per-installation marks
        QString dataFolder{};        // the user's application data folder, where those go otherwise
        static Sources platform();
    };
    static void setSources(const Sources& sources);
    // The sources set for this context, else the platform's.
    static const Sources& sources();

    // Resolves the local root and the temporary audio folder and creates the latter.
    static void initFileLocalPath();

    // The documents folder's "zeltest" folder; throws std::logic_error before initFileLocalPath.
    static QString localRootPath();
    // "tmp_audio" under the local root, or under the ASCII-only root when the first holds a
    // character above 127; throws std::logic_error before initFileLocalPath.
    static QString tmpAudioFilePath();
    static bool isNonAsciiPath();
    // The ASCII-only audio folder, independent of initFileLocalPath.
    static QString windowsAudioTempRoot();
    // The folder "ne" of the ASCII-only audio folder, ending in "/": the test recordings are
    // written and read there as the paper id followed by ".mp3" (and ".pcm" beside it).
    static QString recordingsRoot();
    // The recording of a test paper in the recordings root; none for an id that is no file name.
    static std::optional<QString> recordingPath(const QString& paperId);

    // root/[dir/]name, the name "audio.pcm" when empty; with isMp3 every ".pcm" becomes ".mp3".
    static QString buildAudioFilePath(const QString& fileName = QString(),
                                      const QString& dir = QString(), bool isMp3 = false,
                                      bool useWindowsAudioTempDir = false);
    static QString getAudioFilePath(const QString& dir, const QString& fileName = QString());
    static QString getTopicAudioFilePath();
    static QString getWindowsAudioTempFilePath(const QString& fileName);
    // A new recording path: tmpAudioFilePath + userId + "_" + epoch seconds + ".wav".
    static QString compareAudioPath(const QString& userId, const Clock& clock = Clock::system());

    static bool isFileExist(const QString& path);
    // Creates the path's parent folder when missing; answers the path.
    static QString ensureDirectoryExists(const QString& path);
    // Replaces the file with the text (UTF-8), owner-only, creating its folder owner-only;
    // false (logged) when it could not, the old file then left whole.
    static bool saveJsonStringToLocalFile(const QString& json, const QString& path);

    static bool copyAssetFileToDevice(const QString& assetPath, const QString& targetPath);
    // Copies the asset into the ASCII-only folder; its path, empty on failure.
    static QString copyAssetFileToDeviceDefault(const QString& assetPath);
    // The copy made for the asset when its file still exists, else empty.
    static QString getCachedAssetPath(const QString& assetPath);

    // GETs the URL into `localFilePath`, or into the local root as baseName.extension.
    static QCoro::Task<bool> downloadSingleFile(QString extension, QString baseName, QString url,
                                                QString localFilePath = QString());
    // Recreates the folder under the local root and downloads URL i to "<i>.mp3" in it, all at
    // once; with `addInterval` it also holds interval/1s.mp3. One result per URL.
    static QCoro::Task<QList<bool>> downloadFiles(bool addInterval, QStringList urls,
                                                  QString folderName);
    // The plain files directly inside the folder of the local root (the root itself for "").
    static QFileInfoList queryLocalDir(const QString& folderName);

private:
    static QStringList ownRoots();
};
