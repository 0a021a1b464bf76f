#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct IncomingRequest;
struct StandinReply;

// The learners' accounts for the length of a run: every phone number logs in, one not seen
// before as a new learner; name, phone binding and password changes are kept and shown by the
// profile, binding and login replies. The seed file gives the first learners. A password is
// kept only as a digest of the digest the app sends, and only in memory.
class StandinAccounts {
public:
    // An unreadable seed gives no learners until someone logs in.
    explicit StandinAccounts(const std::filesystem::path& seedFile);

    static bool handles(const std::string& path);
    // nullopt for a profile request about a learner nobody logged in as: the fixture answers.
    std::optional<StandinReply> reply(const std::string& path, const std::string& query,
                                      const IncomingRequest& request);

    bool isKnown(const std::string& userId) const;
    // The name the learner goes by now; nullopt for a learner with no account here.
    std::optional<std::string> nickName(const std::string& userId) const;
    // The learner with `phone`, made on first use, in the login reply's form.
    nlohmann::json loginUser(const std::string& phone);
    // Back to the seeded learners.
    void reset();

private:
    struct Account {
        nlohmann::json profile;      // userId, nickName, phone and the fixture's other fields
        std::string passwordDigest;  // hex SHA-256 of the sent digest; empty: any password
    };

    StandinReply login(const std::map<std::string, std::string>& form);
    StandinReply profile(const std::string& userId);
    StandinReply changeName(const std::string& userId, const std::string& name);
    StandinReply binding(const std::string& userId);
    StandinReply bindPhone(const std::map<std::string, std::string>& form);
    StandinReply editPassword(const std::map<std::string, std::string>& form);
    Account& accountWithPhone(const std::string& phone);  // callers hold the lock

    mutable std::mutex mutex_;
    std::map<std::string, Account> accounts_;  // by user id
    std::map<std::string, Account> seeded_;
    long long nextUserId_ = 20001;
};
