/*
 * Takes each request through one fixed path: handle() refuses undecodable text, sends control
 * calls to handleControl(), records the rest, and then either plays a queued script or calls
 * answer(). answer() asks the handlers one after another and the first that accepts the path wins,
 * so their order is part of the behaviour. Uploads join the two halves: credentialReply() issues a
 * credential through state_, putObject() checks a signature made with it and stores the object,
 * and answer() reads the object back later. Control calls steer the same shared state, and "reset"
 * clears it between runs.
 */
#include "standin_router.h"

#include <ctime>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>

#include "exam_record_state.h"
#include "file_transcription.h"
#include "fixture_dates.h"
#include "sentence_recognition.h"
#include "soe_token_service.h"
#include "standin_encoding.h"
#include "static_content.h"
#include "storage_signature.h"

namespace {

// Paths below this prefix steer the server; they are neither recorded nor open to scripting.
constexpr std::string_view kControlPrefix = "/__standin/";
constexpr std::string_view kContentHostPrefix = "/content/";
constexpr std::string_view kCredentialPath = "/nuvoPay/common/ossStsCredential.do";
// The x-oss-content-sha256 value by which a client declares that it did not hash the body.
constexpr std::string_view kUnsignedPayload = "UNSIGNED-PAYLOAD";
// How far a storage request's own time may be from ours.
constexpr auto kStorageClockSkew = std::chrono::minutes(15);

StandinReply jsonReply(int status, const nlohmann::json& body) {
    return {status, "application/json", body.dump(), {}, 0, false};
}

// The code and message go into the XML unescaped, so callers must pass text without markup
// characters; the callers here pass fixed strings.
StandinReply storageError(int status, const std::string& code, const std::string& message) {
    StandinReply reply;
    reply.status = status;
    reply.contentType = "application/xml";
    reply.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error>\n  <Code>" + code +
                 "</Code>\n  <Message>" + message +
                 "</Message>\n  <RequestId>standin</RequestId>\n  <HostId>127.0.0.1</HostId>\n"
                 "</Error>\n";
    return reply;
}

std::string isoUtc(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // gmtime_r fills our own struct, where gmtime would share one static buffer between threads.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// "x-oss-date": yyyyMMdd'T'HHmmss'Z' in UTC.
std::optional<std::chrono::system_clock::time_point> parseStorageTimestamp(
    const std::string& text) {
    std::tm utc{};
    std::istringstream stream(text);
    stream >> std::get_time(&utc, "%Y%m%dT%H%M%SZ");
    // The length check refuses what get_time alone lets through, such as text after the "Z":
    // "20261215T060000Z" has exactly 16 characters.
    if (stream.fail() || text.size() != 16) {
        return std::nullopt;
    }
    // timegm reads the fields as UTC; mktime would shift them by the machine's time zone.
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

// The host of a Host header without its port: "127.0.0.1:8080" -> "127.0.0.1", "[::1]:80" ->
// "[::1]".
std::string hostName(const std::string& authority) {
    const auto colon = authority.rfind(':');
    const auto bracket = authority.rfind(']');
    // A colon before the closing bracket belongs to an IPv6 address and not to a port, so "[::1]"
    // is returned whole.
    if (colon == std::string::npos || (bracket != std::string::npos && colon < bracket)) {
        return authority;
    }
    return authority.substr(0, colon);
}

// Each "{standin}" of `text` becomes the server as `host` (the request's Host) reached it;
// after "http://" or "https://" it names the plain or the TLS listener on that host, whichever
// listener the request came in on. Without a TLS listener "https://{standin}" keeps the host.
std::string withStandinAuthority(const std::string& text, const std::string& host,
                                 const StandinListeners& listeners) {
    constexpr std::string_view placeholder = "{standin}";
    const std::string name = hostName(host);
    const std::string plain = name + ":" + std::to_string(listeners.plainPort);
    const std::string secure =
        listeners.tlsPort ? name + ":" + std::to_string(*listeners.tlsPort) : host;
    std::string rewritten;
    std::size_t from = 0;
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, from)) {
        // The scheme is looked for in the original text, right before the placeholder, so earlier
        // replacements cannot affect the choice.
        const std::string_view before = std::string_view(text).substr(0, at);
        const std::string& authority = before.ends_with("https://")  ? secure
                                       : before.ends_with("http://") ? plain
                                                                     : host;
        rewritten.append(text, from, at - from).append(authority);
        // The search goes on behind the placeholder in the original text, so an inserted host is
        // never searched itself.
        from = at + placeholder.size();
    }
    return rewritten.append(text, from);
}

}  // namespace

