/*
 * Sends a finished retest to object storage and the score service, and keeps it until the service
 * accepts it. uploadWrongWords checks the set and puts it in the shared in-memory queue; drain
 * first retries the stored entries, then passes each waiting one to handIn, which stores it, sends
 * it and removes it on success. New and retried uploads meet in send, whose steps are the
 * recording, the two word files and then the record that carries the word files' addresses. The
 * queue's draining flag keeps uploads one after another, so a new path that sends a whole upload
 * must go through drain.
 */
#include "page/exam/wrong_word_retest/wrong_word_result_provider.h"

#include <chrono>
#include <type_traits>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "generated/json/base/json_value.h"
#include "http/http_manager.h"
#include "http/network_session.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/oss_object_keys.h"
#include "utils/oss_utils.h"
#include "utils/path_guard.h"

// The model is registered before it is fetched, since the locator builds it only on the first get.
const Provider<WrongWordResultProvider> wrongWordResultProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<WrongWordResultModel>();
    return std::make_unique<WrongWordResultProvider>(locator.get<WrongWordResultModel>());
}};

namespace {

// The formats the retest's recorder writes.
const QStringList kRetestRecordingExtensions{QStringLiteral("mp3"), QStringLiteral("wav")};

// Empty both for no marks and for a first mark without a paper id, so callers test one value for
// the two cases.
QString wrongWordFirstPaperId(const std::vector<DyeWordPin>& marks) {
    return marks.empty() ? QString() : marks.front().paperId.value_or(QString());
}

// Missing values become JSON null instead of dropping their key. QString has a branch of its own
// because it is turned into UTF-8 text first; other types convert to JSON directly.
template <class T>
nlohmann::ordered_json wrongWordJsonOrNull(const std::optional<T>& value) {
    if (!value) {
        return nullptr;
    }
    if constexpr (std::is_same_v<T, QString>) {
        return value->toStdString();
    } else {
        return *value;
    }
}

}  // namespace

WrongWordResultProvider::WrongWordResultProvider(WrongWordResultModel initial, const Clock& clock)
    : StateNotifier(initial), clock_(clock) {}

// The prefix keeps the two word files apart even for one id: 7_1700 gives retest_7_1700.json, and
// with isLast last_retest_7_1700.json.
QString WrongWordResultProvider::getOssWrongWordJsonFileName(const QString& id, bool isLast) {
    return (isLast ? QStringLiteral("last_retest_") : QStringLiteral("retest_")) + id +
           QStringLiteral(".json");
}

QString WrongWordResultProvider::getOssWrongWordMp3FileName(const QString& id,
                                                            const QString& extension) {
    return QStringLiteral("retest_") + id + u'.' + extension;
}

// Each mark yields the same eleven keys in this order, as ordered_json keeps the order of
// insertion; a score that was never given shows as null.
nlohmann::ordered_json WrongWordResultProvider::dwp2SimplifiedWord(const DyeWordPin& mark) {
    return {{"co", wrongWordJsonOrNull(mark.consonantScore)},
            {"d", wrongWordJsonOrNull(mark.dye)},
            {"e", wrongWordJsonOrNull(mark.ending)},
            {"p", wrongWordJsonOrNull(mark.pinyin)},
            {"rh", wrongWordJsonOrNull(mark.rhymeScore)},
            {"sc", wrongWordJsonOrNull(mark.score)},
            {"s", wrongWordJsonOrNull(mark.start)},
            {"to", wrongWordJsonOrNull(mark.toneScore)},
            {"t", wrongWordJsonOrNull(mark.type)},
            {"w", wrongWordJsonOrNull(mark.word)},
            {"crt", wrongWordJsonOrNull(mark.crt)}};
}

QString WrongWordResultProvider::getDwpListSimpleString(const std::vector<DyeWordPin>& marks) {
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    for (const DyeWordPin& mark : marks) {
        words.push_back(dwp2SimplifiedWord(mark));
    }
    const nlohmann::ordered_json content{{"wordResult", std::move(words)}};
    return QString::fromStdString(content.dump());
}

// A set without a format counts as mp3. The comparison respects case, so "MP3" is refused like an
// unknown format. The result is only a name: callers still have to check that the file exists.
std::optional<QString> WrongWordResultProvider::recordingPath(const WrongWord& wrongWord,
                                                              const QString& id) {
    const QString extension = wrongWord.auFormat1.value_or(QStringLiteral("mp3"));
    if (!PathGuard::isSafeComponent(id) || !kRetestRecordingExtensions.contains(extension)) {
        clog(QStringLiteral("uploadWrongWords no recording for id=") + id +
             QStringLiteral(" extension=") + extension);
        return std::nullopt;
    }
    return FileUtils::localRootPath() + id + u'.' + extension;
}

