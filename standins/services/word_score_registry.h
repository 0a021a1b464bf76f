#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

class ExamRecordState;
struct IncomingRequest;
struct StandinReply;

// The word score file of each user, the list of their frequently wrong and collected words:
// "setWordsUrl.do" registers its address for the "userId" it names (form, JSON body or query),
// and "totalInfo.do" answers the fixture's word totals with "wordsScoreUrl" set to the address
// registered for its "userId", or empty when there is none, "avgScore" the average of the
// mock exams that user has stored and "avgZcsScore" and the other category averages those of
// the exams' category scores. The fixture learner starts with the address of a file of
// this server's content folder, given with "userId" and "wordsScoreUrl" in the seed file.
class WordScoreRegistry {
public:
    // `totalsFixture` is the reply file of "totalInfo.do"; an unreadable `seedFile` registers
    // nothing.
    WordScoreRegistry(std::filesystem::path totalsFixture, const std::filesystem::path& seedFile,
                      const ExamRecordState& examRecords);

    static bool handles(const std::string& path);
    StandinReply reply(const std::string& path, const std::string& query,
                       const IncomingRequest& request);
    // Back to the seeded registration.
    void reset();

private:
    StandinReply registerAddress(const std::map<std::string, std::string>& parameters);
    StandinReply totals(const std::map<std::string, std::string>& parameters) const;

    std::filesystem::path totalsFixture_;
    const ExamRecordState& examRecords_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> addresses_;  // userId -> wordsScoreUrl
    std::map<std::string, std::string> seeded_;
};
