#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct IncomingRequest;
struct StandinReply;

// The common-sentence service of the fixture user ("/zelTestDuxue/commonSentence/..."), seeded
// from data/records/common_sentences.json: the set of sentences with the user's favourites and
// mastered marks, today's round, the statistics and the finished rounds. "toggleFavorite" and
// "toggleMastered" flip a mark and answer the new one, "deletePracticeRecord" removes a round,
// "finishRound" stores one (a known practice id replaces it). Every request names its user by
// "userId" (query or JSON body); a request for another user, a missing field or an unknown
// sentence or round is refused in the envelope ("success" false with a code), as the service
// does. The seeded rounds' files are answered as addresses on this server's content folder.
class CommonSentenceState {
public:
    // An unreadable seed gives a service without sentences or user.
    explicit CommonSentenceState(const std::filesystem::path& seedFile);

    static bool handles(const std::string& path);
    StandinReply reply(const std::string& path, const std::string& query,
                       const IncomingRequest& request);
    // Back to the seeded marks and rounds.
    void reset();

private:
    nlohmann::json sentenceWithMarks(const nlohmann::json& sentence) const;
    nlohmann::json dailyList() const;
    nlohmann::json sentenceList(bool favouritesOnly, long long pageNum, long long pageSize) const;
    nlohmann::json userStat() const;
    nlohmann::json practiceRecords(const std::string& contentBase) const;
    StandinReply toggle(std::set<std::string>& marks, const nlohmann::json& body,
                        const char* answerKey);
    StandinReply deleteRecord(const nlohmann::json& body);
    StandinReply finishRound(const nlohmann::json& body);
    bool knowsSentence(const std::string& number) const;

    mutable std::mutex mutex_;
    nlohmann::json seed_;
    std::string ownerId_;
    std::set<std::string> favourites_;
    std::set<std::string> mastered_;
    std::set<std::string> practicedLastRound_;
    std::vector<nlohmann::json> records_;  // oldest first
    double lastScore_ = 0;
};
