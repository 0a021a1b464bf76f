#include "lib_base/utils/local_json_file.h"

#include <algorithm>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "generated/json/base/bounded_json.h"
#include "utils/clog.h"

namespace {

using LocalJson = nlohmann::ordered_json;

LocalJsonFile::Read localJsonDamaged(const QString& reason) {
    return {LocalJsonFile::Read::State::damaged, LocalJson(), reason};
}

// What the file holds, up to `limit` bytes. The size the file system reports sizes the first
// read; reading goes on while the file gives more, so a size that is wrong cuts nothing short.
QByteArray localJsonReadUpTo(QFile& file, qint64 limit) {
    constexpr qint64 kFurtherStep = qint64(64) * 1024;
    QByteArray bytes;
    qint64 step = std::clamp<qint64>(file.size() + 1, 1, limit);
    while (bytes.size() < limit) {
        const QByteArray more = file.read(std::min(step, limit - bytes.size()));
        if (more.isEmpty()) {
            break;
        }
        bytes += more;
        step = kFurtherStep;
    }
    return bytes;
}

// Why a decoded document is not of the shape; empty when it is.
QString localJsonShapeMismatch(const LocalJson& document, LocalJsonFile::Shape shape) {
    using Shape = LocalJsonFile::Shape;
    const bool object = shape == Shape::object;
    if (shape == Shape::any || (object ? document.is_object() : document.is_array())) {
        return QString();
    }
    return QStringLiteral("holds a JSON %1 where %2 belongs")
        .arg(QString::fromUtf8(document.type_name()),
             object ? QStringLiteral("an object") : QStringLiteral("a list"));
}

}  // namespace

LocalJsonFile::Read LocalJsonFile::read(const QString& path, Shape shape, EmptyFile empty) {
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return localJsonDamaged(QStringLiteral("cannot be read: ") + file.errorString());
    }
    // One byte more than the cap tells a file at the cap from a larger one, whatever size the
    // file system reports.
    const QByteArray bytes = localJsonReadUpTo(file, kMaxBytes + 1);
    if (bytes.size() > kMaxBytes) {
        return localJsonDamaged(QStringLiteral("larger than %1 bytes").arg(kMaxBytes));
    }
    if (file.error() != QFileDevice::NoError) {
        return localJsonDamaged(QStringLiteral("cannot be read: ") + file.errorString());
    }
    if (bytes.isEmpty()) {
        return empty == EmptyFile::absent ? Read() : localJsonDamaged(QStringLiteral("empty"));
    }
    LocalJson document;
    try {
        document = BoundedJson::parse<LocalJson>(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const LocalJson::parse_error& error) {
        return localJsonDamaged(QString::fromUtf8(error.what()));
    }
    if (const QString mismatch = localJsonShapeMismatch(document, shape); !mismatch.isEmpty()) {
        return localJsonDamaged(mismatch);
    }
    return {Read::State::read, std::move(document), QString()};
}

std::optional<LocalJson> LocalJsonFile::readOrSetAside(const QString& path, Shape shape) {
    Read read = LocalJsonFile::read(path, shape);
    if (read.isDamaged()) {
        setAside(path, read.reason);
    }
    return read.isRead() ? std::optional(std::move(read.document)) : std::nullopt;
}

bool LocalJsonFile::setAside(const QString& path, const QString& reason) {
    const QString stamped =
        path + QStringLiteral(".damaged-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString kept = stamped;
    for (int copy = 1; QFileInfo::exists(kept); ++copy) {
        kept = stamped + QLatin1Char('-') + QString::number(copy);
    }
    if (!QFile::rename(path, kept)) {
        clog(QStringLiteral("local file %1 damaged (%2) and could not be set aside")
                 .arg(path, reason));
        return false;
    }
    if (!QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        clog(QStringLiteral("set-aside file %1 keeps wider permissions").arg(kept));
    }
    clog(QStringLiteral("local file %1 damaged (%2), set aside as %3").arg(path, reason, kept));
    return true;
}
