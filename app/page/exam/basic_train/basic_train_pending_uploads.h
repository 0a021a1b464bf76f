#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "entity/dye_word_pin.h"
#include "entity/train_ai_paper.h"
#include "utils/pending_upload_queue.h"

// One recording of a training: its storage key, a file directly under the training results,
// and the local file it is read from.
struct BasicTrainRecording {
    QString key;
    QString path;
    // Which copy in the queue's work folder this is; empty for a file the queue does not hold.
    QString stamp;
};

// A finished run whose readings are still to be joined into its one recording: its paper, its
// marks and per mark what the join reads (a file of the entry's work folder, the address of an
// online reading, or empty for a mark without one).
struct BasicTrainUnjoined {
    TrainAiPaper paper;
    std::vector<DyeWordPin> marks;
    QStringList readings;
    bool online = false;
};

// The upload of a training: the recordings it still owes storage and, once the run is
// finished, its record: its words file under its storage key, then its form for the maker's
// service. An upload without a form carries the recordings of a run in progress alone, or the
// run still to be joined.
struct BasicTrainPendingUpload {
    QString paperId;
    QString wordsKey;
    QString wordsJson;
    nlohmann::ordered_json paperForm;
    std::optional<QString> taskDetailId;
    std::vector<BasicTrainRecording> recordings;
    std::optional<BasicTrainUnjoined> unjoined;

    bool hasRecord() const { return !paperForm.is_null(); }

    // The hand-in of a finished run: its paper's form, its words file under the key of the
    // paper's words address, and the task the run was opened for.
    static BasicTrainPendingUpload recordOf(const TrainAiPaper& paper, QString wordsJson,
                                            std::optional<int64_t> taskId);

    // The recordings and readings as the names of their files in the queue's work folder of
    // the paper.
    nlohmann::ordered_json toJson() const;
    // Throws for an entry that is not an object of these fields, that names a storage key the
    // program does not build, a file outside its paper's work folder or a reading that is
    // neither such a file nor an http(s) address.
    static BasicTrainPendingUpload fromJson(const nlohmann::ordered_json& json);
};

// The basic and intensive training uploads that did not complete, kept in a small file beside
// the preferences so that they outlive the per-run database, each recording in the entry's own
// work folder. A damaged file counts as empty; the start's retry sends what it holds.
class BasicTrainPendingUploads {
public:
    // The queue of the installed context.
    BasicTrainPendingUploads();

    std::vector<BasicTrainPendingUpload> uploads() const;
    // Whether the record of the paper waits in the queue for the retry.
    static bool isWaiting(const QString& paperId);
    // The finished runs whose records wait in the queue, each as the service lists it.
    std::vector<TrainAiPaper> waitingRuns() const;

    // A copy of a run's recording kept in the paper's entry, before anything is sent; the
    // recording as the queue holds it, or as given (logged) when it cannot be kept.
    static BasicTrainRecording keepRecording(const QString& paperId, const QString& key,
                                             const QString& source);
    // Queues a finished run before its readings are joined, each reading that is a local file
    // copied into the entry's work folder first: the upload as queued, or none (logged) when a
    // reading cannot be kept or the entry cannot be put.
    static std::optional<BasicTrainPendingUpload> keepUnjoined(BasicTrainPendingUpload upload);
    // Takes the paper's entry and its kept files out of the queue: the run is not handed in.
    static void withdraw(const QString& paperId);
    // Sends one recording of a run; once it is up, the entry no longer owes it. A recording
    // that a record's hand-in carries, or that a later attempt replaced, is left to them.
    static QCoro::Task<bool> sendRecording(QString paperId, BasicTrainRecording recording);

    // Queued with the recordings the run's entry still owes, then the words file, the
    // recordings (each awaited), then the record; a failure of any keeps the upload queued
    // and gives false, and so does `proceed` answering false once the files are up. The queue
    // keeps its own copy of each recording until the record is posted; it replaces the run
    // queued before its join.
    static QCoro::Task<bool> upload(BasicTrainPendingUpload upload, std::function<bool()> proceed);
    // The same steps without the queue: false at the first that fails (logged), and when
    // `proceed` answers false once the files are up.
    static QCoro::Task<bool> send(BasicTrainPendingUpload upload,
                                  std::function<bool()> proceed = {});
    // Uploads every queued entry once more, oldest first; the number that went up. An entry
    // that names anything but its own kept files and the program's keys is set aside; a run
    // still to be joined is joined from its kept readings first.
    static QCoro::Task<int> retryAll();

    // Where the queue keeps the recording stored under `key` for a paper; none for an unsafe
    // id or a key that is not one file under the training results.
    static std::optional<QString> keptRecordingPath(const QString& paperId, const QString& key);

private:
    static std::optional<BasicTrainPendingUpload> stored(const QString& paperId);
    // Puts the upload in place of its queued entry; the readings of a run it replaces that
    // was still to be joined are deleted once it is put.
    static bool putReplacing(const BasicTrainPendingUpload& upload,
                             const std::optional<BasicTrainPendingUpload>& replaced);
    // The upload with every recording in the queue's own copy; none when one cannot be copied.
    static std::optional<BasicTrainPendingUpload> withKeptRecordings(
        BasicTrainPendingUpload upload);
    static void holdUnsaved(BasicTrainPendingUpload upload);
    static QCoro::Task<bool> keepOrSend(BasicTrainPendingUpload upload);
    static void dropSentRecording(const QString& paperId, const BasicTrainRecording& recording);
    static QCoro::Task<bool> uploadRecording(const QString& paperId,
                                             const BasicTrainRecording& recording);
    static QCoro::Task<bool> retried(nlohmann::ordered_json entry);

    PendingUploadQueue queue_;
};
