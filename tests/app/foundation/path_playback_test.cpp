/*
 * Checks which path playback gets for a given source: web addresses and ASCII paths pass through,
 * and a file with other characters in its path is played from a copy in an ASCII folder. The
 * fixture holds both the sources and that folder in one temporary directory, so the tests can
 * count and inspect the copies. They cover the copy being shared, reused and replaced, and the
 * error for a missing source.
 */
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "utils/windows_audio_playback_path.h"

namespace {

// QCoro::waitFor must not see an exception: the failure comes back as a value.
QCoro::Task<std::optional<FileSystemError>> resolveFailure(QString path, QString root) {
    // An empty result means that resolve succeeded. Other exception types are not turned into
    // values here. Both parameters are taken by value, so they live in the coroutine for as long
    // as it is suspended.
    try {
        co_await WindowsAudioPlaybackPath::resolve(path, root);
    } catch (const FileSystemError& error) {
        co_return error;
    }
    co_return std::nullopt;
}

class PlaybackPathTest : public ::testing::Test {
protected:
    QString write(const QString& relative, const QByteArray& bytes) {
        const QString path = temp.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // EXPECT is used because an ASSERT cannot return from a function that yields a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Only for calls expected to succeed, since an exception must not reach waitFor; failures go
    // through resolveFailure.
    QString resolve(const QString& path) {
        return QCoro::waitFor(WindowsAudioPlaybackPath::resolve(path, root()));
    }
    QString root() const { return temp.filePath("ascii_root"); }
    // A playback folder that was never created gives an empty list, so this also serves to show
    // that nothing was copied.
    QStringList playbackCopies() const { return QDir(root() + "/playback").entryList(QDir::Files); }

    QTemporaryDir temp;
};

TEST_F(PlaybackPathTest, AddressesAndAsciiPathsAreUnchanged) {
    EXPECT_EQ(resolve("https://cdn.example.test/音频/a.mp3"),
              "https://cdn.example.test/音频/a.mp3");
    EXPECT_EQ(resolve("/data/audio/a.mp3"), "/data/audio/a.mp3");
    const QString ascii = write("audio/a.mp3", "abc");
    // A file address comes back as a plain local path, not as the address.
    EXPECT_EQ(resolve(QUrl::fromLocalFile(ascii).toString()), ascii);
    EXPECT_TRUE(playbackCopies().isEmpty());
}

TEST_F(PlaybackPathTest, AMissingNonAsciiFileIsAnError) {
    const QString missing = temp.filePath("音频/a.mp3");
    const std::optional<FileSystemError> error = QCoro::waitFor(resolveFailure(missing, root()));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "Audio file does not exist");
    // The error names the source path that was asked for, not the path of a copy.
    EXPECT_EQ(error->path(), missing);
}

TEST_F(PlaybackPathTest, NonAsciiFilesArePlayedFromOneAsciiCopy) {
    // The extension " m p3!" holds characters that do not belong in one; the copy must still end
    // in ".mp3".
    const QString source = write("音频/句子. m p3!", "mpeg-bytes");
    // Two calls while the first copy may still run share it.
    QCoro::Task<QString> first = WindowsAudioPlaybackPath::resolve(source, root());
    // A QCoro task starts running when it is called, so the first copy may already be under way
    // here.
    QCoro::Task<QString> second = WindowsAudioPlaybackPath::resolve(source, root());
    const QString target = QCoro::waitFor(std::move(first));
    EXPECT_EQ(QCoro::waitFor(std::move(second)), target);

    EXPECT_TRUE(target.startsWith(root() + "/playback/"));
    EXPECT_TRUE(target.endsWith(".mp3"));
    // The name is 32 characters followed by the 4 of ".mp3"; nothing of the source's own name is
    // needed.
    EXPECT_EQ(QFileInfo(target).fileName().size(), 32 + 4);
    EXPECT_EQ(playbackCopies().size(), 1);

    // A copy of the same length is reused, not written again.
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    // The same 10 bytes in length but in capitals, so a rewrite from the source would show in the
    // content.
    copy.write("MPEG-BYTES");
    // Closing flushes the bytes; until then resolve could see a different length.
    copy.close();
    EXPECT_EQ(resolve(source), target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "MPEG-BYTES");
}

TEST_F(PlaybackPathTest, AChangedSourceGetsANewCopy) {
    const QString source = write("音频/a.mp3", "first");
    const QString before = resolve(source);
    // The same path is rewritten with 14 bytes instead of 5. A new target name keeps the outdated
    // copy from being played.
    write("音频/a.mp3", "second version");
    const QString after = resolve(source);
    EXPECT_NE(after, before);
    QFile copy(after);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "second version");
}

}  // namespace
