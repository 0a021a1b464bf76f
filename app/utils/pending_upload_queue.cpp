#include "utils/pending_upload_queue.h"

#include <exception>
#include <map>
#include <utility>

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include "framework/app_context.h"
#include "http/network_session.h"
#include "lib_base/utils/owner_only_file.h"
#include "service/unsaved_results.h"
#include "utils/clog.h"
#include "utils/path_guard.h"

namespace {

// The retry under way of each learner's queue, by the folder of its entries.
struct PendingUploadRetries {
    std::map<QString, QFuture<int>> running;
};

}  // namespace

PendingUploadQueue::PendingUploadQueue(QString path, std::string idKey,
                                       LocalRecordDamageNotice& damageNotice)
    : file_(std::move(path), std::move(idKey), damageNotice) {}

PendingUploadQueue PendingUploadQueue::besidePreferences(const QString& fileName,
                                                         std::string idKey) {
    return {PendingUploadFile::besidePreferences(fileName), std::move(idKey),
            appContext().localRecordDamageNotice()};
}

QString PendingUploadQueue::filesRoot() const {
    const QFileInfo info(file_.path());
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_files"));
}

std::optional<QString> PendingUploadQueue::workFolder(const QString& id) const {
    if (!PathGuard::isSafeComponent(id)) {
        return std::nullopt;
    }
    return QDir(filesRoot()).filePath(id);
}

std::optional<QString> PendingUploadQueue::makeWorkFolder(const QString& id, bool fresh) const {
    const std::optional<QString> folder = workFolder(id);
    if (!folder) {
        clog(QStringLiteral("pending upload folder refused, unsafe id=") + id);
        return std::nullopt;
    }
    if (fresh && QFileInfo::exists(*folder) &&
        !PathGuard::removeTreeWithin(*folder, {filesRoot()})) {
        clog(QStringLiteral("pending upload folder not emptied: ") + *folder);
        return std::nullopt;
    }
    if (const QString error = OwnerOnlyFile::makeFolder(*folder); !error.isEmpty()) {
        clog(QStringLiteral("pending upload folder not made: ") + error);
        return std::nullopt;
    }
    return folder;
}

std::optional<QString> PendingUploadQueue::keepFile(const QString& id, const QString& source,
                                                    const QString& name) const {
    const std::optional<QString> folder = makeWorkFolder(id);
    if (!folder || !PathGuard::isSafeComponent(name)) {
        return std::nullopt;
    }
    const QString kept = QDir(*folder).filePath(name);
    if (kept == source) {
        return kept;
    }
    QFile original(source);
    const QString error = original.open(QIODevice::ReadOnly)
                              ? OwnerOnlyFile::replace(kept, original.readAll())
                              : original.errorString();
    if (!error.isEmpty()) {
        clog(QStringLiteral("pending upload file not kept, path=") + source +
             QStringLiteral(" error=") + error);
        return std::nullopt;
    }
    return kept;
}

bool PendingUploadQueue::isKeptFile(const QString& id, const QString& path) const {
    const std::optional<QString> folder = workFolder(id);
    if (!folder) {
        return false;
    }
    const QFileInfo file(path);
    const QFileInfo work(*folder);
    return !work.isSymLink() && work.isDir() && !file.isSymLink() && file.isFile() &&
           file.absolutePath() == work.absoluteFilePath() && PathGuard::isInside(path, filesRoot());
}

bool PendingUploadQueue::put(nlohmann::ordered_json entry) const {
    return file_.put(std::move(entry));
}

bool PendingUploadQueue::remove(const QString& id) const {
    if (!file_.remove(id)) {
        return false;
    }
    removeWorkFolder(id);
    return true;
}

bool PendingUploadQueue::removeRetried(const QString& name, const QString& id) const {
    if (!file_.removeNamed(name)) {
        return false;
    }
    removeWorkFolder(id);
    return true;
}

void PendingUploadQueue::removeWorkFolder(const QString& id) const {
    const std::optional<QString> folder = workFolder(id);
    if (folder && QFileInfo::exists(*folder)) {
        PathGuard::removeTreeWithin(*folder, {filesRoot()});
    }
}

QCoro::Task<int> PendingUploadQueue::retryAll(Send send) const {
    return retryOnce(*this, std::move(send));
}

QCoro::Task<int> PendingUploadQueue::retryOnce(PendingUploadQueue queue, Send send) {
    // One retry at a time: a second would send the same entries again.
    const QString key = queue.file_.entriesFolder();
    std::map<QString, QFuture<int>>& running = appContext().state<PendingUploadRetries>().running;
    if (const auto found = running.find(key); found != running.end()) {
        QFuture<int> joined = found->second;
        co_return co_await joined;
    }
    QPromise<int> promise;
    promise.start();
    running.emplace(key, promise.future());
    const int sent = co_await retryEach(queue, std::move(send));
    appContext().state<PendingUploadRetries>().running.erase(key);
    promise.addResult(sent);
    promise.finish();
    co_return sent;
}

QCoro::Task<int> PendingUploadQueue::retryEach(PendingUploadQueue queue, Send send) {
    // Each entry read as its turn comes, so a long queue makes no long pause.
    const QStringList names = queue.file_.entryNames();
    int sent = 0;
    for (const QString& name : names) {
        // Handed in only with its learner's own credentials: a retry that outlives the session
        // leaves the rest for the learner's next one.
        if (networkSession().userId() != queue.file_.learner()) {
            clog(QStringLiteral("pending uploads left for their learner: ") + queue.file_.path());
            break;
        }
        const std::optional<nlohmann::ordered_json> read = queue.file_.entryNamed(name);
        if (!read) {
            continue;
        }
        const nlohmann::ordered_json& entry = *read;
        const QString id = queue.idOf(entry);
        try {
            if (!co_await send(entry)) {
                clog(QStringLiteral("pending upload kept for the next retry id=") + id);
                continue;
            }
        } catch (const PendingUploadUnusable& error) {
            queue.file_.setAside(entry, QString::fromUtf8(error.what()));
            continue;
        } catch (const std::exception& error) {
            clog(QStringLiteral("pending upload kept for the next retry id=") + id +
                 QStringLiteral(" error=") + QString::fromUtf8(error.what()));
            continue;
        }
        ++sent;
        // Away from the event loop: on a busy disk a removal can wait on the file system for
        // longer than a frame lasts.
        QFuture<bool> removing =
            QtConcurrent::run(&PendingUploadQueue::removeRetried, queue, name, id);
        if (!co_await removing) {
            // Sent and accepted: the next start sends it once more, which the service takes as
            // the same record.
            clog(QStringLiteral("pending upload sent but still queued id=") + id);
        }
    }
    co_return sent;
}

void PendingUploadQueue::holdUnsaved(const QString& label, nlohmann::ordered_json entry,
                                     Send send) const {
    appContext().unsavedResults().hold(
        label, [queue = *this, entry = std::move(entry), send = std::move(send)] {
            return putOrSend(queue, entry, send);
        });
}

QCoro::Task<bool> PendingUploadQueue::putOrSend(PendingUploadQueue queue,
                                                nlohmann::ordered_json entry, Send send) {
    // Once in the queue, the next start's retry hands it in.
    if (queue.put(entry)) {
        co_return true;
    }
    const QString id = queue.idOf(entry);
    if (!co_await send(std::move(entry))) {
        co_return false;
    }
    queue.remove(id);  // its work folder, if it had one
    co_return true;
}
