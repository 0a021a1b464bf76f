/*
 * Brings finished exam papers to the server and keeps them in a local queue until they get there.
 * uploadMachinePaper is the core: it queues the paper, uploads its recordings and then the result
 * JSON, posts the record, and takes the paper off the queue only after a reply with code 200.
 * saveFinishedPaper just queues the paper and writes its result file, while
 * retryFailedMachinePapers later sends queued papers through the same upload. Steps inside an
 * upload report failure by throwing, and the outer calls that return a bool log the error and turn
 * it into false. One shared state makes callers that overlap wait for a single retry run.
 */
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <set>
#include <utility>

#include <QCoroFuture>
#include <QFile>
#include <QFuture>
#include <QPromise>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "database/app_database.h"
#include "entity/ai_paper_up.h"
#include "framework/app_context.h"
#include "generated/json/base/dart_number.h"
#include "generated/json/base/response_entity.h"
#include "http/network_session.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "service/exam_service.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/oss_object_keys.h"
#include "utils/oss_utils.h"
#include "utils/path_guard.h"

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace machine_exam_upload_path_utils_detail {

constexpr int kRetryPaperLimit = 5;

// Indexed by part: 0 words, 1 terms, 2 article, 3 topic. getAudioPath relies on this order.
const QString kPartFileNames[] = {QStringLiteral("word.pcm"), QStringLiteral("term.pcm"),
                                  QStringLiteral("article.pcm"), QStringLiteral("topic.pcm")};

// The process-wide retry: the run going on and the papers it is re-uploading.
struct MachineExamRetryState {
    // Set only while a run is going on; a caller that finds it waits for that run instead of
    // starting another.
    std::optional<QFuture<bool>> running;
    std::set<QString> retryUploadingIds;
    // By default the first step is empty, which runRetryRefreshStep logs and skips, and only the
    // score total is fetched again.
    MachineExamRetryRefresh refresh{
        {}, [] {
            return globalProvider().readNotifier(machineExamProvider).getMachineExamScoreTotal();
        }};
};

MachineExamRetryState& machineExamRetryState() {
    return appContext().state<MachineExamRetryState>();
}

// The id becomes a folder name below the local root, so an id that PathGuard rejects must throw
// before a path is built from it.
QString checkedPaperId(const AiPaper& paper) {
    if (!PathGuard::isSafePaperId(paper.id)) {
        throw std::invalid_argument("the paper id is not a safe path component");
    }
    return paper.id;
}

// A missing type counts as -1 and so never matches, a missing lock counts as unlocked, and a
// missing or empty urlPath both mean not uploaded.
bool isNotUploadedMachinePaper(const AiPaper& paper) {
    return paper.type.value_or(-1) == 0 && !paper.locked.value_or(false) &&
           (!paper.urlPath || paper.urlPath->isEmpty());
}

QString contentHost() {
    return OssUtils::publicUrl(QString());
}

// `step` is held by reference across the await, so the caller must keep the function alive until
// the task ends.
QCoro::Task<void> runRetryRefreshStep(const std::function<QCoro::Task<void>()>& step,
                                      QString name) {
    if (!step) {
        clog(QStringLiteral("retryFailedMachinePapers no step ") + name);
        co_return;
    }
    co_await step();
}

}  // namespace machine_exam_upload_path_utils_detail
using namespace machine_exam_upload_path_utils_detail;

QString MachineExamUploadPathUtils::getAudioPath(const AiPaper& paper, int partIndex, bool isMp3) {
    const QString id = checkedPaperId(paper);
    // Every index outside 0 to 2 falls to the topic: 3, 7 and -1 all give part 3.
    const int part = partIndex >= 0 && partIndex < 3 ? partIndex : 3;
    const QString path = FileUtils::buildAudioFilePath(kPartFileNames[part], id, isMp3);
    if (part < 3) {
        return path;
    }
    // Only the topic's path gets this second look. The whole path is tested, folders included, so
    // one character above 127 in a folder name is enough to have it built again with the last
    // argument set.
    const bool nonAscii =
        std::any_of(path.cbegin(), path.cend(), [](QChar c) { return c.unicode() > 127; });
    return nonAscii ? FileUtils::buildAudioFilePath(kPartFileNames[part], id, isMp3, true) : path;
}

QString MachineExamUploadPathUtils::getTopicAudioPath(const AiPaper& paper, bool isMp3) {
    return getAudioPath(paper, 3, isMp3);
}

