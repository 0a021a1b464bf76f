/*
 * Uploads a finished mock exam and keeps the paper's upload state in step, both in memory and in
 * the local database. uploadResult marks the paper pending, uploads it, then sends the topic
 * transcript and starts the tone scores in the background. Only a failure of the main path marks
 * the paper failed and reaches the caller; transcript and tone score errors end where they occur.
 * The refresh hooks in uploadRefresh_ are optional and run after the paper has gone up.
 */
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include <QJsonDocument>
#include <QVariantList>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "database/app_database.h"
#include "framework/app_context.h"
#include "new/model/home_store.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/machine_exam/machine_test/machine_test_marks.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "service/exam_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/oss_object_keys.h"
#include "utils/oss_utils.h"
#include "utils/scoring_context.h"
#include "utils/xf_topic_speech_recognition_utils.h"

namespace {

using UploadFlow = MachineExamFlowLog;

// Uploads the stored segment texts of the topic as "<id>_topic_recognition.json" and tells the
// service where they lie; nothing when there are none. Throws when either step fails.
QCoro::Task<void> machineTestUploadTopicRecognition(QString paperId, QString upUrlPath,
                                                    std::function<void(QString)> flowStep) {
    const QList<QVariantMap>& contents =
        XfTopicSpeechRecognitionUtils::topicSpeechRecognitionContents();
    if (contents.isEmpty()) {
        co_return;
    }
    // The segments are copied before the first wait, because the list they come from is shared and
    // startRecording clears it for a new topic.
    QVariantList segments;
    for (const QVariantMap& segment : contents) {
        segments.append(segment);
    }
    const std::optional<QString> key = OssObjectKeys::examTopicRecognition(paperId);
    if (!key) {
        throw std::invalid_argument("no transcript key for the paper");
    }
    QString json =
        QString::fromUtf8(QJsonDocument::fromVariant(segments).toJson(QJsonDocument::Compact));
    const bool uploaded = co_await OssUtils::uploadJsonString(std::move(json), *key);
    if (!uploaded) {
        throw std::runtime_error("the transcript did not go up");
    }
    flowStep(QStringLiteral("07-uploadResult-topicRecognitionJsonUpload-end"));
    const QString address = upUrlPath + QStringLiteral("result/") + key->section(u'/', -1);
    JsonValue registration(
        nlohmann::ordered_json{{"id", paperId.toStdString()}, {"jsonUrl", address.toStdString()}});
    const bool registered = co_await ExamService::saveTopicRecognition(std::move(registration));
    if (!registered) {
        throw std::runtime_error("the service did not take the transcript address");
    }
    flowStep(QStringLiteral("07-uploadResult-topicRecognitionBind-end"));
}

// The tone scores of the paper's marks; `onUploaded` runs once the service took them.
QCoro::Task<void> machineTestUploadToneScores(const SpUtil& preferences, QString paperId,
                                              DyeWordPinList marks,
                                              std::function<void()> onUploaded) {
    try {
        const ScoringContext context = ScoringContext::current(preferences);
        const bool uploaded = co_await AiPaperUtils::uploadToneScore(
            std::move(paperId), std::move(marks), false, context);
        // When the service refuses the scores, the callback is left out and the averages are not
        // refreshed.
        if (uploaded) {
            onUploaded();
        }
    } catch (const std::exception&) {
        // The body could not be built; the averages stay as they were.
    }
}

// Joins the pins of all four parts in part order, 0 to 3. Each part must have a record, since the
// pointer is followed without a test.
DyeWordPinList machineTestAllMarks(const MachineTestModel& state) {
    DyeWordPinList marks;
    for (int part = 0; part < 4; ++part) {
        const DyeWordPinList& partMarks = state.testSubject(part)->dyeWordPins;
        marks.insert(marks.end(), partMarks.begin(), partMarks.end());
    }
    return marks;
}

}  // namespace

// Sets only the refresh of the week records. The other hooks stay empty, which is why uploadResult
// tests each one before calling it.
MachineTestUploadRefresh desktopMachineTestUploadRefresh() {
    MachineTestUploadRefresh refresh;
    refresh.refreshWeekRecords = [] { homeStore().getCurrentWeekMachineRecords(); };
    return refresh;
}

void MachineTestProvider::setUploadRefresh(MachineTestUploadRefresh refresh) {
    uploadRefresh_ = std::move(refresh);
}

MachineExamUploadOptions MachineTestProvider::finishUploadOptions(
    std::optional<int64_t> taskId) const {
    MachineExamUploadOptions options;
    options.wordResultJsonString = machineTestMarksJson(state());
    // A task id given by the caller wins over the one in the state; if both are missing the field
    // stays empty.
    options.duxueStudentTaskDetailId = taskId ? taskId : state().taskId;
    return options;
}

