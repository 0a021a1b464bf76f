/*
 * Builds the result file of a course test and sends the recording, that file and the score record
 * one after the other. The steps share the paper: the outcome of the file upload is written into
 * it before the record is made from it. A failed upload need not end the run, but an exception
 * does, and it comes back as false.
 */
#include "page/exam/normal_exam/article_reading_test_page/course_test_upload.h"

#include <stdexcept>
#include <utility>

#include "entity/list_to_json.h"
#include "framework/app_context.h"
#include "generated/json/base/json_value.h"
#include "http/http_manager.h"
#include "utils/clog.h"
#include "utils/essay_utils.h"
#include "utils/oss_object_keys.h"
#include "utils/oss_utils.h"
#include "utils/toast_utils.h"

namespace {

QString uploadFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

nlohmann::ordered_json courseTestResultFile(const DyeWordPinList& marks, int64_t resultPart) {
    // Starting with four nulls fixes the key order and keeps unused parts present. With part 1,
    // termResult receives the marks and the other three stay null; a part outside 0 to 3 leaves
    // all four null.
    nlohmann::ordered_json file = {{"wordResult", nullptr},
                                   {"termResult", nullptr},
                                   {"articleResult", nullptr},
                                   {"topicResult", nullptr}};
    ListToJson::Options options;
    options.isOss = true;
    switch (resultPart) {
        case 0:
            options.isWordOrTerm = true;
            file["wordResult"] = ListToJson::json(marks, options);
            break;
        case 1:
            options.isWordOrTerm = true;
            options.useShowPinyin = true;
            file["termResult"] = ListToJson::json(marks, options);
            break;
        case 2:
            options.uploadNewPinyin = true;
            // Only the passage marks pass through this filter before they are written.
            file["articleResult"] =
                ListToJson::json(essay_utils::filterArticleResultErhuaEr(marks), options);
            break;
        case 3:
            file["topicResult"] = ListToJson::json(marks, options);
            break;
        default:
            break;
    }
    return file;
}

QCoro::Task<bool> uploadCourseTestResult(std::shared_ptr<AiPaper> paper, CourseTestUpload upload) {
    try {
        const std::optional<QString> recordingKey =
            OssObjectKeys::courseTestRecording(paper->id, upload.recordingPart);
        const std::optional<QString> resultKey =
            OssObjectKeys::courseTestResult(paper->score, paper->id);
        // Checked before anything is sent, so a paper without valid keys uploads nothing.
        if (!recordingKey || !resultKey) {
            throw std::invalid_argument("no object key for the paper and its part");
        }
        clog(QStringLiteral("uploadNormalExamResult 音频 ") + upload.recordingPath);
        OssUploadSource source;
        source.localFilePath = upload.recordingPath;
        auto sendingRecording =
            OssUtils::uploadFileToOss(QStringLiteral("mp3"), false, *recordingKey, source);
        const bool recorded = co_await std::move(sendingRecording);
        clog(QStringLiteral("remoteFilePath 音频 ") + uploadFlag(recorded) + u' ' + *recordingKey);
        if (!recorded) {
            toastUtils().show(QStringLiteral("音频上传失败"));
            // Only callers that require the recording stop here; for the others the result file
            // and the record still go out.
            if (upload.requireRecording) {
                co_return false;
            }
        }

        const QString folder = paper->urlPath.value_or(paper->upUrlPath(OssUtils::publicUrl({})));
        // Only the last segment of the key is used, so a key ending in /7.json adds result/7.json.
        // The folder is joined as it is and therefore has to end in a slash.
        const QString address = folder + QStringLiteral("result/") + resultKey->section(u'/', -1);
        const QString file = QString::fromStdString(upload.resultFile.dump());
        clog(QStringLiteral("uploadNormalExamResult wordResultUploadPath ") + *resultKey +
             QStringLiteral(" ,wordResultUrl ") + address);
        clog(QStringLiteral("wordResultJsonMap: ") + QString::number(file.size()) +
             QStringLiteral(" characters"));
        auto sendingFile = OssUtils::uploadJsonString(file, *resultKey);
        // The paper is updated before the body is built below, so the posted record carries the
        // new address or none. A failed file upload does not hold back the record.
        if (co_await std::move(sendingFile)) {
            paper->wordResult = address;
        } else {
            // The record names no result file that is not there.
            paper->wordResult.reset();
            toastUtils().show(QStringLiteral("结果文件上传失败"));
        }

        const nlohmann::ordered_json body =
            AiPaperUp::fromAiPaper(*paper, upload.taskId, upload.course).toJson(true);
        QVRequestOptions options;
        // The callback holds its own copy of the body, so it does not depend on this local still
        // existing when it is called.
        options.data = [body](DataBuild& data) { data.putAll(body); };
        auto posting = appContext().httpManager().postRequest<JsonValue>(kCourseTestScoreRecordPath,
                                                                         std::move(options));
        const std::optional<JsonValue> answer = co_await std::move(posting);
        // Only the presence of an answer counts; its content is not looked at.
        co_return answer.has_value();
    } catch (const std::exception& error) {
        clog(QStringLiteral("uploadNormalExamResult error: ") + QString::fromUtf8(error.what()));
    }
    co_return false;
}
