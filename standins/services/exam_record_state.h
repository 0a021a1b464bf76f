#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin_router.h"

// The mock-exam records and training papers of the fixture user behind the record lists:
// seeded from data/records/exam_records.json, added to by the requests that store a result
// ("modifyScore.do" posts a mock-exam record, "saveScore.do" a training paper; one with a known
// id replaces it). A request for or a post of another user's records is refused; a posted
// record without user is the owner's.
// The owner rates each of their own scores once ("saveScoreEvaluation.do"); a rating of another
// user's score is refused. "delete.do" and "delWordScoreByWid.do" delete one of the owner's
// mock exams or trainings; another user's is refused. Result and word files named by a storage key
// are answered as addresses on this server's content folder.
class ExamRecordState {
public:
    // An unreadable seed gives a state without records.
    explicit ExamRecordState(const std::filesystem::path& seedFile);

    static bool handles(const std::string& path);
    StandinReply reply(const std::string& path, const std::string& query,
                       const IncomingRequest& request);

    // Appends one record in the maker's JSON form, newest last.
    void addMachineExam(nlohmann::json record);
    // Appends one training paper in its short-key form.
    void addTraining(nlohmann::json paper);
    // Back to the seeded records.
    void reset();

private:
    // Stores a posted record of the owner under its text `key`, replacing one with the same
    // value; the refusal, or none with `id` set.
    std::optional<StandinReply> storeOwned(std::vector<nlohmann::json>& records,
                                           const std::string& key, const IncomingRequest& request,
                                           std::string& id);
    StandinReply storeMachineExam(const IncomingRequest& request);
    StandinReply saveEvaluation(const IncomingRequest& request);
    StandinReply storeTraining(const IncomingRequest& request);
    StandinReply deleteRecord(std::vector<nlohmann::json>& records, const char* key,
                              const std::string& id);
    StandinReply machineExams(const std::string& contentBase) const;
    StandinReply trainingPage(long long trainType, const std::string& contentBase) const;

    mutable std::mutex mutex_;
    std::string ownerId_;
    std::vector<nlohmann::json> machineExams_;
    std::vector<nlohmann::json> trainings_;
    std::vector<nlohmann::json> seededMachineExams_;
    std::vector<nlohmann::json> seededTrainings_;
    std::map<std::string, nlohmann::json> evaluations_;  // score id -> the owner's rating
};
