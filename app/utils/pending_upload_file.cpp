#include "utils/pending_upload_file.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/app_context.h"
#include "generated/json/base/bounded_json.h"
#include "http/network_session.h"
#include "lib_base/utils/local_json_file.h"
#include "lib_base/utils/local_record_damage_notice.h"
#include "lib_base/utils/owner_only_file.h"

namespace {

using PendingJson = nlohmann::ordered_json;

// Entry files are "<sequence>-<key>.json": the sequence, the time of the entry's first put,
// orders them oldest first; the key, a digest of the entry's id, names one entry without letting
// an id from outside steer a path. Learners' folders are named by a digest of their id too.
constexpr int kPendingSequenceDigits = 16;

QString pendingDigest(const QByteArray& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(32));
}

// One folder of entry files.
class PendingEntryFolder {
public:
    PendingEntryFolder(QString folder, LocalRecordDamageNotice& damageNotice)
        : folder_(std::move(folder)), damageNotice_(damageNotice) {}

    QString filePath(const QString& name) const { return QDir(folder_).filePath(name); }

    // Oldest first. Links are not entries: nothing the program wrote is one.
    QStringList names() const {
        return QDir(folder_).entryList({QStringLiteral("*-*.json")}, QDir::Files | QDir::NoSymLinks,
                                       QDir::Name);
    }

    // The file of the entry of this id; empty when there is none.
    QString nameOf(const std::string& id) const {
        const QString suffix = QLatin1Char('-') + pendingDigest(QByteArray::fromStdString(id)) +
                               QStringLiteral(".json");
        const QStringList present = names();
        const auto found = std::ranges::find_if(
            present, [&suffix](const QString& name) { return name.endsWith(suffix); });
        return found == present.end() ? QString() : *found;
    }

    // A name for a new entry of this id, after every name there is.
    QString freshName(const std::string& id) const {
        const QStringList present = names();
        qint64 sequence = QDateTime::currentMSecsSinceEpoch();
        if (!present.isEmpty()) {
            sequence =
                std::max(sequence, present.last().left(kPendingSequenceDigits).toLongLong() + 1);
        }
        return QStringLiteral("%1-%2.json")
            .arg(sequence, kPendingSequenceDigits, 10, QLatin1Char('0'))
            .arg(pendingDigest(QByteArray::fromStdString(id)));
    }

    // None when the file is gone or damaged; a damaged one is set aside, the learner told.
    std::optional<PendingJson> read(const QString& name) const {
        const QString path = filePath(name);
        LocalJsonFile::Read read = LocalJsonFile::read(path, LocalJsonFile::Shape::any);
        if (read.isDamaged()) {
            damageNotice_.setAsideAndReport(path, read.reason);
        }
        return read.isRead() ? std::optional(std::move(read.document)) : std::nullopt;
    }

    std::vector<PendingJson> readAll() const {
        std::vector<PendingJson> read;
        for (const QString& name : names()) {
            if (std::optional<PendingJson> entry = this->read(name)) {
                read.push_back(std::move(*entry));
            }
        }
        return read;
    }

    // Writes the entry as its reader takes it, or nothing. The error text, empty on success.
    QString write(const QString& name, const PendingJson& entry) const {
        const std::string text = entry.dump();
        if (text.size() > static_cast<std::size_t>(LocalJsonFile::kMaxBytes)) {
            return QStringLiteral("larger than %1 bytes").arg(LocalJsonFile::kMaxBytes);
        }
        if (BoundedJson::nestsTooDeep(text)) {
            return QStringLiteral("nested deeper than %1 levels").arg(BoundedJson::kMaxDepth);
        }
        if (const QString error = OwnerOnlyFile::makeFolder(folder_); !error.isEmpty()) {
            return error;
        }
        return OwnerOnlyFile::replace(filePath(name), QByteArray::fromStdString(text));
    }

    // Whether the entry is gone.
    bool remove(const QString& name) const {
        QFile file(filePath(name));
        if (!file.exists() || file.remove()) {
            return true;
        }
        clog(QStringLiteral("pending upload not removed: ") + file.fileName() +
             QStringLiteral(" error=") + file.errorString());
        return false;
    }

private:
    QString folder_;
    LocalRecordDamageNotice& damageNotice_;
};

// Puts the entry in place of the one of the same id, else after the others.
bool pendingPut(const PendingEntryFolder& folder, const std::string& id, const PendingJson& entry) {
    const QString present = folder.nameOf(id);
    const QString error = folder.write(present.isEmpty() ? folder.freshName(id) : present, entry);
    if (!error.isEmpty()) {
        clog(QStringLiteral("pending upload not written id=") + QString::fromStdString(id) +
             QStringLiteral(" error=") + error);
        return false;
    }
    return true;
}

