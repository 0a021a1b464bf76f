#include "utils/pending_upload_file.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QDir>
#include <QFileInfo>

#include "framework/app_context.h"
#include "lib_base/utils/local_json_file.h"
#include "lib_base/utils/local_record_damage_notice.h"
#include "lib_base/utils/owner_only_file.h"

namespace {

// The list the file holds, empty when there is none. A damaged file is set aside first, the
// learner told that waiting uploads may be lost; none when it could not be, so that no write
// replaces it.
std::optional<std::vector<nlohmann::ordered_json>> pendingUploadList(const QString& path) {
    const LocalJsonFile::Read read = LocalJsonFile::read(path, LocalJsonFile::Shape::list);
    if (read.isRead()) {
        return std::vector<nlohmann::ordered_json>(read.document.begin(), read.document.end());
    }
    if (read.isDamaged() &&
        !LocalRecordDamageNotice::instance().setAsideAndReport(path, read.reason)) {
        return std::nullopt;
    }
    return std::vector<nlohmann::ordered_json>();
}

bool pendingUploadWrite(const QString& path, const std::vector<nlohmann::ordered_json>& entries) {
    if (!pendingUploadList(path)) {
        return false;
    }
    const nlohmann::ordered_json document(entries);
    const QString error = OwnerOnlyFile::replace(path, QByteArray::fromStdString(document.dump()));
    if (!error.isEmpty()) {
        clog(QStringLiteral("pending uploads not written error=") + error);
        return false;
    }
    return true;
}

}  // namespace

PendingUploadFile::PendingUploadFile(QString path, std::string idKey)
    : path_(std::move(path)), idKey_(std::move(idKey)) {}

QString PendingUploadFile::besidePreferences(const QString& fileName) {
    return QFileInfo(appContext().options().preferencesFile).dir().filePath(fileName);
}

QString PendingUploadFile::setAsidePath() const {
    const QFileInfo info(path_);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".set_aside.json"));
}

std::vector<nlohmann::ordered_json> PendingUploadFile::entries() const {
    return pendingUploadList(path_).value_or(std::vector<nlohmann::ordered_json>());
}

std::vector<nlohmann::ordered_json> PendingUploadFile::setAsideEntries() const {
    return pendingUploadList(setAsidePath()).value_or(std::vector<nlohmann::ordered_json>());
}

std::string PendingUploadFile::idOf(const nlohmann::ordered_json& entry) const {
    const auto found = entry.is_object() ? entry.find(idKey_) : entry.end();
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool PendingUploadFile::put(nlohmann::ordered_json entry) const {
    std::vector<nlohmann::ordered_json> stored = entries();
    const std::string id = idOf(entry);
    std::erase_if(stored, [this, &id](const nlohmann::ordered_json& e) { return idOf(e) == id; });
    stored.push_back(std::move(entry));
    return write(stored);
}

bool PendingUploadFile::remove(const QString& id) const {
    std::vector<nlohmann::ordered_json> stored = entries();
    const std::string wanted = id.toStdString();
    if (std::erase_if(stored, [this, &wanted](const nlohmann::ordered_json& e) {
            return idOf(e) == wanted;
        }) == 0) {
        return true;
    }
    return write(stored);
}

void PendingUploadFile::setAside(const nlohmann::ordered_json& entry, const QString& reason) const {
    std::vector<nlohmann::ordered_json> aside = setAsideEntries();
    aside.push_back(nlohmann::ordered_json{{"entry", entry}, {"reason", reason.toStdString()}});
    // Kept first, so a failure between the two writes leaves the entry in one list at least.
    if (!pendingUploadWrite(setAsidePath(), aside)) {
        clog(QStringLiteral("pending upload not set aside, reason=") + reason);
        return;
    }
    std::vector<nlohmann::ordered_json> stored = entries();
    std::erase(stored, entry);
    write(stored);
    clog(QStringLiteral("pending upload set aside id=") + QString::fromStdString(idOf(entry)) +
         QStringLiteral(" reason=") + reason);
}

bool PendingUploadFile::write(const std::vector<nlohmann::ordered_json>& entries) const {
    return pendingUploadWrite(path_, entries);
}
