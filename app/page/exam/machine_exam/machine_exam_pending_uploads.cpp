#include "page/exam/machine_exam/machine_exam_pending_uploads.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "lib_base/utils/owner_only_file.h"
#include "utils/clog.h"

namespace {

QString pendingUploadsDefaultPath() {
    return QFileInfo(appContext().options().preferencesFile)
        .dir()
        .filePath(QStringLiteral("machine_exam_pending_uploads.json"));
}

}  // namespace

MachineExamPendingUploads::MachineExamPendingUploads()
    : MachineExamPendingUploads(pendingUploadsDefaultPath()) {}

MachineExamPendingUploads::MachineExamPendingUploads(QString path) : path_(std::move(path)) {}

std::vector<AiPaper> MachineExamPendingUploads::papers() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const auto document =
        nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    std::vector<AiPaper> papers;
    if (!document.is_array()) {
        clog(QStringLiteral("pending uploads unreadable, path=") + path_);
        return papers;
    }
    for (const auto& entry : document) {
        try {
            papers.push_back(AiPaper::fromJson(entry));
        } catch (const std::exception& error) {
            clog(QStringLiteral("pending upload entry skipped error=") +
                 QString::fromUtf8(error.what()));
        }
    }
    return papers;
}

void MachineExamPendingUploads::put(const AiPaper& paper) {
    std::vector<AiPaper> queued = papers();
    std::erase_if(queued, [&paper](const AiPaper& entry) { return entry.id == paper.id; });
    queued.push_back(paper);
    write(queued);
}

void MachineExamPendingUploads::remove(const QString& paperId) {
    std::vector<AiPaper> queued = papers();
    const auto removed =
        std::erase_if(queued, [&paperId](const AiPaper& entry) { return entry.id == paperId; });
    if (removed > 0) {
        write(queued);
    }
}

void MachineExamPendingUploads::write(const std::vector<AiPaper>& papers) {
    nlohmann::ordered_json document = nlohmann::ordered_json::array();
    for (const AiPaper& paper : papers) {
        document.push_back(paper.toJson());
    }
    const QString error = OwnerOnlyFile::replace(path_, QByteArray::fromStdString(document.dump()));
    if (!error.isEmpty()) {
        clog(QStringLiteral("pending uploads not written error=") + error);
    }
}
