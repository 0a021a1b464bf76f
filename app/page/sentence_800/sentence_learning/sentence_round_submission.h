#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/practice_result/practice_result_page.h"
#include "page/sentence_800/sentence_learning/sentence_round.h"
#include "page/sentence_800/sentence_learning/sentence_round_pending_uploads.h"
#include "utils/clock.h"

// The figures of a submitted round.
struct _SentencePracticeSummary {
    double score = 0;
    double masteryRate = 0;
    int64_t masteredCount = 0;
    int64_t totalChars = 0;
    int64_t totalIncorrect = 0;
    QString finishTime;
};

// The merged recording of a round (empty when nothing was recorded) and the results, each with
// its span inside that recording.
struct _PreparedSentenceUpload {
    QString mergedAudioPath;
    std::vector<sentence800::SentencePracticeSentenceResult> sentences;
};

// What the upload steps of a kept round reached: the recording's address (empty without a
// recording), the summary's, then the service's answer; each none when its step did not go.
struct _SentRound {
    std::optional<QString> audioUrl;
    std::optional<QString> jsonUrl;
    std::optional<sentence800::SentencePracticeFinishResponse> response;
};

// How a submission ended. Every failure has already been told to the learner.
struct SentenceRoundSubmissionOutcome {
    enum class Kind {
        submitted,
        preparationFailed,  // a recording missing, a download or the merge failed: nothing sent
        queued,             // an upload or the server failed; kept for the next start's retry
        failed,             // an upload or the server failed
    };
    Kind kind = Kind::failed;
    _SentencePracticeSummary summary;
    std::vector<sentence800::SentencePracticeSentenceResult> finalResults;
    QString audioUrl;
    sentence800::SentencePracticeFinishResponse response;
};

// Turns a round's results into the uploaded recording and summary and the finished-round
// request. The pure steps are static so the learning page and tests can use them alone.
class SentenceRoundSubmission {
public:
    using Result = sentence800::SentencePracticeSentenceResult;
    using Uploader = std::function<QCoro::Task<std::optional<QString>>(
        QString localPath, QString name, QString folder)>;
    using Downloader = std::function<QCoro::Task<bool>(QString extension, QString baseName,
                                                       QString url, QString localFilePath)>;
    using Merger = std::function<QCoro::Task<QString>(QStringList paths, QString outputPath)>;

    // Object storage, the file download, the MP3 join and the wall clock; each left empty is the
    // program's own.
    struct Services {
        Uploader upload;
        Downloader download;
        Merger merge;
        const Clock* clock = nullptr;
    };

    static inline const QString kUploadFolder = QStringLiteral("zeltest/test_org/");

    SentenceRoundSubmission() = default;
    explicit SentenceRoundSubmission(Services services);

    // Every sentence of a daily round; the read or marked ones of free practice.
    static std::vector<Result> _buildFinalizeResults(const SentenceRound& round,
                                                     const Clock& clock = Clock::system());
    // An unfinished round's read or marked results, oldest first.
    static std::vector<Result> _exitUploadResults(const SentenceRound& round);
    // The result of a sentence that was not evaluated on this page (or only marked).
    static Result _buildManualMasteredResult(const SentenceRound& round,
                                             const sentence800::SentenceItem& sentence,
                                             std::optional<bool> mastered = std::nullopt,
                                             const Clock& clock = Clock::system());
    // One result per Chinese character, each scored `score`.
    static std::vector<sentence800::SentencePracticeCharResult> _buildManualMasteredCharResults(
        const sentence800::SentenceItem& sentence, double score);
    static _SentencePracticeSummary _buildSummary(const std::vector<Result>& results,
                                                  const SentenceRound& round,
                                                  const Clock& clock = Clock::system());
    // "wav", "m4a" or "pcm" by the path's ending, else "mp3".
    static QString _guessFileExtension(const QString& path);

    // Merges, queues, uploads and reports `results`; toasts any failure. The submission keeps
    // what it needs, so this object may go while it runs. A round that fails once its files
    // are prepared stays queued for the start's retry.
    QCoro::Task<SentenceRoundSubmissionOutcome> run(SentenceRound round,
                                                    std::vector<Result> results) const;
    // Hands in every queued round once more with the program's own services, oldest first; the
    // number handed in. A round whose kept files are gone is set aside.
    static QCoro::Task<int> retryAll();