// Works on the test's own file, not on a copy in a work folder. A refused name, a missing file and
// a failed upload all give the same empty result.
QCoro::Task<QString> WrongWordResultProvider::uploadMp3File(WrongWord wrongWord, QString id) {
    const std::optional<QString> path = recordingPath(wrongWord, id);
    if (!path || !FileUtils::isFileExist(*path)) {
        co_return QString();
    }
    co_return co_await uploadRecording(std::move(wrongWord), std::move(id), *path);
}

QCoro::Task<QString> WrongWordResultProvider::uploadRecording(WrongWord wrongWord, QString id,
                                                              QString path) {
    // The same mp3 default as in recordingPath, so the key's extension agrees with that of the
    // file.
    const QString extension = wrongWord.auFormat1.value_or(QStringLiteral("mp3"));
    const std::optional<QString> key = OssObjectKeys::wrongWordRetestRecording(id, extension);
    if (!key) {
        co_return QString();
    }
    OssUploadSource source;
    source.localFilePath = path;
    const bool uploaded =
        co_await OssUtils::uploadFileToOss(extension, false, *key, std::move(source));
    const QString address = OssUtils::publicUrl(*key);
    clog(QStringLiteral("uploadWrongWords 上传音频 ") +
         QString::fromLatin1(uploaded ? "true" : "false") + QStringLiteral(" ,") + path +
         QStringLiteral(" ,") + address);
    co_return uploaded ? address : QString();
}

QCoro::Task<QString> WrongWordResultProvider::uploadJsonFile(std::vector<DyeWordPin> marks,
                                                             bool isLast) {
    if (marks.empty()) {
        co_return QString();
    }
    // The key comes from the first mark alone, so the order of the list decides the file's name.
    const std::optional<QString> key =
        OssObjectKeys::wrongWordRetestResult(wrongWordFirstPaperId(marks), isLast);
    if (!key) {
        co_return QString();
    }
    // The file holds the words' JSON text as one JSON string literal.
    const QString content = QString::fromStdString(
        nlohmann::ordered_json(getDwpListSimpleString(marks).toStdString()).dump());
    const bool uploaded = co_await OssUtils::uploadJsonString(content, *key);
    clog(QStringLiteral("uploadWrongWords 上传json isLast ") +
         QString::fromLatin1(isLast ? "true" : "false") + QStringLiteral(" ,") + *key);
    co_return uploaded ? OssUtils::publicUrl(*key) : QString();
}

std::optional<WrongWordPendingUpload> WrongWordResultProvider::pendingUploadOf(
    const WrongWord& wrongWord) const {
    // Reading the lists can throw for a set that cannot be parsed; uploadWrongWords catches that.
    const std::vector<DyeWordPin> remaining = wrongWord.getRemainingWordList();
    const std::vector<DyeWordPin> remainingLast = wrongWord.getRemainingWordLastList();
    if (remaining.empty() || remainingLast.empty()) {
        return std::nullopt;
    }
    const QString id = wrongWordFirstPaperId(remaining);
    if (id.isEmpty()) {
        return std::nullopt;
    }
    // Both word files are named by the id of their first word; one that cannot name a file
    // would keep the upload waiting for ever.
    const QString lastId = wrongWordFirstPaperId(remainingLast);
    if (!PathGuard::isSafeComponent(id) || !PathGuard::isSafeComponent(lastId)) {
        clog(QStringLiteral("uploadWrongWords refused id=") + id + QStringLiteral(" lastId=") +
             lastId);
        return std::nullopt;
    }
    // Taken once, here. The value travels in the entry, so a record sent days later still carries
    // the time of the first attempt.
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch());
    return WrongWordPendingUpload{id, now.count(), wrongWord, QString()};
}

QCoro::Task<void> WrongWordResultProvider::uploadWrongWords(WrongWord wrongWord) {
    clog(QStringLiteral("uploadWrongWords start -----"));
    // A set that throws or is refused leaves this empty, and the drain below still runs for the
    // entries that wait from earlier.
    std::optional<WrongWordPendingUpload> upload;
    try {
        upload = pendingUploadOf(wrongWord);
    } catch (const std::exception& error) {
        clog(QStringLiteral("uploadWrongWords unreadable set error=") +
             QString::fromUtf8(error.what()));
    }
    // Queued before drain is called: if another drain is running, the call below returns at once
    // and that one picks the set up.
    if (upload) {
        queue_->waiting.push_back(std::move(*upload));
    }
    co_await drain(queue_, true);
}

