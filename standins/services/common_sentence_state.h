#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class FixtureDates;
class StandinAccounts;
struct IncomingRequest;
struct StandinReply;

// The common-sentence service ("/zelTestDuxue/commonSentence/..."), seeded from
// data/records/common_sentences.json: the set of sentences with each learner's favourites and
// mastered marks, today's round, the statistics and the finished rounds, kept per learner for the
// length of a run. The fixture learner starts with the seed's marks, rounds and statistics, and
// with the "avgScore" of the seed's sentences as the scores of the sentences practised before;
// any other learner the accounts know starts with none. "toggleFavorite" and "toggleMastered"
// flip a mark and answer the new one, "deletePracticeRecord" removes a round, "finishRound"
// stores one (a known practice id replaces it) and counts it: each sentence's score enters that
// sentence's average, a score of at least the mastery threshold marks the sentence mastered, the
// round's sentences become those practised last, and a daily round holding every sentence of
// today's round counts today as a practice day, once. The statistics follow: the sentences
// practised, the average of their averages, the mastered sentences and the practice days. Every
// request names its learner by "userId" (query or JSON body); a request for a learner nobody
// logged in as, a missing field or an unknown sentence or round is refused in the envelope
// ("success" false with a code), as the service does. The rounds' files are answered as
// addresses on this server's content folder.
class CommonSentenceState {
public:
    // An unreadable seed gives a service without sentences or learners.
    CommonSentenceState(const std::filesystem::path& seedFile, const StandinAccounts& accounts,
                        const FixtureDates& dates);

    static bool handles(const std::string& path);
    StandinReply reply(const std::string& path, const std::string& query,
                       const IncomingRequest& request);
    // Back to the seeded marks and rounds; the other learners' are forgotten.
    void reset();

private:
    // The rounds' scores of one sentence.
    struct SentenceScores {
        double sum = 0;
        long long rounds = 0;
    };
    // One learner's marks, rounds (oldest first), scores and statistics.
    struct Progress {
        std::set<std::string> favourites;
        std::set<std::string> mastered;
        std::set<std::string> practicedLastRound;
        std::vector<nlohmann::json> records;
        std::map<std::string, SentenceScores> scores;  // by sentence number
        std::set<std::string> countedDays;             // practice days counted in this run
        nlohmann::json stat = nlohmann::json::object();
    };

    // The callers below hold the lock.
    Progress& progressOf(const std::string& userId);
    nlohmann::json sentenceWithMarks(const Progress& progress,
                                     const nlohmann::json& sentence) const;
    nlohmann::json dailyList(const Progress& progress, const std::string& userId) const;
    nlohmann::json sentenceList(const Progress& progress, bool favouritesOnly, long long pageNum,
                                long long pageSize) const;
    nlohmann::json userStat(const Progress& progress) const;
    nlohmann::json practiceRecords(const Progress& progress, const std::string& contentBase) const;
    StandinReply toggle(std::set<std::string>& marks, const nlohmann::json& body,
                        const char* answerKey);
    StandinReply deleteRecord(Progress& progress, const nlohmann::json& body);
    StandinReply finishRound(Progress& progress, const nlohmann::json& body);
    // Takes a replaced round's sentence scores out of their averages; its marks and day stay.
    void uncountRound(Progress& progress, const nlohmann::json& record);
    // Counts a finished round's sentence scores, its mastered sentences and its practice day.
    void countRound(Progress& progress, const std::string& practiceType,
                    const std::map<std::string, double>& sentenceScores);
    bool knowsSentence(const std::string& number) const;

    const StandinAccounts& accounts_;
    mutable std::mutex mutex_;
    nlohmann::json seed_;
    std::string ownerId_;
    Progress seeded_;
    std::map<std::string, Progress> progress_;  // by user id
};