    // What the result page is opened with after a submitted round.
    static PracticeResultArgs resultPageArgs(const SentenceRoundSubmissionOutcome& outcome,
                                             const SentenceRound& round);

    // The steps of `run`, each with the program's own service where `services` leaves one empty.
    // The results with their spans in the merged recording; none when a recording is missing or
    // cannot be fetched or joined.
    static QCoro::Task<std::optional<_PreparedSentenceUpload>> _prepareUploadAssets(
        Services services, QString practiceId, std::vector<Result> results);
    // The joined recording's path, or an empty text.
    static QCoro::Task<QString> _mergeAudioFiles(Services services, QString practiceId,
                                                 QStringList paths);
    // The recording's address; empty without a recording; none when the store refused it.
    static QCoro::Task<std::optional<QString>> _uploadMergedAudio(Services services,
                                                                  QString practiceId,
                                                                  _PreparedSentenceUpload upload);
    // Replaces the round's summary file whole; its path. Throws std::runtime_error when it
    // cannot be written.
    static QString _writeSummaryJson(const std::vector<Result>& results, const QString& practiceId);
    // The finished-round request of a round, without its sentences and addresses.
    static sentence800::SentencePracticeFinishRequest _requestOf(
        const SentenceRound& round, const _SentencePracticeSummary& summary);
    // The results with each reading copied, or fetched, into the round's work folder, so that
    // the round can be joined again from them; none when a reading is missing or cannot be
    // fetched.
    static QCoro::Task<std::optional<std::vector<Result>>> _keepReadings(
        Services services, QString practiceId, std::vector<Result> results);
    // The round once its kept readings are joined; none when the join fails. Throws
    // std::runtime_error when a file cannot be kept.
    static QCoro::Task<std::optional<SentenceRoundPendingUpload>> _joined(
        Services services, SentenceRoundPendingUpload unjoined);
    // Puts the joined round in place of the unjoined one, then deletes the readings it no
    // longer needs; false when it could not be put.
    static bool _putJoined(const PendingUploadQueue& queue,
                           const SentenceRoundPendingUpload& joined,
                           const std::vector<Result>& readings);
    // The round as its queue entry: the joined recording moved beside the summary file, the
    // request without its addresses. Throws std::runtime_error when a file cannot be kept.
    static SentenceRoundPendingUpload _keepRound(sentence800::SentencePracticeFinishRequest request,
                                                 const _PreparedSentenceUpload& upload);
    // The kept recording, the summary file, then the finished-round request; stops at the first
    // step that does not go. An error of the service reaches the caller.
    static QCoro::Task<_SentRound> _sendRound(Services services, SentenceRoundPendingUpload upload);
    // A round neither queued nor handed in, kept in memory while the program runs.
    static void _holdUnsaved(const PendingUploadQueue& queue,
                             const SentenceRoundPendingUpload& pending);

    // Where the round's files go, all inside its entry's owner-only work folder; the practice id
    // must be one safe path component (std::invalid_argument otherwise). The recordings are
    // joined in the work folder, which a merge makes anew; the kept recording and the summary
    // lie beside it.
    static QString _workFolder(const QString& practiceId);
    static QString _mergedFile(const QString& practiceId);
    static QString _keptRecording(const QString& practiceId);
    static QString _summaryFile(const QString& practiceId);

private:
    static Services withDefaults(Services services);
    // `held`: a later attempt at a round held in memory, which tells nothing and holds
    // nothing again.
    static QCoro::Task<SentenceRoundSubmissionOutcome> submit(Services services,
                                                              SentenceRound round,
                                                              std::vector<Result> results,
                                                              bool held);
    // A round that could be neither prepared nor queued, kept in memory while the program runs
    // and submitted again from the start.
    static void _holdRound(Services services, SentenceRound round, std::vector<Result> results);
    static QCoro::Task<bool> _resubmitted(Services services, SentenceRound round,
                                          std::vector<Result> results);
    static QCoro::Task<bool> retried(nlohmann::ordered_json entry);

    Services services_;
};
