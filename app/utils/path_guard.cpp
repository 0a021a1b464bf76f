#include "utils/path_guard.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "utils/clog.h"

namespace PathGuard {

bool isSafeComponent(const QString& name) {
    // A leading "-" would read as an option to the programs handed the path.
    if (name.isEmpty() || name == "." || name == ".." || name.startsWith(u'-') ||
        name.toUtf8().size() > kMaxComponentBytes) {
        return false;
    }
    for (const QChar c : name) {
        if (c == '/' || c == '\\' || c == ':' || c.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

bool isSafePaperId(const QString& id) {
    // "\\z": "$" would also match before a final line feed.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_-]{0,63}\\z"));
    return pattern.match(id).hasMatch();
}

bool isInside(const QString& path, const QString& root) {
    // canonicalFilePath() resolves links and answers empty for paths that do not exist.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonicalPath.isEmpty() || canonicalPath == canonicalRoot) {
        return false;
    }
    const QString prefix = canonicalRoot.endsWith('/') ? canonicalRoot : canonicalRoot + '/';
    return canonicalPath.startsWith(prefix);
}

bool removeTreeWithin(const QString& folder, const QStringList& roots) {
    for (const QString& root : roots) {
        if (isInside(folder, root)) {
            return QDir(QFileInfo(folder).canonicalFilePath()).removeRecursively();
        }
    }
    clog("Refused to delete a folder outside the application's folders: " + folder);
    return false;
}

}  // namespace PathGuard