QCoro::Task<int> WrongWordResultProvider::retryPendingUploads() {
    return drain(queue_, true);
}

// Takes the queue by shared pointer and is static, so the coroutine touches no member of the
// provider and can finish after the provider is gone. The result counts the uploads the service
// took in this run; it is 0 for a call that finds a drain running, even if that drain then sends
// the caller's set.
QCoro::Task<int> WrongWordResultProvider::drain(std::shared_ptr<Queue> queue, bool retryStored) {
    // The drain in flight sends what was queued meanwhile.
    if (queue->draining) {
        co_return 0;
    }
    // There is no suspension between the test above and this line, so two calls cannot both pass.
    queue->draining = true;
    int sent = 0;
    // Stored entries go before the waiting ones. A waiting set enters the store only in handIn,
    // after this retry, so one run does not send it twice.
    if (retryStored) {
        sent += co_await WrongWordResultPendingUploads().queue().retryAll(&retried);
    }
    // The element is moved out and popped before the await, because other calls may push to the
    // deque meanwhile. The condition is read again after each upload, which also covers those late
    // arrivals.
    while (!queue->waiting.empty()) {
        WrongWordPendingUpload next = std::move(queue->waiting.front());
        queue->waiting.pop_front();
        // A failed upload does not return to the deque: by then handIn has left it in the store or
        // given it to the queue to hold, and putting it back would make this loop spin.
        if (co_await handIn(std::move(next))) {
            ++sent;
        }
    }
    // Nothing suspends between the last empty check and this line, so a set queued later finds the
    // flag down and starts its own drain.
    queue->draining = false;
    co_return sent;
}

// The order is copy the recording, write the entry, send, remove. The entry names the copy, so the
// copy must exist before the entry is written.
QCoro::Task<bool> WrongWordResultProvider::handIn(WrongWordPendingUpload upload) {
    // Queued until the service took the record, so a closed program or a failed step leaves it
    // for the start's retry.
    const PendingUploadQueue queue = WrongWordResultPendingUploads().queue();
    const QString id = upload.id;
    // The recording goes in the entry's own work folder first, where the next test cannot
    // overwrite it and from where alone a retry sends it.
    bool kept = true;
    if (const std::optional<QString> recording = recordingPath(upload.wrongWord, id);
        recording && FileUtils::isFileExist(*recording)) {
        const std::optional<QString> copy =
            queue.keepFile(id, *recording, QFileInfo(*recording).fileName());
        kept = copy.has_value();
        // If the copy failed, this attempt still reads the test's own file.
        upload.recordingPath = copy.value_or(*recording);
    }
    // Built before upload is moved into send; it is needed again below if the sending fails.
    const nlohmann::ordered_json entry = upload.toJson();
    // Without a kept copy the entry is not written at all, since a retry would look for the
    // recording in a work folder that lacks it.
    const bool queued = kept && queue.put(entry);
    if (!queued) {
        // Nothing can be kept (a full disk): held in memory if this attempt fails too.
        clog(QStringLiteral("uploadWrongWords not kept for retry, sent once id=") + id);
    }
    const bool sent = co_await send(std::move(upload));
    if (sent) {
        queue.remove(id);
    } else if (!queued) {
        queue.holdUnsaved(QStringLiteral("重测"), entry, &WrongWordResultProvider::retried);
    }
    co_return sent;
}

// Runs for stored entries and for those held in memory. A false result means try again later,
// while PendingUploadUnusable marks an entry that no retry can help.
QCoro::Task<bool> WrongWordResultProvider::retried(nlohmann::ordered_json entry) {
    WrongWordPendingUpload upload = readPendingUpload(&WrongWordPendingUpload::fromJson, entry);
    const QFileInfo recording(upload.recordingPath);
    // exists() follows links and is false for a dangling one, so isSymLink is asked as well. A
    // recording that is simply gone passes, and sendSteps then goes on without it. An existing
    // file outside the work folder is refused, which includes a held entry's recording whose copy
    // failed.
    if (!upload.recordingPath.isEmpty() && (recording.exists() || recording.isSymLink()) &&
        !WrongWordResultPendingUploads().queue().isKeptFile(upload.id, upload.recordingPath)) {
        throw PendingUploadUnusable("the recording is not a file of the work folder: " +
                                    upload.recordingPath.toStdString());
    }
    co_return co_await send(std::move(upload));
}

