/*
 * Joins the user id unchanged between fixed text; nothing is escaped or checked.
 */
#include "constant/test_config.h"

QString getFrequentWrongWordOssPath(const QString& userId) {
    return QStringLiteral("zeltest/train/word_score/") + userId + QStringLiteral("_words") +
           QStringLiteral("_desktop") + QStringLiteral(".json");
}
