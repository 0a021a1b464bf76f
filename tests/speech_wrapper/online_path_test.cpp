#include <gtest/gtest.h>

#include <sys/stat.h>
#include <chrono>

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "quillon.h"
#include "quillon_harness.h"
#include "standin_server.h"

namespace {

constexpr const char* kAppId = "app-1";
constexpr const char* kSecret = "secret-1";
const QString kWsPath = "/soe/zh-cmn-Hans-CN/chapter/v2/ws";
const QString kTokenPath = "/auth/v2/createToken/app-1";

// Evaluations against the stand-in of the vendor's online service on loopback.
class OnlinePath : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new StandinServer({"--soe-app-id", kAppId, "--soe-app-secret", kSecret});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server_->isRunning());
        ASSERT_TRUE(server_->reset());
        ASSERT_TRUE(storage_.isValid());
        setStoragePath(storage_.path().toStdString().c_str());
        setServerAPI(server_->baseUrl().toString().toStdString().c_str());
        setI18n("zh-CN");
        holder_.params.evaluateMode = 1;
    }

    std::string cachePath() const {
        return storage_.filePath("zh-cmn-Hans-CN_app-1.tmp").toStdString();
    }

    std::string cacheText() const {
        std::ifstream file(cachePath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    void writeCache(const std::string& text) const { std::ofstream(cachePath()) << text; }

    std::string startOnline(CallbackLog& log) {
        char* id = log.start(kAppId, kSecret, &holder_.params);
        std::string text = id == nullptr ? "" : id;
        std::free(id);
        return text;
    }

    static StandinServer* server_;
    QTemporaryDir storage_;
    ParamsHolder holder_;
};

StandinServer* OnlinePath::server_ = nullptr;

TEST_F(OnlinePath, EvaluatesOverTheWebSocketWithASignedTokenKeptOwnerOnly) {
    CallbackLog log;
    const std::string id = startOnline(log);
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(id.rfind("app-1127.0.0.1:", 0), 0u) << id;

    log.feed(id, toneBytes(2000));  // one frame, 80 bytes kept
    log.stop(id);                   // the 80 bytes padded to a second frame
    ASSERT_TRUE(log.waitFor("result", 1));

    ASSERT_EQ(log.ofKind("start").size(), 1u);
    EXPECT_EQ(log.ofKind("start")[0].during, "") << "delivered on the reader thread";
    const auto result = nlohmann::json::parse(log.ofKind("result")[0].text);
    EXPECT_EQ(result.at("header").at("name"), "EvaluationResult");
    EXPECT_TRUE(log.ofKind("error").empty());

    const auto tokenRequests = server_->requests(kTokenPath);
    ASSERT_EQ(tokenRequests.size(), 1);
    const auto handshakes = server_->requests(kWsPath);
    ASSERT_FALSE(handshakes.isEmpty());
    const QJsonObject headers = handshakes[0].toObject()["headers"].toObject();
    EXPECT_EQ(headers["sdk"].toString(), "windows");
    EXPECT_EQ(headers["version"].toString(), "1.4.2.2");
    EXPECT_EQ(headers["os"].toString(), "windows");
    EXPECT_TRUE(headers["authorization"].toString().startsWith("Bearer "));
    struct stat info {};
    ASSERT_EQ(::stat(cachePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(nlohmann::json::parse(cacheText()).at("status"), "00000");

    // The log never holds the bearer token.
    const std::string token =
        nlohmann::json::parse(cacheText()).at("data").at("token").get<std::string>();
    QFile logFile(storage_.filePath("soe_sdk.log"));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const std::string logText = logFile.readAll().toStdString();
    EXPECT_NE(logText.find("Send StartMsg connId=" + id), std::string::npos);
    EXPECT_NE(logText.find("Get StopMsg connId=" + id), std::string::npos);
    EXPECT_EQ(logText.find(token), std::string::npos);
}

TEST_F(OnlinePath, EveryResultMessageReachesTheCallerUnchanged) {
    const QByteArray messages =
        R"([{"header":{"name":"EvaluationResult","namespace":"SpeechEvaluator"},"payload":{"n":1,"extra":"kept"}},)"
        R"({"header":{"name":"EvaluationWarning","status":"21001","statusText":"too quiet"}},)"
        R"({"header":{"name":"EvaluationResult"},"payload":{"n":2}}])";
    ASSERT_TRUE(server_->script(StandinServer::Script(kWsPath).body(messages)));
    CallbackLog log;
    const std::string id = startOnline(log);
    ASSERT_FALSE(id.empty());
    log.stop(id);
    ASSERT_TRUE(log.waitFor("result", 2));
    const auto results = log.ofKind("result");
    EXPECT_EQ(nlohmann::json::parse(results[0].text).at("payload").at("extra"), "kept");
    EXPECT_EQ(nlohmann::json::parse(results[1].text).at("payload").at("n"), 2);
    ASSERT_EQ(log.ofKind("warning").size(), 1u);
    EXPECT_EQ(log.ofKind("warning")[0].code, "21001");
    EXPECT_EQ(log.ofKind("warning")[0].text, "too quiet");
}

TEST_F(OnlinePath, TokenRejectionsDeleteTheCacheOtherErrorsKeepIt) {
    for (const auto& [status, deletes] : {std::pair{"11018", true}, std::pair{"11001", false}}) {
        const QByteArray error = QByteArray(R"({"header":{"name":"EvaluationError","status":")") +
                                 status + R"(","statusText":"refused"}})";
        ASSERT_TRUE(server_->script(StandinServer::Script(kWsPath).body(error)));
        CallbackLog log;
        const std::string id = startOnline(log);
        ASSERT_FALSE(id.empty());
        log.stop(id);
        ASSERT_TRUE(log.waitFor("error", 1)) << status;
        EXPECT_EQ(log.ofKind("error")[0].code, status);
        EXPECT_EQ(log.ofKind("error")[0].text, "refused");
        EXPECT_EQ(QFile::exists(QString::fromStdString(cachePath())), !deletes) << status;
    }
}

