/*
 * Records that the local word bank has changes to save and writes the whole bank to object
 * storage. A change sets the mark in memory and in the preferences; an upload pass reads the bank,
 * stores it as one JSON file, registers the file's address and only then clears the mark. The
 * counter markedChanges_ tells a pass whether changes came after its read. Session tickets are
 * checked after the waits, since the provider may be gone or the user signed out by then.
 */
#include <exception>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/test_word_dao.h"
#include "http/network_session.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "service/train_serivce.h"
#include "utils/clog.h"
#include "utils/oss_object_keys.h"
#include "utils/oss_utils.h"
#include "utils/path_guard.h"

namespace {

// The user id enters the preference name only as one safe name component.
std::optional<QString> pendingSyncKeyOf(const QString& userId) {
    if (!PathGuard::isSafeComponent(userId)) {
        return std::nullopt;
    }
    return PreferenceKeys::desktopFrequentWordSyncPending(userId);
}

// A stored value of another kind counts as no mark, so the load can go on; other exceptions reach
// the caller.
bool storedPendingMark(const SpUtil& preferences, const QString& key) {
    try {
        return preferences.getBool(key, false);
    } catch (const PreferenceKindError& error) {
        clog(QStringLiteral("desktopFrequentWordSyncPending unreadable: ") +
             QString::fromUtf8(error.what()));
        return false;
    }
}

}  // namespace

std::optional<QString> FrequentWordProvider::_trainWordsPendingSyncKey() const {
    // The key fixed at load time wins over the session's present user id, so a mark is removed
    // under the name it was set with.
    if (_pendingSyncKey) {
        return _pendingSyncKey;
    }
    return pendingSyncKeyOf(networkSession().userId());
}

QCoro::Task<void> FrequentWordProvider::markLocalTrainWordsChanged() {
    _localTrainWordsPendingSync = true;
    pendingRun_ = database_.runId();
    // Counts each call, even when the mark is already set: a running pass notices a new change by
    // the number, not by the flag.
    ++markedChanges_;
    if (const std::optional<QString> key = _trainWordsPendingSyncKey()) {
        preferences_.putBool(*key, true);
    }
    co_return;
}

void FrequentWordProvider::_loadLocalTrainWordsPendingSync() {
    _pendingSyncKey = pendingSyncKeyOf(networkSession().userId());
    bool marked = _pendingSyncKey && storedPendingMark(preferences_, *_pendingSyncKey);
    // pendingRun_ lives in memory only, so a mark left in the preferences by an earlier process
    // does not match the present run.
    if (marked && pendingRun_ != database_.runId()) {
        // The bank that held the marked changes went with its run; this one was refilled with
        // zero progress, so the stored file is the better copy.
        clog(
            QStringLiteral("desktopFrequentWordSyncPending is from an earlier run; the stored "
                           "words win"));
        preferences_.remove(*_pendingSyncKey);
        marked = false;
    }
    _localTrainWordsPendingSync = marked;
    if (!marked) {
        pendingRun_.clear();
    }
}

QCoro::Task<void> FrequentWordProvider::_clearLocalTrainWordsPendingSync() {
    _localTrainWordsPendingSync = false;
    pendingRun_.clear();
    if (const std::optional<QString> key = _trainWordsPendingSyncKey()) {
        preferences_.remove(*key);
    }
    // Reset last, because the removal above still needs it; the next mark derives the key from the
    // signed-in user again.
    _pendingSyncKey.reset();
    co_return;
}

