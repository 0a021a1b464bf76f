/*
 * Keeps learners' exam, training, course and retest records in memory and serves the requests that
 * store, list, average, rate and delete them. reply dispatches by path: posted records go through
 * storeOwned, deletes and single lookups find the learner through ownerOf, and the lists first
 * need a known "userId". Records and ratings share one non-recursive mutex, which the methods
 * touching them take themselves; ownerOf is the exception and expects its caller to hold it. The
 * constructor keeps a seeded copy, which reset puts back.
 */
#include "exam_record_state.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <utility>

#include "fixture_dates.h"
#include "standin_accounts.h"
#include "standin_encoding.h"
#include "standin_envelope.h"

namespace {

constexpr std::string_view kMachineExamsPath = "/nuvoPay/scores/desktop/get.do";
constexpr std::string_view kTrainingPagePath = "/nuvoPay/zelTest/words/page.do";
constexpr std::string_view kStoreMachineExamPath = "/nuvoPay/scores/desktop/modifyScore.do";
constexpr std::string_view kDeleteMachineExamPath = "/nuvoPay/scores/desktop/delete.do";
constexpr std::string_view kDeleteTrainingPath = "/nuvoPay/zelTest/words/delWordScoreByWid.do";
constexpr std::string_view kGetEvaluationPath = "/nuvoPay/scores/getScoreEvaluation.do";
constexpr std::string_view kSaveEvaluationPath = "/nuvoPay/scores/saveScoreEvaluation.do";
constexpr std::string_view kSaveTrainingPath = "/nuvoPay/zelTest/words/saveScore.do";
constexpr std::string_view kScoreTotalPath = "/nuvoPay/scores/desktop/getScoreTotal.do";
constexpr std::string_view kTrainingPaperPath = "/nuvoPay/zelTest/words/getOne.do";
constexpr std::string_view kCourseRecordsPath = "/nuvoPay/scores/baseCourse/get.do";
constexpr std::string_view kCourseRecordPath = "/nuvoPay/scores/baseCourse/getOne.do";
constexpr std::string_view kStoreCoursePath = "/nuvoPay/scores/baseCourse/modifyScore.do";
constexpr std::string_view kDeleteCoursePath = "/nuvoPay/scores/baseCourse/delete.do";
constexpr std::string_view kStoreRetestPath = "/nuvoPay/scores/retest.do";
// The pronunciation category scores a mock-exam record carries, and the names of their averages.
constexpr std::pair<const char*, const char*> kExamCategoryScores[] = {
    {"zcsScore", "avgZcsScore"},   {"nasalScore", "avgNasalScore"},
    {"toneScore", "avgToneScore"}, {"nlhfScore", "avgNlhfScore"},
    {"jqxScore", "avgJqxScore"},   {"otherScore", "avgOtherScore"}};

// The status goes out twice, as the envelope's "code" and as jsonAnswer's second argument; the
// refusals built in deleteRecord, oneRecord and saveEvaluation put it in the envelope alone.
StandinReply examRecordRefusal(int status, const std::string& message) {
    return jsonAnswer({{"success", false}, {"code", status}, {"msg", message}, {"data", nullptr}},
                      status);
}

// A storage key becomes its address on this server; a full address stays.
void examRecordAddress(nlohmann::json& record, const char* key, const std::string& contentBase) {
    // A missing or non-text field is left as it is, so callers can name file fields that a record
    // may not carry. "a/b.mp3" becomes the content base followed by "a/b.mp3".
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string()) {
        return;
    }
    const std::string value = found->get<std::string>();
    if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
        *found = contentBase + value;
    }
}

std::string parameterOf(const std::map<std::string, std::string>& parameters, const char* name) {
    const auto found = parameters.find(name);
    return found == parameters.end() ? std::string() : found->second;
}

