#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin_router.h"

class FixtureDates;
class StandinAccounts;

// Each learner's mock-exam records, training papers and course test records for the length of a
// run: the fixture learner's seeded from data/records/exam_records.json, added to by the requests
// that store a result ("desktop/modifyScore.do" posts a mock-exam record, "saveScore.do" a
// training paper, "baseCourse/modifyScore.do" a course test, "retest.do" a wrong-word retest; one
// with a known id replaces it),
// counted and averaged by "getScoreTotal.do". Only learners the accounts know have records: a
// request for or a post of anyone else's is refused; a posted record without user is the fixture
// learner's. "words/getOne.do" and "baseCourse/getOne.do" answer one stored training or course
// record by its id; "baseCourse/get.do" lists the course records, of the courses whose id begins
// with "courseIdPrefix" when it is sent.
// A learner rates each of their own scores once ("saveScoreEvaluation.do"); a rating of another
// learner's score is refused. "delete.do" and "delWordScoreByWid.do" delete one mock exam,
// training or course record of the learner whose id begins it (or, for an id without its
// learner's, who holds it). Result, word and recording files named by a storage key are answered
// as addresses on this server's content folder.
class ExamRecordState {
public:
    // An unreadable seed gives a state without records.
    ExamRecordState(const std::filesystem::path& seedFile, const StandinAccounts& accounts,
                    const FixtureDates& dates);

    static bool handles(const std::string& path);
    StandinReply reply(const std::string& path, const std::string& query,
                       const IncomingRequest& request);

    struct Totals {
        long long count = 0;
        double average = 0;
        // The average of each category score ("zcsScore" as "avgZcsScore", ...) over the exams
        // that carry it; a category no exam carries is left out.
        std::map<std::string, double> categoryAverages;
    };
    // The count and average scores of the mock exams `userId` has stored.
    Totals totalsOf(const std::string& userId) const;

    // Every record `userId` holds, by list ("machineExams", "trainings", "courses", "retests"),
    // as stored: what a test reads back.
    nlohmann::json recordsOf(const std::string& userId) const;

    // Back to the seeded records.
    void reset();

private:
    struct Records {
        std::vector<nlohmann::json> machineExams;  // the maker's JSON form, newest last
        std::vector<nlohmann::json> trainings;     // short-key form
        std::vector<nlohmann::json> courses;       // as posted, newest last
        std::vector<nlohmann::json> retests;       // as posted, newest last
    };
    using RecordList = std::vector<nlohmann::json> Records::*;

    bool isKnown(const std::string& userId) const;
    // Stores a posted record under its text `key`, replacing one with the same value; the
    // refusal, or none with `id` set.
    std::optional<StandinReply> storeOwned(RecordList list, const std::string& key,
                                           const IncomingRequest& request, std::string& id);
    // The learner whose id begins `id`, or for an id without one the learner holding it.
    std::string ownerOf(RecordList list, const char* key, const std::string& id) const;
    StandinReply storeMachineExam(const IncomingRequest& request);
    StandinReply saveEvaluation(const IncomingRequest& request);
    // A training paper or course record: the service answers it without data.
    StandinReply storeRecord(RecordList list, const char* key, const IncomingRequest& request);
    StandinReply deleteRecord(RecordList list, const char* key, const std::string& id);
    StandinReply oneRecord(RecordList list, const char* key, const std::string& id,
                           const std::string& contentBase);
    StandinReply courseRecords(const std::string& userId, const std::string& courseIdPrefix,
                               const std::string& contentBase);
    StandinReply machineExams(const std::string& userId, const std::string& contentBase);
    StandinReply scoreTotal(const std::string& userId) const;
    StandinReply trainingPage(const std::string& userId, long long trainType,
                              const std::string& contentBase);

    const StandinAccounts& accounts_;
    mutable std::mutex mutex_;
    std::string seedOwnerId_;
    std::map<std::string, Records> records_;  // by user id
    std::map<std::string, Records> seeded_;
    std::map<std::string, nlohmann::json> evaluations_;  // score id -> its owner's rating
};