QString MachineExamUploadPathUtils::getWordResultFileName(const AiPaper& paper) {
    const std::optional<QString> key =
        OssObjectKeys::examResult(paper.score, checkedPaperId(paper));
    if (!key) {
        throw std::invalid_argument("no result key for the paper");
    }
    // The text after the key's last slash, so the local file has the same name as the uploaded
    // object. The key is made from score and id, so both must be unchanged for the file to be
    // found again later.
    return key->section(u'/', -1);
}

QString MachineExamUploadPathUtils::getWordResultLocalPath(const AiPaper& paper) {
    return FileUtils::localRootPath() + checkedPaperId(paper) + u'/' + getWordResultFileName(paper);
}

// Uploads one part from its online address if there is one, else from the local recording. The
// flag matters only for the online case; a local file that fails to go up always throws.
QCoro::Task<void> MachineExamUploadPathUtils::uploadPartRecording(const AiPaper& paper,
                                                                  int partIndex, QString onlineUrl,
                                                                  bool failOnAudioUploadError) {
    const QString index = QString::number(partIndex);
    if (!onlineUrl.isEmpty()) {
        // A missing and an empty format both become mp3, so the dereference is reached only with a
        // value present.
        const QString format =
            paper.auFormat.value_or(QString()).isEmpty() ? QStringLiteral("mp3") : *paper.auFormat;
        const std::optional<QString> key =
            OssObjectKeys::examPartRecording(paper.id, partIndex, format);
        OssUploadSource source;
        source.localFileName = QStringLiteral("00") + index;
        source.onlineUrl = onlineUrl;
        // Without a key the upload is not attempted and counts as failed.
        const bool uploaded =
            key && co_await OssUtils::uploadFileToOss(format, true, *key, std::move(source));
        if (!uploaded && failOnAudioUploadError) {
            throw MachineExamUploadError(QStringLiteral("重传在线音频上传失败: id=") + paper.id +
                                         QStringLiteral(" index=") + index +
                                         QStringLiteral(" url=") + onlineUrl);
        }
        co_return;
    }
    const QString path = getAudioPath(paper, partIndex);
    // A part without a local recording is no error: it is logged and the paper goes on without it.
    if (!FileUtils::isFileExist(path)) {
        clog(QStringLiteral("uploadMachinePaper audio not found, skip upload id=") + paper.id +
             QStringLiteral(" index=") + index + QStringLiteral(" path=") + path);
        co_return;
    }
    const std::optional<QString> key =
        OssObjectKeys::examPartRecording(paper.id, partIndex, QStringLiteral("mp3"));
    OssUploadSource source;
    source.localFilePath = path;
    const bool uploaded = key && co_await OssUtils::uploadFileToOss(QStringLiteral("mp3"), false,
                                                                    *key, std::move(source));
    // A recording that is there but did not go up leaves the paper for the retry.
    if (!uploaded) {
        throw MachineExamUploadError(QStringLiteral("重传音频上传失败: id=") + paper.id +
                                     QStringLiteral(" index=") + index + QStringLiteral(" path=") +
                                     path);
    }
}

