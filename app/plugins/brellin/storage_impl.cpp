#include "plugins/brellin/storage_impl.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>

#include "lib_base/utils/owner_only_file.h"
#include "utils/clog.h"
#include "utils/console_print.h"

namespace {

// The whole file: empty when it is missing, none when it cannot be read.
std::optional<QByteArray> storageImplReadAll(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return QByteArray();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

}  // namespace

StorageImpl::StorageImpl(QString folder, QString fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

QString StorageImpl::filePath(bool backup) const {
    return QDir(folder_).filePath(fileName_ +
                                  (backup ? QStringLiteral(".bak") : QStringLiteral(".gs")));
}

bool StorageImpl::init() {
    contents_ = JsonMap();
    const auto bytes = storageImplReadAll(filePath(false));
    if (!bytes) {
        clog(QStringLiteral("box %1 cannot be read").arg(fileName_));
        return false;
    }
    if (bytes->isEmpty()) {
        // A new box, unless an emptied main file left a backup behind.
        if (storageImplReadAll(filePath(true)).value_or(QByteArray()).isEmpty()) {
            return flush();
        }
    } else if (auto contents = decode(*bytes)) {
        contents_ = std::move(*contents);
        return true;
    }
    printToConsole(QStringLiteral("Corrupted box, recovering backup file"));
    contents_ = recoverFromBackup();
    return flush();
}

std::optional<JsonMap> StorageImpl::decode(const QByteArray& bytes) {
    auto decoded = nlohmann::ordered_json::parse(bytes.toStdString(), nullptr, false);
    return decoded.is_object() ? std::optional(JsonMap(decoded)) : std::nullopt;
}

JsonMap StorageImpl::recoverFromBackup() const {
    const QByteArray bytes = storageImplReadAll(filePath(true)).value_or(QByteArray());
    if (bytes.isEmpty()) {
        return JsonMap();
    }
    const auto decoded = nlohmann::ordered_json::parse(bytes.toStdString(), nullptr, false);
    if (decoded.is_object()) {
        return JsonMap(decoded);
    }
    if (!decoded.is_null()) {
        printToConsole(QStringLiteral("Can not recover Corrupted box"));
    }
    return JsonMap();
}

bool StorageImpl::flush() const {
    const QByteArray bytes = QByteArray::fromStdString(contents_.json().dump());
    const QString error = OwnerOnlyFile::replace(filePath(false), bytes);
    if (!error.isEmpty()) {
        clog(QStringLiteral("box %1 not written: %2").arg(fileName_, error));
        return false;
    }
    const QString backupError = OwnerOnlyFile::replace(filePath(true), bytes);
    if (!backupError.isEmpty()) {
        clog(QStringLiteral("box backup %1 not written: %2").arg(fileName_, backupError));
    }
    return true;
}
