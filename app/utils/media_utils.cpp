#include "utils/media_utils.h"

#include <QStringList>

QString MediaUtils::getFileType(const QString& extension) {
    static const QList<std::pair<QString, QStringList>> kinds = {
        {"image", {"jpg", "jpeg", "png", "gif", "bmp", "webp", "tiff"}},
        {"word", {"doc", "docx"}},
        {"txt", {"txt"}},
        {"excel", {"xls", "xlsx"}},
    };
    const QString lower = extension.toLower();
    for (const auto& [kind, extensions] : kinds) {
        if (extensions.contains(lower)) {
            return kind;
        }
    }
    return QStringLiteral("unknown");
}

bool MediaUtils::isImage(const QString& name) {
    return getFileType(name.mid(name.lastIndexOf('.') + 1)) == "image";
}
