#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include "utils/pending_upload_file.h"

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

// The basic-training uploads that did not complete, kept in a small file beside the
// preferences so that they outlive the per-run database. A damaged file counts as empty.
class BasicTrainPendingUploads {
public:
    // The file of the installed context.
    BasicTrainPendingUploads();
    explicit BasicTrainPendingUploads(QString path);

    std::vector<BasicTrainPendingUpload> uploads() const;
    // Replaces the entry of the same paper; false (logged) when the file could not be written, the
    // old list then left whole.
    bool put(const BasicTrainPendingUpload& upload);
    bool remove(const QString& paperId);

    // The words file, the recording (each awaited), then the record; a failure of any keeps the
    // upload in the store and gives false, and so does `proceed` answering false once the files
    // are up. The store keeps its own copy of the recording until the record is posted.
    static QCoro::Task<bool> upload(BasicTrainPendingUpload upload, std::function<bool()> proceed);
    // The same steps without the store: false at the first that fails (logged), and when
    // `proceed` answers false once the files are up.
    static QCoro::Task<bool> send(BasicTrainPendingUpload upload,
                                  std::function<bool()> proceed = {});
    // Uploads every stored entry once more, oldest first; the number that went up.
    static QCoro::Task<int> retryAll();

    // Where the store keeps the recording of a paper.
    static QString keptAudioPath(const QString& paperId);

private:
    // The upload with its recording in the store's own copy; none when it cannot be copied.
    static std::optional<BasicTrainPendingUpload> withKeptAudio(BasicTrainPendingUpload upload);

    PendingUploadFile file_;
};