// Takes the list file of earlier versions apart, `move` keeping each entry, and removes it once
// every entry is kept. A damaged list is set aside, the learner told.
void pendingTakeApart(const QString& listPath, LocalRecordDamageNotice& damageNotice,
                      const std::function<bool(const PendingJson&)>& move) {
    const LocalJsonFile::Read read = LocalJsonFile::read(listPath, LocalJsonFile::Shape::list);
    if (read.isDamaged()) {
        damageNotice.setAsideAndReport(listPath, read.reason);
        return;
    }
    if (!read.isRead()) {
        return;
    }
    for (const PendingJson& entry : read.document) {
        if (!move(entry)) {
            return;  // the next use takes it apart again; a kept entry is then replaced
        }
    }
    if (!QFile::remove(listPath)) {
        clog(QStringLiteral("pending uploads of an earlier version kept and not removed: ") +
             listPath);
        return;
    }
    clog(QStringLiteral("pending uploads of an earlier version kept one file each: ") + listPath +
         QStringLiteral(" count=") + QString::number(read.document.size()));
}

}  // namespace

PendingUploadFile::PendingUploadFile(QString path, std::string idKey,
                                     LocalRecordDamageNotice& damageNotice)
    : path_(std::move(path)),
      idKey_(std::move(idKey)),
      learner_(networkSession().userId()),
      damageNotice_(&damageNotice) {}

QString PendingUploadFile::besidePreferences(const QString& fileName) {
    return QFileInfo(appContext().options().preferencesFile).dir().filePath(fileName);
}

QString PendingUploadFile::entriesFolder() const {
    const QFileInfo info(path_);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_entries/") +
                               pendingDigest(learner_.toUtf8()));
}

QString PendingUploadFile::setAsidePath() const {
    const QFileInfo info(path_);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_set_aside"));
}

void PendingUploadFile::takeApartEarlierList() const {
    const QFileInfo info(path_);
    const QString earlierAside =
        info.dir().filePath(info.completeBaseName() + QStringLiteral(".set_aside.json"));
    if (QFileInfo::exists(earlierAside)) {
        const PendingEntryFolder aside(setAsidePath(), *damageNotice_);
        pendingTakeApart(earlierAside, *damageNotice_, [this, &aside](const PendingJson& kept) {
            const std::string id =
                idOf(kept.is_object() ? kept.value("entry", PendingJson()) : kept);
            return aside.write(aside.freshName(id), kept).isEmpty();
        });
    }
    // Nobody signed in: the list waits for its learner, unless it is damaged.
    if (!info.exists() ||
        (learner_.isEmpty() && LocalJsonFile::read(path_, LocalJsonFile::Shape::list).isRead())) {
        return;
    }
    const PendingEntryFolder folder(entriesFolder(), *damageNotice_);
    pendingTakeApart(path_, *damageNotice_, [this, &folder](const PendingJson& entry) {
        return pendingPut(folder, idOf(entry), entry);
    });
}

std::vector<PendingJson> PendingUploadFile::entries() const {
    takeApartEarlierList();
    return PendingEntryFolder(entriesFolder(), *damageNotice_).readAll();
}

QStringList PendingUploadFile::entryNames() const {
    takeApartEarlierList();
    return PendingEntryFolder(entriesFolder(), *damageNotice_).names();
}

std::optional<PendingJson> PendingUploadFile::entryNamed(const QString& name) const {
    return PendingEntryFolder(entriesFolder(), *damageNotice_).read(name);
}

std::optional<PendingJson> PendingUploadFile::entryOf(const QString& id) const {
    takeApartEarlierList();
    const PendingEntryFolder folder(entriesFolder(), *damageNotice_);
    const QString name = folder.nameOf(id.toStdString());
    return name.isEmpty() ? std::nullopt : folder.read(name);
}

std::vector<PendingJson> PendingUploadFile::setAsideEntries() const {
    takeApartEarlierList();
    return PendingEntryFolder(setAsidePath(), *damageNotice_).readAll();
}

std::string PendingUploadFile::idOf(const PendingJson& entry) const {
    const auto found = entry.is_object() ? entry.find(idKey_) : entry.end();
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool PendingUploadFile::put(PendingJson entry) const {
    takeApartEarlierList();
    return pendingPut(PendingEntryFolder(entriesFolder(), *damageNotice_), idOf(entry), entry);
}

bool PendingUploadFile::remove(const QString& id) const {
    takeApartEarlierList();
    const PendingEntryFolder folder(entriesFolder(), *damageNotice_);
    const QString name = folder.nameOf(id.toStdString());
    return name.isEmpty() || folder.remove(name);
}

bool PendingUploadFile::removeNamed(const QString& name) const {
    return PendingEntryFolder(entriesFolder(), *damageNotice_).remove(name);
}

void PendingUploadFile::setAside(const PendingJson& entry, const QString& reason) const {
    const std::string id = idOf(entry);
    const PendingEntryFolder aside(setAsidePath(), *damageNotice_);
    const PendingJson kept{{"entry", entry}, {"reason", reason.toStdString()}};
    // Kept first, so a failure between the two steps leaves the entry in one place at least.
    if (const QString error = aside.write(aside.freshName(id), kept); !error.isEmpty()) {
        clog(QStringLiteral("pending upload not set aside, reason=") + reason +
             QStringLiteral(" error=") + error);
        return;
    }
    // Only the entry as it was read: one put again meanwhile stays queued.
    const PendingEntryFolder folder(entriesFolder(), *damageNotice_);
    const QString name = folder.nameOf(id);
    if (!name.isEmpty() && folder.read(name) == entry) {
        folder.remove(name);
    }
    clog(QStringLiteral("pending upload set aside id=") + QString::fromStdString(id) +
         QStringLiteral(" reason=") + reason);
}
