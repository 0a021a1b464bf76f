#pragma once

#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/ai_paper.h"
#include "utils/pending_upload_file.h"

// A finished mock-exam paper waiting for its upload, with what the retry needs besides the
// recordings on disk: the paper and its marks (the result file's text).
struct MachineExamPendingUpload {
    AiPaper paper;
    std::optional<QString> wordResultJsonString;
};

// The mock-exam papers this device sat whose upload has not completed, kept in a small file
// beside the preferences so that they outlive the per-run database: a paper goes in when it is
// saved and comes out when its score record is accepted. A damaged file counts as an empty queue;
// an entry that cannot be uploaded is set aside (PendingUploadFile).
class MachineExamPendingUploads {
public:
    // The queue file of the installed context, telling its damage notice.
    MachineExamPendingUploads();
    MachineExamPendingUploads(QString path, LocalRecordDamageNotice& damageNotice);

    const QString& path() const { return file_.path(); }
    QString setAsidePath() const { return file_.setAsidePath(); }
    std::vector<MachineExamPendingUpload> uploads() const;
    // The same, read one entry a turn of the event loop (PendingUploadFile::readEachInTurns).
    QCoro::Task<std::vector<MachineExamPendingUpload>> uploadsInTurns() const;
    std::vector<AiPaper> papers() const;
    // Whether the paper waits in the queue for its upload.
    bool holds(const QString& paperId) const;
    // Replaces the entry of the same id, keeping its marks when none are given; false (logged)
    // when the queue could not be written, the old queue then left whole.
    bool put(const AiPaper& paper, std::optional<QString> wordResultJsonString = std::nullopt);
    bool remove(const QString& paperId);
    // Takes the paper out of the queue for good, with the reason, logged once.
    void setAside(const QString& paperId, const QString& reason);

private:
    PendingUploadFile file_;
};
