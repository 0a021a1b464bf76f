#pragma once

#include <optional>

#include <QCoroTask>
#include <QMap>
#include <QSet>
#include <QString>

#include "network/sentence_800/sentence_models.h"

// The endpoints of the common-sentence service, the learner's mastered and favourite sentences
// as this run knows them, and the feature's two local files.
namespace sentence800 {

// The folder of the feature's files: $HOME when it is set and not empty, else the working
// folder.
QString sentenceFilesFolder();

class SentenceApi {
public:
    // Every request names the logged-in learner; with nobody logged in each operation throws
    // NoLoggedInUserError (entity/train_ai_paper.h) and sends nothing. Envelope failures throw
    // ApiException, a missing reply HttpRequestError (network/sentence_800/http_client.h).
    static QCoro::Task<DailyListData> getDailyList();
    static QCoro::Task<PagedSentenceData> getAllList();
    static QCoro::Task<PagedSentenceData> getFavoriteList();
    static QCoro::Task<UserStat> getUserStat();
    static QCoro::Task<PagedPracticeRecordData> getPracticeRecords();
    static QCoro::Task<void> deletePracticeRecord(QString practiceId);
    // The answer decides the cached flag, not the direction asked for.
    static QCoro::Task<ToggleFavoriteResult> toggleFavorite(QString sentenceNumber);
    // The answer decides the cached flag, which is saved to the learner's state file.
    static QCoro::Task<ToggleMasteredResult> toggleMastered(SentencePracticeType practiceType,
                                                            QString sentenceNumber);
    static QCoro::Task<SentencePracticeFinishResponse> finishRound(
        SentencePracticeFinishRequest request);

    // The caches of the learner they were last bound to (`_syncCacheUser`). The mastered states
    // override the server's flags wherever sentences are shown.
    static QSet<QString>& masteredSentenceNumbers();
    static QMap<QString, bool>& masteredSentenceStates();
    // Favourites toggled in this run; never saved.
    static QSet<QString>& favoritedSentenceNumbers();

    // The logged-in learner's id, trimmed; throws NoLoggedInUserError when there is none.
    static QString _userId();
    // Binds the caches to the logged-in learner, emptying them when another one was bound;
    // true when they were emptied so. Throws NoLoggedInUserError when nobody is logged in.
    static bool _syncCacheUser();
    // Fills the mastered caches from the learner's state file: an object of number -> flag, or
    // a list of mastered numbers. A missing or unreadable file leaves the caches as they are.
    static QCoro::Task<void> loadMasteredFromDisk();
    // Replaces the learner's state file with the mastered states; a failed write keeps the old
    // file.
    static QCoro::Task<void> saveMasteredToDisk();
    // The state file of a learner; none for an id that cannot stand as a file name.
    static std::optional<QString> _masteredStateFileForUser(const QString& userId);
};

// The home page's last tab and category, in one file for whoever uses this computer.
class SentencePracticePreferenceStore {
public:
    static QString prefFile();
    // Deletes the file when it is there; never fails.
    static QCoro::Task<void> clear();
};

}  // namespace sentence800
