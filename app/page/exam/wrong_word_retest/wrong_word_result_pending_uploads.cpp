/*
 * Turns an unfinished retest upload into a queue entry and back, so that it can be sent again
 * after a restart. The entry holds only the bare file name of the recording; reading it rebuilds
 * the full path from the entry's id and the queue's work folder. uploads() runs that reading over
 * the entries of the stored file.
 */
#include "page/exam/wrong_word_retest/wrong_word_result_pending_uploads.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <QDir>
#include <QFileInfo>

#include "utils/path_guard.h"

nlohmann::ordered_json WrongWordPendingUpload::toJson() const {
    nlohmann::ordered_json json{
        {"id", id.toStdString()}, {"timestamp", timestamp}, {"wrongWord", wrongWord.toJson()}};
    // Without a recording the key is left out, and fromJson then leaves the path empty.
    if (!recordingPath.isEmpty()) {
        json["recordingFile"] = QFileInfo(recordingPath).fileName().toStdString();
    }
    return json;
}

WrongWordPendingUpload WrongWordPendingUpload::fromJson(const nlohmann::ordered_json& json) {
    WrongWordPendingUpload upload;
    upload.id = QString::fromStdString(json.at("id").get<std::string>());
    upload.timestamp = json.at("timestamp").get<int64_t>();
    upload.wrongWord = WrongWord::fromJson(json.at("wrongWord"));
    if (json.contains("recordingFile")) {
        const QString name = QString::fromStdString(json.at("recordingFile").get<std::string>());
        const std::optional<QString> folder =
            WrongWordResultPendingUploads().queue().workFolder(upload.id);
        // A name such as ../a.wav would lead out of the folder, so it is refused before the path
        // is joined.
        if (!folder || !PathGuard::isSafeComponent(name)) {
            throw std::invalid_argument("not a file of the work folder: " + name.toStdString());
        }
        upload.recordingPath = QDir(*folder).filePath(name);
    }
    return upload;
}

WrongWordResultPendingUploads::WrongWordResultPendingUploads()
    : queue_(PendingUploadQueue::besidePreferences(
          QStringLiteral("wrong_word_result_pending_uploads.json"), "id")) {}

std::vector<WrongWordPendingUpload> WrongWordResultPendingUploads::uploads() const {
    return queue_.file().readEach([](const nlohmann::ordered_json& entry) {
        return WrongWordPendingUpload::fromJson(entry);
    });
}
