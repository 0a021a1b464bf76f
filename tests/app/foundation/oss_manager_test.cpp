/*
 * Checks uploads to object storage against a local server: the resulting address, refused names,
 * and how temporary credentials are fetched, kept and renewed. The fixture fetches credentials
 * once and then clears the server's record, so the request counts in a test start from zero. An
 * upload can end in three ways that callers must tell apart: an address, no value when it is
 * refused, and an exception when the transfer fails. The last test covers OssUtils, which uploads
 * results separately from the manager.
 */
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>

#include "common/manager/oss_manager.h"
#include "framework/service_settings.h"
#include "http/http.h"
#include "http/http_manager.h"
#include "support/oss_standin_suite.h"
#include "utils/oss_utils.h"
#include "utils/windows_logger.h"

namespace {

const QString kManagerCredentialPath = QStringLiteral("/nuvoPay/common/ossStsCredential.do");

// The far expiry keeps the manager from renewing on account of time, so any refusal comes from the
// store.
QCoro::Task<std::optional<OssStsCredentialData>> bogusCredential() {
    co_return OssStsCredentialData{"STS.bogus", "secret", "token", "2099-01-01T00:00:00Z"};
}

// Gives no value when the upload threw.
QCoro::Task<std::optional<std::optional<QString>>> uploadOrThrown(OSSManager& manager, QString path,
                                                                  QString name) {
    // The two levels of optional keep the outcomes apart: an empty inner value is a refusal, an
    // empty outer one means that the upload threw.
    try {
        co_return co_await manager.uploadFile(path, name, "zeltest/test_org/");
    } catch (const std::runtime_error&) {
        co_return std::nullopt;
    }
}

class OssManagerTest : public OssStandinSuite {
protected:
    // The order matters: initClient fetches credentials from the running server, and the reset
    // after it removes that fetch from the record. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        ASSERT_TRUE(server->isRunning());
        OssStandinSuite::SetUp();
        QCoro::waitFor(manager.initClient());
        ASSERT_TRUE(server->reset());
    }

    // Creates the parent folders first, so relative may contain a path. The file is closed when it
    // goes out of scope on return, so the content is on disk before an upload reads it.
    QString writeFile(const QString& relative, const QByteArray& content) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Must be declared before manager, whose initializer uses it: members are initialised in the
    // order of declaration.
    OssSettings settings{server->baseUrl(), "zeltest", "cn-hangzhou"};
    OSSManager manager{settings, OSSManager::fetchWith(HttpManager::instance()),
                       OssClient::instance()};
    QTemporaryDir dir;
};

TEST_F(OssManagerTest, UploadGivesThePublicAddressOfTheStoredFile) {
    // The dot in the folder name is deliberate input: the ending must come from the file name, so
    // that practice1 becomes practice1.json.
    const QString path = writeFile("sheet.v2/summary.json", "{\"score\":1}");
    const std::optional<QString> address =
        QCoro::waitFor(manager.uploadFile(path, "practice1", "zeltest/test_org/"));
    ASSERT_TRUE(address);
    EXPECT_EQ(*address, serviceSettings().contentBase + "zeltest/test_org/practice1.json");
    EXPECT_EQ(fetchPublicObject(*address).body, "{\"score\":1}");
}

TEST_F(OssManagerTest, UploadsThatWouldLeaveTheirFolderAreRefused) {
    const QString pointless = writeFile("folder/recording", "x");
    const QString good = writeFile("a.mp3", "x");
    // In turn: a file without an ending, a name that climbs out of the folder, a name that adds a
    // folder, and a file that does not exist.
    const std::pair<QString, QString> cases[] = {
        {pointless, "name"}, {good, "../name"}, {good, "a/b"}, {dir.filePath("gone.mp3"), "n"}};
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(QCoro::waitFor(manager.uploadFile(path, name, "zeltest/test_org/")), std::nullopt)
            << path.toStdString() << " " << name.toStdString();
    }
    // The refusal comes before any traffic; not even credentials are asked for.
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(OssManagerTest, CredentialsCloseToExpiryAreFetchedAgainFirst) {
    const QString path = writeFile("r.mp3", "audio");
    // Pairs of remaining lifetime in seconds and expected fetches. With 200 seconds left the
    // upload renews first, with 400 it uses what it holds, so the limit lies between the two.
    const std::pair<qint64, qsizetype> cases[] = {{200, 1}, {400, 0}};
    for (const auto& [ttl, fetches] : cases) {
        // The lifetime is scripted before initClient, so that the held credentials carry it. The
        // reset then clears that fetch, and only one made by the upload itself is counted.
        ASSERT_TRUE(server->script(
            StandinServer::Script(kManagerCredentialPath).credentialTtlSeconds(ttl)));
        QCoro::waitFor(manager.initClient());
        ASSERT_TRUE(server->reset());
        EXPECT_TRUE(QCoro::waitFor(manager.uploadFile(path, "r", "zeltest/test_org/"))) << ttl;
        EXPECT_EQ(server->requests(kManagerCredentialPath).size(), fetches) << ttl;
    }
}

