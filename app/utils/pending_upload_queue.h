#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include "utils/pending_upload_file.h"

// Thrown by a retry's send for an entry no later start could upload either (unreadable, or a
// file it needs is gone): the entry is then set aside instead of being kept.
class PendingUploadUnusable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An entry read by `read` for a retry; whatever `read` throws becomes PendingUploadUnusable.
template <class Read>
auto readPendingUpload(Read read, const nlohmann::ordered_json& entry) {
    try {
        return read(entry);
    } catch (const std::exception& error) {
        throw PendingUploadUnusable(error.what());
    }
}

// Finished work whose upload has not completed, kept so that a later start sends it again: the
// entries in a PendingUploadFile, and the files each upload needs in a work folder of its own,
// owner-only, beside the file ("<file's base name>_files/<id>"). A flow puts its entry before
// the first upload step and removes it once the record is accepted; the work folder goes with it.
class PendingUploadQueue {
public:
    // Sends one queued entry; false keeps it for the next retry.
    using Send = std::function<QCoro::Task<bool>(nlohmann::ordered_json entry)>;

    PendingUploadQueue(QString path, std::string idKey, LocalRecordDamageNotice& damageNotice);
    // `fileName` beside the installed context's preferences, telling its damage notice.
    static PendingUploadQueue besidePreferences(const QString& fileName, std::string idKey);

    const PendingUploadFile& file() const { return file_; }
    // None for an id that is not one safe path component.
    std::optional<QString> workFolder(const QString& id) const;
    // The entry's work folder, made owner-only when missing; emptied first when `fresh`. None
    // (logged) when it cannot be made.
    std::optional<QString> makeWorkFolder(const QString& id, bool fresh = false) const;
    // A copy of `source` named `name` in the entry's work folder, owner-only; its path, or none
    // (logged) when it cannot be written.
    std::optional<QString> keepFile(const QString& id, const QString& source,
                                    const QString& name) const;

    // Whether `path` is a plain file of the entry's work folder: no link on the way, nothing
    // outside it. A retry sends no other file.
    bool isKeptFile(const QString& id, const QString& path) const;

    // Replaces the entry of the same id; false (logged) when the file could not be written.
    bool put(nlohmann::ordered_json entry) const;
    // Takes the entry out and, once it is out, deletes its work folder.
    bool remove(const QString& id) const;

    // Sends every queued entry of the learner once more, oldest first, while the learner stays
    // signed in; one sent leaves the queue. An entry `send` throws PendingUploadUnusable for is
    // set aside; any other failure keeps it. The number sent. One retry of a queue runs at a
    // time: a call while one runs gets its number.
    QCoro::Task<int> retryAll(Send send) const;

    // For work whose entry could not be put and whose upload then failed too: the program's
    // unsaved results keep it while it runs (the learner told, named by `label`), putting the
    // entry once more, else sending it, until either works.
    void holdUnsaved(const QString& label, nlohmann::ordered_json entry, Send send) const;

private:
    static QCoro::Task<int> retryOnce(PendingUploadQueue queue, Send send);
    static QCoro::Task<int> retryEach(PendingUploadQueue queue, Send send);
    static QCoro::Task<bool> putOrSend(PendingUploadQueue queue, nlohmann::ordered_json entry,
                                       Send send);
    // Removes the retried entry `name` of id `id` and its work folder: the file work only, so
    // that it runs away from the event loop.
    bool removeRetried(const QString& name, const QString& id) const;
    void removeWorkFolder(const QString& id) const;
    QString filesRoot() const;
    QString idOf(const nlohmann::ordered_json& entry) const {
        return QString::fromStdString(file_.idOf(entry));
    }

    PendingUploadFile file_;
};
