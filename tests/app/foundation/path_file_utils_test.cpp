/*
 * Checks where audio, results, cached assets and downloads land on disk, and which names and
 * addresses are refused before anything is touched. FileUtils keeps its folders in static state,
 * so the fixture points it at a temporary tree before each test, first setting the sources and
 * then deriving the paths. The download tests add a loopback server and wait for each coroutine to
 * finish before looking at the files. Extension and copy helpers are tested at the end without
 * that state.
 */
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "foundation/utils_loopback_server.h"
#include "support/utils_fixed_clock.h"
#include "utils/file_util.h"
#include "utils/file_utils.h"
#include "utils/media_utils.h"

namespace {

// The marker text keeps a file that cannot be opened apart from one that is empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed ASSERT leaves only this helper, not the calling test. The file is flushed and closed
// when it goes out of scope.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden entries are not listed, because the filter does not ask for them.
QStringList entryNames(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { useDocuments(temp.filePath("Documents")); }

    // Also called in the middle of a test to move the documents folder. The sources must be set
    // first, since initFileLocalPath works from them.
    void useDocuments(const QString& documents) {
        FileUtils::setSources({documents, temp.filePath("tmp"), temp.filePath("bundle")});
        FileUtils::initFileLocalPath();
    }

    QTemporaryDir temp;
};

TEST_F(FileUtilsTest, AnAsciiDocumentsFolderKeepsTheAudioFolderUnderTheLocalRoot) {
    EXPECT_EQ(FileUtils::localRootPath(), temp.filePath("Documents/zeltest/"));
    EXPECT_EQ(FileUtils::tmpAudioFilePath(), temp.filePath("Documents/zeltest/tmp_audio/"));
    EXPECT_FALSE(FileUtils::isNonAsciiPath());
    EXPECT_TRUE(QFileInfo(FileUtils::tmpAudioFilePath()).isDir());
}

// One non-ASCII character anywhere in the documents path moves the audio folder to the ASCII root,
// while the test's other two sources stay put.
TEST_F(FileUtilsTest, ANonAsciiDocumentsFolderMovesTheAudioFolderToTheAsciiRoot) {
    useDocuments(temp.filePath("李/Documents"));
    EXPECT_TRUE(FileUtils::isNonAsciiPath());
    EXPECT_EQ(FileUtils::windowsAudioTempRoot(),
              temp.filePath("tmp/zeltest/zeltest_appdata/audio_temp/"));
    EXPECT_EQ(FileUtils::tmpAudioFilePath(), FileUtils::windowsAudioTempRoot() + "tmp_audio/");
    EXPECT_TRUE(QFileInfo(FileUtils::tmpAudioFilePath()).isDir());
}

// On a shared machine the temporary folder is everyone's: another account could make the
// recordings' folder first and read them or swap them for links. It lies in the data folder.
TEST_F(FileUtilsTest, TheRecordingsFolderLiesInTheLearnersOwnDataFolder) {
    QTemporaryDir shared;
    // TMPDIR is set only while the platform's sources are read. A source taken from the temporary
    // folder would then point into `shared`, which the last check expects to be empty.
    qputenv("TMPDIR", QFile::encodeName(shared.path()));
    const FileUtils::Sources platform = FileUtils::Sources::platform();
    qunsetenv("TMPDIR");
    FileUtils::setSources(platform);
    FileUtils::initFileLocalPath();
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_EQ(FileUtils::windowsAudioTempRoot(),
              dataFolder + "/zeltest/zeltest_appdata/audio_temp/");
    EXPECT_EQ(*FileUtils::recordingPath("p1"), FileUtils::windowsAudioTempRoot() + "ne/p1.mp3");
    // Each level is checked, because a parent folder open to others would let them replace the
    // folders below it.
    for (const QString& made : {dataFolder + "/zeltest", dataFolder + "/zeltest/zeltest_appdata",
                                FileUtils::windowsAudioTempRoot()}) {
        // The User bits describe the current user and repeat the owner's rights on Unix, so they
        // are masked out. What remains must be the owner's bits alone, with none for group or
        // others.
        EXPECT_EQ(
            QFileInfo(made).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            << made.toStdString();
    }
    EXPECT_TRUE(QDir(shared.path()).isEmpty()) << "nothing in the shared temporary folder";
}

TEST_F(FileUtilsTest, AudioPathsJoinRootFolderAndName) {
    const QString local = FileUtils::localRootPath();
    const QString ascii = FileUtils::windowsAudioTempRoot();
    EXPECT_EQ(FileUtils::buildAudioFilePath(), local + "audio.pcm");
    // The third argument asks for an .mp3 name and the fourth for the ASCII root; empty names fall
    // back to "audio".
    EXPECT_EQ(FileUtils::buildAudioFilePath(QString(), QString(), true), local + "audio.mp3");
    EXPECT_EQ(FileUtils::buildAudioFilePath("sound_check.pcm"), local + "sound_check.pcm");
    // An existing extension is replaced but none is added: "p1.pcm" becomes p1.mp3, while "p1"
    // stays bare.
    EXPECT_EQ(FileUtils::buildAudioFilePath("p1", "ne", true, true), ascii + "ne/p1");
    EXPECT_EQ(FileUtils::buildAudioFilePath("p1.pcm", "ne", true, true), ascii + "ne/p1.mp3");
    EXPECT_EQ(FileUtils::getTopicAudioFilePath(), local + "topic/audio.mp3");
    // The folder comes first here, whereas buildAudioFilePath takes the name first.
    EXPECT_EQ(FileUtils::getAudioFilePath("ne", "t1.pcm"), local + "ne/t1.mp3");
    EXPECT_EQ(FileUtils::getWindowsAudioTempFilePath("x.pcm"), ascii + "intensive_train/x.mp3");
}

TEST_F(FileUtilsTest, NamesFromOutsideMustBeOneComponent) {
    for (const QString name : {"..", ".", "a/b", "a\\b", "C:", "../../etc"}) {
        // Builders throw on a bad name, whether it is the file or the folder. The query below
        // answers the same names with an empty list.
        EXPECT_THROW(FileUtils::buildAudioFilePath(name), std::invalid_argument)
            << name.toStdString();
        EXPECT_THROW(FileUtils::buildAudioFilePath("a.pcm", name), std::invalid_argument);
        EXPECT_TRUE(FileUtils::queryLocalDir(name).isEmpty());
    }
    // The user id becomes part of a file name, so it is held to the same rule.
    for (const QString userId : {"a/b", "..\\x", "C:", "../.."}) {
        EXPECT_THROW(FileUtils::compareAudioPath(userId), std::invalid_argument);
    }
}

TEST_F(FileUtilsTest, CompareRecordingsAreNamedAfterUserAndSecond) {
    // 1709618829456 ms is cut to the whole second 1709618829 for the name; the 456 ms are dropped.
    const FixedClock clock(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(1709618829456)));
    EXPECT_EQ(FileUtils::compareAudioPath("u42", clock),
              FileUtils::tmpAudioFilePath() + "u42_1709618829.wav");
}

TEST_F(FileUtilsTest, SavingReplacesTheFileAndCreatesItsFolders) {
    const QString path = FileUtils::localRootPath() + "result/a/b.json";
    FileUtils::saveJsonStringToLocalFile(R"({"v":"旧"})", path);
    FileUtils::saveJsonStringToLocalFile(R"({"v":"新"})", path);
    // Comparing the whole content shows that the second save replaced the first instead of
    // appending, and that the text is stored as UTF-8.
    EXPECT_EQ(fileBytes(path), QString(R"({"v":"新"})").toUtf8());
    // Takes a file path, creates the folders above it and returns the path unchanged.
    EXPECT_EQ(FileUtils::ensureDirectoryExists(FileUtils::localRootPath() + "x/y/z.pcm"),
              FileUtils::localRootPath() + "x/y/z.pcm");
    EXPECT_TRUE(QFileInfo(FileUtils::localRootPath() + "x/y").isDir());
}

TEST_F(FileUtilsTest, ListingAFolderGivesItsPlainFilesOnly) {
    writeBytes(FileUtils::localRootPath() + "course/1.mp3", "a");
    writeBytes(FileUtils::localRootPath() + "course/2.mp3", "b");
    // A subfolder sits among the files to show that it is left out.
    QDir().mkpath(FileUtils::localRootPath() + "course/sub");
    QStringList names;
    for (const QFileInfo& file : FileUtils::queryLocalDir("course")) {
        names.append(file.fileName());
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"1.mp3", "2.mp3"}));
    EXPECT_TRUE(FileUtils::queryLocalDir("missing").isEmpty());
    EXPECT_TRUE(FileUtils::queryLocalDir("").isEmpty());  // the root holds only folders
}

