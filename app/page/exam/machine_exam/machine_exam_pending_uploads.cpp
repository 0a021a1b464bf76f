/*
 * Converts papers to and from JSON and leaves the storing to a `PendingUploadFile`, whose entries
 * are told apart by their "id" field.
 */
#include "page/exam/machine_exam/machine_exam_pending_uploads.h"

#include <utility>

MachineExamPendingUploads::MachineExamPendingUploads()
    : MachineExamPendingUploads(PendingUploadFile::besidePreferences(
          QStringLiteral("machine_exam_pending_uploads.json"))) {}

MachineExamPendingUploads::MachineExamPendingUploads(QString path) : file_(std::move(path), "id") {}

std::vector<AiPaper> MachineExamPendingUploads::papers() const {
    // Reads from the file on each call, so the returned papers are copies; changing one needs a
    // `put()`.
    return file_.readEach(
        [](const nlohmann::ordered_json& entry) { return AiPaper::fromJson(entry); });
}

void MachineExamPendingUploads::put(const AiPaper& paper) {
    file_.put(paper.toJson());
}

void MachineExamPendingUploads::remove(const QString& paperId) {
    file_.remove(paperId);
}
