#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "standin_router.h"

// The standard file transcription: POST "/v2/api/upload" keeps the uploaded audio and answers
// an order id; POST "/v2/api/getResult" answers the order's next status (3 while running, by
// default one running answer and then 4) and, once finished, the fixture lattice. Both check
// "signa" = base64(HMAC-SHA1(secret, md5hex(appId + ts))) with the service's own key (the
// SONARA_XFYUN_SECRET_KEY setting, with the app's default).
class FileTranscription {
public:
    static bool handles(const std::string& path);
    StandinReply reply(const std::string& path, const std::string& query,
                       const IncomingRequest& request);

    // The statuses the orders uploaded from now on answer in turn, the last one repeated.
    void setStatuses(std::vector<int> statuses);
    void reset();

    static std::string signa(const std::string& appId, const std::string& secret,
                             const std::string& ts);

private:
    struct Order {
        std::string audio;
        std::vector<int> statuses;
        std::size_t queries = 0;
    };

    StandinReply upload(const std::map<std::string, std::string>& query,
                        const IncomingRequest& request);
    StandinReply result(const std::map<std::string, std::string>& query);

    std::mutex mutex_;
    std::vector<int> statuses_{3, 4};
    std::map<std::string, Order> orders_;
    unsigned long long issued_ = 0;
};
