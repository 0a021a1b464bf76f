/*
 * Builds the results of a round, stores them for a retry, joins the readings into one recording,
 * and sends recording, summary file and finish request in that order. submit leads a new round
 * through these steps; retried takes up a queue entry at the step it had reached. An entry holds
 * either separate readings or a joined recording with its summary, and the second form is stored
 * before the readings are deleted. File names derive from the practice id, so the id must be a
 * plain path component. Where the queue cannot store a round, it is held in memory.
 */
#include "page/sentence_800/sentence_learning/sentence_round_submission.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <nlohmann/json.hpp>

#include "common/manager/oss_manager.h"
#include "framework/app_context.h"
#include "generated/json/base/dart_number.h"
#include "lib_audio_record/audio_utils.h"
#include "lib_base/utils/owner_only_file.h"
#include "network/sentence_800/sentence_api.h"
#include "service/unsaved_results.h"
#include "utils/clog.h"
#include "utils/console_print.h"
#include "utils/ffmpeg_utils.h"
#include "utils/file_utils.h"
#include "utils/path_guard.h"
#include "utils/toast_utils.h"

using sentence800::SentenceItem;
using sentence800::SentencePracticeCharResult;
using sentence800::SentenceSettingConfig;

namespace {

// Applies to a single character; whether a read sentence counts as mastered is decided by
// masteryScoreThreshold from the settings. The limit itself is correct: 80 passes, 79.9 does not.
constexpr double kSubmissionCorrectScore = 80;
constexpr int kSubmissionToastSeconds = 2;
const QString kSubmissionPreparationFailed = QStringLiteral("练习结果整理失败，请稍后重试");
const QString kSubmissionAudioUploadFailed = QStringLiteral("录音数据上传失败，请稍后重试");
const QString kSubmissionSummaryUploadFailed = QStringLiteral("上传练习数据失败，请稍后重试");
const QString kSubmissionFailed = QStringLiteral("上传练习记录失败");
const QString kSubmissionQueued = QStringLiteral("已保存，待上传");

using SubmissionKind = SentenceRoundSubmissionOutcome::Kind;

void submissionToast(const QString& message) {
    toastUtils().show(message, kSubmissionToastSeconds);
}

// A failed upload of a queued round is told as waiting, not as lost.
void submissionToastFailure(bool queued, const QString& message) {
    submissionToast(queued ? kSubmissionQueued : message);
}

bool submissionIsHttp(const QString& path) {
    return path.startsWith(QStringLiteral("http"));
}

// The folder the downloads of an all-remote round go to, under the program's own root.
QString submissionRemoteDownloadFolder(const QString& practiceId) {
    return FileUtils::localRootPath() + QStringLiteral("sentence_") + practiceId;
}

QString submissionRoundFolder(const QString& practiceId) {
    const std::optional<QString> folder =
        SentenceRoundPendingUploads::queue().workFolder(practiceId);
    if (!folder) {
        throw std::invalid_argument("the practice id is not a safe path component");
    }
    return *folder;
}

void submissionRemoveFolder(const QString& folder, const QString& root) {
    if (QFileInfo::exists(folder)) {
        PathGuard::removeTreeWithin(folder, {root});
    }
}

// What the preparation leaves besides the kept files: the copies it joined and, for an
// all-remote round, the downloads and their join under the program's own root.
void submissionRemovePreparation(const QString& practiceId, const QString& mergedAudioPath) {
    const QString workFolder = SentenceRoundSubmission::_workFolder(practiceId);
    submissionRemoveFolder(workFolder, submissionRoundFolder(practiceId));
    // A join inside the work folder went with it above. Any other path is the join of an
    // all-remote round, whose file and downloads lie elsewhere and are removed separately.
    if (mergedAudioPath.isEmpty() || mergedAudioPath.startsWith(workFolder + QStringLiteral("/"))) {
        return;
    }
    QFile::remove(mergedAudioPath);
    try {
        submissionRemoveFolder(submissionRemoteDownloadFolder(practiceId),
                               FileUtils::localRootPath());
    } catch (const std::logic_error& error) {
        clog(QStringLiteral("[sentence800-upload] no local root: ") +
             QString::fromUtf8(error.what()));
    }
}

QString submissionSummaryLine(const sentence800::SentencePracticeFinishRequest& request) {
    return QStringLiteral("[sentence800-upload] practiceId=") + request.practiceId +
           QStringLiteral(" audioUrl=") + request.audioUrl + QStringLiteral(" jsonUrl=") +
           request.jsonUrl + QStringLiteral(" results=") +
           QString::number(request.sentences.size()) + QStringLiteral(" summary={score:") +
           dart::doubleToString(request.score) + QStringLiteral(", masteryRate:") +
           dart::doubleToString(request.masteryRate) + QStringLiteral(", masteredCount:") +
           QString::number(request.masteredCount) + QStringLiteral(", totalChars:") +
           QString::number(request.totalChars) + QStringLiteral(", totalIncorrect:") +
           QString::number(request.totalIncorrect) + QStringLiteral(", finishTime:") +
           request.finishTime + QStringLiteral("}");
}

QCoro::Task<std::optional<QString>> submissionUploadToStorage(QString localPath, QString name,
                                                              QString folder) {
    co_return co_await OSSManager::instance().uploadFile(std::move(localPath), std::move(name),
                                                         std::move(folder));
}

QString submissionNowText(const Clock& clock) {
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch());
    return QString::number(now.count());
}

