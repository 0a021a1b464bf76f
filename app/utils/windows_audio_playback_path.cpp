#include "utils/windows_audio_playback_path.h"

#include <memory>

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "framework/app_context.h"
#include "utils/file_util.h"

namespace {

// A copy still running for its target; several resolves of the same file share it.
using PlaybackCopy = std::shared_ptr<QFuture<QString>>;

struct RunningPlaybackCopies {
    QHash<QString, PlaybackCopy> copies;
};

QHash<QString, PlaybackCopy>& runningPlaybackCopies() {
    return AppContext::current("The playback copies").state<RunningPlaybackCopies>().copies;
}

bool playbackPathIsAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 127; });
}

QString playbackCopyName(const QFileInfo& source) {
    const qint64 modifiedMicros = source.lastModified().toMSecsSinceEpoch() * 1000;
    const QString key = source.absoluteFilePath() + '|' + QString::number(source.size()) + '|' +
                        QString::number(modifiedMicros);
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    const QString extension = FileUtil::getFileExtension(source.filePath());
    QString cleanExtension = extension.isEmpty() ? QString() : "." + extension;
    cleanExtension.removeIf([](QChar c) {
        return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '.');
    });
    return QString::fromLatin1(digest.toHex()) + cleanExtension;
}

// Runs on a worker thread: the error text, empty once the target holds the source's bytes.
QString copyForPlayback(const QString& source, const QString& target, qint64 size) {
    const QFileInfo existing(target);
    if (existing.isFile() && existing.size() == size) {
        return QString();
    }
    if (!QDir().mkpath(existing.path())) {
        return "cannot create " + existing.path();
    }
    // A copy under a temporary name replaces the target at once, so a player never opens a
    // half-written file.
    const QString partial = target + ".part";
    QFile::remove(partial);
    QFile file(source);
    if (!file.copy(partial)) {
        return file.errorString();
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return "cannot rename " + partial;
    }
    return QString();
}

}  // namespace

QCoro::Task<QString> WindowsAudioPlaybackPath::resolve(QString path, QString root) {
    if (path.startsWith("http://") || path.startsWith("https://")) {
        co_return path;
    }
    if (path.startsWith("file:")) {
        path = QUrl(path).toLocalFile();
    }
    if (playbackPathIsAscii(path)) {
        co_return path;
    }
    const QFileInfo source(path);
    if (!source.isFile()) {
        throw FileSystemError("Audio file does not exist", path);
    }
    const QString target = QDir(root).filePath("playback/" + playbackCopyName(source));
    auto& copies = runningPlaybackCopies();
    PlaybackCopy copy = copies.value(target);
    if (!copy) {
        copy = std::make_shared<QFuture<QString>>(
            QtConcurrent::run(copyForPlayback, path, target, source.size()));
        copies.insert(target, copy);
    }
    const QString error = co_await *copy;
    if (copies.value(target) == copy) {
        copies.remove(target);
    }
    if (!error.isEmpty()) {
        throw FileSystemError(error, path);
    }
    co_return target;
}
