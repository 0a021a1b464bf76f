/*
 * Sorts addresses by how their trimmed text begins, without checking that anything exists there.
 */
#include "lib_audio_record/media_source_kind.h"

#include <QRegularExpression>

namespace MediaSourceKind {

bool isNetworkUrl(const QString& address) {
    const QString text = address.trimmed();
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool isFilePath(const QString& address) {
    // Compiled once. "C:\a.mp3" and "C:/a.mp3" match; "C:a.mp3" does not.
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    const QString text = address.trimmed();
    return text.startsWith(u'/') || text.startsWith(QLatin1String("file://")) ||
           drivePath.match(text).hasMatch();
}

// Case matters, and "/assets/a.mp3" is a file path instead.
bool isAssetKey(const QString& address) {
    return address.trimmed().startsWith(QLatin1String("assets/"));
}

}  // namespace MediaSourceKind
