#include "network/sentence_800/sentence_api.h"

#include <exception>

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include "entity/train_ai_paper.h"
#include "framework/app_context.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/utils/local_json_file.h"
#include "lib_base/utils/owner_only_file.h"
#include "network/sentence_800/http_client.h"
#include "new/utils/user_util.h"
#include "utils/console_print.h"
#include "utils/path_guard.h"

namespace sentence800 {

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace sentence_api_detail {

using ApiJson = nlohmann::ordered_json;

const QString kApiStateFilePrefix = QStringLiteral(".lunet_mastered_sentence_states_");
const QString kApiPreferenceFileName = QStringLiteral(".lunet_sentence_practice_pref.json");
constexpr int kApiSentencePageSize = 800;
constexpr int kApiRecordPageSize = 50;

// The caches of one application context.
struct SentenceApiCaches {
    QSet<QString> masteredSentenceNumbers;
    QMap<QString, bool> masteredSentenceStates;
    QSet<QString> favoritedSentenceNumbers;
    std::optional<QString> cacheUserId;
};

SentenceApiCaches& apiCaches() {
    return AppContext::current("The common-sentence caches").state<SentenceApiCaches>();
}

// Whether the caches are still the given learner's and that learner is still logged in: an
// answer that arrives after a change of learner must not land in the next one's caches or file.
bool apiStillBoundTo(const QString& userId) {
    return apiCaches().cacheUserId == userId && UserUtil::user().userId.trimmed() == userId;
}

ApiJson apiUserQuery() {
    return {{"userId", SentenceApi::_userId().toStdString()}};
}

ApiJson apiPagedQuery(int pageSize) {
    ApiJson query = apiUserQuery();
    query["pageNum"] = 1;
    query["pageSize"] = pageSize;
    return query;
}

// A GET of the service read into its record. The task is made before the wait, so that no
// argument is built inside it.
template <class Record>
QCoro::Task<Record> apiGetRecord(QString path, ApiJson query) {
    auto pending = HttpClient::instance().get(std::move(path), std::move(query));
    const ApiJson data = co_await std::move(pending);
    co_return Record::fromJson(data);
}

// Reads the learner's state file into the mastered caches; a file that is missing or damaged
// (set aside) leaves them as they are.
void apiReadStateFile(const QString& userId) {
    const std::optional<QString> path = SentenceApi::_masteredStateFileForUser(userId);
    if (!path) {
        return;
    }
    const std::optional<ApiJson> read =
        LocalJsonFile::readOrSetAside(*path, LocalJsonFile::Shape::any);
    if (!read) {
        return;
    }
    const ApiJson& states = *read;
    SentenceApiCaches& caches = apiCaches();
    caches.masteredSentenceNumbers.clear();
    caches.masteredSentenceStates.clear();
    if (states.is_array()) {
        for (const ApiJson& number : states) {
            // An older file lists the mastered numbers; it is read up to its first non-text.
            if (!number.is_string()) {
                return;
            }
            const QString text = QString::fromStdString(number.get<std::string>());
            caches.masteredSentenceNumbers.insert(text);
            caches.masteredSentenceStates.insert(text, true);
        }
    } else if (states.is_object()) {
        for (const auto& [number, state] : states.items()) {
            const QString text = QString::fromStdString(number);
            const bool mastered = state.is_boolean() && state.get<bool>();
            caches.masteredSentenceStates.insert(text, mastered);
            if (mastered) {
                caches.masteredSentenceNumbers.insert(text);
            }
        }
    }
}

}  // namespace sentence_api_detail
using namespace sentence_api_detail;

QString sentenceFilesFolder() {
    const QString home = qEnvironmentVariable("HOME");
    return home.isEmpty() ? QDir::currentPath() : home;
}

QCoro::Task<DailyListData> SentenceApi::getDailyList() {
    co_return co_await apiGetRecord<DailyListData>(QStringLiteral("/commonSentence/dailyList"),
                                                   apiUserQuery());
}

QCoro::Task<PagedSentenceData> SentenceApi::getAllList() {
    co_return co_await apiGetRecord<PagedSentenceData>(QStringLiteral("/commonSentence/allList"),
                                                       apiPagedQuery(kApiSentencePageSize));
}

QCoro::Task<PagedSentenceData> SentenceApi::getFavoriteList() {
    co_return co_await apiGetRecord<PagedSentenceData>(
        QStringLiteral("/commonSentence/favoriteList"), apiPagedQuery(kApiSentencePageSize));
}

QCoro::Task<UserStat> SentenceApi::getUserStat() {
    co_return co_await apiGetRecord<UserStat>(QStringLiteral("/commonSentence/userStat"),
                                              apiUserQuery());
}

QCoro::Task<PagedPracticeRecordData> SentenceApi::getPracticeRecords() {
    co_return co_await apiGetRecord<PagedPracticeRecordData>(
        QStringLiteral("/commonSentence/practiceRecords"), apiPagedQuery(kApiRecordPageSize));
}

QCoro::Task<void> SentenceApi::deletePracticeRecord(QString practiceId) {
    ApiJson body = apiUserQuery();
    body["practiceId"] = practiceId.toStdString();
    co_await HttpClient::instance().post(QStringLiteral("/commonSentence/deletePracticeRecord"),
                                         body);
}

QCoro::Task<ToggleFavoriteResult> SentenceApi::toggleFavorite(QString sentenceNumber) {
    _syncCacheUser();
    const QString userId = *apiCaches().cacheUserId;
    const ApiJson body = {{"userId", userId.toStdString()},
                          {"sentenceNumber", sentenceNumber.toStdString()}};
    const ApiJson data = co_await HttpClient::instance().post(
        QStringLiteral("/commonSentence/toggleFavorite"), body);
    const ToggleFavoriteResult result = ToggleFavoriteResult::fromJson(data);
    if (apiStillBoundTo(userId)) {
        QSet<QString>& favourites = apiCaches().favoritedSentenceNumbers;
        if (result.favorited) {
            favourites.insert(sentenceNumber);
        } else {
            favourites.remove(sentenceNumber);
        }
    }
    co_return result;
}

QCoro::Task<ToggleMasteredResult> SentenceApi::toggleMastered(SentencePracticeType practiceType,
                                                              QString sentenceNumber) {
    _syncCacheUser();
    const QString userId = *apiCaches().cacheUserId;
    const ApiJson body = {{"userId", userId.toStdString()},
                          {"sentenceNumber", sentenceNumber.toStdString()},
                          {"practiceType", sentencePracticeTypeName(practiceType).toStdString()}};
    const ApiJson data = co_await HttpClient::instance().post(
        QStringLiteral("/commonSentence/toggleMastered"), body);
    const ToggleMasteredResult result = ToggleMasteredResult::fromJson(data);
    if (apiStillBoundTo(userId)) {
        SentenceApiCaches& caches = apiCaches();
        caches.masteredSentenceStates.insert(sentenceNumber, result.mastered);
        if (result.mastered) {
            caches.masteredSentenceNumbers.insert(sentenceNumber);
        } else {
            caches.masteredSentenceNumbers.remove(sentenceNumber);
        }
        co_await saveMasteredToDisk();
    }
    co_return result;
}

QCoro::Task<SentencePracticeFinishResponse> SentenceApi::finishRound(
    SentencePracticeFinishRequest request) {
    _userId();  // nobody logged in: nothing is sent
    // The payload holds the learner's id and every result: the log names the round only.
    const QString round = QStringLiteral(" practiceId=") + request.practiceId;
    printToConsole(QStringLiteral("[sentence800-upload] POST /commonSentence/finishRound") + round +
                   QStringLiteral(" sentences=") + QString::number(request.sentences.size()) +
                   QStringLiteral(" score=") + dart::doubleToString(request.score));
    const ApiJson payload = request.toJson();
    const ApiJson data = co_await HttpClient::instance().post(
        QStringLiteral("/commonSentence/finishRound"), payload);
    const SentencePracticeFinishResponse response = SentencePracticeFinishResponse::fromJson(data);
    printToConsole(QStringLiteral("[sentence800-upload] /commonSentence/finishRound response") +
                   round + QStringLiteral(" score=") + dart::doubleToString(response.score));
    co_return response;
}

QSet<QString>& SentenceApi::masteredSentenceNumbers() {
    return apiCaches().masteredSentenceNumbers;
}

QMap<QString, bool>& SentenceApi::masteredSentenceStates() {
    return apiCaches().masteredSentenceStates;
}

QSet<QString>& SentenceApi::favoritedSentenceNumbers() {
    return apiCaches().favoritedSentenceNumbers;
}

QString SentenceApi::_userId() {
    const QString userId = UserUtil::user().userId.trimmed();
    if (userId.isEmpty()) {
        throw NoLoggedInUserError();
    }
    return userId;
}

bool SentenceApi::_syncCacheUser() {
    const QString userId = _userId();
    SentenceApiCaches& caches = apiCaches();
    if (caches.cacheUserId == userId) {
        return false;
    }
    caches = SentenceApiCaches{};
    caches.cacheUserId = userId;
    // The caches of a learner start from their file, so that a save never drops its entries.
    apiReadStateFile(userId);
    return true;
}

QCoro::Task<void> SentenceApi::loadMasteredFromDisk() {
    try {
        if (!_syncCacheUser()) {
            apiReadStateFile(*apiCaches().cacheUserId);
        }
    } catch (const std::exception& error) {
        printToConsole(QStringLiteral("[sentence800] mastered states not loaded: ") +
                       QString::fromUtf8(error.what()));
    }
    co_return;
}

QCoro::Task<void> SentenceApi::saveMasteredToDisk() {
    try {
        _syncCacheUser();
        const std::optional<QString> path = _masteredStateFileForUser(*apiCaches().cacheUserId);
        if (!path) {
            co_return;
        }
        ApiJson states = ApiJson::object();
        const QMap<QString, bool>& cached = apiCaches().masteredSentenceStates;
        for (auto entry = cached.cbegin(); entry != cached.cend(); ++entry) {
            states[entry.key().toStdString()] = entry.value();
        }
        const QString error =
            OwnerOnlyFile::replace(*path, QByteArray::fromStdString(states.dump()));
        if (!error.isEmpty()) {
            printToConsole(QStringLiteral("[sentence800] mastered states not saved: ") + error);
        }
    } catch (const std::exception& error) {
        printToConsole(QStringLiteral("[sentence800] mastered states not saved: ") +
                       QString::fromUtf8(error.what()));
    }
}

std::optional<QString> SentenceApi::_masteredStateFileForUser(const QString& userId) {
    if (!PathGuard::isSafeComponent(userId)) {
        return std::nullopt;
    }
    return QDir(sentenceFilesFolder())
        .filePath(kApiStateFilePrefix + userId + QStringLiteral(".json"));
}

QString SentencePracticePreferenceStore::prefFile() {
    return QDir(sentenceFilesFolder()).filePath(kApiPreferenceFileName);
}

QCoro::Task<void> SentencePracticePreferenceStore::clear() {
    const QString path = prefFile();
    if (QFile::exists(path) && !QFile::remove(path)) {
        printToConsole(QStringLiteral("[sentence800] practice preferences not deleted"));
    }
    co_return;
}

}  // namespace sentence800