QString submissionChineseCharacters(const QString& text) {
    QString characters;
    for (QChar unit : text) {
        if (sentence800::isSentenceChineseUnit(unit)) {
            characters += unit;
        }
    }
    return characters;
}

QString submissionOneDecimal(double value) {
    return dart::toStringAsFixed(value, 1);
}

}  // namespace

SentenceRoundSubmission::SentenceRoundSubmission(Services services)
    : services_(std::move(services)) {}

// A daily round gives one result for each sentence, in the round's order. Free practice gives only
// sentences with a stored result or a manual mark, so its list can be empty, and _submitPractice
// then sends nothing.
std::vector<SentenceRoundSubmission::Result> SentenceRoundSubmission::_buildFinalizeResults(
    const SentenceRound& round, const Clock& clock) {
    std::vector<Result> results;
    const bool daily = round.practiceType == sentence800::SentencePracticeType::daily;
    for (const SentenceItem& sentence : round.sentences) {
        const QString& number = sentence.sentenceNumber;
        const auto found = round.results.constFind(number);
        if (daily) {
            const bool mastered = round.manualMasteredNumbers.contains(number) || sentence.mastered;
            if (found == round.results.cend()) {
                results.push_back(_buildManualMasteredResult(round, sentence, mastered, clock));
            } else {
                // The sentence's present favorite and mastered marks go over those in the stored
                // result; in free practice the stored result goes out unchanged.
                Result::Changes changes;
                changes.favorited = sentence.favorited;
                changes.mastered = mastered;
                results.push_back(found->copyWith(changes));
            }
        } else if (found != round.results.cend()) {
            results.push_back(*found);
        } else if (round.manualMasteredNumbers.contains(number)) {
            results.push_back(_buildManualMasteredResult(round, sentence, true, clock));
        }
    }
    return results;
}

// Used when a round is left incomplete. A manual mark alone is not enough, unlike in
// _buildFinalizeResults: the sentence also needs a stored result.
std::vector<SentenceRoundSubmission::Result> SentenceRoundSubmission::_exitUploadResults(
    const SentenceRound& round) {
    // The round's order first, so that equal finish times keep it.
    std::vector<Result> results;
    for (const SentenceItem& sentence : round.sentences) {
        const auto found = round.results.constFind(sentence.sentenceNumber);
        if (found != round.results.cend() &&
            (found->readTimes >= 1 ||
             round.manualMasteredNumbers.contains(found->sentenceNumber))) {
            results.push_back(*found);
        }
    }
    // Finish times are compared as text, which follows the time order only between counts of equal
    // length: "1000" sorts before "999".
    std::stable_sort(results.begin(), results.end(),
                     [](const Result& a, const Result& b) { return a.finishTime < b.finishTime; });
    return results;
}

// Makes a result for a sentence without a stored one. Unread, it gets the mastery threshold as its
// score and a character list filled with that score. Read, it gets the round's average, or failing
// that the sentence's avgScore, then its score, then 0, and its character list stays empty.
SentenceRoundSubmission::Result SentenceRoundSubmission::_buildManualMasteredResult(
    const SentenceRound& round, const SentenceItem& sentence, std::optional<bool> mastered,
    const Clock& clock) {
    const QString& number = sentence.sentenceNumber;
    const int64_t times = round.readTimes.value(number, 0);
    const bool read = times > 0;
    double score = static_cast<double>(SentenceSettingConfig::current().masteryScoreThreshold);
    if (read) {
        const auto average = round.averageScores.constFind(number);
        score = average != round.averageScores.cend()
                    ? *average
                    : static_cast<double>(sentence.avgScore.value_or(sentence.score.value_or(0)));
    }
    Result result;
    result.sentenceNumber = number;
    result.sentence = sentence.sentence;
    result.pinyin = sentence.pinyin();
    result.score = score;
    result.averageScore = score;
    if (!read) {
        result.chars = _buildManualMasteredCharResults(sentence, score);
    }
    result.totalChars =
        sentence.totalChars.value_or(submissionChineseCharacters(sentence.sentence).size());
    // The built characters share one score, so this counts all of them or none; for a read
    // sentence the list is empty and the count is 0.
    result.totalIncorrect = std::count_if(
        result.chars.begin(), result.chars.end(),
        [](const SentencePracticeCharResult& c) { return c.score < kSubmissionCorrectScore; });
    result.favorited = sentence.favorited;
    result.mastered = mastered.value_or(round.manualMasteredNumbers.contains(number));
    result.rawResult = QString();
    result.finishTime = submissionNowText(clock);
    result.readTimes = times;
    result.mergedAudioUrl = QString();
    return result;
}