TEST_F(FileUtilsTest, AssetCopiesAreCachedWhileTheirFileExists) {
    writeBytes(temp.filePath("bundle/assets/audio/ding.mp3"), "ding");
    EXPECT_EQ(FileUtils::getCachedAssetPath("assets/audio/ding.mp3"), "");
    const QString copy = FileUtils::copyAssetFileToDeviceDefault("assets/audio/ding.mp3");
    // The copy keeps only the file name; the asset's folders are dropped.
    EXPECT_EQ(copy, FileUtils::windowsAudioTempRoot() + "ding.mp3");
    EXPECT_EQ(fileBytes(copy), "ding");
    EXPECT_EQ(FileUtils::getCachedAssetPath("assets/audio/ding.mp3"), copy);
    // With the copy gone, the cache must stop offering its path, or callers would be handed a file
    // that no longer exists.
    QFile::remove(copy);
    EXPECT_EQ(FileUtils::getCachedAssetPath("assets/audio/ding.mp3"), "");
    // A missing asset is reported as an empty path, not as an exception.
    EXPECT_EQ(FileUtils::copyAssetFileToDeviceDefault("assets/audio/missing.mp3"), "");
}

// Adds a local server on top of the temporary folders. /b.mp3 has no route, so the middle download
// fails in each run that uses all three addresses.
class FileDownloadTest : public FileUtilsTest {
protected:
    void SetUp() override {
        FileUtilsTest::SetUp();
        server.route("/a.mp3", {200, "audio/mpeg", "AAA"});
        server.route("/c.mp3", {200, "audio/mpeg", "CCC"});
        // The bundled pause file is named 1s_64bit.mp3 but arrives beside the downloads as
        // interval/1s.mp3.
        writeBytes(temp.filePath("bundle/assets/audio/interval/1s_64bit.mp3"), "pause");
    }
    QStringList urls() const {
        return {server.url("/a.mp3"), server.url("/b.mp3"), server.url("/c.mp3")};
    }

