#include "page/exam/basic_train/basic_train_pending_uploads.h"

#include <utility>

#include <QFile>

#include "generated/json/base/json_value.h"
#include "lib_base/utils/owner_only_file.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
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

BasicTrainPendingUploads::BasicTrainPendingUploads()
    : BasicTrainPendingUploads(PendingUploadFile::besidePreferences(
          QStringLiteral("basic_train_pending_uploads.json"))) {}

BasicTrainPendingUploads::BasicTrainPendingUploads(QString path)
    : file_(std::move(path), "paperId") {}

std::vector<BasicTrainPendingUpload> BasicTrainPendingUploads::uploads() const {
    return file_.readEach([](const nlohmann::ordered_json& entry) {
        return BasicTrainPendingUpload::fromJson(entry);
    });
}

bool BasicTrainPendingUploads::put(const BasicTrainPendingUpload& upload) {
    return file_.put(upload.toJson());
}

bool BasicTrainPendingUploads::remove(const QString& paperId) {
    return file_.remove(paperId);
}

QString BasicTrainPendingUploads::keptAudioPath(const QString& paperId) {
    return PendingUploadFile::besidePreferences(QStringLiteral("pending_audio_") + paperId +
                                                QStringLiteral(".mp3"));
}

std::optional<BasicTrainPendingUpload> BasicTrainPendingUploads::withKeptAudio(
    BasicTrainPendingUpload upload) {
    if (!upload.audioKey) {
        return upload;
    }
    if (!MachineExamUploadPathUtils::isSafePaperId(upload.paperId)) {
        clog(QStringLiteral("pending upload recording not kept, unsafe id=") + upload.paperId);
        return std::nullopt;
    }
    const QString kept = keptAudioPath(upload.paperId);
    if (upload.audioPath != kept) {
        QFile source(upload.audioPath);
        const QString error = source.open(QIODevice::ReadOnly)
                                  ? OwnerOnlyFile::replace(kept, source.readAll())
                                  : source.errorString();
        if (!error.isEmpty()) {
            clog(QStringLiteral("pending upload recording not kept, path=") + upload.audioPath +
                 QStringLiteral(" error=") + error);
            return std::nullopt;
        }
        upload.audioPath = kept;
    }
    return upload;
}

QCoro::Task<bool> BasicTrainPendingUploads::upload(BasicTrainPendingUpload given,
                                                   std::function<bool()> proceed) {
    // Kept until every step went up, so a closed program or a failed step leaves it for the
    // retry; the recording in a copy of the store's own, which the next run cannot overwrite.
    std::optional<BasicTrainPendingUpload> kept = withKeptAudio(given);
    if (!kept) {
        // Nothing can be kept (a full disk): one attempt, so the training still has a chance.
        auto sending = send(std::move(given), std::move(proceed));
        co_return co_await std::move(sending);
    }
    BasicTrainPendingUpload upload = std::move(*kept);
    if (!BasicTrainPendingUploads().put(upload)) {
        clog(QStringLiteral("training upload not kept for retry id=") + upload.paperId);
    }
    if (!co_await send(upload, std::move(proceed))) {
        clog(QStringLiteral("training upload kept for retry id=") + upload.paperId);
        co_return false;
    }
    BasicTrainPendingUploads().remove(upload.paperId);
    if (upload.audioKey) {
        QFile::remove(upload.audioPath);
    }
    co_return true;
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

QCoro::Task<int> BasicTrainPendingUploads::retryAll() {
    int uploaded = 0;
    std::vector<BasicTrainPendingUpload> stored = BasicTrainPendingUploads().uploads();
    for (BasicTrainPendingUpload& pending : stored) {
        std::function<bool()> always;
        if (co_await upload(std::move(pending), std::move(always))) {
            ++uploaded;
        }
    }
    co_return uploaded;
}
