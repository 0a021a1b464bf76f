#include "page/exam/basic_train/basic_train_pending_uploads.h"

#include <utility>

#include <QDir>
#include <QFileInfo>

#include "generated/json/base/json_value.h"
#include "service/train_serivce.h"
#include "utils/clog.h"
#include "utils/oss_utils.h"

nlohmann::ordered_json BasicTrainPendingUpload::toJson() const {
    nlohmann::ordered_json json{{"paperId", paperId.toStdString()},
                                {"wordsKey", wordsKey.toStdString()},
                                {"wordsJson", wordsJson.toStdString()},
                                {"paperForm", paperForm}};
    if (taskDetailId) {
        json["taskDetailId"] = taskDetailId->toStdString();
    }
    if (audioKey) {
        json["audioKey"] = audioKey->toStdString();
        json["audioPath"] = audioPath.toStdString();
    }
    return json;
}

BasicTrainPendingUpload BasicTrainPendingUpload::fromJson(const nlohmann::ordered_json& json) {
    BasicTrainPendingUpload upload;
    upload.paperId = QString::fromStdString(json.at("paperId").get<std::string>());
    upload.wordsKey = QString::fromStdString(json.at("wordsKey").get<std::string>());
    upload.wordsJson = QString::fromStdString(json.at("wordsJson").get<std::string>());
    upload.paperForm = json.at("paperForm");
    if (json.contains("taskDetailId")) {
        upload.taskDetailId = QString::fromStdString(json.at("taskDetailId").get<std::string>());
    }
    if (json.contains("audioKey")) {
        upload.audioKey = QString::fromStdString(json.at("audioKey").get<std::string>());
        upload.audioPath = QString::fromStdString(json.at("audioPath").get<std::string>());
    }
    return upload;
}

namespace {

PendingUploadQueue basicTrainQueue() {
    return PendingUploadQueue::besidePreferences(QStringLiteral("basic_train_pending_uploads.json"),
                                                 "paperId");
}

const QString kBasicTrainKeptAudioName = QStringLiteral("recording.mp3");

}  // namespace

BasicTrainPendingUploads::BasicTrainPendingUploads() : queue_(basicTrainQueue()) {}

std::vector<BasicTrainPendingUpload> BasicTrainPendingUploads::uploads() const {
    return queue_.file().readEach([](const nlohmann::ordered_json& entry) {
        return BasicTrainPendingUpload::fromJson(entry);
    });
}

std::optional<QString> BasicTrainPendingUploads::keptAudioPath(const QString& paperId) {
    const std::optional<QString> folder = basicTrainQueue().workFolder(paperId);
    return folder ? std::optional(QDir(*folder).filePath(kBasicTrainKeptAudioName)) : std::nullopt;
}

std::optional<BasicTrainPendingUpload> BasicTrainPendingUploads::withKeptAudio(
    BasicTrainPendingUpload upload) {
    if (!upload.audioKey) {
        return upload;
    }
    std::optional<QString> kept =
        basicTrainQueue().keepFile(upload.paperId, upload.audioPath, kBasicTrainKeptAudioName);
    if (!kept) {
        return std::nullopt;
    }
    upload.audioPath = std::move(*kept);
    return upload;
}

QCoro::Task<bool> BasicTrainPendingUploads::upload(BasicTrainPendingUpload given,
                                                   std::function<bool()> proceed) {
    // Queued until every step went up, so a closed program or a failed step leaves it for the
    // start's retry; the recording in a copy of the store's own, which the next run cannot
    // overwrite.
    const PendingUploadQueue queue = basicTrainQueue();
    const QString id = given.paperId;
    std::optional<BasicTrainPendingUpload> kept = withKeptAudio(given);
    const bool queued = kept && queue.put(kept->toJson());
    if (!queued) {
        // Nothing can be kept (a full disk): held in memory if this attempt fails too.
        clog(QStringLiteral("training upload not kept for retry, sent once id=") + id);
    }
    BasicTrainPendingUpload sending = kept ? std::move(*kept) : std::move(given);
    const nlohmann::ordered_json entry = sending.toJson();
    const bool sent = co_await send(std::move(sending), std::move(proceed));
    if (sent) {
        queue.remove(id);
    } else if (queued) {
        clog(QStringLiteral("training upload kept for retry id=") + id);
    } else {
        queue.holdUnsaved(QStringLiteral("训练"), entry, &BasicTrainPendingUploads::retried);
    }
    co_return sent;
}

QCoro::Task<bool> BasicTrainPendingUploads::send(BasicTrainPendingUpload upload,
                                                 std::function<bool()> proceed) {
    const bool wordsUp = co_await OssUtils::uploadJsonString(upload.wordsJson, upload.wordsKey);
    if (!wordsUp) {
        clog(QStringLiteral("training words file not uploaded id=") + upload.paperId);
        co_return false;
    }
    if (upload.audioKey) {
        OssUploadSource source;
        source.localFileName = QStringLiteral("000");
        source.localFilePath = upload.audioPath;
        const bool audioUp = co_await OssUtils::uploadFileToOss(
            QStringLiteral("mp3"), false, *upload.audioKey, std::move(source));
        if (!audioUp) {
            clog(QStringLiteral("training recording not uploaded id=") + upload.paperId);
            co_return false;
        }
    }
    if (proceed && !proceed()) {
        co_return false;
    }
    JsonValue form(upload.paperForm);
    const bool posted = co_await TrainService::uploadTrainAiPaper(form, upload.taskDetailId);
    if (!posted) {
        clog(QStringLiteral("training record not posted id=") + upload.paperId);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> BasicTrainPendingUploads::retried(nlohmann::ordered_json entry) {
    BasicTrainPendingUpload upload = readPendingUpload(&BasicTrainPendingUpload::fromJson, entry);
    if (upload.audioKey && !QFileInfo::exists(upload.audioPath)) {
        throw PendingUploadUnusable("the kept recording is gone: " +
                                    upload.audioPath.toStdString());
    }
    co_return co_await send(std::move(upload));
}

QCoro::Task<int> BasicTrainPendingUploads::retryAll() {
    return basicTrainQueue().retryAll(&BasicTrainPendingUploads::retried);
}