std::vector<SentencePracticeCharResult> SentenceRoundSubmission::_buildManualMasteredCharResults(
    const SentenceItem& sentence, double score) {
    const QString characters = submissionChineseCharacters(sentence.sentence);
    const QStringList tokens = sentence.displayPinyinTokens();
    std::vector<SentencePracticeCharResult> chars;
    // Characters and pinyin are paired by position: five characters with four tokens leave the
    // fifth with empty pinyin, and tokens past the last character are ignored.
    for (qsizetype i = 0; i < characters.size(); ++i) {
        SentencePracticeCharResult character;
        character.pinyin = i < tokens.size() ? tokens[i] : QString();
        character.score = score;
        character.dye = sentence800::sentenceScoreDye(score);
        character.word = characters[i];
        chars.push_back(std::move(character));
    }
    return chars;
}

// With a threshold of 80, take one read result averaging 90 with characters at 85 and 70, and one
// unread result at 80 with three characters, manually marked as mastered. The score is (90 + 80) /
// 2 = 85. Of 5 characters 1 + 3 are correct, so masteryRate is 80, totalIncorrect is 1 and
// masteredCount is 2.
_SentencePracticeSummary SentenceRoundSubmission::_buildSummary(const std::vector<Result>& results,
                                                                const SentenceRound& round,
                                                                const Clock& clock) {
    const auto threshold =
        static_cast<double>(SentenceSettingConfig::current().masteryScoreThreshold);
    _SentencePracticeSummary summary;
    double scoreSum = 0;
    int64_t scored = 0;
    int64_t correct = 0;
    for (const Result& result : results) {
        const bool read = result.readTimes > 0;
        // An unread result counts towards the score only when it is mastered and its average is
        // above 0; otherwise it is left out of the mean instead of lowering it.
        if (read || (result.mastered && result.averageScore > 0)) {
            scoreSum += result.averageScore;
            ++scored;
        }
        const int64_t counted =
            result.chars.empty() ? result.totalChars : static_cast<int64_t>(result.chars.size());
        summary.totalChars += counted;
        if (read) {
            // A score that is not a number is neither correct nor incorrect.
            for (const SentencePracticeCharResult& character : result.chars) {
                correct += character.score >= kSubmissionCorrectScore ? 1 : 0;
                summary.totalIncorrect += character.score < kSubmissionCorrectScore ? 1 : 0;
            }
        } else if (result.mastered) {
            correct += counted;
        }
        // result.mastered is not asked here: an unread sentence that is mastered but not marked in
        // this round adds to the correct characters, yet not to masteredCount.
        if ((read && result.averageScore >= threshold) ||
            round.manualMasteredNumbers.contains(result.sentenceNumber)) {
            ++summary.masteredCount;
        }
    }
    summary.score = scored > 0 ? scoreSum / static_cast<double>(scored) : 0;
    if (summary.totalChars != 0) {
        const double rate =
            static_cast<double>(correct) / static_cast<double>(summary.totalChars) * 100;
        summary.masteryRate = std::clamp(rate, 0.0, 100.0);
    }
    summary.finishTime = submissionNowText(clock);
    return summary;
}

// Parsing as a URL drops the query, and case is ignored, so a/1.M4A?x=2 gives m4a. A path that is
// no valid URL is tested as it stands, and an unknown ending counts as mp3.
QString SentenceRoundSubmission::_guessFileExtension(const QString& path) {
    const QUrl url(path, QUrl::StrictMode);
    const QString lower = (url.isValid() ? url.path() : path).toLower();
    for (const char* extension : {"wav", "m4a", "pcm"}) {
        if (lower.endsWith(QStringLiteral(".") + QLatin1String(extension))) {
            return QLatin1String(extension);
        }
    }
    return QStringLiteral("mp3");
}

// Not a coroutine itself: it hands submit its own copies, so the returned task does not depend on
// this object or on the caller's round.
QCoro::Task<SentenceRoundSubmissionOutcome> SentenceRoundSubmission::run(
    SentenceRound round, std::vector<Result> results) const {
    return submit(withDefaults(services_), std::move(round), std::move(results), false);
}

