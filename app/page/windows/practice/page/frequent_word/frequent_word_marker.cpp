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
        return SpUtil::getInstance().getBool(*learnerKey);
    } catch (const PreferenceKindError&) {
        return false;  // a value of another kind is no mark
    }
}

std::optional<QString> FrequentWordMarker::save() const {
    const std::optional<QString> learnerKey = key();
    if (!learnerKey) {
        return QStringLiteral("no signed-in learner");
    }
    SpUtil& store = SpUtil::getInstance();
    if (!store.putBool(*learnerKey, true)) {
        // What is not on disk is not kept either: the next visit asks again.
        store.remove(*learnerKey);
        return QStringLiteral("the preferences could not be saved");
    }
    return std::nullopt;
}