    LoopbackHttpServer server;
};

TEST_F(FileDownloadTest, EachUrlLandsInAFreshFolderUnderItsIndex) {
    const QString folder = FileUtils::localRootPath() + "merge/";
    // A file left over from an earlier run must disappear, or it would be mixed with the new
    // downloads.
    writeBytes(folder + "stale.mp3", "old");

    const QList<bool> results = QCoro::waitFor(FileUtils::downloadFiles(false, urls(), "merge"));

    EXPECT_EQ(results, (QList<bool>{true, false, true}));
    // Numbers follow the position in the list, not the count of successes: the second address
    // fails, so 1.mp3 is missing and the third still lands in 2.mp3.
    EXPECT_EQ(entryNames(folder), (QStringList{"0.mp3", "2.mp3"}));
    EXPECT_EQ(fileBytes(folder + "2.mp3"), "CCC");
}

TEST_F(FileDownloadTest, TheIntervalFileJoinsTheDownloads) {
    const QList<bool> results = QCoro::waitFor(FileUtils::downloadFiles(true, urls(), "merge"));
    // The pause file has no result of its own; the list still holds one value per address.
    EXPECT_EQ(results, (QList<bool>{true, false, true}));
    const QString folder = FileUtils::localRootPath() + "merge/";
    EXPECT_EQ(entryNames(folder), (QStringList{"0.mp3", "2.mp3", "interval"}));
    EXPECT_EQ(fileBytes(folder + "interval/1s.mp3"), "pause");
}

