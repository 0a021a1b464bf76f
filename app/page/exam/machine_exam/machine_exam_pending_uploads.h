#pragma once

#include <vector>

#include <QString>

#include "entity/ai_paper.h"
#include "utils/pending_upload_file.h"

// The mock-exam papers whose upload has not completed, kept in a small file beside the
// preferences so that they outlive the per-run database: a paper goes in when its upload
// starts and comes out when the upload succeeds. A damaged file counts as an empty queue.
class MachineExamPendingUploads {
public:
    // The queue file of the installed context.
    MachineExamPendingUploads();
    explicit MachineExamPendingUploads(QString path);

    const QString& path() const { return file_.path(); }
    std::vector<AiPaper> papers() const;
    // Replaces the entry of the same id; a failed write is logged and changes nothing.
    void put(const AiPaper& paper);
    void remove(const QString& paperId);

private:
    PendingUploadFile file_;
};
