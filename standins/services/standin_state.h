#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A reply a test asked for in place of the fixture, for the next `times` requests to a path.
struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int delayMs = 0;
    int times = 1;
    bool closeWithoutReply = false;
    // The server's own answer, held back by `delayMs` (or never sent): a request the service
    // carried out whose reply the client may not see.
    bool handled = false;
    // For the credentials path: hand out real credentials that live this long instead of `body`.
    std::optional<long long> credentialTtlSeconds;
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string query;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;                            // the log keeps only its start
    std::size_t bodySize = 0;                    // as received, set by the log
};

struct StoredObject {
    std::string contentType;
    std::string bytes;
    std::string etag;
    std::map<std::string, std::string> headers;  // the upload's headers, lower-case names
};

// Temporary storage credentials this server handed out; the storage check accepts only these.
struct IssuedCredential {
    std::string accessKeyId;
    std::string accessKeySecret;
    std::string securityToken;
    std::chrono::system_clock::time_point expiration;
};

// What the connections share: scripts, the request log, stored objects and issued credentials.
class StandinState {
public:
    explicit StandinState(long long credentialTtlSeconds);

    void addScript(const std::string& path, const ScriptedReply& reply);
    // Takes one use of the first script for `path`, if any.
    std::optional<ScriptedReply> takeScript(const std::string& path);

    void record(RecordedRequest request);
    nlohmann::json requestLog() const;

    // Clears scripts, the request log and stored objects; issued credentials stay valid.
    void reset();
    // Drops every issued credential, as a restart of the services does.
    void forgetCredentials();

    IssuedCredential issueCredential(std::optional<long long> ttlSeconds);
    std::optional<IssuedCredential> findCredential(const std::string& accessKeyId) const;

    // Stores the object and gives its ETag.
    std::string storeObject(const std::string& path, StoredObject object);
    std::optional<StoredObject> findObject(const std::string& path) const;
    // The object whose key is `path`, whatever its bucket: the content host serves a bucket's
    // objects at their keys.
    std::optional<StoredObject> findObjectAtKey(const std::string& path) const;

private:
    mutable std::mutex mutex_;
    long long credentialTtlSeconds_;
    std::map<std::string, std::vector<ScriptedReply>> scripts_;
    std::vector<RecordedRequest> requests_;
    std::map<std::string, StoredObject> objects_;
    std::map<std::string, IssuedCredential> credentials_;
    unsigned long long issued_ = 0;
};
