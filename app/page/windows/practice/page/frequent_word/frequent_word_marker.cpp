#include "page/windows/practice/page/frequent_word/frequent_word_marker.h"

#include "lib_base/utils/sp_util.h"
#include "new/utils/user_util.h"

std::optional<QString> FrequentWordMarker::key() const {
    const QString userId = UserUtil::user().userId;
    if (userId.isEmpty()) {
        return std::nullopt;
    }
    return name_ + QLatin1Char('_') + userId;
}

bool FrequentWordMarker::exists() const {
    const std::optional<QString> learnerKey = key();
    if (!learnerKey) {
        return false;
    }
    try {
        return preferences_.getBool(*learnerKey);
    } catch (const PreferenceKindError&) {
        return false;  // a value of another kind is no mark
    }
}

std::optional<QString> FrequentWordMarker::save() const {
    const std::optional<QString> learnerKey = key();
    if (!learnerKey) {
        return QStringLiteral("no signed-in learner");
    }
    if (!preferences_.putBool(*learnerKey, true)) {
        // What is not on disk is not kept either: the next visit asks again.
        preferences_.remove(*learnerKey);
        return QStringLiteral("the preferences could not be saved");
    }
    return std::nullopt;
}
