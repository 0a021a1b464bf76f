#include <gtest/gtest.h>

#include <QCoroTask>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "framework/service_settings.h"
#include "http/http.h"
#include "service/oss/oss_service.h"
#include "support/oss_standin_suite.h"
#include "utils/clock.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "utils/windows_log_upload.h"
#include "utils/windows_logger.h"

namespace {

const QString kCredentialPath = QStringLiteral("/nuvoPay/common/ossStsCredential.do");
const QString kBucket = QStringLiteral("zeltest");

class OssUploadTest : public OssStandinSuite {
protected:
    // The settings must name the server before the client is initialised. The reset comes last, so
    // that the credential fetch made here does not count in a test. A failed ASSERT in SetUp keeps
    // the test body from running.
    void SetUp() override {
        ASSERT_TRUE(server->isRunning());
        OssStandinSuite::SetUp();
        OssUtils::setSettings({server->baseUrl(), kBucket, QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        ASSERT_TRUE(server->reset());
    }

    // Counts the fetches recorded since the last reset.
    static qsizetype credentialRequests() { return server->requests(kCredentialPath).size(); }
};

TEST_F(OssUploadTest, StoredObjectReadsBackThroughItsPublicUrl) {
    const QString key = QStringLiteral("zeltest/test_org/result/kt_85.0_p1.json");
    ASSERT_TRUE(QCoro::waitFor(OssUtils::uploadJsonString("{\"wordResult\":[]}", key)));

    const PublicObject stored = fetchPublicObject(OssUtils::publicUrl(key));
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, "{\"wordResult\":[]}");
    EXPECT_EQ(stored.contentType, "application/json");
    // The key must survive the trip to a URL and back unchanged.
    EXPECT_EQ(OssUtils::keyFromPublicUrl(OssUtils::publicUrl(key)), key);

    // The upload went out before the read back, so the first record for this path is the PUT.
    const QJsonObject headers =
        server->requests('/' + kBucket + '/' + key)[0].toObject()["headers"].toObject();
    EXPECT_EQ(headers["x-oss-object-acl"].toString(), "public-read");
    EXPECT_EQ(headers["x-oss-storage-class"].toString(), "IA");
    EXPECT_EQ(headers["x-oss-forbid-overwrite"].toString(), "false");
    EXPECT_EQ(headers["cache-control"].toString(), "no-cache");
    // The length in bytes of the body {"wordResult":[]}.
    EXPECT_EQ(headers["content-length"].toString(), "17");
}

TEST_F(OssUploadTest, SecondUploadReplacesTheObject) {
    const QString key = QStringLiteral("zeltest/test_org/p2_word.mp3");
    ASSERT_TRUE(QCoro::waitFor(OssUtils::uploadJsonString("first", key)));
    ASSERT_TRUE(QCoro::waitFor(OssUtils::uploadJsonString("second", key)));
    const PublicObject stored = fetchPublicObject(OssUtils::publicUrl(key));
    EXPECT_EQ(stored.body, "second");
    // The body went in through uploadJsonString, yet the type is audio: it is taken from the key's
    // .mp3 ending, not from the function used.
    EXPECT_EQ(stored.contentType, "audio/mpeg");
}

TEST_F(OssUploadTest, ContentTypeFollowsTheKeysExtension) {
    // Both an unknown extension and a missing one fall back to application/octet-stream.
    const std::pair<const char*, const char*> cases[] = {
        {"a/result.json", "application/json"},
        {"a/part.mp3", "audio/mpeg"},
        {"a/log_1.txt", "text/plain"},
        {"a/blob.unknownext", "application/octet-stream"},
        {"a/noextension", "application/octet-stream"}};
    for (const auto& [key, type] : cases) {
        EXPECT_EQ(OssClient::contentTypeForKey(key), type) << key;
    }
}

TEST_F(OssUploadTest, CredentialsCloseToExpiryAreRefreshedBeforeThePut) {
    // With 200 seconds left the upload must fetch new credentials first, with 400 it must use the
    // held ones. The refresh margin may therefore lie anywhere between the two without failing
    // this test.
    struct Case {
        qint64 ttlSeconds;
        qsizetype expectedFetches;
    };
    for (const Case& c : {Case{200, 1}, Case{400, 0}}) {
        // The lifetime has to be scripted before the client is initialised, because it is that
        // fetch which hands the client its credentials.
        ASSERT_TRUE(server->script(
            StandinServer::Script(kCredentialPath).credentialTtlSeconds(c.ttlSeconds)));
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        // Clears the fetch just made by the initialisation; without this the second case would
        // count 1 instead of 0.
        ASSERT_TRUE(server->reset());

        EXPECT_TRUE(QCoro::waitFor(OssUtils::uploadJsonString("{}", "zeltest/ttl.json")))
            << c.ttlSeconds;
        EXPECT_EQ(credentialRequests(), c.expectedFetches) << c.ttlSeconds;
    }
}

TEST_F(OssUploadTest, ExpiredCredentialsAreRefreshedNotSent) {
    // A negative lifetime gives credentials that ran out a minute before they were issued. The
    // client accepts them at initialisation and must replace them with exactly one fetch when it
    // uploads.
    ASSERT_TRUE(server->script(StandinServer::Script(kCredentialPath).credentialTtlSeconds(-60)));
    ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
    ASSERT_TRUE(server->reset());

    EXPECT_TRUE(QCoro::waitFor(OssUtils::uploadJsonString("{}", "zeltest/expired.json")));
    EXPECT_EQ(credentialRequests(), 1);
}

TEST_F(OssUploadTest, BadCredentialRepliesLeaveTheHeldCredentialsInPlace) {
    // In turn: no expiration, a secret that is a number, an expiration that is not a time, and a
    // failure code. The first three start with a usable accessKeyId, so storing fields one by one
    // while reading would leave a broken mix behind.
    const char* const replies[] = {
        R"({"code":200,"data":{"accessKeyId":"x","accessKeySecret":"y","securityToken":"z"}})",
        R"({"code":200,"data":{"accessKeyId":"x","accessKeySecret":5,"securityToken":"z","expiration":"2099-01-01T00:00:00Z"}})",
        R"({"code":200,"data":{"accessKeyId":"x","accessKeySecret":"y","securityToken":"z","expiration":"soon"}})",
        R"({"code":500,"msg":"busy"})"};
    for (const char* reply : replies) {
        ASSERT_TRUE(server->script(StandinServer::Script(kCredentialPath).body(reply)));
        // The credentials that go on signing below are the ones fetched in SetUp.
        EXPECT_FALSE(QCoro::waitFor(initStandinStorageClient())) << reply;
        // The earlier, valid credentials still sign: no mix of old and new values.
        EXPECT_TRUE(QCoro::waitFor(OssUtils::uploadJsonString("{}", "zeltest/kept.json"))) << reply;
    }
}

TEST_F(OssUploadTest, StoreRefusesRequestsItCannotVerify) {
    // Asks the service directly, since the test needs the credential's fields in hand to alter
    // them.
    const std::optional<JsonValue> fetched = QCoro::waitFor(OssService::getOssAuth());
    ASSERT_TRUE(fetched);
    const auto& data = fetched->json();
    const OssStsCredentialData good{
        QString::fromStdString(data["accessKeyId"].get<std::string>()),
        QString::fromStdString(data["accessKeySecret"].get<std::string>()),
        QString::fromStdString(data["securityToken"].get<std::string>()),
        QString::fromStdString(data["expiration"].get<std::string>())};
    struct Case {
        const char* name;
        OssStsCredentialData credential;
        const char* code;
    };
    // Each copy differs from the good credential in a single field, so the error code shows which
    // field the store objected to.
    OssStsCredentialData wrongSecret = good;
    wrongSecret.accessKeySecret += "x";
    OssStsCredentialData wrongToken = good;
    wrongToken.securityToken += "x";
    OssStsCredentialData unknownId = good;
    unknownId.accessKeyId = "STS.unknown";
    const Case cases[] = {{"wrong secret", wrongSecret, "SignatureDoesNotMatch"},
                          {"wrong token", wrongToken, "InvalidSecurityToken"},
                          {"unknown id", unknownId, "InvalidAccessKeyId"}};
    for (const Case& c : cases) {
        // Replaces the settings and the credential source of the one shared client. The lambda
        // holds its own copy of the credential, so it does not depend on the table row.
        OssClient::instance().init({server->baseUrl(), kBucket, "cn-hangzhou"},
                                   [credential = c.credential] { return credential; });
        const OssClient::PutResult result =
            QCoro::waitFor(OssClient::instance().putObject("zeltest/refused.json", "{}"));
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.status, 403) << c.name;
        // The store's reply body has to reach the caller inside the error text, as its code is the
        // only thing that tells these 403 replies apart.
        EXPECT_TRUE(result.error.contains(QStringLiteral("<Code>%1</Code>").arg(c.code)))
            << c.name << " " << result.error.toStdString();
        // The wrong secret is the good one plus "x", so this search would find either of them.
        EXPECT_FALSE(result.error.contains(good.accessKeySecret)) << c.name;
    }
    // None of the refused uploads may have left an object behind.
    EXPECT_EQ(fetchPublicObject(OssUtils::publicUrl("zeltest/refused.json")).status, 404);
    // The issued credential itself is accepted.
    OssClient::instance().init({server->baseUrl(), kBucket, "cn-hangzhou"},
                               [good] { return good; });
    // Shows that the refusals above came from the altered fields and not from the way this test
    // sets up the client.
    EXPECT_TRUE(QCoro::waitFor(OssClient::instance().putObject("zeltest/ok.json", "{}")).ok);
}

// An empty key, an empty file and a missing file are all caught locally; not even a credential
// fetch may appear in the record.
TEST_F(OssUploadTest, UploadsThatCannotStartGiveFalseWithoutARequest) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.mp3");
    // Opening for writing creates the file with no content, and the temporary QFile closes it at
    // the end of the statement.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_FALSE(QCoro::waitFor(OssUtils::uploadJsonString("{}", QString())));
    EXPECT_FALSE(QCoro::waitFor(OssUtils::uploadFile(empty, "zeltest/empty.mp3")));
    EXPECT_FALSE(
        QCoro::waitFor(OssUtils::uploadFile(dir.filePath("missing.mp3"), "zeltest/m.mp3")));
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(OssUploadTest, LocalFileUploadsItsBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("log_1.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the content starts with a zero byte, which would otherwise end
    // the string: two raw bytes, a space, four letters and a line break make 8.
    file.write(QByteArray("\x00\xff line\n", 8));
    // Closing flushes the bytes to disk before the upload reads the file by its path.
    file.close();
    OssUploadSource source;
    source.localFilePath = path;
    ASSERT_TRUE(QCoro::waitFor(OssUtils::uploadFileToOss(
        "txt", false, "zeltest/test_org/windows_logs/d/log_1.txt", source)));
    EXPECT_EQ(
        fetchPublicObject(OssUtils::publicUrl("zeltest/test_org/windows_logs/d/log_1.txt")).body,
        QByteArray("\x00\xff line\n", 8));
}

TEST_F(OssUploadTest, OnlineSourceIsDownloadedThenStored) {
    QTemporaryDir documents;
    // Moves the app's folders into the temporary one, and does so before initFileLocalPath sets up
    // the local path.
    FileUtils::setSources(
        {documents.path(), documents.filePath("tmp"), documents.filePath("bundle")});
    FileUtils::initFileLocalPath();
    struct Case {
        const char* source;
        const char* localName;
        bool stored;
    };
    // One row that works and two that fail: a source the server does not have, and a local name
    // that climbs out of the download folder. The rows share one key, and the working row comes
    // first on purpose of the last check: a failed row that stored something would replace its
    // object.
    const Case cases[] = {{"/standin/ping.do", "copy", true},
                          {"/missing/file.mp3", "copy", false},
                          {"/standin/ping.do", "../escape", false}};
    for (const Case& c : cases) {
        OssUploadSource source;
        source.onlineUrl = server->url(c.source).toString();
        source.localFileName = c.localName;
        EXPECT_EQ(
            QCoro::waitFor(OssUtils::uploadFileToOss("json", true, "zeltest/online.json", source)),
            c.stored)
            << c.source << " " << c.localName;
    }
    // The local file is named from the given name and the type, here "copy" and "json".
    EXPECT_TRUE(QFile::exists(FileUtils::localRootPath() + "/copy.json"));
    EXPECT_FALSE(QFile::exists(documents.filePath("escape.json")));
    EXPECT_EQ(fetchPublicObject(OssUtils::publicUrl("zeltest/online.json")).body,
              fetchPublicObject(server->url("/standin/ping.do").toString()).body);
}

// The blanks around this code and everything from the backslash on must not reach the key: the
// test below expects the folder "PC-9".
QCoro::Task<QString> standinDeviceCode() {
    co_return QStringLiteral(" PC-9\\x ");
}

TEST_F(OssUploadTest, CurrentLogFileIsStoredUnderItsDeviceFolder) {
    // Declared before the logger, so that it is destroyed after it and the folder outlives the
    // object writing there.
    QTemporaryDir logs;
    WindowsLogger logger(Clock::system(), [](const QString&) {});
    logger.init(logs.path());
    logger.clogSimple("a line for the log upload");
    WindowsLogUploadServices services;
    services.deviceCode = &standinDeviceCode;
    // This value must not appear in the key, since a device code is available.
    services.deviceId = [] { return QStringLiteral("unused"); };
    WindowsLogUpload upload(logger, logs.path(), Clock::system(), services);

    QCoro::waitFor(upload.uploadCurrentLog());
    const QString key =
        "zeltest/test_org/windows_logs/PC-9/" + QFileInfo(logger.logFilePath()).fileName();
    const PublicObject stored = fetchPublicObject(OssUtils::publicUrl(key));
    EXPECT_EQ(stored.status, 200);
    // The test does not wait for pending writes itself, so the stored copy must already include
    // the line logged just before the upload. Only the end is compared, as other text may come
    // before it.
    EXPECT_TRUE(stored.body.endsWith("a line for the log upload\n"));
    EXPECT_EQ(stored.contentType, "text/plain");
}

TEST_F(OssUploadTest, CredentialsNeverReachTheLog) {
    static QTemporaryDir logs;  // the process's logger keeps writing there after the test
    WindowsLogger::instance().init(logs.path());
    // A reply fetched only to know real values to search for; the search for "secret-" at the end
    // covers those the client fetched itself.
    const std::optional<JsonValue> issued = QCoro::waitFor(OssService::getOssAuth());
    ASSERT_TRUE(issued);
    ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
    ASSERT_TRUE(QCoro::waitFor(OssUtils::uploadJsonString("{}", "zeltest/logged.json")));
    // Initialises once more with credentials about to expire, so that this case is in the log as
    // well.
    ASSERT_TRUE(server->script(StandinServer::Script(kCredentialPath).credentialTtlSeconds(10)));
    ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
    // Log writes finish in the background. Reading earlier could miss lines and let the checks for
    // absent text pass for the wrong reason.
    WindowsLogger::instance().pendingWrites().waitForFinished();

    QFile log(WindowsLogger::instance().logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // Proves that the log did record the client's initialisation, so the missing secrets are not
    // just the result of an empty file.
    EXPECT_TRUE(text.contains("Client.init"));
    for (const char* field : {"accessKeySecret", "securityToken"}) {
        const std::string value = issued->json()[field].get<std::string>();
        EXPECT_FALSE(text.contains(QByteArray::fromStdString(value))) << field;
    }
    EXPECT_FALSE(text.contains("secret-")) << "no secret the stand-in handed out";
}

}  // namespace