// Uploads the current paper and throws again whatever made the main upload fail, after the failed
// state has been stored. The paper pointer is held throughout, so all steps before the database
// update concern the same paper.
QCoro::Task<void> MachineTestProvider::uploadResult(std::optional<int64_t> taskId) {
    const std::shared_ptr<AiPaper> paper = state().aiPaper;
    machineExamFlowClog(
        QStringLiteral("07-uploadResult-start"),
        UploadFlow::pair("taskId", taskId ? QString::number(*taskId) : QStringLiteral("null")) +
            UploadFlow::pair("id", paper->id) + UploadFlow::pair("isDesktop", true));
    const QString upUrlPath = paper->upUrlPath(OssUtils::publicUrl(QString()));
    // The pending mark is set and published before the first wait, so the state already shows it
    // while the upload runs.
    paper->markUploadPending();
    setState(state().copyWith());
    machineExamFlowClog(QStringLiteral("07-uploadResult-stateUploadingReady"));
    // A present but empty text marks the row as pending, whereas the failure path passes no value
    // and writes null.
    const std::optional<QString> pending = QString();
    co_await _updateLocalAiPaperUploadFields(pending);

    // C++ does not allow co_await inside a catch handler, and the failure path has to wait for the
    // database update. The exception is therefore kept here and handled after the block.
    std::exception_ptr failure;
    try {
        MachineExamUploadOptions options = finishUploadOptions(taskId);
        machineExamFlowClog(
            QStringLiteral("07-uploadResult-wordResultJsonReady"),
            UploadFlow::pair("length", static_cast<int64_t>(options.wordResultJsonString->size())));
        co_await MachineExamUploadPathUtils::uploadMachinePaper(paper, std::move(options));
        machineExamFlowClog(QStringLiteral("07-uploadResult-machinePaperUploaded"));
        setState(state().copyWith());
        machineExamFlowClog(QStringLiteral("07-uploadResult-wordResultStateReady"));

        // The inner block keeps a transcript error from counting as a failed upload, as the paper
        // itself is already up at this point.
        try {
            const QString paperId = paper->id;
            std::function<void(QString)> flowStep = [this](QString tag) {
                machineExamFlowClog(tag);
            };
            auto uploading =
                machineTestUploadTopicRecognition(paperId, upUrlPath, std::move(flowStep));
            co_await std::move(uploading);
        } catch (const std::exception& error) {
            machineExamFlowClog(QStringLiteral("07-uploadResult-topicRecognition-error"),
                                UploadFlow::pair("error", QString::fromUtf8(error.what())));
        }
        if (uploadRefresh_.refreshTasks) {
            services_.tasks.start(uploadRefresh_.refreshTasks());
        }
        machineExamFlowClog(QStringLiteral("07-uploadResult-taskRefresh-end"));
        // Started without waiting, so uploadResult can finish before the tone scores are through.
        // The averages are refreshed from the callback, because they only change once the service
        // has taken the scores.
        services_.tasks.start(machineTestUploadToneScores(
            services_.preferences, paper->id, machineTestAllMarks(state()), [this] {
                clog(QStringLiteral("上传声韵母声调分数成功"));
                machineExamFlowClog(QStringLiteral("07-uploadResult-toneScoreUpload-end"));
                if (uploadRefresh_.refreshToneAverages) {
                    uploadRefresh_.refreshToneAverages();
                }
                machineExamFlowClog(QStringLiteral("07-uploadResult-toneAvgRefresh-end"));
            }));
        if (uploadRefresh_.refreshWeekRecords) {
            uploadRefresh_.refreshWeekRecords();
        }
        machineExamFlowClog(QStringLiteral("07-uploadResult-weekRecordRefresh-end"));
        machineExamFlowClog(QStringLiteral("07-uploadResult-end"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    paper->markUploadFailed();
    setState(state().copyWith());
    const std::optional<QString> failed;
    co_await _updateLocalAiPaperUploadFields(failed);
    // Stays "unknown" when the failure is not derived from std::exception. The text is for the log
    // only; the caller receives the original exception below.
    QString message = QStringLiteral("unknown");
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
    }
    machineExamFlowClog(QStringLiteral("07-uploadResult-error"),
                        UploadFlow::pair("error", message));
    std::rethrow_exception(failure);
}

// Writes urlPath for the current paper's row, with no value becoming SQL null. Database errors are
// logged and swallowed, so a failed local write neither stops the upload nor replaces the error
// being reported.
QCoro::Task<void> MachineTestProvider::_updateLocalAiPaperUploadFields(
    std::optional<QString> urlPath) {
    const QString id = state().aiPaper->id;
    try {
        // A table name cannot be bound as a parameter and is joined into the statement; the value
        // and the id are bound.
        const std::string sql = "UPDATE " +
                                AiPaperDao(services_.database).getTableName().toStdString() +
                                " SET urlPath = ? WHERE id = ?";
        const nlohmann::ordered_json value =
            urlPath ? nlohmann::ordered_json(urlPath->toStdString()) : nlohmann::ordered_json();
        services_.database.database()->execute(sql, {value, id.toStdString()});
        machineExamFlowClog(QStringLiteral("07-uploadResult-urlPathDbUpdate-end"));
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        machineExamFlowClog(QStringLiteral("07-uploadResult-urlPathDbUpdate-error"),
                            QStringLiteral(" 更新本地 urlPath 失败: ") + message);
    }
    co_return;
}