QCoro::Task<void> MachineExamUploadPathUtils::uploadMachinePaper(std::shared_ptr<AiPaper> paper,
                                                                 MachineExamUploadOptions options) {
    // Called for its exception only, so that a bad id stops here, before the paper is queued or
    // anything is sent.
    checkedPaperId(*paper);
    const QString upUrlPath = paper->upUrlPath(contentHost());
    paper->markUploadPending();
    // Queued before the first network step, so a stop or an exception further down leaves the
    // paper for a later retry. If queuing fails, the upload is still tried.
    if (!MachineExamPendingUploads().put(*paper, options.wordResultJsonString)) {
        clog(QStringLiteral("uploadMachinePaper not queued id=") + paper->id);
    }

    // The topic has no online address, so part 3 always comes from the local file.
    const QString onlineUrls[] = {options.wordAudioOnlineUrl, options.termAudioOnlineUrl,
                                  options.articleAudioOnlineUrl, QString()};
    // One part after the other; the first that throws ends the upload before the result JSON and
    // the record are sent.
    for (int part = 0; part < 4; ++part) {
        co_await uploadPartRecording(*paper, part, onlineUrls[part],
                                     options.failOnAudioUploadError);
    }

    const QString resultPath = getWordResultLocalPath(*paper);
    QString resultJson;
    // Marks handed in win over the file and are written to it again. The outcome of that write is
    // not needed, since the upload takes the text from memory. Without them the local file must
    // exist.
    if (options.wordResultJsonString) {
        resultJson = *options.wordResultJsonString;
        FileUtils::saveJsonStringToLocalFile(resultJson, resultPath);
    } else {
        QFile file(resultPath);
        if (!file.open(QIODevice::ReadOnly)) {
            throw MachineExamUploadError(QStringLiteral("重传结果JSON不存在: ") + resultPath);
        }
        resultJson = QString::fromUtf8(file.readAll());
    }
    const std::optional<QString> resultKey = OssObjectKeys::examResult(paper->score, paper->id);
    const bool resultUploaded =
        resultKey && co_await OssUtils::uploadJsonString(resultJson, *resultKey);
    if (!resultUploaded) {
        throw MachineExamUploadError(QStringLiteral("结果JSON上传失败: id=") + paper->id);
    }
    // Set before the form is built from the paper below, so that the posted record carries the
    // result's address.
    paper->wordResult = upUrlPath + QStringLiteral("result/") + getWordResultFileName(*paper);

    std::optional<int64_t> taskDetailId = options.duxueStudentTaskDetailId;
    // The task id of the options goes first. The paper's own counts from 1 upwards, so 0 or less
    // leaves the form without one.
    if (!taskDetailId && paper->duxueStudentTaskDetailId >= 1) {
        taskDetailId = paper->duxueStudentTaskDetailId;
    }
    AiPaperUp form = AiPaperUp::fromAiPaper(*paper, taskDetailId);
    form.urlPath = upUrlPath;
    const std::optional<ResponseEntity> reply =
        co_await ExamService::uploadMachineTestResult(std::move(form));
    if (!reply) {
        throw MachineExamUploadError(QStringLiteral("上传失败：服务异常"));
    }
    // A reply without a code reads as -1 and fails like any code but 200. The server's message is
    // passed on if there is one; otherwise code 500, say, gives "上传失败（code: 500）".
    const int64_t code = reply->code.value_or(-1);
    if (code != 200) {
        const QString message = reply->msg.value_or(QString());
        throw MachineExamUploadError(
            message.isEmpty() ? QStringLiteral("上传失败（code: %1）").arg(code) : message);
    }
    // The order matters: the row is written from the marked paper, and the queue entry goes last.
    // Stopped in between, the program still has the entry and may post twice, but does not lose
    // the paper.
    paper->markUploadSuccess(contentHost());
    updateUploadedRow(*paper);
    if (!MachineExamPendingUploads().remove(paper->id)) {
        // The record is on the server; the next start posts it once more.
        clog(QStringLiteral("uploadMachinePaper uploaded but still queued id=") + paper->id);
    }
    clog(QStringLiteral("retryMachinePaper success id=") + paper->id);
}

// Errors end here because one that got out would make uploadMachinePaper skip the queue removal
// and report an accepted upload as failed.
void MachineExamUploadPathUtils::updateUploadedRow(const AiPaper& paper) {
    try {
        AppDatabase& database = appContext().database();
        const std::string sql = "UPDATE " + AiPaperDao(database).getTableName().toStdString() +
                                " SET urlPath = ?, wordResult = ? WHERE id = ?";
        // The values are bound in the order of the placeholders, with missing ones stored as empty
        // text instead of NULL. Being an UPDATE, it adds no row for an id the table does not have.
        database.database()->execute(
            sql, {paper.urlPath.value_or(QString()).toStdString(),
                  paper.wordResult.value_or(QString()).toStdString(), paper.id.toStdString()});
    } catch (const std::exception& error) {
        // The upload went through; a later run's query may offer it again, which is harmless.
        clog(QStringLiteral("uploadMachinePaper row update failed id=") + paper.id +
             QStringLiteral(" error=") + QString::fromUtf8(error.what()));
    }
}

bool MachineExamUploadPathUtils::saveFinishedPaper(const AiPaper& paper,
                                                   const QString& wordResultJsonString) {
    QString resultPath;
    try {
        // Worked out first, so an id or a score that gives no file name returns false before the
        // queue is touched.
        resultPath = getWordResultLocalPath(paper);
    } catch (const std::exception& error) {
        clog(QStringLiteral("saveFinishedPaper no result path id=") + paper.id +
             QStringLiteral(" error=") + QString::fromUtf8(error.what()));
        return false;
    }
    // The entry first: it holds the marks, and the upload writes the result file again from
    // them, so a program stopped at any point leaves either nothing or a paper the next start
    // takes up. A result file without an entry would be an exam no start ever uploads.
    AiPaper pending = paper;
    pending.markUploadPending();
    if (!MachineExamPendingUploads().put(pending, wordResultJsonString)) {
        clog(QStringLiteral("saveFinishedPaper not queued id=") + paper.id);
        return false;
    }
    // False here means that the file was not written although the entry is already queued.
    return FileUtils::saveJsonStringToLocalFile(wordResultJsonString, resultPath);
}

