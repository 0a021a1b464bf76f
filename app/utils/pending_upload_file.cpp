#include "utils/pending_upload_file.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/app_context.h"
#include "lib_base/utils/owner_only_file.h"

PendingUploadFile::PendingUploadFile(QString path, std::string idKey)
    : path_(std::move(path)), idKey_(std::move(idKey)) {}

QString PendingUploadFile::besidePreferences(const QString& fileName) {
    return QFileInfo(appContext().options().preferencesFile).dir().filePath(fileName);
}

std::vector<nlohmann::ordered_json> PendingUploadFile::entries() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const auto document =
        nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!document.is_array()) {
        clog(QStringLiteral("pending uploads unreadable, path=") + path_);
        return {};
    }
    return std::vector<nlohmann::ordered_json>(document.begin(), document.end());
}

std::string PendingUploadFile::idOf(const nlohmann::ordered_json& entry) const {
    const auto found = entry.find(idKey_);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void PendingUploadFile::put(nlohmann::ordered_json entry) {
    std::vector<nlohmann::ordered_json> stored = entries();
    const std::string id = idOf(entry);
    std::erase_if(stored, [this, &id](const nlohmann::ordered_json& e) { return idOf(e) == id; });
    stored.push_back(std::move(entry));
    write(stored);
}

void PendingUploadFile::remove(const QString& id) {
    std::vector<nlohmann::ordered_json> stored = entries();
    const std::string wanted = id.toStdString();
    if (std::erase_if(stored, [this, &wanted](const nlohmann::ordered_json& e) {
            return idOf(e) == wanted;
        }) > 0) {
        write(stored);
    }
}

void PendingUploadFile::write(const std::vector<nlohmann::ordered_json>& entries) {
    const nlohmann::ordered_json document(entries);
    const QString error = OwnerOnlyFile::replace(path_, QByteArray::fromStdString(document.dump()));
    if (!error.isEmpty()) {
        clog(QStringLiteral("pending uploads not written error=") + error);
    }
}