TEST_F(FileDownloadTest, AHostileFolderNameDeletesNothing) {
    writeBytes(temp.filePath("Documents/keep.txt"), "keep");
    // The target folder is emptied before a download, so a name that resolves to the root or above
    // it would wipe other data. An empty name means the root itself, and "../Documents" leads back
    // to the documents folder.
    for (const QString name : {"..", "", "../Documents", "."}) {
        const QList<bool> results = QCoro::waitFor(FileUtils::downloadFiles(false, urls(), name));
        EXPECT_EQ(results, (QList<bool>{false, false, false})) << name.toStdString();
    }
    EXPECT_EQ(fileBytes(temp.filePath("Documents/keep.txt")), "keep");
    EXPECT_TRUE(QFileInfo(FileUtils::tmpAudioFilePath()).isDir());
    // No request went out, so the name is judged before the network is used.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(FileDownloadTest, SingleDownloadsTakeOnlyHttpAddressesAndSafeNames) {
    EXPECT_TRUE(QCoro::waitFor(FileUtils::downloadSingleFile("mp3", "one", server.url("/a.mp3"))));
    EXPECT_EQ(fileBytes(FileUtils::localRootPath() + "one.mp3"), "AAA");
    const QString local = temp.filePath("secret.txt");
    writeBytes(local, "secret");
    // A file address must not turn the download into a copy of a local file.
    EXPECT_FALSE(QCoro::waitFor(
        FileUtils::downloadSingleFile("txt", "copy", QUrl::fromLocalFile(local).toString())));
    EXPECT_FALSE(
        QCoro::waitFor(FileUtils::downloadSingleFile("mp3", "../up", server.url("/a.mp3"))));
    // "../up" would have climbed from the local root to this path.
    EXPECT_FALSE(QFileInfo::exists(temp.filePath("Documents/up.mp3")));
}

TEST(FileUtilTest, ExtensionsAndCopies) {
    // The extension follows the last dot of the file name. A leading dot does not start one, and a
    // dot in a folder name does not count.
    const std::pair<const char*, const char*> extensions[] = {{"a.mp3", "mp3"},
                                                              {"/x/y/a.tar.gz", "gz"},
                                                              {"noext", ""},
                                                              {".bashrc", ""},
                                                              {"d.ir/file", ""}};
    for (const auto& [path, extension] : extensions) {
        EXPECT_EQ(FileUtil::getFileExtension(path), extension) << path;
    }

    QTemporaryDir temp;
    writeBytes(temp.filePath("a.mp3"), "audio");
    // The copy keeps the source's extension whatever the new name says: "b.wav" becomes b.mp3. The
    // out folder is created on the way.
    EXPECT_EQ(FileUtil::copyFile(temp.filePath("a.mp3"), temp.filePath("out"), "b.wav"),
              temp.filePath("out/b.mp3"));
    EXPECT_EQ(fileBytes(temp.filePath("out/b.mp3")), "audio");
    writeBytes(temp.filePath("a.mp3"), "newer");
    // An empty new name keeps the source's name.
    EXPECT_EQ(FileUtil::copyFile(temp.filePath("a.mp3"), temp.filePath("out"), ""),
              temp.filePath("out/a.mp3"));
    // This target exists from the first copy, so the check below proves that it is overwritten.
    EXPECT_EQ(FileUtil::copyFile(temp.filePath("a.mp3"), temp.filePath("out"), "b"),
              temp.filePath("out/b.mp3"));
    EXPECT_EQ(fileBytes(temp.filePath("out/b.mp3")), "newer");
    EXPECT_EQ(FileUtil::copyFile(temp.filePath("missing.mp3"), temp.filePath("out"), ""),
              std::nullopt);
}

TEST(MediaUtilsTest, FileKindsByExtension) {
    // Takes a bare extension in either case. Audio has no kind of its own and gives "unknown".
    EXPECT_EQ(MediaUtils::getFileType("XLSX"), "excel");
    EXPECT_EQ(MediaUtils::getFileType("docx"), "word");
    EXPECT_EQ(MediaUtils::getFileType("txt"), "txt");
    EXPECT_EQ(MediaUtils::getFileType("webp"), "image");
    EXPECT_EQ(MediaUtils::getFileType("mp3"), "unknown");
    // Accepts a file name as well as a bare extension; only the last extension counts.
    EXPECT_TRUE(MediaUtils::isImage("photo.JPG"));
    EXPECT_TRUE(MediaUtils::isImage("png"));
    EXPECT_FALSE(MediaUtils::isImage("archive.tar.gz"));
}

}  // namespace