// True means kept or uploaded: when the local save works, nothing is sent here and the paper waits
// for a retry. The direct upload is the fallback for a failed save, and false means that both
// failed.
QCoro::Task<bool> MachineExamUploadPathUtils::saveOrUploadFinishedPaper(
    std::shared_ptr<AiPaper> paper, MachineExamUploadOptions options) {
    if (saveFinishedPaper(*paper, options.wordResultJsonString.value_or(QString()))) {
        co_return true;
    }
    try {
        co_await uploadMachinePaper(std::move(paper), std::move(options));
        co_return true;
    } catch (const std::exception& error) {
        clog(QStringLiteral("saveOrUploadFinishedPaper failed error=") +
             QString::fromUtf8(error.what()));
        co_return false;
    }
}

// Without marks the upload reads the local result file and throws if that cannot be opened.
QCoro::Task<void> MachineExamUploadPathUtils::retryMachinePaper(
    std::shared_ptr<AiPaper> paper, std::optional<QString> wordResultJsonString) {
    MachineExamUploadOptions options;
    options.wordResultJsonString = std::move(wordResultJsonString);
    options.failOnAudioUploadError = true;
    co_await uploadMachinePaper(std::move(paper), std::move(options));
}

QCoro::Task<std::vector<MachineExamPendingUpload>>
MachineExamUploadPathUtils::failedMachineUploads() {
    auto reading = MachineExamPendingUploads().uploadsInTurns();
    std::vector<MachineExamPendingUpload> uploads = co_await std::move(reading);
    // Trims only the list returned here; the queue itself is not changed.
    std::erase_if(uploads, [](const MachineExamPendingUpload& upload) {
        return !isNotUploadedMachinePaper(upload.paper);
    });
    // Newest first, with a missing time stamp counted as 0 and so placed last. Equal stamps keep
    // the queue's order.
    std::stable_sort(uploads.begin(), uploads.end(),
                     [](const MachineExamPendingUpload& a, const MachineExamPendingUpload& b) {
                         return a.paper.timeStamp.value_or(0) > b.paper.timeStamp.value_or(0);
                     });
    // Cut after sorting, so of eight waiting papers the five newest are taken and the other three
    // stay queued for a later run.
    if (uploads.size() > static_cast<size_t>(kRetryPaperLimit)) {
        uploads.resize(kRetryPaperLimit);
    }
    co_return uploads;
}

// The papers a retry run would pick at this moment, without their marks.
QCoro::Task<std::vector<AiPaper>> MachineExamUploadPathUtils::queryFailedMachinePapers() {
    std::vector<AiPaper> papers;
    std::vector<MachineExamPendingUpload> uploads = co_await failedMachineUploads();
    for (MachineExamPendingUpload& upload : uploads) {
        papers.push_back(std::move(upload.paper));
    }
    co_return papers;
}

// Finds the marks for a retry: those of the queue entry, else those of the local result file. If
// neither gives well-formed JSON, the entry is set aside with a reason and the empty return tells
// runRetry to skip the paper.
std::optional<QString> MachineExamUploadPathUtils::retryMarks(
    const MachineExamPendingUpload& upload) {
    const AiPaper& paper = upload.paper;
    QString reason;
    std::optional<QString> marks = upload.wordResultJsonString;
    try {
        // Throws for an id or a score that gives no path and no key.
        const QString resultPath = getWordResultLocalPath(paper);
        QFile file(resultPath);
        if (!marks && file.open(QIODevice::ReadOnly)) {
            marks = QString::fromUtf8(file.readAll());
        } else if (!marks) {
            reason = QStringLiteral("重传结果JSON不存在: ") + resultPath;
        }
    } catch (const std::exception& error) {
        // No later run could upload it either.
        marks.reset();
        reason = QString::fromUtf8(error.what());
    }
    // accept checks the syntax without throwing; it says nothing about which fields the marks
    // contain.
    if (marks && nlohmann::json::accept(marks->toStdString())) {
        return marks;
    }
    if (reason.isEmpty()) {
        reason = QStringLiteral("the result JSON is damaged");
    }
    MachineExamPendingUploads().setAside(paper.id, reason);
    return std::nullopt;
}