// Fills only what is unset, so calling it again on filled services changes nothing. The merge and
// the sending call it themselves, because retried reaches them with empty Services.
SentenceRoundSubmission::Services SentenceRoundSubmission::withDefaults(Services services) {
    if (!services.upload) {
        services.upload = &submissionUploadToStorage;
    }
    if (!services.download) {
        services.download = &FileUtils::downloadSingleFile;
    }
    if (!services.merge) {
        services.merge = &FfmpegUtils::mergeDownloadedMp3FilesByFfmpeg;
    }
    if (!services.clock) {
        services.clock = &Clock::system();
    }
    return services;
}

// held marks a further attempt at a round that unsavedResults already has: upload failures are
// then not shown as toasts, and the round is not held again. A std::exception from the steps
// inside the try comes back as outcome.kind.
QCoro::Task<SentenceRoundSubmissionOutcome> SentenceRoundSubmission::submit(
    Services services, SentenceRound round, std::vector<Result> results, bool held) {
    SentenceRoundSubmissionOutcome outcome;
    const QString practiceId = round.practiceId;
    // The id names folders and files, so it is checked before any path is built. A refused round
    // is neither queued nor held, as the same id would be refused again.
    if (!PathGuard::isSafeComponent(practiceId)) {
        printToConsole(QStringLiteral("[sentence800-upload] refused practice id ") + practiceId);
        submissionToast(kSubmissionPreparationFailed);
        outcome.kind = SubmissionKind::preparationFailed;
        co_return outcome;
    }
    // What a round that can be neither prepared nor queued (an unwritable folder) is held
    // with, so that it is submitted again while the program runs.
    const std::vector<Result> given = results;
    // queued means that the queue has taken an entry for a later retry, kept that memory already
    // holds the round. Apart from a failed join, which removes its entry first, the round is held
    // in memory only while both are false, so that two places do not both send it.
    bool queued = false;
    bool kept = held;
    try {
        outcome.summary = _buildSummary(results, round, *services.clock);
        std::optional<std::vector<Result>> readings =
            co_await _keepReadings(services, practiceId, std::move(results));
        const PendingUploadQueue queue = SentenceRoundPendingUploads::queue();
        SentenceRoundPendingUpload unjoined;
        unjoined.request = _requestOf(round, outcome.summary);
        unjoined.unjoined = std::move(readings);
        // Queued with its readings before the join and the first upload, so a closed program
        // or a failed step leaves the round for the start's retry.
        queued = unjoined.unjoined && queue.put(unjoined.toJson());
        std::optional<SentenceRoundPendingUpload> joined;
        if (unjoined.unjoined) {
            joined = co_await _joined(services, unjoined);
        }
        // When copying or joining returns nothing, the entry is taken out again. On a first
        // attempt the round is then held with the given paths, so the next attempt starts from the
        // learner's own files. A join that throws skips this and leaves a queued entry in place.
        if (!joined) {
            queue.remove(practiceId);
            submissionRemovePreparation(practiceId, QString());
            if (!held) {
                submissionToast(kSubmissionPreparationFailed);
                _holdRound(services, round, given);
            }
            outcome.kind = SubmissionKind::preparationFailed;
            co_return outcome;
        }
        const SentenceRoundPendingUpload& pending = *joined;
        // Where the joined round cannot replace it, the queued one with its readings stays.
        queued = _putJoined(queue, pending, *unjoined.unjoined) || queued;
        if (!queued) {
            // Nothing can be kept (a full disk): held in memory if this attempt fails too.
            clog(QStringLiteral("[sentence800-upload] round not kept for retry, sent once "
                                "practiceId=") +
                 practiceId);
        }
        _SentRound sent;
        // Held here in joined form, so that the next attempt only has to send. kept is set before
        // the rethrow, or the outer handler would hold the same round a second time from its raw
        // results.
        try {
            sent = co_await _sendRound(services, pending);
        } catch (const std::exception&) {
            if (!kept && !queued) {
                _holdUnsaved(queue, pending);
                kept = true;
            }
            throw;
        }
        if (!kept && !queued && !sent.response) {
            _holdUnsaved(queue, pending);
            kept = true;
        }
        // No value means that the upload failed; an empty address is what a round without any
        // recording gets, and that goes on.
        if (!sent.audioUrl) {
            if (!held) {
                submissionToastFailure(queued, kSubmissionAudioUploadFailed);
            }
            outcome.kind = queued ? SubmissionKind::queued : SubmissionKind::failed;
            co_return outcome;
        }
        Result::Changes withAudio;
        withAudio.mergedAudioUrl = *sent.audioUrl;
        // The index fits both lists because copying and joining keep the number and order of the
        // results and change only paths and spans.
        for (size_t i = 0; i < pending.request.sentences.size(); ++i) {
            // The learner's own reading, not the round's kept copy, which goes with its entry.
            Result sentence = pending.request.sentences[i].copyWith(withAudio);
            sentence.audioPath = given[i].audioPath;
            outcome.finalResults.push_back(std::move(sentence));
        }
        if (!sent.jsonUrl) {
            if (!held) {
                submissionToastFailure(queued, kSubmissionSummaryUploadFailed);
            }
            outcome.kind = queued ? SubmissionKind::queued : SubmissionKind::failed;
            co_return outcome;
        }
        outcome.response = *sent.response;
        outcome.audioUrl = *sent.audioUrl;
        outcome.kind = SubmissionKind::submitted;
        // Removed last: until the finish request has been answered, the entry is what a retry
        // would start from.
        queue.remove(practiceId);
    } catch (const std::exception& error) {
        printToConsole(QStringLiteral("[sentence800-upload] submission failed: ") +
                       QString::fromUtf8(error.what()));
        if (!held) {
            submissionToastFailure(queued, kSubmissionFailed);
        }
        outcome.kind = queued ? SubmissionKind::queued : SubmissionKind::failed;
        if (!kept && !queued) {
            _holdRound(services, round, given);
        }
    }
    co_return outcome;
}

