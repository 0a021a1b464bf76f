#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include "utils/pending_upload_queue.h"

// The upload of a finished training: its words file under its storage key, its recording when
// it has one, then its record for the maker's service.
struct BasicTrainPendingUpload {
    QString paperId;
    QString wordsKey;
    QString wordsJson;
    nlohmann::ordered_json paperForm;
    std::optional<QString> taskDetailId;
    // The recording's storage key and local file; no key, no recording.
    std::optional<QString> audioKey;
    QString audioPath;

    nlohmann::ordered_json toJson() const;
    // Throws for an entry that is not an object of these fields.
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

    // Queued, then the words file, the recording (each awaited), then the record; a failure of
    // any keeps the upload queued and gives false, and so does `proceed` answering false once
    // the files are up. The queue keeps its own copy of the recording until the record is
    // posted.
    static QCoro::Task<bool> upload(BasicTrainPendingUpload upload, std::function<bool()> proceed);
    // The same steps without the queue: false at the first that fails (logged), and when
    // `proceed` answers false once the files are up.
    static QCoro::Task<bool> send(BasicTrainPendingUpload upload,
                                  std::function<bool()> proceed = {});
    // Uploads every queued entry once more, oldest first; the number that went up. An entry
    // whose kept recording is gone is set aside.
    static QCoro::Task<int> retryAll();

    // Where the queue keeps the recording of a paper; none for an unsafe id.
    static std::optional<QString> keptAudioPath(const QString& paperId);

private:
    // The upload with its recording in the queue's own copy; none when it cannot be copied.
    static std::optional<BasicTrainPendingUpload> withKeptAudio(BasicTrainPendingUpload upload);
    static QCoro::Task<bool> retried(nlohmann::ordered_json entry);

    PendingUploadQueue queue_;
};
