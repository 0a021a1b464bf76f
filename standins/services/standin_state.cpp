/*
 * Holds the state that the connections share, in memory only, behind one mutex. The public methods
 * lock it once each and do not call one another, because a std::mutex must not be locked twice by
 * the same thread. Lookups give copies, so a caller never holds a reference into a map that
 * another thread may change. Cutting a logged body and hashing an object happen before the lock,
 * which keeps large uploads from holding up other connections.
 */
#include "standin_state.h"

#include <random>

#include "standin_encoding.h"

namespace {

// Uploads can be large; the log is for checking what was sent, not for keeping it.
constexpr std::size_t kLoggedBodyBytes = 64 * 1024;

// The start of `body`, cut between characters when it is text.
std::string loggedBody(const std::string& body) {
    if (body.size() <= kLoggedBodyBytes) {
        return body;
    }
    std::size_t cut = kLoggedBodyBytes;
    if (StandinEncoding::isValidUtf8(body)) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the byte
        // that starts one. With a three-byte character at 65535, the cut goes from 65536 to 65535
        // and the whole character is dropped.
        while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xc0) == 0x80) {
            --cut;
        }
    }
    return body.substr(0, cut);
}

}  // namespace

StandinState::StandinState(long long credentialTtlSeconds)
    : credentialTtlSeconds_(credentialTtlSeconds) {}

void StandinState::addScript(const std::string& path, const ScriptedReply& reply) {
    std::lock_guard lock(mutex_);
    scripts_[path].push_back(reply);
}

std::optional<ScriptedReply> StandinState::takeScript(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto found = scripts_.find(path);
    // A path keeps its empty list after its last script is used up, so finding the path is not
    // enough before front().
    if (found == scripts_.end() || found->second.empty()) {
        return std::nullopt;
    }
    ScriptedReply& first = found->second.front();
    ScriptedReply reply = first;
    // The copy above must come first, as the erase destroys the element. A script with times = 2
    // answers twice and then goes; one with 0 or less still answers once.
    if (--first.times <= 0) {
        found->second.erase(found->second.begin());
    }
    return reply;
}

void StandinState::record(RecordedRequest request) {
    // The size is taken before the body is shortened, since requestLog() compares the two to
    // report a truncated body.
    request.bodySize = request.body.size();
    request.body = loggedBody(request.body);
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

nlohmann::json StandinState::requestLog() const {
    std::lock_guard lock(mutex_);
    nlohmann::json log = nlohmann::json::array();
    for (const RecordedRequest& request : requests_) {
        nlohmann::json entry = {{"method", request.method},
                                {"path", request.path},
                                {"query", request.query},
                                {"headers", request.headers}};
        if (StandinEncoding::isValidUtf8(request.body)) {
            entry["body"] = request.body;
        } else {
            entry["body"] = StandinEncoding::base64(request.body);
            entry["bodyBase64"] = true;
        }
        if (request.bodySize > request.body.size()) {
            entry["bodyTruncated"] = true;
            entry["bodySize"] = request.bodySize;
        }
        log.push_back(std::move(entry));
    }
    return log;
}

void StandinState::reset() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
    requests_.clear();
    objects_.clear();
}

void StandinState::forgetCredentials() {
    std::lock_guard lock(mutex_);
    credentials_.clear();
}

IssuedCredential StandinState::issueCredential(std::optional<long long> ttlSeconds) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::lock_guard lock(mutex_);
    // The counter is never set back, not even by reset() or forgetCredentials(), so a dropped
    // access key id is not handed out again.
    const std::string serial = std::to_string(++issued_);
    IssuedCredential credential{
        "STS.standin" + serial, "secret-" + serial + "-" + std::to_string(random()),
        "token-" + serial + "-" + std::to_string(random()),
        std::chrono::system_clock::now() +
            std::chrono::seconds(ttlSeconds.value_or(credentialTtlSeconds_))};
    credentials_[credential.accessKeyId] = credential;
    return credential;
}

std::optional<IssuedCredential> StandinState::findCredential(const std::string& accessKeyId) const {
    std::lock_guard lock(mutex_);
    // Expiry is not looked at here: an expired credential is still found, with its expiration in
    // the copy.
    const auto found = credentials_.find(accessKeyId);
    if (found == credentials_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string StandinState::storeObject(const std::string& path, StoredObject object) {
    object.etag = "\"" + StandinEncoding::md5Hex(object.bytes) + "\"";
    std::lock_guard lock(mutex_);
    objects_[path] = object;
    return object.etag;
}

std::optional<StoredObject> StandinState::findObjectAtKey(const std::string& path) const {
    std::lock_guard lock(mutex_);
    for (const auto& [stored, object] : objects_) {
        // The search starts at 1 to pass the leading slash: "/media/a/b.png" is compared from
        // index 6, as "/a/b.png". If two buckets hold the same key, the first in path order is
        // given.
        const auto keyStart = stored.find('/', 1);  // after "/<bucket>"
        if (keyStart != std::string::npos &&
            stored.compare(keyStart, std::string::npos, path) == 0) {
            return object;
        }
    }
    return std::nullopt;
}

std::optional<StoredObject> StandinState::findObject(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = objects_.find(path);
    if (found == objects_.end()) {
        return std::nullopt;
    }
    return found->second;
}