QCoro::Task<bool> WrongWordResultProvider::send(WrongWordPendingUpload upload) {
    // Copied first, because upload is moved away before the catch block needs the id for its log
    // line.
    const QString id = upload.id;
    try {
        co_return co_await sendSteps(std::move(upload));
    } catch (const std::exception& error) {
        // Missing folders: logged, and the queue goes on.
        clog(QStringLiteral("uploadWrongWords error id=") + id + QStringLiteral(" error=") +
             QString::fromUtf8(error.what()));
    }
    co_return false;
}

// Each failed step ends the upload with false and nothing records how far it came, so a retry
// starts again with the recording. The set is a reference into the parameter, which lives in the
// coroutine's frame across the awaits.
QCoro::Task<bool> WrongWordResultProvider::sendSteps(WrongWordPendingUpload upload) {
    const WrongWord& set = upload.wrongWord;
    const bool hasRecording = FileUtils::isFileExist(upload.recordingPath);
    QString audioAddress;
    if (hasRecording) {
        audioAddress = co_await uploadRecording(set, upload.id, upload.recordingPath);
    }
    // The address serves only as the sign of success here; the record does not contain it.
    if (hasRecording && audioAddress.isEmpty()) {
        clog(QStringLiteral("uploadWrongWords recording not uploaded, kept for retry id=") +
             upload.id);
        co_return false;
    }
    const QString wordResult = co_await uploadJsonFile(set.getRemainingWordList(), false);
    const QString lastWordResult = co_await uploadJsonFile(set.getRemainingWordLastList(), true);
    // Both files are sent before the check, so a failure of the first does not stop the second.
    // The record needs both addresses.
    if (wordResult.isEmpty() || lastWordResult.isEmpty()) {
        clog(QStringLiteral("uploadWrongWords word files not uploaded, kept for retry id=") +
             upload.id);
        co_return false;
    }
    const nlohmann::ordered_json record = retestRecord(upload, wordResult, lastWordResult);
    if (!co_await postRecord(record)) {
        clog(QStringLiteral("uploadWrongWords record not posted, kept for retry id=") + upload.id);
        co_return false;
    }
    co_return true;
}

nlohmann::ordered_json WrongWordResultProvider::retestRecord(const WrongWordPendingUpload& upload,
                                                             const QString& wordResult,
                                                             const QString& lastWordResult) {
    // A mark without a word adds an empty item, so positions still match the word file: three
    // marks with the middle word missing give "a,,b".
    QStringList words;
    for (const DyeWordPin& mark : upload.wrongWord.getRemainingWordList()) {
        words.append(mark.word.value_or(QString()));
    }
    // Only set type 2 is sent as "2". Types 1 and 3 and a missing type, read as 0, are sent as
    // "1".
    const bool normalExam = upload.wrongWord.type.value_or(0) == 2;
    return {{"id", upload.id.toStdString()},
            {"userId", networkSession().userId().toStdString()},
            {"testType", normalExam ? "2" : "1"},
            {"urlPath",
             (OssUtils::publicUrl(QString()) + QStringLiteral("zeltest/test_org/")).toStdString()},
            {"wordResult", wordResult.toStdString()},
            {"wordList", words.join(u',').toStdString()},
            {"timestamp", upload.timestamp},
            {"lastWordResult", lastWordResult.toStdString()},
            {"testSource", "pc"}};
}

// True only for a JSON object whose code is the number 200. No reply, a reply of another shape, a
// missing code and the text "200" all count as not taken, so the upload stays for a retry.
QCoro::Task<bool> WrongWordResultProvider::postRecord(nlohmann::ordered_json record) {
    clog(QStringLiteral("uploadWrongWords postWrongWordInfo upData: ") +
         QString::fromStdString(record.dump()));
    // The record alone, in its own key order: the default parameters would put the user first.
    QVRequestOptions options;
    options.method = HttpMethod::post;
    options.requestType = RequestType::json;
    options.addDefaultParam = false;
    // The lambda owns a copy of the record, as it may run after this scope has handed the options
    // over.
    options.data = [record](DataBuild& data) { data.putAll(record); };
    auto pending = appContext().httpManager().request<JsonValue>(QString::fromLatin1(kRetestPath),
                                                                 std::move(options));
    const std::optional<JsonValue> reply = co_await std::move(pending);
    const QString replyText = reply ? QString::fromStdString(reply->json().dump()) : QString();
    clog(QStringLiteral("uploadWrongWords postWrongWordInfo result: ") + replyText);
    if (!reply || !reply->json().is_object()) {
        co_return false;
    }
    const auto code = reply->json().find("code");
    co_return code != reply->json().end() && code->is_number() && *code == 200;
}
