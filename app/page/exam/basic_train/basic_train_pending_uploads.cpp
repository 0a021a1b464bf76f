/*
 * Gets the results of finished runs to storage and the service, and keeps them in a queue on disk
 * until that has worked. A run's entry, found by its paperId, can grow in stages: recordings kept
 * while the run goes on, then readings not yet joined, then the full record. upload merges these
 * stages, queues the result and sends it; retryAll takes queued entries through retried later. A
 * recording's stamp names one kept copy, and an empty stamp marks one without a stamped copy in
 * the store. What cannot be queued or sent is held in memory.
 */
#include "page/exam/basic_train/basic_train_pending_uploads.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include "framework/app_context.h"
#include "generated/json/base/json_value.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "service/train_serivce.h"
#include "service/unsaved_results.h"
#include "utils/clog.h"
#include "utils/oss_object_keys.h"
#include "utils/oss_utils.h"
#include "utils/path_guard.h"

namespace {

PendingUploadQueue basicTrainQueue() {
    return PendingUploadQueue::besidePreferences(QStringLiteral("basic_train_pending_uploads.json"),
                                                 "paperId");
}

// Entries written before each recording was named by its key kept their one recording here.
const QString kBasicTrainLegacyAudioName = QStringLiteral("recording.mp3");

QString basicTrainText(const nlohmann::ordered_json& json, const char* key) {
    // Throws when the key is absent or its value is not a string, so an entry with a missing field
    // is not read with blanks in it.
    return QString::fromStdString(json.at(key).get<std::string>());
}

// The storage key, refused unless the program builds keys of its form.
QString basicTrainKeyOf(const QString& key) {
    if (!OssObjectKeys::trainingResultFile(key)) {
        throw std::invalid_argument("not a training result key: " + key.toStdString());
    }
    return key;
}

// The file `name` in the paper's work folder; throws for a name that would leave it.
QString basicTrainKeptPath(const QString& paperId, const QString& name) {
    const std::optional<QString> folder = basicTrainQueue().workFolder(paperId);
    if (!folder || !PathGuard::isSafeComponent(name)) {
        throw std::invalid_argument("not a file of the work folder: " + name.toStdString());
    }
    return QDir(*folder).filePath(name);
}

// Throws PendingUploadUnusable unless the kept file is a plain file of the paper's work folder.
void basicTrainCheckKept(const QString& paperId, const QString& path) {
    const QFileInfo file(path);
    // exists() follows links and is false for one whose target is gone. Such a link is let through
    // here and judged by the work folder check below.
    if (!file.exists() && !file.isSymLink()) {
        throw PendingUploadUnusable("the kept file is gone: " + path.toStdString());
    }
    if (!basicTrainQueue().isKeptFile(paperId, path)) {
        throw PendingUploadUnusable("not a file of the work folder: " + path.toStdString());
    }
}

bool basicTrainIsAddress(const QString& reading) {
    const QString scheme = QUrl(reading).scheme();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

// A reading as the entry names it: an address as it is, a kept file by its name.
std::string basicTrainReadingName(const QString& reading) {
    // Only the file name is written, and reading the entry puts the work folder in front again: a
    // kept ".../reading_2.wav" is stored as "reading_2.wav".
    return (reading.isEmpty() || basicTrainIsAddress(reading) ? reading
                                                              : QFileInfo(reading).fileName())
        .toStdString();
}

nlohmann::ordered_json basicTrainUnjoinedJson(const BasicTrainUnjoined& run) {
    nlohmann::ordered_json marks = nlohmann::ordered_json::array();
    for (const DyeWordPin& mark : run.marks) {
        marks.push_back(mark.toJson());
    }
    nlohmann::ordered_json readings = nlohmann::ordered_json::array();
    for (const QString& reading : run.readings) {
        readings.push_back(basicTrainReadingName(reading));
    }
    return {{"paper", run.paper.toRow()},
            {"marks", std::move(marks)},
            {"readings", std::move(readings)},
            {"online", run.online}};
}

BasicTrainUnjoined basicTrainUnjoinedOf(const QString& paperId,
                                        const nlohmann::ordered_json& json) {
    BasicTrainUnjoined run;
    run.paper = TrainAiPaper::fromRow(json.at("paper"));
    // The readings below are looked up in the folder of the entry's paperId, so a paper with
    // another id would be paired with files that are not its own.
    if (run.paper.id != paperId) {
        throw std::invalid_argument("the run's paper is not the entry's");
    }
    for (const nlohmann::ordered_json& mark : json.at("marks")) {
        run.marks.push_back(DyeWordPin::fromJson(mark));
    }
    for (const nlohmann::ordered_json& reading : json.at("readings")) {
        const QString name = QString::fromStdString(reading.get<std::string>());
        // Blank readings stay in the list, because a reading belongs to the mark at the same
        // position; dropping one would shift those after it.
        run.readings << (name.isEmpty() || basicTrainIsAddress(name)
                             ? name
                             : basicTrainKeptPath(paperId, name));
    }
    if (run.readings.size() != static_cast<qsizetype>(run.marks.size())) {
        throw std::invalid_argument("the run's readings are not one per mark");
    }
    run.online = json.at("online").get<bool>();
    return run;
}

// The iterator points into the given vector, so it must be used before something is added or
// removed; end() means the key is not listed.
auto basicTrainRecordingOf(std::vector<BasicTrainRecording>& recordings, const QString& key) {
    return std::find_if(recordings.begin(), recordings.end(),
                        [&key](const BasicTrainRecording& r) { return r.key == key; });
}

// Whether the entry of a run in progress still owes this copy of the recording: not once a
// record's hand-in carries it, nor once a later attempt replaced it.
bool basicTrainStillOwes(std::optional<BasicTrainPendingUpload>& entry,
                         const BasicTrainRecording& recording) {
    if (!entry || entry->hasRecord()) {
        return false;
    }
    const auto listed = basicTrainRecordingOf(entry->recordings, recording.key);
    // The key alone is not enough, since a repeated attempt reuses it. If copy A is going up while
    // a second attempt stores B under the same key, the entry owes B and no longer A.
    return listed != entry->recordings.end() && listed->stamp == recording.stamp;
}

}  // namespace

// Builds the record part alone; the recordings are left empty for the caller to add.
BasicTrainPendingUpload BasicTrainPendingUpload::recordOf(const TrainAiPaper& paper,
                                                          QString wordsJson,
                                                          std::optional<int64_t> taskId) {
    BasicTrainPendingUpload upload;
    upload.paperId = paper.id;
    const QString wordsUrl = paper.wordsUrl.value_or(QString());
    // The address is turned into its storage key; text that is not recognised as a public address
    // is taken as the key itself.
    upload.wordsKey = OssUtils::keyFromPublicUrl(wordsUrl).value_or(wordsUrl);
    upload.wordsJson = std::move(wordsJson);
    upload.paperForm = paper.toJsonOss();
    if (taskId) {
        upload.taskDetailId = QString::number(*taskId);
    }
    return upload;
}

nlohmann::ordered_json BasicTrainPendingUpload::toJson() const {
    nlohmann::ordered_json json{{"paperId", paperId.toStdString()}};
    // The three record fields are written together or not at all, and fromJson takes the presence
    // of "paperForm" as the sign that the others are there.
    if (hasRecord()) {
        json["wordsKey"] = wordsKey.toStdString();
        json["wordsJson"] = wordsJson.toStdString();
        json["paperForm"] = paperForm;
    }
    if (taskDetailId) {
        json["taskDetailId"] = taskDetailId->toStdString();
    }
    if (unjoined) {
        json["unjoined"] = basicTrainUnjoinedJson(*unjoined);
    }
    nlohmann::ordered_json kept = nlohmann::ordered_json::array();
    for (const BasicTrainRecording& recording : recordings) {
        kept.push_back({{"key", recording.key.toStdString()},
                        {"file", QFileInfo(recording.path).fileName().toStdString()},
                        {"stamp", recording.stamp.toStdString()}});
    }
    json["recordings"] = std::move(kept);
    return json;
}

// Reads what toJson writes, and throws on a malformed field, a foreign key or a file name that
// would leave the work folder. paperId is read first because the file paths below are built from
// it.
BasicTrainPendingUpload BasicTrainPendingUpload::fromJson(const nlohmann::ordered_json& json) {
    BasicTrainPendingUpload upload;
    upload.paperId = basicTrainText(json, "paperId");
    if (json.contains("paperForm")) {
        upload.wordsKey = basicTrainKeyOf(basicTrainText(json, "wordsKey"));
        upload.wordsJson = basicTrainText(json, "wordsJson");
        upload.paperForm = json.at("paperForm");
        if (!upload.paperForm.is_object()) {
            throw std::invalid_argument("the record has no form");
        }
    }
    if (json.contains("taskDetailId")) {
        upload.taskDetailId = basicTrainText(json, "taskDetailId");
    }
    if (json.contains("unjoined")) {
        upload.unjoined = basicTrainUnjoinedOf(upload.paperId, json.at("unjoined"));
    }
    // An older entry has a single key and no stamp, so its recording gets the fixed file name and
    // an empty stamp.
    if (json.contains("audioKey")) {
        upload.recordings.push_back({basicTrainKeyOf(basicTrainText(json, "audioKey")),
                                     basicTrainKeptPath(upload.paperId, kBasicTrainLegacyAudioName),
                                     QString()});
    }
    // Without a "recordings" field the default is a null value, over which the loop runs zero
    // times.
    for (const nlohmann::ordered_json& kept : json.value("recordings", nlohmann::ordered_json())) {
        upload.recordings.push_back(
            {basicTrainKeyOf(basicTrainText(kept, "key")),
             basicTrainKeptPath(upload.paperId, basicTrainText(kept, "file")),
             basicTrainText(kept, "stamp")});
    }
    return upload;
}

BasicTrainPendingUploads::BasicTrainPendingUploads() : queue_(basicTrainQueue()) {}

std::vector<BasicTrainPendingUpload> BasicTrainPendingUploads::uploads() const {
    return queue_.file().readEach([](const nlohmann::ordered_json& entry) {
        return BasicTrainPendingUpload::fromJson(entry);
    });
}

std::optional<BasicTrainPendingUpload> BasicTrainPendingUploads::stored(const QString& paperId) {
    // uploads() returns its list by value, so the loop's entries do not depend on the temporary
    // store object, and the match can be moved out.
    for (BasicTrainPendingUpload& upload : BasicTrainPendingUploads().uploads()) {
        if (upload.paperId == paperId) {
            return std::move(upload);
        }
    }
    return std::nullopt;
}

bool BasicTrainPendingUploads::isWaiting(const QString& paperId) {
    const std::optional<BasicTrainPendingUpload> entry = stored(paperId);
    // An entry that so far holds just recordings or unjoined readings does not count as waiting.
    return entry && entry->hasRecord();
}

std::vector<TrainAiPaper> BasicTrainPendingUploads::waitingRuns() const {
    std::vector<TrainAiPaper> runs;
    for (const BasicTrainPendingUpload& upload : uploads()) {
        if (!upload.hasRecord()) {
            continue;
        }
        // A form that does not read as a run is still handed in as it stands; it is only not
        // listed.
        try {
            runs.push_back(TrainAiPaper::fromJsonOss(upload.paperForm));
        } catch (const std::exception& error) {
            clog(QStringLiteral("waiting training not listed id=") + upload.paperId +
                 QStringLiteral(": ") + QString::fromUtf8(error.what()));
        }
    }
    return runs;
}

std::optional<QString> BasicTrainPendingUploads::keptRecordingPath(const QString& paperId,
                                                                   const QString& key) {
    const std::optional<QString> folder = basicTrainQueue().workFolder(paperId);
    // The file is named by the last part of the key, so "a/b/c.mp3" becomes "c.mp3". The name is
    // used only after the key has passed the form check.
    const QString name = key.section(u'/', -1);
    if (!folder || !OssObjectKeys::trainingResultFile(key)) {
        return std::nullopt;
    }
    return QDir(*folder).filePath(name);
}

// Copies a recording into the work folder and lists it in the run's entry. If the copy or the
// entry fails, the recording comes back with its source path and no stamp, and sendRecording then
// uploads it without looking at the queue.
BasicTrainRecording BasicTrainPendingUploads::keepRecording(const QString& paperId,
                                                            const QString& key,
                                                            const QString& source) {
    const PendingUploadQueue queue = basicTrainQueue();
    const BasicTrainRecording given{key, source, QString()};
    const std::optional<QString> kept = keptRecordingPath(paperId, key)
                                            ? queue.keepFile(paperId, source, key.section(u'/', -1))
                                            : std::nullopt;
    if (!kept) {
        clog(QStringLiteral("training recording not kept for retry, sent once key=") + key);
        return given;
    }
    // A new stamp for each kept copy is what lets a finished upload see that a later attempt has
    // replaced it.
    BasicTrainRecording recording{key, *kept, QUuid::createUuid().toString(QUuid::WithoutBraces)};
    // The stored entry is extended, not started afresh, because put with a new one would lose the
    // recordings already listed.
    BasicTrainPendingUpload entry = stored(paperId).value_or(BasicTrainPendingUpload{});
    entry.paperId = paperId;
    // A repeated attempt takes the place of the one with its key, so a key is not listed twice.
    if (auto listed = basicTrainRecordingOf(entry.recordings, key);
        listed != entry.recordings.end()) {
        *listed = recording;
    } else {
        entry.recordings.push_back(recording);
    }
    if (!queue.put(entry.toJson())) {
        clog(QStringLiteral("training recording not queued for retry, sent once key=") + key);
        return given;
    }
    return recording;
}

// Copies the readings into the work folder before the run is queued, so the entry can be joined
// after a restart. The caller must have set unjoined. It is all or nothing: the first reading that
// cannot be kept removes the entry and gives nullopt, as a partly kept run could not be joined.
std::optional<BasicTrainPendingUpload> BasicTrainPendingUploads::keepUnjoined(
    BasicTrainPendingUpload upload) {
    const PendingUploadQueue queue = basicTrainQueue();
    const QString id = upload.paperId;
    QStringList& readings = upload.unjoined->readings;
    for (qsizetype i = 0; i < readings.size(); ++i) {
        const QFileInfo reading(readings[i]);
        if (readings[i].isEmpty() || basicTrainIsAddress(readings[i])) {
            continue;
        }
        // The position makes the name unique even when two sources share a file name: the third
        // reading, "take.wav", becomes "reading_2.wav".
        const QString name = QStringLiteral("reading_%1.%2").arg(i).arg(reading.suffix());
        const std::optional<QString> kept =
            reading.isFile() ? queue.keepFile(id, readings[i], name) : std::nullopt;
        if (!kept) {
            clog(QStringLiteral("training reading not kept for retry, joined once id=") + id +
                 QStringLiteral(" reading=") + readings[i]);
            queue.remove(id);
            return std::nullopt;
        }
        // The path must be replaced before toJson below, which writes file names only and would
        // otherwise name the source file.
        readings[i] = *kept;
    }
    if (!queue.put(upload.toJson())) {
        clog(QStringLiteral("training run not queued before its join id=") + id);
        queue.remove(id);
        return std::nullopt;
    }
    return upload;
}

void BasicTrainPendingUploads::withdraw(const QString& paperId) {
    basicTrainQueue().remove(paperId);
}

bool BasicTrainPendingUploads::putReplacing(
    const BasicTrainPendingUpload& upload, const std::optional<BasicTrainPendingUpload>& replaced) {
    // The new entry is stored before the old readings are deleted. In the other order, a failed
    // put would leave the old entry naming files that are gone.
    if (!basicTrainQueue().put(upload.toJson())) {
        return false;
    }
    if (replaced && replaced->unjoined) {
        for (const QString& reading : replaced->unjoined->readings) {
            if (!reading.isEmpty() && !basicTrainIsAddress(reading)) {
                QFile::remove(reading);
            }
        }
    }
    return true;
}

// Returns true also when the entry no longer owes this copy, since a record's hand-in or a newer
// attempt has taken it over. Without a stamp there is no entry to ask, so the recording is
// uploaded directly.
QCoro::Task<bool> BasicTrainPendingUploads::sendRecording(QString paperId,
                                                          BasicTrainRecording recording) {
    if (!recording.stamp.isEmpty()) {
        std::optional<BasicTrainPendingUpload> entry = stored(paperId);
        if (!basicTrainStillOwes(entry, recording)) {
            co_return true;
        }
    }
    if (!co_await uploadRecording(paperId, recording)) {
        co_return false;
    }
    if (!recording.stamp.isEmpty()) {
        dropSentRecording(paperId, recording);
    }
    co_return true;
}

void BasicTrainPendingUploads::dropSentRecording(const QString& paperId,
                                                 const BasicTrainRecording& recording) {
    // Read again: while the recording went up, a record's hand-in or another attempt may have
    // taken the entry over.
    std::optional<BasicTrainPendingUpload> entry = stored(paperId);
    if (!basicTrainStillOwes(entry, recording)) {
        return;
    }
    // The erase needs a valid position; the check above has just shown that the key is listed in
    // this same entry.
    entry->recordings.erase(basicTrainRecordingOf(entry->recordings, recording.key));
    const PendingUploadQueue queue = basicTrainQueue();
    if (entry->recordings.empty()) {
        queue.remove(paperId);
    } else {
        queue.put(entry->toJson());
    }
}

// Gives the recordings without a stamp a copy in the store. Those with a stamp already have one
// and are passed over, so calling it again on its own result copies nothing. One failed copy gives
// nullopt for the whole upload.
std::optional<BasicTrainPendingUpload> BasicTrainPendingUploads::withKeptRecordings(
    BasicTrainPendingUpload upload) {
    const PendingUploadQueue queue = basicTrainQueue();
    for (BasicTrainRecording& recording : upload.recordings) {
        if (!recording.stamp.isEmpty()) {
            continue;
        }
        const std::optional<QString> kept =
            keptRecordingPath(upload.paperId, recording.key)
                ? queue.keepFile(upload.paperId, recording.path, recording.key.section(u'/', -1))
                : std::nullopt;
        if (!kept) {
            return std::nullopt;
        }
        recording.path = *kept;
        recording.stamp = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    return upload;
}

QCoro::Task<bool> BasicTrainPendingUploads::upload(BasicTrainPendingUpload given,
                                                   std::function<bool()> proceed) {
    // Queued until every step went up, so a closed program or a failed step leaves it for the
    // start's retry; each recording in a copy of the store's own, which the next run cannot
    // overwrite, the ones the run kept while it went on among them.
    const PendingUploadQueue queue = basicTrainQueue();
    const QString id = given.paperId;
    // Read before putReplacing below, which writes an entry with the same id over it.
    const std::optional<BasicTrainPendingUpload> run = stored(id);
    if (run) {
        for (const BasicTrainRecording& recording : run->recordings) {
            // On a shared key the given recording wins, as the run's kept copy may be of an
            // earlier attempt.
            if (basicTrainRecordingOf(given.recordings, recording.key) == given.recordings.end()) {
                given.recordings.push_back(recording);
            }
        }
    }
    // A copy of given is passed, because given itself is still needed as the fallback when nothing
    // can be kept.
    std::optional<BasicTrainPendingUpload> kept = withKeptRecordings(given);
    const bool queued = kept && putReplacing(*kept, run);
    if (!queued) {
        // Nothing can be kept (a full disk): held in memory if this attempt fails too.
        clog(QStringLiteral("training upload not kept for retry, sent once id=") + id);
    }
    // The kept copies are preferred even if the entry could not be queued, since their files are
    // in the store and the next run does not overwrite them.
    BasicTrainPendingUpload sending = kept ? std::move(*kept) : std::move(given);
    const bool sent = co_await send(sending, std::move(proceed));
    // The entry goes only after the whole send succeeded. A failed send leaves a queued entry in
    // place, while an unqueued one would be lost without the hold in memory.
    if (sent) {
        queue.remove(id);
    } else if (queued) {
        clog(QStringLiteral("training upload kept for retry id=") + id);
    } else {
        holdUnsaved(std::move(sending));
    }
    co_return sent;
}

void BasicTrainPendingUploads::holdUnsaved(BasicTrainPendingUpload upload) {
    // The closure owns the upload and passes a copy on each call, so a failed attempt can be
    // repeated with the same data.
    appContext().unsavedResults().hold(QStringLiteral("训练"),
                                       [upload = std::move(upload)] { return keepOrSend(upload); });
}

// True means the result no longer depends on memory: it was either queued with its files or sent.
// The queue is tried first and the network used only if that fails.
QCoro::Task<bool> BasicTrainPendingUploads::keepOrSend(BasicTrainPendingUpload upload) {
    // Once in the queue with its files, the next start's retry hands it in.
    if (std::optional<BasicTrainPendingUpload> kept = withKeptRecordings(upload);
        kept && basicTrainQueue().put(kept->toJson())) {
        co_return true;
    }
    // Copied out because the upload is moved into send, and the id is needed afterwards.
    const QString id = upload.paperId;
    if (!co_await send(std::move(upload))) {
        co_return false;
    }
    basicTrainQueue().remove(id);  // the files it kept, if any
    co_return true;
}

QCoro::Task<bool> BasicTrainPendingUploads::uploadRecording(const QString& paperId,
                                                            const BasicTrainRecording& recording) {
    OssUploadSource source;
    source.localFileName = QStringLiteral("000");
    source.localFilePath = recording.path;
    const bool up =
        co_await OssUtils::uploadFileToOss(QStringLiteral("mp3"), false, recording.key, source);
    if (!up) {
        clog(QStringLiteral("training recording not uploaded id=") + paperId +
             QStringLiteral(" key=") + recording.key);
    }
    co_return up;
}

// Sends the words file, then the recordings, then posts the record, so a posted record does not
// name files that have yet to go up. The first failure ends it with false, and a later try starts
// from the beginning with the same keys.
QCoro::Task<bool> BasicTrainPendingUploads::send(BasicTrainPendingUpload upload,
                                                 std::function<bool()> proceed) {
    if (upload.hasRecord() &&
        !co_await OssUtils::uploadJsonString(upload.wordsJson, upload.wordsKey)) {
        clog(QStringLiteral("training words file not uploaded id=") + upload.paperId);
        co_return false;
    }
    for (const BasicTrainRecording& recording : upload.recordings) {
        if (!co_await uploadRecording(upload.paperId, recording)) {
            co_return false;
        }
    }
    // An entry from a run that never handed in a record has recordings only, and is done once they
    // are up.
    if (!upload.hasRecord()) {
        co_return true;
    }
    // Asked after the uploads and right before the post, so a change of mind during a slow upload
    // still counts. A refusal is reported as not sent, which leaves a queued entry in place; an
    // unset proceed means yes.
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
    // The files are checked before the first upload, so an entry with a missing or foreign file
    // throws without having sent a part of itself.
    for (const BasicTrainRecording& recording : upload.recordings) {
        basicTrainCheckKept(upload.paperId, recording.path);
    }
    if (upload.unjoined) {
        // The program was closed before it joined the readings: joined now from the kept ones.
        for (const QString& reading : upload.unjoined->readings) {
            if (!reading.isEmpty() && !basicTrainIsAddress(reading)) {
                basicTrainCheckKept(upload.paperId, reading);
            }
        }
        auto joining = IntensiveTrainTestProvider::joinedRun(upload);
        BasicTrainPendingUpload joinedRun = co_await std::move(joining);
        std::optional<BasicTrainPendingUpload> joined = withKeptRecordings(std::move(joinedRun));
        // The joined recording could not be kept. Nothing has been removed at this point, so the
        // unjoined entry and its readings are still there for another try.
        if (!joined) {
            co_return false;
        }
        // The joined run takes the place of the unjoined entry, and the readings it was made from
        // are deleted. If the send below fails, the next try finds a joined entry and skips the
        // joining.
        putReplacing(*joined, upload);
        upload = std::move(*joined);
    }
    co_return co_await send(std::move(upload));
}

QCoro::Task<int> BasicTrainPendingUploads::retryAll() {
    // The queue hands retried the raw JSON of an entry, so reading and checking it are part of
    // that entry's own attempt.
    return basicTrainQueue().retryAll(&BasicTrainPendingUploads::retried);
}
