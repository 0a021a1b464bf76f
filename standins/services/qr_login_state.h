#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

class StandinAccounts;
struct IncomingRequest;
struct StandinReply;

// The desktop's QR-code login: each code the desktop asks for waits to be scanned, then to be
// confirmed for a phone number, and the desktop's next check logs that learner in; a code that
// ran out or was used answers as expired. A person at
// the keyboard plays the phone on the page "/qr-login": it lists the codes waiting and scans or
// confirms one.
class QrLoginState {
public:
    explicit QrLoginState(StandinAccounts& accounts) : accounts_(accounts) {}

    static bool handles(const std::string& path);
    StandinReply reply(const std::string& path, const std::string& query,
                       const IncomingRequest& request);
    void reset();

private:
    enum class Step { waiting, scanned, confirmed };
    struct Code {
        Step step = Step::waiting;
        std::chrono::steady_clock::time_point expiry;
        unsigned long long serial = 0;
        nlohmann::json user;  // once confirmed
    };

    StandinReply requestCode();
    StandinReply check(const std::string& token);
    StandinReply phonePage();
    StandinReply phoneAction(const std::string& path, const IncomingRequest& request);
    void dropExpired();  // callers hold the lock

    StandinAccounts& accounts_;
    std::mutex mutex_;
    std::map<std::string, Code> codes_;  // by token
    std::set<std::string> ended_;        // tokens that ran out or logged someone in
    unsigned long long issued_ = 0;
};