void SentenceRoundSubmission::_holdRound(Services services, SentenceRound round,
                                         std::vector<Result> results) {
    // The callable keeps its own copies and passes copies on, so it can be called again after a
    // failed attempt. It is not a coroutine itself; _resubmitted takes everything by value, so its
    // task does not need the callable to stay alive.
    appContext().unsavedResults().hold(
        QStringLiteral("句子练习"),
        [services = std::move(services), round = std::move(round), results = std::move(results)] {
            return _resubmitted(services, round, results);
        });
}

QCoro::Task<bool> SentenceRoundSubmission::_resubmitted(Services services, SentenceRound round,
                                                        std::vector<Result> results) {
    auto submitting = submit(std::move(services), std::move(round), std::move(results), true);
    const SentenceRoundSubmissionOutcome outcome = co_await std::move(submitting);
    co_return outcome.kind == SubmissionKind::submitted || outcome.kind == SubmissionKind::queued;
}

// Leaves the sentences and both addresses open: _keepRound fills in the sentences, _sendRound the
// addresses. A round id is passed on only for daily practice.
sentence800::SentencePracticeFinishRequest SentenceRoundSubmission::_requestOf(
    const SentenceRound& round, const _SentencePracticeSummary& summary) {
    sentence800::SentencePracticeFinishRequest request;
    request.userId = sentence800::SentenceApi::_userId();
    if (round.practiceType == sentence800::SentencePracticeType::daily) {
        request.roundId = round.roundId;
    }
    request.practiceId = round.practiceId;
    request.practiceType = round.practiceType;
    request.score = summary.score;
    request.masteryRate = summary.masteryRate;
    request.masteredCount = summary.masteredCount;
    request.totalChars = summary.totalChars;
    request.totalIncorrect = summary.totalIncorrect;
    request.startTime = QString::number(round.sessionStartTime);
    request.finishTime = summary.finishTime;
    return request;
}

// All or nothing: one reading that cannot be copied or downloaded gives nullopt, as does an empty
// list. Otherwise each recorded result comes back with its path pointing into the round's folder,
// and a result without a recording comes back as it was.
QCoro::Task<std::optional<std::vector<SentenceRoundSubmission::Result>>>
SentenceRoundSubmission::_keepReadings(Services services, QString practiceId,
                                       std::vector<Result> results) {
    services = withDefaults(std::move(services));
    if (results.empty()) {
        co_return std::nullopt;
    }
    const PendingUploadQueue queue = SentenceRoundPendingUploads::queue();
    if (!queue.makeWorkFolder(practiceId)) {
        clog(QStringLiteral("[sentence800-upload] the round's folder cannot be made: ") +
             practiceId);
        co_return std::nullopt;
    }
    for (size_t i = 0; i < results.size(); ++i) {
        const QString path = results[i].audioPath.trimmed();
        if (path.isEmpty()) {
            continue;
        }
        const QString extension = _guessFileExtension(path);
        // Numbered by result, not by recording: with no recording at result 1, the files are
        // reading_0 and reading_2. The number also keeps two recordings with the same file name
        // apart.
        const QString baseName = QStringLiteral("reading_%1").arg(i);
        const QString name = baseName + u'.' + extension;
        if (submissionIsHttp(path)) {
            const QString target = QDir(submissionRoundFolder(practiceId)).filePath(name);
            if (!co_await services.download(extension, baseName, path, target)) {
                clog(QStringLiteral("[sentence800-upload] download failed: ") + path);
                co_return std::nullopt;
            }
            results[i].audioPath = target;
            continue;
        }
        const std::optional<QString> copy =
            QFileInfo(path).isFile() ? queue.keepFile(practiceId, path, name) : std::nullopt;
        if (!copy) {
            clog(QStringLiteral("[sentence800-upload] recording missing: ") + path);
            co_return std::nullopt;
        }
        results[i].audioPath = *copy;
    }
    co_return results;
}