// The credentials from SetUp survive a renewal that is answered with status 500, so the upload
// still succeeds.
TEST_F(OssManagerTest, FailedFetchKeepsTheHeldCredentials) {
    ASSERT_TRUE(server->script(StandinServer::Script(kManagerCredentialPath).status(500)));
    QCoro::waitFor(manager.initClient());
    EXPECT_TRUE(QCoro::waitFor(manager.uploadFile(writeFile("k.mp3", "x"), "k", "")));
}

TEST_F(OssManagerTest, RefusalGivesNothingAndAFailedTransferThrows) {
    OSSManager refused{settings, &bogusCredential, OssClient::instance()};
    QCoro::waitFor(refused.initClient());
    const QString path = writeFile("s.mp3", "x");
    const std::optional<std::optional<QString>> refusal =
        QCoro::waitFor(uploadOrThrown(refused, path, "s"));
    // A value in the outer optional shows that nothing was thrown; the check after it shows that
    // no address was given.
    ASSERT_TRUE(refusal) << "a refusal is no transfer failure";
    EXPECT_EQ(*refusal, std::nullopt);

    // Only the storage address differs here; it points at a local port where no service is
    // expected, so the connection itself fails instead of being answered with a refusal.
    OSSManager unreachable{{QUrl("http://127.0.0.1:1"), "zeltest", "cn-hangzhou"},
                           OSSManager::fetchWith(HttpManager::instance()),
                           OssClient::instance()};
    QCoro::waitFor(unreachable.initClient());
    EXPECT_EQ(QCoro::waitFor(uploadOrThrown(unreachable, path, "s")), std::nullopt);
}

// The store forgets the credentials it handed out when the services restart, and then answers
// 403 "InvalidAccessKeyId" however long before their expiry: the upload fetches new ones once
// and goes on. A store that refuses the new ones too gives nothing, after one renewal; the log
// file names each refusal.
TEST_F(OssManagerTest, AnUploadRefusedForItsCredentialRenewsItOnceAndGoesOn) {
    // Sends the log into the temporary folder, so that the file read at the end belongs to this
    // test.
    WindowsLogger::instance().init(dir.filePath("logs"));
    const QString path = writeFile("again.mp3", "audio");
    ASSERT_TRUE(server->forgetCredentials());
    const std::optional<QString> address =
        QCoro::waitFor(manager.uploadFile(path, "again", "zeltest/test_org/"));
    ASSERT_TRUE(address);
    EXPECT_EQ(fetchPublicObject(*address).body, "audio");
    EXPECT_EQ(server->requests(kManagerCredentialPath).size(), 1);
    // The storage path is taken from the upload that just succeeded, so the script below meets
    // exactly the request that the next upload sends.
    QString putPath;
    for (const QJsonValue& request : server->requests()) {
        if (request[QStringLiteral("method")] == QStringLiteral("PUT")) {
            putPath = request[QStringLiteral("path")].toString();
        }
    }
    ASSERT_FALSE(putPath.isEmpty());

    ASSERT_TRUE(server->reset());
    // Two refusals cover the first attempt and the one after the renewal. The counts below then
    // prove one new fetch and two uploads, with no third attempt.
    ASSERT_TRUE(server->script(StandinServer::Script(putPath)
                                   .status(403)
                                   .contentType("application/xml")
                                   .body("<Error><Code>AccessDenied</Code></Error>")
                                   .times(2)));
    EXPECT_EQ(QCoro::waitFor(manager.uploadFile(path, "again", "zeltest/test_org/")), std::nullopt);
    EXPECT_EQ(server->requests(kManagerCredentialPath).size(), 1) << "renewed once, not again";
    EXPECT_EQ(server->requests(putPath).size(), 2);

    // Log lines are written in the background, so the file is complete only after the pending
    // writes have finished.
    WindowsLogger::instance().pendingWrites().waitForFinished();
    QFile log(WindowsLogger::instance().logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(log.readAll());
    // This code must stem from the first half of the test, because the scripted answers in the
    // second half say AccessDenied.
    EXPECT_TRUE(written.contains("InvalidAccessKeyId")) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("上传失败: zeltest/test_org/again.mp3 HTTP 403")))
        << written.toStdString();
}

// The results' uploader renews its own credentials the same way.
TEST_F(OssManagerTest, AResultUploadRefusedForItsCredentialRenewsItOnce) {
    // The settings are set before the client is initialised, and the credentials are forgotten
    // only after that. The uploader thus holds credentials that look valid but are refused at the
    // first attempt.
    OssUtils::setSettings(settings);
    ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
    ASSERT_TRUE(server->reset());
    ASSERT_TRUE(server->forgetCredentials());
    EXPECT_TRUE(QCoro::waitFor(
        OssUtils::uploadJsonString("{\"score\":2}", "zeltest/test_org/result/renewed.json")));
    EXPECT_EQ(
        fetchPublicObject(serviceSettings().contentBase + "zeltest/test_org/result/renewed.json")
            .body,
        "{\"score\":2}");
}

}  // namespace
