#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include "utils/pending_upload_file.h"

// The upload of a finished basic training: its words file under its storage key, then its
// record for the maker's service.
struct BasicTrainPendingUpload {
    QString paperId;
    QString wordsKey;
    QString wordsJson;
    nlohmann::ordered_json paperForm;
    std::optional<QString> taskDetailId;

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
    // Replaces the entry of the same paper; a failed write is logged and changes nothing.
    void put(const BasicTrainPendingUpload& upload);
    void remove(const QString& paperId);

    // The words file (awaited), then the record; a failure of either keeps the upload in the
    // store and gives false, and so does `proceed` answering false once the file is up.
    static QCoro::Task<bool> upload(BasicTrainPendingUpload upload, std::function<bool()> proceed);
    // Uploads every stored entry once more, oldest first; the number that went up.
    static QCoro::Task<int> retryAll();

private:
    PendingUploadFile file_;
};