QCoro::Task<std::optional<SentenceRoundPendingUpload>> SentenceRoundSubmission::_joined(
    Services services, SentenceRoundPendingUpload unjoined) {
    const QString practiceId = unjoined.request.practiceId;
    const std::optional<_PreparedSentenceUpload> upload =
        co_await _prepareUploadAssets(std::move(services), practiceId, *unjoined.unjoined);
    if (!upload) {
        co_return std::nullopt;
    }
    co_return _keepRound(std::move(unjoined.request), *upload);
}

// The entry is replaced before the readings are deleted. If the write fails, an entry queued
// earlier still finds its readings; deleting them first would leave it pointing at nothing.
bool SentenceRoundSubmission::_putJoined(const PendingUploadQueue& queue,
                                         const SentenceRoundPendingUpload& joined,
                                         const std::vector<Result>& readings) {
    if (!queue.put(joined.toJson())) {
        return false;
    }
    for (const Result& reading : readings) {
        if (!reading.audioPath.isEmpty()) {
            QFile::remove(reading.audioPath);
        }
    }
    return true;
}

SentenceRoundPendingUpload SentenceRoundSubmission::_keepRound(
    sentence800::SentencePracticeFinishRequest request, const _PreparedSentenceUpload& upload) {
    const QString practiceId = request.practiceId;
    if (!SentenceRoundPendingUploads::queue().makeWorkFolder(practiceId)) {
        throw std::runtime_error("the round's folder cannot be made");
    }
    SentenceRoundPendingUpload pending;
    pending.recorded = !upload.mergedAudioPath.isEmpty();
    if (pending.recorded) {
        const QString kept = _keptRecording(practiceId);
        // QFile::rename does not overwrite, so a recording left by an earlier join of this round
        // has to go first.
        QFile::remove(kept);
        if (!QFile::rename(upload.mergedAudioPath, kept)) {
            throw std::runtime_error("the joined recording cannot be kept: " +
                                     upload.mergedAudioPath.toStdString());
        }
    }
    // Only after the rename, because the joined file can lie in the very folder that is deleted
    // here.
    submissionRemovePreparation(practiceId, upload.mergedAudioPath);
    // Written from the sentences with their spans; _sendRound uploads this file, and retried
    // refuses a round without it.
    _writeSummaryJson(upload.sentences, practiceId);
    request.sentences = upload.sentences;
    pending.request = std::move(request);
    return pending;
}

// Stops at the first upload that gives no address, so the caller can tell from the unset fields
// how far it came. The finish request carries both addresses and therefore comes last.
QCoro::Task<_SentRound> SentenceRoundSubmission::_sendRound(Services services,
                                                            SentenceRoundPendingUpload upload) {
    services = withDefaults(std::move(services));
    sentence800::SentencePracticeFinishRequest request = std::move(upload.request);
    const QString practiceId = request.practiceId;
    _SentRound sent;
    sent.audioUrl = QString();
    if (upload.recorded) {
        sent.audioUrl =
            co_await services.upload(_keptRecording(practiceId), practiceId, kUploadFolder);
    }
    if (!sent.audioUrl) {
        co_return sent;
    }
    sent.jsonUrl = co_await services.upload(_summaryFile(practiceId), practiceId, kUploadFolder);
    if (!sent.jsonUrl) {
        co_return sent;
    }
    request.audioUrl = *sent.audioUrl;
    request.jsonUrl = *sent.jsonUrl;
    printToConsole(submissionSummaryLine(request));
    sent.response = co_await sentence800::SentenceApi::finishRound(std::move(request));
    co_return sent;
}

void SentenceRoundSubmission::_holdUnsaved(const PendingUploadQueue& queue,
                                           const SentenceRoundPendingUpload& pending) {
    queue.holdUnsaved(QStringLiteral("句子练习"), pending.toJson(),
                      &SentenceRoundSubmission::retried);
}

