/*
 * Keeps each user's learned course ids as a string list in the preference store. Both public
 * methods first derive the user's key and then read the list through learnedIds, which turns an
 * unreadable value into an empty list.
 */
#include "page/exam/compare_course/compare_course_learned_storage.h"

#include <optional>

#include <QStringList>

#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/user_util.h"
#include "utils/clog.h"
#include "utils/path_guard.h"

namespace {

// The user id enters the key only as one safe name component.
std::optional<QString> learnedKey() {
    const QString userId = UserUtil::user().userId;
    if (!PathGuard::isSafeComponent(userId)) {
        return std::nullopt;
    }
    return PreferenceKeys::compareCourseLearned(userId);
}

// A stored value of another kind is dropped and counts as an empty set.
QStringList learnedIds(SpUtil& store, const QString& key) {
    try {
        return store.getStringList(key);
    } catch (const PreferenceKindError& error) {
        clog(QStringLiteral("compareCourseLearned unreadable: ") + QString::fromUtf8(error.what()));
        // Removing the value lets the next read find no entry instead of failing on the wrong kind
        // again.
        store.remove(key);
        return {};
    }
}

}  // namespace

void CompareCourseLearnedStorage::markAsLearned(SpUtil& preferences, int64_t courseId) {
    const std::optional<QString> key = learnedKey();
    if (!key) {
        return;
    }
    QStringList ids = learnedIds(preferences, *key);
    const QString id = QString::number(courseId);
    // A course marked twice is stored once, and the second call writes nothing.
    if (ids.contains(id)) {
        return;
    }
    ids.append(id);
    preferences.putStringList(*key, ids);
}

int CompareCourseLearnedStorage::getLearnedCount(SpUtil& preferences) {
    const std::optional<QString> key = learnedKey();
    if (!key) {
        return 0;
    }
    QStringList ids = learnedIds(preferences, *key);
    // Counts distinct ids even if the stored list repeats one: "3", "3", "7" gives 2.
    ids.removeDuplicates();
    return static_cast<int>(ids.size());
}
