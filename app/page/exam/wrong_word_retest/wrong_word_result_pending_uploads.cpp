#include "page/exam/wrong_word_retest/wrong_word_result_pending_uploads.h"

#include <utility>

nlohmann::ordered_json WrongWordPendingUpload::toJson() const {
    return {{"id", id.toStdString()}, {"timestamp", timestamp}, {"wrongWord", wrongWord.toJson()}};
}

WrongWordPendingUpload WrongWordPendingUpload::fromJson(const nlohmann::ordered_json& json) {
    WrongWordPendingUpload upload;
    upload.id = QString::fromStdString(json.at("id").get<std::string>());
    upload.timestamp = json.at("timestamp").get<int64_t>();
    upload.wrongWord = WrongWord::fromJson(json.at("wrongWord"));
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