// True means that the finish request was answered, false that a join or an upload failed.
// PendingUploadUnusable is thrown for an entry whose files are no longer there to send.
QCoro::Task<bool> SentenceRoundSubmission::retried(nlohmann::ordered_json entry) {
    SentenceRoundPendingUpload upload =
        readPendingUpload(&SentenceRoundPendingUpload::fromJson, entry);
    const QString practiceId = upload.request.practiceId;
    // Only the round's own kept files go up: one gone, a link or a folder in its place, and
    // the round is set aside.
    const PendingUploadQueue queue = SentenceRoundPendingUploads::queue();
    if (upload.unjoined) {
        // The program was closed before it joined the readings: joined now from the kept ones.
        for (const Result& reading : *upload.unjoined) {
            if (!reading.audioPath.isEmpty() && !queue.isKeptFile(practiceId, reading.audioPath)) {
                throw PendingUploadUnusable("the round's kept readings are gone or not its own");
            }
        }
        const Services programOwn;
        std::optional<SentenceRoundPendingUpload> joined = co_await _joined(programOwn, upload);
        if (!joined) {
            co_return false;
        }
        // The result is not needed: if the joined entry cannot be written, the old one with its
        // readings stays, and the sending goes on from the files just made.
        _putJoined(queue, *joined, *upload.unjoined);
        upload = std::move(*joined);
    }
    // The id is tested first because _summaryFile and _keptRecording throw when it gives no work
    // folder.
    if (!PathGuard::isSafeComponent(practiceId) ||
        !queue.isKeptFile(practiceId, _summaryFile(practiceId)) ||
        (upload.recorded && !queue.isKeptFile(practiceId, _keptRecording(practiceId)))) {
        throw PendingUploadUnusable("the round's kept files are gone or not its own");
    }
    const _SentRound sent = co_await _sendRound({}, std::move(upload));
    co_return sent.response.has_value();
}

QCoro::Task<int> SentenceRoundSubmission::retryAll() {
    return SentenceRoundPendingUploads::queue().retryAll(&SentenceRoundSubmission::retried);
}

// Joins the recordings and gives each result its span within the joined audio. Without any
// recording mergedAudioPath stays empty, which is no failure; a join that yields no file is one.
QCoro::Task<std::optional<_PreparedSentenceUpload>> SentenceRoundSubmission::_prepareUploadAssets(
    Services services, QString practiceId, std::vector<Result> results) {
    if (results.empty()) {
        co_return std::nullopt;
    }
    QStringList paths;
    for (const Result& result : results) {
        const QString path = result.audioPath.trimmed();
        if (!path.isEmpty()) {
            paths << path;
        }
    }
    _PreparedSentenceUpload upload;
    std::vector<std::pair<qint64, qint64>> spans;
    if (!paths.isEmpty()) {
        upload.mergedAudioPath = co_await _mergeAudioFiles(services, practiceId, paths);
        if (upload.mergedAudioPath.isEmpty()) {
            co_return std::nullopt;
        }
        spans = co_await AudioUtils::getAudioListTimeStamp(paths);
    }
    // next advances only for results with a recording, because the spans were taken from the list
    // of recordings. With recordings at results 0 and 2, these get spans[0] and spans[1], and
    // result 1 gets 0 to 0. Both loops must therefore apply the same trimmed test.
    size_t next = 0;
    for (const Result& result : results) {
        std::pair<qint64, qint64> span{0, 0};
        if (!result.audioPath.trimmed().isEmpty() && next < spans.size()) {
            span = spans[next++];
        }
        Result::Changes spanned;
        spanned.audioStartMs = span.first;
        spanned.audioEndMs = span.second;
        upload.sentences.push_back(result.copyWith(spanned));
    }
    co_return upload;
}

// Returns the path of the joined file, or an empty string on failure. Paths that are all remote go
// to AudioUtils; a list with at least one local file is first gathered in the work folder.
QCoro::Task<QString> SentenceRoundSubmission::_mergeAudioFiles(Services services,
                                                               QString practiceId,
                                                               QStringList paths) {
    if (paths.isEmpty()) {
        co_return QString();
    }
    services = withDefaults(std::move(services));
    if (!PathGuard::isSafeComponent(practiceId)) {
        clog(QStringLiteral("[sentence800-upload] refused practice id ") + practiceId);
        co_return QString();
    }
    if (std::all_of(paths.cbegin(), paths.cend(), &submissionIsHttp)) {
        co_return co_await AudioUtils::getMergedAudioPath(
            paths, QStringLiteral("sentence_") + practiceId, false,
            QStringLiteral("merged_") + practiceId);
    }
    const QString folder = _workFolder(practiceId);
    // The folder is made anew because QFile::copy refuses an existing target, so numbered files of
    // an earlier attempt would block it. makeFolder answers with an error text, empty on success.
    submissionRemoveFolder(folder, submissionRoundFolder(practiceId));
    if (QFileInfo::exists(folder) || !OwnerOnlyFile::makeFolder(folder).isEmpty()) {
        clog(QStringLiteral("[sentence800-upload] work folder not made anew: ") + folder);
        co_return QString();
    }
    QStringList targets;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        const QString extension = _guessFileExtension(path);
        const QString target =
            folder + QStringLiteral("/") + QString::number(i) + QStringLiteral(".") + extension;
        if (submissionIsHttp(path)) {
            if (!co_await services.download(extension, QString::number(i), path, target)) {
                clog(QStringLiteral("[sentence800-upload] download failed: ") + path);
                co_return QString();
            }
        } else if (!QFileInfo(path).isFile() || !QFile::copy(path, target)) {
            clog(QStringLiteral("[sentence800-upload] recording missing: ") + path);
            co_return QString();
        }
        targets << target;
    }
    co_return co_await services.merge(targets, _mergedFile(practiceId));
}

