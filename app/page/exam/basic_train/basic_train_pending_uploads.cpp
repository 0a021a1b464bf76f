#include "page/exam/basic_train/basic_train_pending_uploads.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/app_context.h"
#include "generated/json/base/json_value.h"
#include "lib_base/utils/owner_only_file.h"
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
    : BasicTrainPendingUploads(QFileInfo(appContext().options().preferencesFile)
                                   .dir()
                                   .filePath(QStringLiteral("basic_train_pending_uploads.json"))) {}

BasicTrainPendingUploads::BasicTrainPendingUploads(QString path) : path_(std::move(path)) {}

std::vector<BasicTrainPendingUpload> BasicTrainPendingUploads::uploads() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const auto document =
        nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    std::vector<BasicTrainPendingUpload> uploads;
    if (!document.is_array()) {
        clog(QStringLiteral("basic train pending uploads unreadable, path=") + path_);
        return uploads;
    }
    for (const auto& entry : document) {
        try {
            uploads.push_back(BasicTrainPendingUpload::fromJson(entry));
        } catch (const std::exception& error) {
            clog(QStringLiteral("basic train pending upload skipped error=") +
                 QString::fromUtf8(error.what()));
        }
    }
    return uploads;
}

void BasicTrainPendingUploads::put(const BasicTrainPendingUpload& upload) {
    std::vector<BasicTrainPendingUpload> stored = uploads();
    std::erase_if(stored, [&upload](const BasicTrainPendingUpload& entry) {
        return entry.paperId == upload.paperId;
    });
    stored.push_back(upload);
    write(stored);
}

void BasicTrainPendingUploads::remove(const QString& paperId) {
    std::vector<BasicTrainPendingUpload> stored = uploads();
    if (std::erase_if(stored, [&paperId](const BasicTrainPendingUpload& entry) {
            return entry.paperId == paperId;
        }) > 0) {
        write(stored);
    }
}

void BasicTrainPendingUploads::write(const std::vector<BasicTrainPendingUpload>& uploads) {
    nlohmann::ordered_json document = nlohmann::ordered_json::array();
    for (const BasicTrainPendingUpload& upload : uploads) {
        document.push_back(upload.toJson());
    }
    const QString error = OwnerOnlyFile::replace(path_, QByteArray::fromStdString(document.dump()));
    if (!error.isEmpty()) {
        clog(QStringLiteral("basic train pending uploads not written error=") + error);
    }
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
