/*
 * Turns a waiting round into a queue entry and back, and opens the queue that stores the entries.
 * An entry stores its readings by bare file name, and reading it back puts the work folder of its
 * practice id in front, so that entry and files are tied together by the id alone.
 */
#include "page/sentence_800/sentence_learning/sentence_round_pending_uploads.h"

#include <stdexcept>
#include <string>

#include <QDir>
#include <QFileInfo>

#include "utils/path_guard.h"

nlohmann::ordered_json SentenceRoundPendingUpload::toJson() const {
    // The id also stands outside the request, because the queue is opened with "practiceId" as the
    // name of its key.
    nlohmann::ordered_json json{{"practiceId", request.practiceId.toStdString()},
                                {"recorded", recorded},
                                {"request", request.toJson()}};
    if (unjoined) {
        nlohmann::ordered_json readings = nlohmann::ordered_json::array();
        for (const sentence800::SentencePracticeSentenceResult& result : *unjoined) {
            nlohmann::ordered_json reading = result.toJson();
            reading["audioPath"] = result.audioPath.isEmpty()
                                       ? std::string()
                                       : QFileInfo(result.audioPath).fileName().toStdString();
            readings.push_back(std::move(reading));
        }
        json["unjoined"] = std::move(readings);
    }
    return json;
}

SentenceRoundPendingUpload SentenceRoundPendingUpload::fromJson(
    const nlohmann::ordered_json& json) {
    SentenceRoundPendingUpload upload;
    // at() and get<bool>() throw for a missing or mistyped field, so a damaged entry is not half
    // read.
    upload.request = sentence800::SentencePracticeFinishRequest::fromJson(json.at("request"));
    upload.recorded = json.at("recorded").get<bool>();
    if (!json.contains("unjoined")) {
        return upload;
    }
    const std::optional<QString> folder =
        SentenceRoundPendingUploads::queue().workFolder(upload.request.practiceId);
    if (!folder) {
        throw std::invalid_argument("the practice id is not a safe path component");
    }
    // Made even for an empty list, so that "unjoined": [] stays different from a missing field,
    // which means that the readings are already joined.
    upload.unjoined.emplace();
    for (const nlohmann::ordered_json& reading : json.at("unjoined")) {
        sentence800::SentencePracticeSentenceResult result =
            sentence800::SentencePracticeSentenceResult::fromJson(reading);
        if (!result.audioPath.isEmpty()) {
            // Checked before the folder is put in front: a name such as ../x.mp3 would otherwise
            // lead out of the work folder.
            if (!PathGuard::isSafeComponent(result.audioPath)) {
                throw std::invalid_argument("not a file of the work folder: " +
                                            result.audioPath.toStdString());
            }
            result.audioPath = QDir(*folder).filePath(result.audioPath);
        }
        upload.unjoined->push_back(std::move(result));
    }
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
