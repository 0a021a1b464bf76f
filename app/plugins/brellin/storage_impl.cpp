#include "plugins/brellin/storage_impl.h"

#include <utility>

#include <QDir>
#include <nlohmann/json.hpp>

#include "lib_base/utils/local_json_file.h"
#include "lib_base/utils/owner_only_file.h"
#include "utils/clog.h"
#include "utils/console_print.h"

namespace {

// A box file as a JSON object. An empty one counts as missing: a box is never written empty, but
// an emptied main file leaves the backup to recover from.
LocalJsonFile::Read storageImplRead(const QString& path) {
    return LocalJsonFile::read(path, LocalJsonFile::Shape::object,
                               LocalJsonFile::EmptyFile::absent);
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
    const LocalJsonFile::Read main = storageImplRead(filePath(false));
    if (main.isRead()) {
        contents_ = JsonMap(main.document);
        return true;
    }
    const LocalJsonFile::Read backup = storageImplRead(filePath(true));
    if (!main.isDamaged() && backup.state == LocalJsonFile::Read::State::absent) {
        return flush();  // a new box
    }
    printToConsole(QStringLiteral("Corrupted box, recovering backup file"));
    if (backup.isRead()) {
        contents_ = JsonMap(backup.document);
        return flush();
    }
    // Nothing readable is left: keep what the files held before the fresh box replaces it.
    for (const auto& [read, path] :
         {std::pair(&main, filePath(false)), std::pair(&backup, filePath(true))}) {
        if (read->isDamaged()) {
            LocalJsonFile::setAside(path, read->reason);
        }
    }
    return flush();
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