QCoro::Task<void> FrequentWordProvider::uploadLocalTrainWordsToOnline(bool markLocalChange) {
    // Marked before the checks below, so a deferred or queued request still leaves its change
    // recorded.
    if (markLocalChange) {
        co_await markLocalTrainWordsChanged();
    }
    if (!_remoteTrainWordsLoaded) {
        clog(QStringLiteral("uploadLocalTrainWordsToOnline wait remote words status"));
        co_return;
    }
    if (_isUploadingTrainWords) {
        _uploadRequestedAgain = true;
        co_return;
    }
    const LoadGeneration::Ticket owner = session_.ticket();
    _isUploadingTrainWords = true;
    try {
        bool again = false;
        do {
            // Cleared before the pass, so that a request arriving while it waits is kept. Three
            // requests during one pass set the flag once and lead to one more pass.
            _uploadRequestedAgain = false;
            const bool written = co_await _syncLocalTrainWordsToOnline();
            if (!owner.ownerAlive()) {
                co_return;
            }
            // A failed pass ends the loop even with a request queued; the mark stays for a later
            // upload.
            again = written && _uploadRequestedAgain;
        } while (again);
    } catch (const std::exception& error) {
        clog(QStringLiteral("uploadFrequentWrongWord error: ") + QString::fromUtf8(error.what()));
        if (!owner.ownerAlive()) {
            co_return;
        }
    }
    // Reached after a caught error too; otherwise every later request would only be queued.
    _isUploadingTrainWords = false;
    _uploadRequestedAgain = false;
}

QCoro::Task<bool> FrequentWordProvider::_syncLocalTrainWordsToOnline() {
    clog(QStringLiteral("uploadLocalTrainWordsToOnline start -----"));
    const QString userId = networkSession().userId();
    if (userId.isEmpty()) {
        clog(QStringLiteral("uploadLocalTrainWordsToOnline need login"));
        co_return false;
    }
    // Refused (and logged) for an id that is no safe name component.
    const std::optional<QString> key = OssObjectKeys::practiceWordList(userId);
    if (!key) {
        co_return false;
    }
    const LoadGeneration::Ticket session = session_.ticket();
    // Changes marked after this read are not in the file.
    const uint64_t covered = markedChanges_;
    const std::vector<TestWord> words = TestWordDao(database_).getAllTrainUploadWords();
    // An empty bank is written as an empty array. dump() throws on text that is not valid UTF-8,
    // which the caller catches and logs.
    nlohmann::ordered_json file = nlohmann::ordered_json::array();
    for (const TestWord& word : words) {
        file.push_back(word.toJsonOss());
    }
    const bool stored =
        co_await OssUtils::uploadJsonString(QString::fromStdString(file.dump()), *key);
    // Comes first after the wait: no member may be touched once the provider is gone.
    if (!session.ownerAlive()) {
        co_return false;
    }
    if (!stored) {
        clog(QStringLiteral("uploadLocalTrainWordsToOnline upload failed"));
        co_return false;
    }
    // The registration goes out for the signed-in user: a session that ended meanwhile must not
    // have this file registered for whoever came next.
    if (!session.current() || networkSession().userId() != userId) {
        clog(QStringLiteral("uploadLocalTrainWordsToOnline: the session ended, not registered"));
        co_return false;
    }
    const bool registered = co_await TrainService::setWordScoreUrl(OssUtils::publicUrl(*key));
    if (!session.ownerAlive()) {
        co_return false;
    }
    // The mark stays, so the next upload repeats both storing and registering.
    if (!registered) {
        clog(QStringLiteral("uploadLocalTrainWordsToOnline setWordsUrl failed"));
        co_return false;
    }
    // After a logout the mark is gone already, and the key may be the next user's.
    if (session.current()) {
        // With covered at 4 and one change during the upload the counter is 5: the file lacks that
        // change and the mark must stay.
        if (markedChanges_ == covered) {
            co_await _clearLocalTrainWordsPendingSync();
        } else {
            clog(QStringLiteral("uploadLocalTrainWordsToOnline: changed meanwhile, still marked"));
        }
    }
    clog(QStringLiteral("uploadLocalTrainWordsToOnline testWords %1").arg(words.size()));
    // True even when the mark stays, which lets the caller run the follow-up pass.
    co_return true;
}
