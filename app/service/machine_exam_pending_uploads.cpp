/*
 * Keeps exam results that still have to be uploaded in a JSON file, one entry per paper id, with
 * optional word marks beside the paper. Reads into uploads go through one converter that accepts
 * two entry layouts, while put writes only the nested one. The file object does the storing, and
 * its success flag is what put and remove return.
 */
#include "service/machine_exam_pending_uploads.h"

#include <algorithm>
#include <utility>

#include "framework/app_context.h"

namespace {

// Entries of earlier versions hold the paper alone, at the top level.
MachineExamPendingUpload machinePendingUploadFromJson(const nlohmann::ordered_json& entry) {
    // A "paper" member marks the nested layout; without it the entry itself is parsed as the paper
    // and has no marks.
    const auto paper = entry.find("paper");
    if (paper == entry.end()) {
        return {AiPaper::fromJson(entry), std::nullopt};
    }
    MachineExamPendingUpload upload{AiPaper::fromJson(*paper), std::nullopt};
    // Marks that are missing or not a string are left out. Without the type check, get would throw
    // and the readable paper would be lost with them.
    if (const auto marks = entry.find("wordResultJsonString");
        marks != entry.end() && marks->is_string()) {
        upload.wordResultJsonString = QString::fromStdString(marks->get<std::string>());
    }
    return upload;
}

}  // namespace

// Needs a running application context, which supplies the damage notice; the other constructor
// takes both path and notice from its caller.
MachineExamPendingUploads::MachineExamPendingUploads()
    : MachineExamPendingUploads(
          PendingUploadFile::besidePreferences(QStringLiteral("machine_exam_pending_uploads.json")),
          appContext().localRecordDamageNotice()) {}

MachineExamPendingUploads::MachineExamPendingUploads(QString path,
                                                     LocalRecordDamageNotice& damageNotice)
    : file_(std::move(path), "id", damageNotice) {}

std::vector<MachineExamPendingUpload> MachineExamPendingUploads::uploads() const {
    return file_.readEach(machinePendingUploadFromJson);
}

QCoro::Task<std::vector<MachineExamPendingUpload>> MachineExamPendingUploads::uploadsInTurns()
    const {
    return PendingUploadFile::readEachInTurns(file_, &machinePendingUploadFromJson);
}

std::vector<AiPaper> MachineExamPendingUploads::papers() const {
    std::vector<AiPaper> papers;
    // The loop keeps the returned vector alive, and its papers can be moved out because nobody
    // else holds it.
    for (MachineExamPendingUpload& upload : uploads()) {
        papers.push_back(std::move(upload.paper));
    }
    return papers;
}

bool MachineExamPendingUploads::holds(const QString& paperId) const {
    // Checks the stored entry without converting it, so an entry whose paper cannot be parsed
    // still counts as held.
    return file_.entryOf(paperId).has_value();
}

bool MachineExamPendingUploads::put(const AiPaper& paper,
                                    std::optional<QString> wordResultJsonString) {
    // Saving a paper again without marks must not wipe those already stored: after put(paper,
    // marks), a later put(paper) reads the old entry and carries its marks over.
    if (!wordResultJsonString) {
        if (const std::optional<nlohmann::ordered_json> stored = file_.entryOf(paper.id)) {
            try {
                wordResultJsonString = machinePendingUploadFromJson(*stored).wordResultJsonString;
            } catch (const std::exception&) {
                // An unreadable entry has no marks to keep; the new one replaces it.
            }
        }
    }
    // The id is repeated at the top level because entries are looked up there, not inside the
    // paper.
    nlohmann::ordered_json entry{{"id", paper.id.toStdString()}, {"paper", paper.toJson()}};
    if (wordResultJsonString) {
        entry["wordResultJsonString"] = wordResultJsonString->toStdString();
    }
    return file_.put(std::move(entry));
}

bool MachineExamPendingUploads::remove(const QString& paperId) {
    return file_.remove(paperId);
}

void MachineExamPendingUploads::setAside(const QString& paperId, const QString& reason) {
    const std::string id = paperId.toStdString();
    for (const nlohmann::ordered_json& entry : file_.entries()) {
        // value() throws on anything but an object, hence the check before it. The loop does not
        // stop at the first match, so every entry with this id is set aside.
        if (entry.is_object() && entry.value("id", std::string()) == id) {
            file_.setAside(entry, reason);
        }
    }
}
