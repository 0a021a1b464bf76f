#include "page/sentence_800/sentence_learning/sentence_round_pending_uploads.h"

nlohmann::ordered_json SentenceRoundPendingUpload::toJson() const {
    return {{"practiceId", request.practiceId.toStdString()},
            {"recorded", recorded},
            {"request", request.toJson()}};
}

SentenceRoundPendingUpload SentenceRoundPendingUpload::fromJson(
    const nlohmann::ordered_json& json) {
    SentenceRoundPendingUpload upload;
    upload.request = sentence800::SentencePracticeFinishRequest::fromJson(json.at("request"));
    upload.recorded = json.at("recorded").get<bool>();
    return upload;
}

PendingUploadQueue SentenceRoundPendingUploads::queue() {
    return PendingUploadQueue::besidePreferences(
        QStringLiteral("sentence_round_pending_uploads.json"), "practiceId");
}

std::vector<SentenceRoundPendingUpload> SentenceRoundPendingUploads::uploads() {
    return queue().file().readEach([](const nlohmann::ordered_json& entry) {
        return SentenceRoundPendingUpload::fromJson(entry);
    });
}