// Starts a retry run or joins the one going on. A joining caller gets the same result, but its own
// `onEach` is not called.
QCoro::Task<bool> MachineExamUploadPathUtils::retryFailedMachinePapers(OnEachPaper onEach) {
    MachineExamRetryState& state = machineExamRetryState();
    if (state.running) {
        // A copy, since the run clears the shared field before it finishes while this coroutine is
        // still waiting.
        QFuture<bool> running = *state.running;
        co_return co_await running;
    }
    QPromise<bool> promise;
    promise.start();
    // Published before the first await, so a caller that arrives while runRetry is suspended finds
    // the run.
    state.running = promise.future();
    bool result = false;
    try {
        result = co_await runRetry(std::move(onEach));
    } catch (const std::exception& error) {
        clog(QStringLiteral("retryFailedMachinePapers failed error=") +
             QString::fromUtf8(error.what()));
    }
    // Cleared before the promise finishes, so that code woken by the result can start a new run
    // rather than join the finished one. Exceptions are caught above, so this line is reached
    // after a failed run too.
    machineExamRetryState().running.reset();
    promise.addResult(result);
    promise.finish();
    co_return result;
}

// True if at least one paper went up. False covers an empty queue as well as a run in which no
// upload worked.
QCoro::Task<bool> MachineExamUploadPathUtils::runRetry(OnEachPaper onEach) {
    const std::vector<MachineExamPendingUpload> uploads = co_await failedMachineUploads();
    clog(QStringLiteral("retryFailedMachinePapers count=") + QString::number(uploads.size()));
    if (uploads.empty()) {
        co_return false;
    }
    bool anyUploaded = false;
    // Remembered at the start and compared before each paper, since the session can change during
    // any await.
    const QString learner = networkSession().userId();
    for (const MachineExamPendingUpload& upload : uploads) {
        const AiPaper& stored = upload.paper;
        // Handed in only with the learner's own credentials: a retry that outlives the session
        // leaves the rest for the learner's next one.
        if (networkSession().userId() != learner) {
            clog(QStringLiteral("retryFailedMachinePapers stopped, the learner signed out"));
            break;
        }
        std::set<QString>& uploading = machineExamRetryState().retryUploadingIds;
        if (uploading.contains(stored.id)) {
            clog(QStringLiteral("retryFailedMachinePapers skip uploading id=") + stored.id);
            continue;
        }
        // Checked before the id is marked as uploading, so skipping a paper leaves nothing behind
        // in the set.
        std::optional<QString> marks = retryMarks(upload);
        if (!marks) {
            continue;
        }
        uploading.insert(stored.id);
        // The run's own copy: the upload changes it, and `onEach` receives it with the new
        // addresses filled in.
        auto paper = std::make_shared<AiPaper>(stored);
        try {
            auto retrying = retryMachinePaper(paper, std::move(marks));
            co_await std::move(retrying);
            // Set before the callback, so an exception from `onEach` is logged but the paper still
            // counts as uploaded.
            anyUploaded = true;
            if (onEach) {
                co_await onEach(paper);
            }
        } catch (const std::exception& error) {
            clog(QStringLiteral("retryFailedMachinePapers error id=") + stored.id +
                 QStringLiteral(" error=") + QString::fromUtf8(error.what()));
        }
        // Reached after success and after a caught error alike; an id left in the set would be
        // skipped by later runs.
        machineExamRetryState().retryUploadingIds.erase(stored.id);
    }
    if (anyUploaded) {
        // A copy, because setRetryRefresh may replace the shared functions while a step is
        // suspended, and the steps are passed on by reference.
        const MachineExamRetryRefresh refresh = machineExamRetryState().refresh;
        auto words = runRetryRefreshStep(refresh.uploadLocalTrainWordsToOnline,
                                         QStringLiteral("uploadLocalTrainWordsToOnline"));
        // Awaited before the totals are asked for, so the two steps run in order and not side by
        // side.
        co_await std::move(words);
        auto totals = runRetryRefreshStep(refresh.getMachineExamScoreTotal,
                                          QStringLiteral("getMachineExamScoreTotal"));
        co_await std::move(totals);
    }
    co_return anyUploaded;
}

// Replaces both steps at once. A run that has already reached its refresh goes on with the
// functions it copied.
void MachineExamUploadPathUtils::setRetryRefresh(MachineExamRetryRefresh refresh) {
    machineExamRetryState().refresh = std::move(refresh);
}
