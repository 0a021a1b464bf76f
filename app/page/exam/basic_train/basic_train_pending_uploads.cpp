#include "page/exam/basic_train/basic_train_pending_uploads.h"

#include <utility>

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

void BasicTrainPendingUploads::put(const BasicTrainPendingUpload& upload) {
    file_.put(upload.toJson());
}

void BasicTrainPendingUploads::remove(const QString& paperId) {
    file_.remove(paperId);
}

QCoro::Task<bool> BasicTrainPendingUploads::upload(BasicTrainPendingUpload upload,
                                                   std::function<bool()> proceed) {
    // Kept until both steps went up, so a closed program or a failed step leaves it for the
    // retry.
    BasicTrainPendingUploads().put(upload);
    const bool wordsUp = co_await OssUtils::uploadJsonString(upload.wordsJson, upload.wordsKey);
    if (!wordsUp) {
        clog(QStringLiteral("basic train words file not uploaded, kept for retry id=") +
             upload.paperId);
        co_return false;
    }
    if (proceed && !proceed()) {
        co_return false;
    }
    JsonValue form(upload.paperForm);
    const bool posted = co_await TrainService::uploadTrainAiPaper(form, upload.taskDetailId);
    if (!posted) {
        clog(QStringLiteral("basic train record not posted, kept for retry id=") + upload.paperId);
        co_return false;
    }
    BasicTrainPendingUploads().remove(upload.paperId);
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
