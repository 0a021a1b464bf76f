#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/ai_paper.h"
#include "service/machine_exam_pending_uploads.h"

// An upload of a mock-exam paper that did not complete; the text says which step failed.
class MachineExamUploadError : public std::runtime_error {
public:
    explicit MachineExamUploadError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

// The named arguments of uploadMachinePaper.
struct MachineExamUploadOptions {
    std::optional<QString> wordResultJsonString;
    std::optional<int64_t> duxueStudentTaskDetailId;
    QString wordAudioOnlineUrl;
    QString termAudioOnlineUrl;
    QString articleAudioOnlineUrl;
    // A part whose online recording cannot be copied fails the paper.
    bool failOnAudioUploadError = false;
};

// What a run of the retry refreshes once a paper went up; an unset step is skipped.
struct MachineExamRetryRefresh {
    std::function<QCoro::Task<void>()> uploadLocalTrainWordsToOnline;
    std::function<QCoro::Task<void>()> getMachineExamScoreTotal;
};

// Where the recordings and the result file of a mock-exam paper lie on disk and in object
// storage, the upload of a finished paper and the retry of papers whose upload failed. Paper ids
// become paths and keys only when they pass `PathGuard::isSafePaperId`; another id makes the path
// helpers throw std::invalid_argument and an upload fail.
class MachineExamUploadPathUtils {
public:
    // Local root / id / word|term|article|topic .mp3; the topic goes to the ASCII-only temp root
    // when its path holds a character above 127.
    static QString getAudioPath(const AiPaper& paper, int partIndex, bool isMp3 = true);
    static QString getTopicAudioPath(const AiPaper& paper, bool isMp3 = true);
    // "kt_", the score to one decimal, "_", the id and ".json".
    static QString getWordResultFileName(const AiPaper& paper);
    static QString getWordResultLocalPath(const AiPaper& paper);

    // The save of a finished paper before its upload: the paper queued with its marks, then the
    // result file (the marks) written owner-only and atomically beside the recordings, so the
    // paper reaches the server now or at a later start. False (logged) when either could not be
    // written; what was stored before is then left whole, and a queued paper whose result file
    // failed stays queued, as its upload writes the file again.
    static bool saveFinishedPaper(const AiPaper& paper, const QString& wordResultJsonString);

    // Recordings, result file, then the score record. On success the paper is marked uploaded
    // (in memory, in its row) and leaves the pending queue; on failure it stays pending and
    // queued, and a MachineExamUploadError (or an error of the layers below) reaches the caller.
    // A recording or result file that exists but does not go up fails the paper.
    static QCoro::Task<void> uploadMachinePaper(std::shared_ptr<AiPaper> paper,
                                                MachineExamUploadOptions options = {});
    // Another try for a finished paper that could be neither saved nor uploaded: the save again
    // (the marks are the options'), else the upload. Whether either went through; never fails.
    static QCoro::Task<bool> saveOrUploadFinishedPaper(std::shared_ptr<AiPaper> paper,
                                                       MachineExamUploadOptions options);
    // The upload with every recording required; the marks are the queued ones.
    static QCoro::Task<void> retryMachinePaper(
        std::shared_ptr<AiPaper> paper, std::optional<QString> wordResultJsonString = std::nullopt);

    using OnEachPaper = std::function<QCoro::Task<void>(std::shared_ptr<AiPaper>)>;
    // Re-uploads the five newest queued papers, one after another; a caller arriving while a run
    // is going waits for that run. A queued paper whose marks are missing or damaged is set
    // aside, not retried. Whether at least one paper went up; never fails.
    static QCoro::Task<bool> retryFailedMachinePapers(OnEachPaper onEach);
    // The papers this device sat whose upload did not complete (the queue; records listed by the
    // server are not among them), newest first, at most 5.
    static QCoro::Task<std::vector<AiPaper>> queryFailedMachinePapers();

    static void setRetryRefresh(MachineExamRetryRefresh refresh);

private:
    static QCoro::Task<std::vector<MachineExamPendingUpload>> failedMachineUploads();
    // The marks a queued paper goes up with; none (the entry set aside) when they are missing
    // or damaged.
    static std::optional<QString> retryMarks(const MachineExamPendingUpload& upload);
    static QCoro::Task<bool> runRetry(OnEachPaper onEach);
    static QCoro::Task<void> uploadPartRecording(const AiPaper& paper, int partIndex,
                                                 QString onlineUrl, bool failOnAudioUploadError);
    static void updateUploadedRow(const AiPaper& paper);
};