QCoro::Task<std::optional<QString>> SentenceRoundSubmission::_uploadMergedAudio(
    Services services, QString practiceId, _PreparedSentenceUpload upload) {
    if (upload.mergedAudioPath.isEmpty()) {
        co_return QString();
    }
    services = withDefaults(std::move(services));
    co_return co_await services.upload(upload.mergedAudioPath, practiceId, kUploadFolder);
}

// A failed write is thrown, so that no round goes on to be sent with a missing or stale summary.
QString SentenceRoundSubmission::_writeSummaryJson(const std::vector<Result>& results,
                                                   const QString& practiceId) {
    sentence800::Json entries = sentence800::Json::array();
    for (const Result& result : results) {
        entries.push_back(result.toUploadJson());
    }
    const QByteArray text = QByteArray::fromStdString(entries.dump(2));
    const QString path = _summaryFile(practiceId);
    if (const QString error = OwnerOnlyFile::replace(path, text); !error.isEmpty()) {
        throw std::runtime_error("summary file not written: " + path.toStdString() + ": " +
                                 error.toStdString());
    }
    return path;
}

// A folder of its own below the round's folder, so that it can be deleted whole without touching
// the kept recording, the summary or the readings.
QString SentenceRoundSubmission::_workFolder(const QString& practiceId) {
    return submissionRoundFolder(practiceId) + QStringLiteral("/merge");
}

QString SentenceRoundSubmission::_mergedFile(const QString& practiceId) {
    return _workFolder(practiceId) + QStringLiteral("/merged_") + practiceId +
           QStringLiteral(".mp3");
}

// Derived from the id alone, so an entry only has to note recorded and the file is found again
// after a restart: id sentence_7_1000 gives sentence_7_1000.mp3, with the summary beside it as
// sentence_7_1000.json.
QString SentenceRoundSubmission::_keptRecording(const QString& practiceId) {
    return submissionRoundFolder(practiceId) + QStringLiteral("/") + practiceId +
           QStringLiteral(".mp3");
}

QString SentenceRoundSubmission::_summaryFile(const QString& practiceId) {
    return submissionRoundFolder(practiceId) + QStringLiteral("/") + practiceId +
           QStringLiteral(".json");
}

// Scores become text with one decimal, 85 as "85.0". lastScore comes from the answer to the finish
// request, the other overall figures from the local summary.
PracticeResultArgs SentenceRoundSubmission::resultPageArgs(
    const SentenceRoundSubmissionOutcome& outcome, const SentenceRound& round) {
    PracticeResultArgs args;
    args.score = submissionOneDecimal(outcome.summary.score);
    args.lastScore = submissionOneDecimal(outcome.response.lastScore);
    args.masteryRate = submissionOneDecimal(outcome.summary.masteryRate) + QStringLiteral("%");
    args.masteredCount = QString::number(outcome.summary.masteredCount);
    for (const Result& result : outcome.finalResults) {
        ResultSentenceItem item;
        item.sentenceNumber = result.sentenceNumber;
        item.score = submissionOneDecimal(result.averageScore);
        item.pinyin = result.pinyin;
        item.sentence = result.sentence;
        item.favorited = result.favorited;
        item.mastered = result.mastered;
        item.readTimes = result.readTimes;
        // Each sentence gets the address of the one joined recording; its start and end in
        // milliseconds pick out its part.
        item.audioUrl = outcome.audioUrl;
        item.audioStartMs = result.audioStartMs;
        item.audioEndMs = result.audioEndMs;
        for (const SentencePracticeCharResult& character : result.chars) {
            item.chars.push_back(
                {character.word, character.pinyin, character.dye, character.score});
        }
        args.sentences.push_back(std::move(item));
    }
    args.retrySentences = round.sentences;
    args.retryResults = outcome.finalResults;
    args.practiceType = round.practiceType;
    args.roundId = round.roundId;
    return args;
}