// A record's text field; one that is absent, null or no text reads as empty (a tongue-twister
// test posts its course record with "courseId" null).
std::string textField(const nlohmann::json& record, const std::string& key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The record among `records` whose text `key` is `id`.
template <class List>
auto findRecord(List& records, const std::string& key, const std::string& id) {
    // An id stored as a number reads as empty text and is not found by its digits. For a mutable
    // list the iterator is mutable too, which storeOwned needs to overwrite a record.
    return std::find_if(records.begin(), records.end(), [&key, &id](const nlohmann::json& record) {
        return textField(record, key) == id;
    });
}

// The service stamps a course record with the time it took it, in the form of the seeded
// records: the app posts the record without one.
void stampScoreTime(nlohmann::json& record) {
    const auto given = record.find("scoreTime");
    if (given != record.end() && given->is_string() && !given->get<std::string>().empty()) {
        return;
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // localtime_r fills this local struct, where std::localtime would share a static one between
    // threads; storeOwned stamps before it takes the lock.
    std::tm local{};
    localtime_r(&now, &local);
    // The literal has 16 characters and sizeof adds the terminating null, giving the 17 bytes
    // strftime writes here. A longer time format needs a longer literal.
    char text[sizeof "yyyy-mm-dd hh:mm"];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    record["scoreTime"] = text;
}

// Record ids begin with their learner's id and "_".
std::string ownerOfId(const std::string& id) {
    // The first "_" ends the owner: "u7_15" gives "u7", while "15" and "_15" give empty text,
    // which callers read as an id that names no learner.
    const auto mark = id.find('_');
    return mark == std::string::npos ? std::string() : id.substr(0, mark);
}

}  // namespace

ExamRecordState::ExamRecordState(const std::filesystem::path& seedFile,
                                 const StandinAccounts& accounts, const FixtureDates& dates)
    : accounts_(accounts) {
    const nlohmann::json seed = dates.read(seedFile);
    // Returning here leaves seedOwnerId_ empty, so a record posted without a user is then refused
    // by isKnown.
    if (!seed.is_object()) {
        return;
    }
    seedOwnerId_ = seed.value("userId", std::string());
    Records& seeded = seeded_[seedOwnerId_];
    // Each pair ties a JSON key to a member pointer, so one loop fills the three lists. Retests
    // are not among them: they start empty and are empty again after reset.
    for (const auto& [name, list] :
         {std::pair{"machineExams", &Records::machineExams},
          std::pair{"trainings", &Records::trainings}, std::pair{"courses", &Records::courses}}) {
        for (const nlohmann::json& record : seed.value(name, nlohmann::json::array())) {
            (seeded.*list).push_back(record);
        }
    }
    // A copy, so that requests change records_ while seeded_ stays as loaded.
    records_ = seeded_;
}

bool ExamRecordState::handles(const std::string& path) {
    return path == kMachineExamsPath || path == kTrainingPagePath ||
           path == kStoreMachineExamPath || path == kGetEvaluationPath ||
           path == kSaveEvaluationPath || path == kDeleteMachineExamPath ||
           path == kDeleteTrainingPath || path == kSaveTrainingPath || path == kScoreTotalPath ||
           path == kTrainingPaperPath || path == kCourseRecordsPath || path == kCourseRecordPath ||
           path == kStoreCoursePath || path == kDeleteCoursePath || path == kStoreRetestPath;
}

bool ExamRecordState::isKnown(const std::string& userId) const {
    // The seed's learner is known without asking the accounts. The empty id is refused first
    // because seedOwnerId_ can itself be empty and would match it.
    return !userId.empty() && (userId == seedOwnerId_ || accounts_.isKnown(userId));
}

// The order of the branches matters: stores take the learner from the posted body, deletes and
// single lookups from the record's id. They therefore come before the "userId" check, which would
// refuse such a request when it sends no user.
StandinReply ExamRecordState::reply(const std::string& path, const std::string& query,
                                    const IncomingRequest& request) {
    if (path == kStoreMachineExamPath) {
        return storeMachineExam(request);
    }
    if (path == kSaveEvaluationPath) {
        return saveEvaluation(request);
    }
    if (path == kSaveTrainingPath) {
        return storeRecord(&Records::trainings, "wid", request);
    }
    if (path == kStoreCoursePath) {
        return storeRecord(&Records::courses, "id", request);
    }
    if (path == kStoreRetestPath) {
        return storeRecord(&Records::retests, "id", request);
    }
    const std::map<std::string, std::string> parameters = StandinEncoding::parseQuery(query);
    if (path == kDeleteMachineExamPath) {
        return deleteRecord(&Records::machineExams, "id", parameterOf(parameters, "id"));
    }
    if (path == kDeleteTrainingPath) {
        return deleteRecord(&Records::trainings, "wid", parameterOf(parameters, "wid"));
    }
    if (path == kDeleteCoursePath) {
        return deleteRecord(&Records::courses, "id", parameterOf(parameters, "id"));
    }
    // The router names this server in place of the placeholder.
    const std::string contentBase = "http://{standin}/content/";
    if (path == kTrainingPaperPath) {
        return oneRecord(&Records::trainings, "wid", parameterOf(parameters, "wid"), contentBase);
    }
    if (path == kCourseRecordPath) {
        return oneRecord(&Records::courses, "id", parameterOf(parameters, "id"), contentBase);
    }
    const std::string userId = parameterOf(parameters, "userId");
    // Another learner's rating is answered like a missing one, as a success with null data. The
    // lock ends with this branch; the list methods called further down take the same mutex and
    // would deadlock if it were still held.
    if (path == kGetEvaluationPath) {
        std::lock_guard lock(mutex_);
        const auto rating = evaluations_.find(parameterOf(parameters, "scoreId"));
        const bool own =
            rating != evaluations_.end() && rating->second.value("userId", std::string()) == userId;
        return jsonAnswer(successEnvelope(own ? rating->second : nlohmann::json()));
    }
    if (!isKnown(userId)) {
        return examRecordRefusal(403, "these records belong to another user");
    }
    if (path == kCourseRecordsPath) {
        return courseRecords(userId, parameterOf(parameters, "courseIdPrefix"), contentBase);
    }
    if (path == kMachineExamsPath) {
        return machineExams(userId, contentBase);
    }
    if (path == kScoreTotalPath) {
        return scoreTotal(userId);
    }
    // Whatever path gets this far is treated as the training page, so a path added to handles
    // needs its own branch above. atoll gives 0 for a missing or non-numeric "trainType", which
    // selects the papers whose type is 0 or absent.
    const long long trainType = std::atoll(parameterOf(parameters, "trainType").c_str());
    return trainingPage(userId, trainType, contentBase);
}

std::optional<StandinReply> ExamRecordState::storeOwned(RecordList list, const std::string& key,
                                                        const IncomingRequest& request,
                                                        std::string& id) {
    if (request.method != "POST") {
        return examRecordRefusal(405, "a record is posted");
    }
    // With exceptions off, malformed text parses to a discarded value, which the is_object() test
    // turns into the 400 refusal.
    nlohmann::json record = nlohmann::json::parse(request.body, nullptr, false);
    if (!record.is_object() || !record.contains(key) || !record[key].is_string() ||
        record[key].get<std::string>().empty()) {
        return examRecordRefusal(400, "a record is a JSON object with a text \"" + key + "\"");
    }
    if (!record.contains("userId") || record["userId"].is_null()) {
        record["userId"] = seedOwnerId_;
    }
    // A user that is not text, such as the number 7, becomes empty here and is refused with 403;
    // an absent or null one was already replaced by the seed's learner.
    const std::string owner =
        record["userId"].is_string() ? record["userId"].get<std::string>() : std::string();
    if (!isKnown(owner)) {
        return examRecordRefusal(403, "the record belongs to another user");
    }
    // Copied out before the record is moved into the list; the search below and storeMachineExam's
    // answer both use the copy.
    id = record[key].get<std::string>();
    // A course record posted again without a time gets a new stamp, not the time of the record it
    // replaces.
    if (list == &Records::courses) {
        stampScoreTime(record);
    }
    std::lock_guard lock(mutex_);
    // operator[] creates the lists at a learner's first post, and the isKnown check above keeps
    // strangers from getting an entry. The search covers this owner's list alone, so an equal id
    // held by another learner is not replaced. A replaced record keeps its position.
    std::vector<nlohmann::json>& records = records_[owner].*list;
    const auto known = findRecord(records, key, id);
    if (known == records.end()) {
        records.push_back(std::move(record));
    } else {
        *known = std::move(record);
    }
    return std::nullopt;
}

StandinReply ExamRecordState::storeMachineExam(const IncomingRequest& request) {
    std::string id;
    if (auto refused = storeOwned(&Records::machineExams, "id", request, id)) {
        return *refused;
    }
    return jsonAnswer(successEnvelope({{"id", id}}));
}

StandinReply ExamRecordState::storeRecord(RecordList list, const char* key,
                                          const IncomingRequest& request) {
    std::string id;
    if (auto refused = storeOwned(list, key, request, id)) {
        return *refused;
    }
    return jsonAnswer(successEnvelope(nullptr));
}

StandinReply ExamRecordState::machineExams(const std::string& userId,
                                           const std::string& contentBase) {
    std::lock_guard lock(mutex_);
    nlohmann::json records = nlohmann::json::array();
    // The loop variable is a copy: addresses go into the answer while the stored record keeps its
    // storage keys, which recordsOf hands back. operator[] adds an empty entry for a learner
    // without records, so this method cannot be const.
    for (nlohmann::json record : records_[userId].machineExams) {
        examRecordAddress(record, "wordResult", contentBase);
        examRecordAddress(record, "urlPath", contentBase);
        records.push_back(std::move(record));
    }
    return jsonAnswer(successEnvelope(std::move(records)));
}

ExamRecordState::Totals ExamRecordState::totalsOf(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    // find, unlike operator[], adds no entry for the learner asked about. Returning early without
    // exams also keeps the division below from having a zero count.
    const auto found = records_.find(userId);
    if (found == records_.end() || found->second.machineExams.empty()) {
        return {};
    }
    // The service answers averages to two decimals.
    const auto rounded = [](double sum, double count) {
        // Scores of 80, 85 and 85 give 250 / 3 = 83.333..., times 100 rounds to 8333, and the
        // answer is 83.33.
        return std::round(sum / count * 100) / 100;
    };
    double sum = 0;
    std::map<std::string, std::pair<double, int>> categorySums;
    for (const nlohmann::json& record : found->second.machineExams) {
        const auto score = record.find("score");
        // An exam without a numeric score adds 0 but still counts: 90 and a missing score average
        // 45. A category divides by its own count instead, so a "toneScore" of 80 in one of those
        // two exams averages 80.
        sum += score != record.end() && score->is_number() ? score->get<double>() : 0.0;
        for (const auto& [field, average] : kExamCategoryScores) {
            const auto value = record.find(field);
            if (value != record.end() && value->is_number()) {
                // The entry is created when a first number is found, so its count is at least 1
                // when the average is taken.
                auto& [categorySum, count] = categorySums[average];
                categorySum += value->get<double>();
                ++count;
            }
        }
    }
    const auto count = static_cast<long long>(found->second.machineExams.size());
    Totals totals{count, rounded(sum, static_cast<double>(count)), {}};
    for (const auto& [category, categorySum] : categorySums) {
        totals.categoryAverages[category] = rounded(categorySum.first, categorySum.second);
    }
    return totals;
}

StandinReply ExamRecordState::scoreTotal(const std::string& userId) const {
    // Takes no lock of its own: totalsOf locks the mutex, and locking it twice on one thread is
    // not allowed.
    const Totals totals = totalsOf(userId);
    return jsonAnswer(
        successEnvelope({{"totalExamCount", totals.count}, {"avgScore", totals.average}}));
}

StandinReply ExamRecordState::trainingPage(const std::string& userId, long long trainType,
                                           const std::string& contentBase) {
    std::lock_guard lock(mutex_);
    nlohmann::json list = nlohmann::json::array();
    double scoreSum = 0;
    long long wordSum = 0;
    for (nlohmann::json paper : records_[userId].trainings) {
        if (paper.value("trainType", 0LL) != trainType) {
            continue;
        }
        // The sums cover the papers of the requested type; a missing score or word count adds 0.
        scoreSum += paper.value("score", 0.0);
        wordSum += paper.value("wordCount", 0LL);
        examRecordAddress(paper, "wordsUrl", contentBase);
        list.push_back(std::move(paper));
    }
    // Read before the list is moved into the envelope, after which its size could not be relied
    // on. The average stays unrounded, unlike the one in totalsOf.
    const auto total = static_cast<long long>(list.size());
    const double average = total == 0 ? 0.0 : scoreSum / static_cast<double>(total);
    return jsonAnswer(successEnvelope({{"list", std::move(list)},
                                       {"total", total},
                                       {"avgScore", average},
                                       {"totalWordCount", wordSum}}));
}

StandinReply ExamRecordState::courseRecords(const std::string& userId,
                                            const std::string& courseIdPrefix,
                                            const std::string& contentBase) {
    std::lock_guard lock(mutex_);
    nlohmann::json records = nlohmann::json::array();
    for (nlohmann::json record : records_[userId].courses) {
        // A request without "courseIdPrefix" gives an empty prefix, which matches every record. A
        // record whose "courseId" is null reads as empty text and is listed in that case alone.
        if (!textField(record, "courseId").starts_with(courseIdPrefix)) {
            continue;
        }
        examRecordAddress(record, "wordResult", contentBase);
        records.push_back(std::move(record));
    }
    return jsonAnswer(successEnvelope(std::move(records)));
}

std::string ExamRecordState::ownerOf(RecordList list, const char* key,
                                     const std::string& id) const {
    // An owner read from the id is returned without checking that the learner exists or holds the
    // record, so callers still have to search. For an id that names none, the first holder in
    // user-id order wins.
    if (std::string owner = ownerOfId(id); !owner.empty()) {
        return owner;
    }
    for (const auto& [owner, records] : records_) {
        const std::vector<nlohmann::json>& held = records.*list;
        if (findRecord(held, key, id) != held.end()) {
            return owner;
        }
    }
    return {};
}

// One stored record by its id, with its files as addresses; an unknown id is answered in the
// envelope.
StandinReply ExamRecordState::oneRecord(RecordList list, const char* key, const std::string& id,
                                        const std::string& contentBase) {
    std::lock_guard lock(mutex_);
    const auto held = records_.find(ownerOf(list, key, id));
    // The empty id is ruled out because a record lacking the key reads as empty text and would
    // match it.
    if (!id.empty() && held != records_.end()) {
        const std::vector<nlohmann::json>& records = held->second.*list;
        if (const auto found = findRecord(records, key, id); found != records.end()) {
            nlohmann::json record = *found;
            // These are the file fields of the different lists; those a record lacks are skipped.
            for (const char* file : {"wordResult", "urlPath", "wordsUrl"}) {
                examRecordAddress(record, file, contentBase);
            }
            return jsonAnswer(successEnvelope(std::move(record)));
        }
    }
    return jsonAnswer(
        {{"success", false}, {"code", 404}, {"msg", "记录不存在"}, {"data", nullptr}});
}

// A record is deleted by its id alone, which begins with its learner's id (or is held by one):
// an id of a learner nobody logged in as is refused, and an unknown one too. The refusals are
// answered in the envelope, as the service does.
StandinReply ExamRecordState::deleteRecord(RecordList list, const char* key,
                                           const std::string& id) {
    const auto answer = [](int code, const char* message) {
        return jsonAnswer(
            {{"success", code == 200}, {"code", code}, {"msg", message}, {"data", nullptr}});
    };
    if (id.empty()) {
        return answer(400, "参数不完整");
    }
    std::lock_guard lock(mutex_);
    const std::string owner = ownerOf(list, key, id);
    if (owner.empty()) {
        return answer(404, "记录不存在");
    }
    // Checked before operator[] below, so a stranger's id adds no entry. With "u7_15", an unknown
    // "u7" is answered 403, and a known "u7" without that record 404.
    if (!isKnown(owner)) {
        return answer(403, "不能删除他人的成绩");
    }
    std::vector<nlohmann::json>& records = records_[owner].*list;
    const auto found = findRecord(records, key, id);
    if (found == records.end()) {
        return answer(404, "记录不存在");
    }
    records.erase(found);
    // The answer names the id by the list's own key: "wid" for a training paper, "id" for a mock
    // exam or course record.
    return jsonAnswer(successEnvelope({{key, id}}));
}

// The rating of a score: its fields must be there (501), the level 1 to 5 (502), the score the
// rater's own (403), and a score is rated once (503).
StandinReply ExamRecordState::saveEvaluation(const IncomingRequest& request) {
    const nlohmann::json rating = nlohmann::json::parse(request.body, nullptr, false);
    const auto answer = [](int code, const char* message) {
        return jsonAnswer({{"success", code == 200}, {"code", code}, {"msg", message}});
    };
    // The contains tests come first because operator[] on a const object is undefined for a
    // missing key.
    if (!rating.is_object() || !rating.contains("scoreId") || !rating.contains("userId") ||
        !rating.contains("evaluationLevel") || !rating["scoreId"].is_string() ||
        !rating["userId"].is_string()) {
        return answer(501, "参数不完整");
    }
    const nlohmann::json& level = rating["evaluationLevel"];
    if (!level.is_number_integer() || level.get<int>() < 1 || level.get<int>() > 5) {
        return answer(502, "参数错误");
    }
    const std::string scoreId = rating["scoreId"].get<std::string>();
    const std::string userId = rating["userId"].get<std::string>();
    // Score "u7_15" can be rated by "u7" alone. A score id that names no learner gives empty text,
    // which never equals a known user's id.
    if (!isKnown(userId) || ownerOfId(scoreId) != userId) {
        return answer(403, "不能评价他人的成绩");
    }
    std::lock_guard lock(mutex_);
    // emplace leaves an existing rating untouched and reports false, so test and insertion are one
    // step under the lock and the first rating stays.
    if (!evaluations_.emplace(scoreId, rating).second) {
        return answer(503, "重复评价");
    }
    return answer(200, "success");
}

nlohmann::json ExamRecordState::recordsOf(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    const auto found = records_.find(userId);
    // Declared before the reference that may bind to it. A learner without an entry is thus
    // answered with four empty lists instead of missing keys.
    const Records none;
    const Records& records = found == records_.end() ? none : found->second;
    return {{"machineExams", records.machineExams},
            {"trainings", records.trainings},
            {"courses", records.courses},
            {"retests", records.retests}};
}

void ExamRecordState::reset() {
    std::lock_guard lock(mutex_);
    // Ratings have no seed, so they are simply dropped. The seeded records are copied, not moved,
    // so that reset can run again.
    evaluations_.clear();
    records_ = seeded_;
}
