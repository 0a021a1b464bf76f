#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common_sentence_state.h"
#include "course_detail_fixtures.h"
#include "personal_centre_fixtures.h"
#include "qr_login_state.h"
#include "rkl_course_fixtures.h"
#include "standin_accounts.h"
#include "standin_points.h"
#include "standin_state.h"
#include "video_course_fixtures.h"
#include "word_score_registry.h"

class ExamRecordState;
class FixtureDates;
class FileTranscription;
class SoeTokenService;

struct IncomingRequest {
    std::string method;
    std::string target;                          // path and query as sent
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
};

struct StandinReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::map<std::string, std::string> headers;
    int delayMs = 0;
    bool closeWithoutReply = false;
};

// The ports this server listens on, which fixture addresses that name a scheme reach.
struct StandinListeners {
    unsigned short plainPort = 0;
    std::optional<unsigned short> tlsPort;
};

// A request path that names a file below a data folder: no empty, "." or ".." segment.
bool isSafeFixturePath(const std::string& path);

// Answers one request: control endpoints, scripts, the credentials endpoint, the engine
// vendor's token endpoint, the record lists, object storage and the fixture files, in that
// order.
class StandinRouter {
public:
    // `mediaFolder` holds the rendered videos, served beside data/content.
    StandinRouter(StandinState& state, std::filesystem::path dataFolder,
                  std::filesystem::path mediaFolder, SoeTokenService& soeTokens,
                  FileTranscription& transcription, ExamRecordState& examRecords,
                  StandinAccounts& accounts, const FixtureDates& dates, StandinListeners listeners);

    StandinReply handle(const IncomingRequest& request);
    // The 400 for a request whose path, query or headers are not UTF-8 text, which the log and
    // the replies could not carry; nullopt when they are.
    static std::optional<StandinReply> refuseUndecodable(const IncomingRequest& request);

private:
    // The answer without scripts: the services, object storage and the fixture files.
    StandinReply answer(const std::string& path, const std::string& query,
                        const IncomingRequest& request);
    StandinReply handleControl(const std::string& path, const IncomingRequest& request);
    StandinReply handleScript(const std::string& body);
    StandinReply handleTranscriptionScript(const std::string& body);
    StandinReply credentialReply(std::optional<long long> ttlSeconds);
    StandinReply putObject(const std::string& path, const std::string& query,
                           const IncomingRequest& request);
    std::optional<std::filesystem::path> fixtureFile(const std::string& path) const;
    std::optional<StandinReply> fixtureReply(const std::string& path) const;
    // Fixtures name this server "{standin}": the reply names it as the request reached it.
    StandinReply withStandinHost(StandinReply reply, const IncomingRequest& request) const;
    // The same for a content file, such as a topic's study guide: only text is rewritten.
    StandinReply withStandinHostInText(StandinReply reply, const IncomingRequest& request) const;

    StandinState& state_;
    std::filesystem::path dataFolder_;
    std::vector<std::filesystem::path> contentFolders_;  // data/content, then the videos
    SoeTokenService& soeTokens_;
    FileTranscription& transcription_;
    ExamRecordState& examRecords_;
    StandinAccounts& accounts_;
    const FixtureDates& dates_;
    StandinListeners listeners_;
    QrLoginState qrLogins_;
    StandinPoints points_;
    PersonalCentreFixtures personalCentre_;
    CourseDetailFixtures courseDetails_;
    VideoCourseFixtures videoCourses_;
    RklCourseFixtures rklCourses_;
    WordScoreRegistry wordScores_;
    CommonSentenceState commonSentences_;
};