TEST_F(OnlinePath, CachedTokenIsReusedWithSixtySecondsLeftAndRenewedWithFiftyNine) {
    for (const auto& [secondsLeft, requested] : {std::pair{60, false}, std::pair{59, true}}) {
        // Retried when the clock turns a second between writing the file and reading it.
        for (int attempt = 0; attempt < 3; ++attempt) {
            ASSERT_TRUE(server_->reset());
            const std::time_t now = std::time(nullptr);
            writeCache(R"({"status":"00000","data":{"token":"cached-token","expireTime":)" +
                       std::to_string(now + secondsLeft) + "}}");
            CallbackLog log;
            const std::string id = startOnline(log);
            // The session ends before its log goes: a late callback would write into it.
            const auto endSession = [&log, &id] {
                log.stop(id);
                for (int wait = 0; wait < 1000; ++wait) {
                    if (!log.ofKind("result").empty() || !log.ofKind("error").empty()) {
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            };
            if (std::time(nullptr) != now) {
                endSession();
                continue;
            }
            EXPECT_EQ(server_->requests(kTokenPath).size(), requested ? 1 : 0) << secondsLeft;
            const auto handshakes = server_->requests(kWsPath);
            ASSERT_FALSE(handshakes.isEmpty());
            const QString authorization =
                handshakes[0].toObject()["headers"].toObject()["authorization"].toString();
            EXPECT_EQ(authorization == "Bearer cached-token", !requested) << secondsLeft;
            endSession();
            break;
        }
    }
}

TEST_F(OnlinePath, CacheWithoutSuccessStatusIsFetchedAgain) {
    writeCache(R"({"status":"19999","message":"damaged"})");
    CallbackLog log;
    const std::string id = startOnline(log);
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(server_->requests(kTokenPath).size(), 1);
    EXPECT_EQ(nlohmann::json::parse(cacheText()).at("status"), "00000");
}

struct DamagedCacheCase {
    const char* name;
    const char* text;
};

void PrintTo(const DamagedCacheCase& c, std::ostream* out) {
    *out << c.name;
}

class OnlineDamagedCache : public OnlinePath,
                           public ::testing::WithParamInterface<DamagedCacheCase> {};

TEST_P(OnlineDamagedCache, IsFetchedAgainAndReplaced) {
    writeCache(GetParam().text);
    CallbackLog log;
    for (std::size_t start = 1; start <= 2; ++start) {
        const std::string id = startOnline(log);
        ASSERT_FALSE(id.empty()) << "start " << start;
        log.stop(id);
        ASSERT_TRUE(log.waitFor("result", start));
    }
    EXPECT_EQ(server_->requests(kTokenPath).size(), 1) << "the replaced cache serves again";
    const auto cached = nlohmann::json::parse(cacheText());
    EXPECT_EQ(cached.at("status"), "00000");
    EXPECT_TRUE(cached.at("data").at("token").is_string());
}

INSTANTIATE_TEST_SUITE_P(
    Caches, OnlineDamagedCache,
    ::testing::Values(
        DamagedCacheCase{"StatusOnly", R"({"status":"00000"})"},
        DamagedCacheCase{"DataNotAnObject", R"({"status":"00000","data":"token"})"},
        DamagedCacheCase{"NoToken", R"({"status":"00000","data":{"expireTime":4102444800}})"},
        DamagedCacheCase{"TokenNotAText",
                         R"({"status":"00000","data":{"token":7,"expireTime":4102444800}})"},
        DamagedCacheCase{"ExpiryNotANumber",
                         R"({"status":"00000","data":{"token":"t","expireTime":"later"}})"},
        DamagedCacheCase{"NotJson", R"({"status":"00000","data":{"tok)"},
        DamagedCacheCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlinePath, RefusedHandshakeReportsConnectionFailureInTheConfiguredLanguage) {
    for (const auto& [language, message] :
         {std::pair{"zh", "连接失败"}, std::pair{"zh-CN", "Connection lost"}}) {
        setI18n(language);
        ParamsHolder unknown("xx-XX", R"({"mode":"chapter"})");
        unknown.params.evaluateMode = 1;
        // The token is fetched for this language, then the service refuses the socket.
        CallbackLog log;
        EXPECT_EQ(log.start(kAppId, kSecret, &unknown.params), nullptr);
        const auto events = log.events();
        ASSERT_EQ(events.size(), 1u) << language;
        EXPECT_EQ(events[0].code, "23111");
        EXPECT_EQ(events[0].text, message);
    }
}

TEST_F(OnlinePath, WrongSecretGivesNoTokenAndNoCallback) {
    CallbackLog log;
    char* id = log.start(kAppId, "wrong-secret", &holder_.params);
    EXPECT_EQ(id, nullptr);
    EXPECT_TRUE(log.events().empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cachePath())));
}

}  // namespace
