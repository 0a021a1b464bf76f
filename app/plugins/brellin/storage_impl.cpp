#include "plugins/brellin/storage_impl.h"

#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Moves a file that holds bytes aside as "<path>.damaged-<time stamp>", never over an earlier
// copy.
void storageImplKeepDamaged(const QString& path) {
    if (QFileInfo(path).size() == 0) {
        return;
    }
    const QString stamped =
        path + QStringLiteral(".damaged-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString kept = stamped;
    for (int copy = 1; QFileInfo::exists(kept); ++copy) {
        kept = stamped + QLatin1Char('-') + QString::number(copy);
    }
    if (QFile::rename(path, kept)) {
        clog(QStringLiteral("damaged box file kept as %1").arg(kept));
    } else {
        clog(QStringLiteral("damaged box file %1 could not be kept").arg(path));
    }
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
    std::optional<JsonMap> recovered = recoverFromBackup();
    if (!recovered) {
        // Nothing readable is left: keep what the files held before the fresh box replaces it.
        storageImplKeepDamaged(filePath(false));
        storageImplKeepDamaged(filePath(true));
    }
    contents_ = std::move(recovered).value_or(JsonMap());
    return flush();
}

std::optional<JsonMap> StorageImpl::decode(const QByteArray& bytes) {
    auto decoded = nlohmann::ordered_json::parse(bytes.toStdString(), nullptr, false);
    return decoded.is_object() ? std::optional(JsonMap(decoded)) : std::nullopt;
}

std::optional<JsonMap> StorageImpl::recoverFromBackup() const {
    const QByteArray bytes = storageImplReadAll(filePath(true)).value_or(QByteArray());
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    const auto decoded = nlohmann::ordered_json::parse(bytes.toStdString(), nullptr, false);
    if (decoded.is_object()) {
        return JsonMap(decoded);
    }
    if (!decoded.is_null()) {
        printToConsole(QStringLiteral("Can not recover Corrupted box"));
    }
    return std::nullopt;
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