// A fixture path may only name a file below the fixture folder.
bool isSafeFixturePath(const std::string& path) {
    // A backslash separates folders on some platforms, and a NUL would cut the name short once it
    // reaches the system as a C string. The shortest path accepted has one character after the
    // slash.
    if (path.size() < 2 || path[0] != '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    std::stringstream stream(path.substr(1));
    std::string segment;
    while (std::getline(stream, segment, '/')) {
        // Empty segments are refused along with the dot ones, so "/a//b" fails just as "/a/../b"
        // does.
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
    }
    // getline yields no empty last segment for "/a/", so a trailing slash has to be checked apart
    // from the loop.
    return path.back() != '/';
}

// Members are initialised in the order of their declaration, not of this list. dataFolder_,
// accounts_ and dates_ must therefore be declared before the members built from them; the
// parameter dataFolder is already moved from by then, which is why the paths use the member.
StandinRouter::StandinRouter(StandinState& state, std::filesystem::path dataFolder,
                             std::filesystem::path mediaFolder, SoeTokenService& soeTokens,
                             FileTranscription& transcription, ExamRecordState& examRecords,
                             StandinAccounts& accounts, const FixtureDates& dates,
                             StandinListeners listeners)
    : state_(state),
      dataFolder_(std::move(dataFolder)),
      contentFolders_{dataFolder_ / "content", std::move(mediaFolder)},
      soeTokens_(soeTokens),
      transcription_(transcription),
      examRecords_(examRecords),
      accounts_(accounts),
      dates_(dates),
      listeners_(listeners),
      qrLogins_(accounts),
      points_(dataFolder_ / "records" / "personal_centre.json",
              dataFolder_ / "records" / "points_ranking.json", accounts_, dates_),
      personalCentre_(dataFolder_ / "records" / "personal_centre.json", dates_),
      courseDetails_(dataFolder_ / "records" / "course_details.json"),
      videoCourses_(dataFolder_ / "records" / "video_courses.json"),
      rklCourses_(dataFolder_ / "records" / "rkl_course_replies.json"),
      wordScores_(
          dataFolder_ / "api" / "nuvoPay" / "zelTest" / "words" / "desktop" / "totalInfo.do.json",
          dataFolder_ / "records" / "practice_words.json", examRecords),
      commonSentences_(dataFolder_ / "records" / "common_sentences.json", accounts_, dates_) {}

// Fills in the placeholders of a reply's body with the host the client used, so that links in it
// lead back here. Without a Host header the loopback address is used.
StandinReply StandinRouter::withStandinHost(StandinReply reply,
                                            const IncomingRequest& request) const {
    const auto header = request.headers.find("host");
    const std::string host = header == request.headers.end() ? "127.0.0.1" : header->second;
    reply.body = withStandinAuthority(reply.body, host, listeners_);
    return reply;
}

// Leaves other content types untouched, because a byte sequence in a media file that looks like
// the placeholder must not be rewritten.
StandinReply StandinRouter::withStandinHostInText(StandinReply reply,
                                                  const IncomingRequest& request) const {
    const bool text =
        reply.contentType.starts_with("application/json") || reply.contentType.starts_with("text/");
    if (!text) {
        return reply;
    }
    reply = withStandinHost(std::move(reply), request);
    // The host is longer than its placeholder: the announced length follows the rewritten body.
    if (const auto length = reply.headers.find("Content-Length");
        length != reply.headers.end() && !reply.body.empty()) {
        length->second = std::to_string(reply.body.size());
    }
    return reply;
}

// Returns a 400 reply when the path, query or a header is not UTF-8, and nothing when the request
// may go on. This has to come first, because nlohmann's dump() throws on invalid UTF-8 and these
// strings end up in JSON, as the path does in the 404 reply of answer().
std::optional<StandinReply> StandinRouter::refuseUndecodable(const IncomingRequest& request) {
    // The raw target covers the query, which is logged as sent; the path is logged decoded, and
    // a malformed escape in it has an answer of its own.
    std::string path;
    const bool escaped = StandinEncoding::percentDecode(
        std::string_view(request.target).substr(0, request.target.find('?')), path);
    // Checking the raw target is not enough: "/%FF" is plain ASCII but decodes to a byte that is
    // not UTF-8. When decoding fails the path is skipped here, and handle() gives its own 400.
    bool text = StandinEncoding::isValidUtf8(request.target) &&
                (!escaped || StandinEncoding::isValidUtf8(path));
    for (const auto& [name, value] : request.headers) {
        text = text && StandinEncoding::isValidUtf8(name) && StandinEncoding::isValidUtf8(value);
    }
    if (text) {
        return std::nullopt;
    }
    return jsonReply(400, {{"code", 400}, {"msg", "the path, query and headers must be UTF-8"}});
}

// Entry point for each request. The order of the steps matters: decoding before any matching,
// control calls before recording, and recording before scripts.
StandinReply StandinRouter::handle(const IncomingRequest& request) {
    if (auto refusal = refuseUndecodable(request)) {
        return *refusal;
    }
    const auto mark = request.target.find('?');
    const std::string rawPath = request.target.substr(0, mark);
    const std::string query = mark == std::string::npos ? "" : request.target.substr(mark + 1);
    std::string path;
    if (!StandinEncoding::percentDecode(rawPath, path)) {
        return jsonReply(400, {{"code", 400}, {"msg", "malformed path"}});
    }
    // Tested before record(), so a test that reads the log finds the app's requests and not its
    // own control calls.
    if (path.rfind(kControlPrefix, 0) == 0) {
        return handleControl(path, request);
    }
    // Recorded before a script is taken, so requests that are delayed or cut off by a script are
    // in the log too.
    state_.record({request.method, path, query, request.headers, request.body});
    if (auto script = state_.takeScript(path)) {
        // For the credential path a scripted lifetime wins over the script's other fields: a real
        // credential is issued with that lifetime, and only the delay is taken over.
        if (path == kCredentialPath && script->credentialTtlSeconds) {
            StandinReply reply = credentialReply(script->credentialTtlSeconds);
            reply.delayMs = script->delayMs;
            return reply;
        }
        // A "handled" script runs the normal answer, so the request takes full effect even if the
        // connection is then closed without a reply. This lets a test play a reply that was lost
        // after the work was done.
        if (script->handled) {
            StandinReply reply = answer(path, query, request);
            reply.delayMs = script->delayMs;
            reply.closeWithoutReply = script->closeWithoutReply;
            return reply;
        }
        // A scripted body goes out as given; placeholders in it are not replaced.
        return {script->status,  script->contentType,      script->body, {},
                script->delayMs, script->closeWithoutReply};
    }
    return answer(path, query, request);
}

// Finds the normal answer for a decoded path. A handler placed earlier hides later ones for the
// paths it claims, so a new one must stand before the general steps for uploads, fixtures and
// content.
StandinReply StandinRouter::answer(const std::string& path, const std::string& query,
                                   const IncomingRequest& request) {
    if (path == kCredentialPath) {
        return credentialReply(std::nullopt);
    }
    if (SentenceRecognition::handles(request, path)) {
        return SentenceRecognition::reply(request);
    }
    if (FileTranscription::handles(path)) {
        return transcription_.reply(path, query, request);
    }
    if (SoeTokenService::handles(path)) {
        return soeTokens_.reply(path, request);
    }
    if (StandinAccounts::handles(path)) {
        // The accounts may decline a path they claim to handle; the request then goes on to the
        // handlers below.
        if (auto answer = accounts_.reply(path, query, request)) {
            return *answer;
        }
    }
    if (StandinPoints::handles(path)) {
        return withStandinHost(points_.reply(path, query, request), request);
    }
    if (QrLoginState::handles(path)) {
        return qrLogins_.reply(path, query, request);
    }
    if (ExamRecordState::handles(path)) {
        return withStandinHost(examRecords_.reply(path, query, request), request);
    }
    // The query is part of the choice here and in some checks below, so the same path can get its
    // answer from a different handler depending on its parameters.
    if (PersonalCentreFixtures::handles(path) ||
        PersonalCentreFixtures::handlesTrainingComment(path, query)) {
        return withStandinHost(personalCentre_.reply(path, query), request);
    }
    if (videoCourses_.holds(path, query)) {
        return withStandinHost(videoCourses_.reply(path, query), request);
    }
    if (CourseDetailFixtures::handles(path)) {
        return withStandinHost(courseDetails_.reply(path, query), request);
    }
    if (rklCourses_.handles(path, query)) {
        return withStandinHost(rklCourses_.reply(query), request);
    }
    if (WordScoreRegistry::handles(path)) {
        return withStandinHost(wordScores_.reply(path, query, request), request);
    }
    if (CommonSentenceState::handles(path)) {
        return withStandinHost(commonSentences_.reply(path, query, request), request);
    }
    // From here on a PUT is an upload to storage, whatever its path, and never reaches the
    // fixtures.
    if (request.method == "PUT") {
        return putObject(path, query, request);
    }
    // Fixtures come before content files and stored objects, so a fixture wins when names collide;
    // putObject() refuses uploads to such names for this reason.
    if (auto fixture = fixtureReply(path)) {
        return withStandinHost(std::move(*fixture), request);
    }
    if (auto content = StaticContent(contentFolders_).reply(path, request)) {
        return withStandinHostInText(std::move(*content), request);
    }
    // The app's content host is the "/content/" folder of this server (its paper files come from
    // the fixtures above): the media are served there too.
    if (path.starts_with(kContentHostPrefix)) {
        // Cuts one character less than the prefix to keep the leading slash: "/content/a.mp3"
        // becomes "/a.mp3".
        const std::string inside = path.substr(kContentHostPrefix.size() - 1);
        if (auto content = StaticContent(contentFolders_).reply(inside, request)) {
            return *content;
        }
    }
    auto object = state_.findObject(path);
    // The second lookup is tried only when nothing is stored under the path itself.
    if (!object) {
        object = state_.findObjectAtKey(path);
    }
    if (object) {
        StandinReply reply{200,  object->contentType, object->bytes, {{"ETag", object->etag}}, 0,
                           false};
        // A HEAD reply keeps the type and ETag of the object but carries no bytes.
        if (request.method == "HEAD") {
            reply.body.clear();
        }
        return reply;
    }
    return jsonReply(404, {{"code", 404}, {"msg", "no fixture for " + path}});
}

// Both the name and the method must match; a known name with the wrong method gets the same 404 as
// an unknown one.
StandinReply StandinRouter::handleControl(const std::string& path, const IncomingRequest& request) {
    const std::string name = path.substr(kControlPrefix.size());
    if (name == "script" && request.method == "POST") {
        return handleScript(request.body);
    }
    if (name == "requests" && request.method == "GET") {
        return jsonReply(200, state_.requestLog());
    }
    if (name == "records" && request.method == "GET") {
        // The path arrives without its query, so the parameters are taken from the raw target
        // again. A missing userId is passed on as an empty string.
        const auto mark = request.target.find('?');
        const std::map<std::string, std::string> parameters = StandinEncoding::parseQuery(
            mark == std::string::npos ? std::string() : request.target.substr(mark + 1));
        const auto userId = parameters.find("userId");
        return jsonReply(200, examRecords_.recordsOf(userId == parameters.end() ? std::string()
                                                                                : userId->second));
    }
    if (name == "transcription" && request.method == "POST") {
        return handleTranscriptionScript(request.body);
    }
    if (name == "forget-credentials" && request.method == "POST") {
        state_.forgetCredentials();
        return jsonReply(200, {{"ok", true}});
    }
    // Returns the server to its starting state between tests. A new member that gathers data
    // during a run needs its own call here, or one test's data shows up in the next.
    if (name == "reset" && request.method == "POST") {
        state_.reset();
        transcription_.reset();
        examRecords_.reset();
        accounts_.reset();
        qrLogins_.reset();
        points_.reset();
        wordScores_.reset();
        commonSentences_.reset();
        return jsonReply(200, {{"ok", true}});
    }
    return jsonReply(404, {{"code", 404}, {"msg", "no such control endpoint"}});
}

// Takes a body such as {"statuses": [1, 2]}. The whole list is checked before setStatuses() is
// called, so a refused script leaves the earlier sequence in place.
StandinReply StandinRouter::handleTranscriptionScript(const std::string& body) {
    const nlohmann::json script = nlohmann::json::parse(body, nullptr, false);
    const nlohmann::json statuses =
        script.is_object() ? script.value("statuses", nlohmann::json()) : nlohmann::json();
    std::vector<int> sequence;
    for (const nlohmann::json& status : statuses.is_array() ? statuses : nlohmann::json::array()) {
        if (!status.is_number_integer()) {
            return jsonReply(400, {{"code", 400}, {"msg", "\"statuses\" must be integers"}});
        }
        sequence.push_back(status.get<int>());
    }
    // An absent, empty or non-array "statuses" ends here, since each of them leaves the sequence
    // empty.
    if (sequence.empty()) {
        return jsonReply(400, {{"code", 400}, {"msg", "a script needs \"statuses\""}});
    }
    transcription_.setStatuses(std::move(sequence));
    return jsonReply(200, {{"ok", true}});
}

// Queues a reply that handle() will play for the given path. Only "path" is required; the other
// fields have defaults, and with none of them given the script is an empty JSON reply with status
// 200, played once.
StandinReply StandinRouter::handleScript(const std::string& body) {
    const nlohmann::json script = nlohmann::json::parse(body, nullptr, false);
    if (!script.is_object() || !script.contains("path") || !script["path"].is_string()) {
        return jsonReply(400, {{"code", 400}, {"msg", "a script needs a \"path\""}});
    }
    // value() and get() throw when a field has the wrong type, such as a text for "delayMs". The
    // catch turns this into a 400 with the library's message.
    try {
        const nlohmann::json status = script.value("status", nlohmann::json(200));
        // The range is checked on the wide type before the value is narrowed to int; otherwise
        // 4294967496 could wrap around to 200 and pass.
        if (!status.is_number_integer() || status.get<long long>() < 100 ||
            status.get<long long>() > 599) {
            return jsonReply(400, {{"code", 400}, {"msg", "\"status\" must be from 100 to 599"}});
        }
        ScriptedReply reply;
        reply.status = status.get<int>();
        reply.body = script.value("body", std::string());
        // Base64 lets a script carry bytes that a JSON string cannot hold, such as an image.
        if (script.value("bodyBase64", false)) {
            auto decoded = StandinEncoding::base64Decode(reply.body);
            if (!decoded) {
                return jsonReply(400, {{"code", 400}, {"msg", "\"body\" is not base64"}});
            }
            reply.body = std::move(*decoded);
        }
        reply.contentType = script.value("contentType", std::string("application/json"));
        reply.delayMs = script.value("delayMs", 0);
        reply.times = script.value("times", 1);
        reply.closeWithoutReply = script.value("closeWithoutReply", false);
        reply.handled = script.value("handled", false);
        if (script.contains("credentialTtlSeconds")) {
            reply.credentialTtlSeconds = script["credentialTtlSeconds"].get<long long>();
        }
        // Reached only when each field has been read, so a refused script queues nothing.
        state_.addScript(script["path"].get<std::string>(), reply);
    } catch (const nlohmann::json::exception& error) {
        return jsonReply(400, {{"code", 400}, {"msg", error.what()}});
    }
    return jsonReply(200, {{"ok", true}});
}

// Issues a new credential on each call and keeps it in state_, where putObject() looks it up by
// its key id. Without a lifetime the choice is left to state_.
StandinReply StandinRouter::credentialReply(std::optional<long long> ttlSeconds) {
    const IssuedCredential credential = state_.issueCredential(ttlSeconds);
    const auto now = std::chrono::system_clock::now();
    return jsonReply(200, {{"success", true},
                           {"code", 200},
                           {"msg", "成功"},
                           {"data",
                            {{"accessKeyId", credential.accessKeyId},
                             {"accessKeySecret", credential.accessKeySecret},
                             {"securityToken", credential.securityToken},
                             {"expiration", isoUtc(credential.expiration)}}},
                           {"currentTime", isoUtc(now)}});
}

// Checks an upload step by step and stores it only when all checks pass. The credential is looked
// up first, because its secret is needed to compute the signature. Each failure has its own code,
// so the order decides which error a client sees when several things are wrong.
StandinReply StandinRouter::putObject(const std::string& path, const std::string& query,
                                      const IncomingRequest& request) {
    // A missing header reads as an empty string, so the comparisons below treat it as a wrong
    // value.
    const auto header = [&request](const std::string& name) {
        const auto found = request.headers.find(name);
        return found == request.headers.end() ? std::string() : found->second;
    };
    StorageSignature::Authorization authorization;
    if (!StorageSignature::parseAuthorization(header("authorization"), authorization)) {
        return storageError(403, "AccessDenied", "The request carries no valid signature.");
    }
    const auto credential = state_.findCredential(authorization.accessKeyId);
    if (!credential) {
        return storageError(403, "InvalidAccessKeyId",
                            "The OSS Access Key Id you provided does not exist in our records.");
    }
    if (header("x-oss-security-token") != credential->securityToken) {
        return storageError(403, "InvalidSecurityToken", "The security token does not match.");
    }
    // The credential is already expired at the exact moment of its expiration.
    if (std::chrono::system_clock::now() >= credential->expiration) {
        return storageError(403, "SecurityTokenExpired", "The security token has expired.");
    }
    // rfind at position 0 tests for a prefix: the signing date "20261215" must begin the header
    // value "20261215T060000Z".
    if (header("x-oss-date").rfind(authorization.date, 0) != 0) {
        return storageError(403, "SignatureDoesNotMatch", "The signing date does not match.");
    }
    const auto signedAt = parseStorageTimestamp(header("x-oss-date"));
    if (!signedAt) {
        return storageError(403, "AccessDenied", "The x-oss-date header is malformed.");
    }
    const auto now = std::chrono::system_clock::now();
    // The limit works both ways: a request may be up to 15 minutes old or 15 minutes ahead of our
    // clock, with exactly 15 still accepted.
    if (*signedAt < now - kStorageClockSkew || *signedAt > now + kStorageClockSkew) {
        return storageError(403, "RequestTimeTooSkewed",
                            "The difference between the request time and the current time is "
                            "too large.");
    }
    const StorageSignature::Request signedRequest{
        request.method, path, StandinEncoding::parseQuery(query), request.headers};
    // The signature is computed again from the request and the issued secret. Date, region and the
    // list of additional headers come from the client's own authorization, as both sides must sign
    // the same values.
    const std::string expected =
        StorageSignature::sign(signedRequest, credential->accessKeySecret, authorization.date,
                               authorization.region, authorization.additionalHeaders);
    if (expected != authorization.signature) {
        return storageError(403, "SignatureDoesNotMatch",
                            "The request signature we calculated does not match the signature "
                            "you provided.");
    }
    const std::string payloadHash = header("x-oss-content-sha256");
    // The hash is compared as hex text, while sha256() returns raw bytes. A missing header is
    // refused too, as the empty string matches neither value.
    if (payloadHash != kUnsignedPayload &&
        payloadHash != StandinEncoding::hex(StandinEncoding::sha256(request.body))) {
        return storageError(400, "InvalidDigest",
                            "The payload does not match the signed x-oss-content-sha256.");
    }
    // Fixture replies are read first, so an object there could never be read back.
    if (fixtureFile(path)) {
        return storageError(409, "FileAlreadyExists", "The name belongs to a fixture reply.");
    }
    std::string contentType = header("content-type");
    // Stored under the decoded path, the same form in which answer() looks it up. An upload
    // without a content type is kept as plain bytes.
    const std::string etag =
        state_.storeObject(path, {contentType.empty() ? "application/octet-stream" : contentType,
                                  request.body,
                                  {},
                                  request.headers});
    return {200, "application/xml", "", {{"ETag", etag}}, 0, false};
}

// Maps "/a/b.do" to "api/a/b.do.json" below the data folder and returns it only if it is a regular
// file.
std::optional<std::filesystem::path> StandinRouter::fixtureFile(const std::string& path) const {
    if (!isSafeFixturePath(path)) {
        return std::nullopt;
    }
    // The leading slash has to go, because joining an absolute path with "/" would throw away the
    // data folder in front of it.
    std::filesystem::path file = dataFolder_ / "api" / (path.substr(1) + ".json");
    std::error_code error;
    // With the error code passed in, a file that is missing or cannot be examined gives false
    // instead of an exception.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

// Gives the fixture's text with its dates moved where dates_ moves any, and the file's own bytes
// otherwise. Placeholders are still in it; answer() replaces them.
std::optional<StandinReply> StandinRouter::fixtureReply(const std::string& path) const {
    const auto found = fixtureFile(path);
    if (!found) {
        return std::nullopt;
    }
    StandinReply reply;
    if (!dates_.movesNothing() && found->extension() == ".json") {
        const nlohmann::json fixture = dates_.read(*found);
        // A fixture that reads as null falls through to the raw bytes below instead of being sent
        // as "null".
        if (!fixture.is_null()) {
            reply.body = fixture.dump();
            return reply;
        }
    }
    // Binary mode keeps line ends as they are in the file. The file is opened for each such
    // request, so an edited fixture shows without a restart.
    std::ifstream file(*found, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    reply.body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return reply;
}
