#include <gtest/gtest.h>

#include <QCoroTask>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>

#include "common/manager/oss_manager.h"
#include "config/service_settings.h"
#include "http/http.h"
#include "http/http_manager.h"
#include "oss_standin_suite.h"
#include "utils/oss_utils.h"

namespace {

const QString kManagerCredentialPath = QStringLiteral("/nuvoPay/common/ossStsCredential.do");

QCoro::Task<std::optional<OssStsCredentialData>> bogusCredential() {
    // The expiry lies far ahead, so the refusal comes from the credentials themselves and not from
    // their age.
    co_return OssStsCredentialData{"STS.bogus", "secret", "token", "2099-01-01T00:00:00Z"};
}

// Gives no value when the upload threw.
QCoro::Task<std::optional<std::optional<QString>>> uploadOrThrown(OSSManager& manager, QString path,
                                                                  QString name) {
    try {
        // Awaiting inside the try matters: the exception surfaces when the upload is resumed here,
        // and handing the task on unawaited would let it pass the catch.
        co_return co_await manager.uploadFile(path, name, "zeltest/test_org/");
    } catch (const std::runtime_error&) {
        co_return std::nullopt;
    }
}

class OssManagerTest : public OssStandinSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(server->isRunning());
        OssStandinSuite::SetUp();
        QCoro::waitFor(manager.initClient());
        // Drops the credential request that initClient just made; without this the checks for no
        // requests at all would fail.
        ASSERT_TRUE(server->reset());
    }

    QString writeFile(const QString& relative, const QByteArray& content) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The file closes as it goes out of scope, which flushes the content before the caller
        // uploads it.
        return path;
    }

    // Declared before the manager because members are initialised in order and the manager is
    // built from these settings.
    OssSettings settings{server->baseUrl(), "zeltest", "cn-hangzhou"};
    OSSManager manager{settings, OSSManager::fetchWith(HttpManager::instance()),
                       OssClient::instance()};
    QTemporaryDir dir;
};

TEST_F(OssManagerTest, UploadGivesThePublicAddressOfTheStoredFile) {
    // The folder name has a dot too, so the extension must come from the last part of the path:
    // practice1 becomes practice1.json.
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
    // In turn: a file without an extension, a name that climbs out of the folder, a name that adds
    // a subfolder, and a file that does not exist.
    const std::pair<QString, QString> cases[] = {
        {pointless, "name"}, {good, "../name"}, {good, "a/b"}, {dir.filePath("gone.mp3"), "n"}};
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(QCoro::waitFor(manager.uploadFile(path, name, "zeltest/test_org/")), std::nullopt)
            << path.toStdString() << " " << name.toStdString();
    }
    // The refusals happen before anything is sent, credential requests included.
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(OssManagerTest, CredentialsCloseToExpiryAreFetchedAgainFirst) {
    const QString path = writeFile("r.mp3", "audio");
    // Seconds of life left and the fetches expected: 200 is close enough to expiry for one new
    // fetch, 400 is not. The limit lies somewhere between them.
    const std::pair<qint64, qsizetype> cases[] = {{200, 1}, {400, 0}};
    for (const auto& [ttl, fetches] : cases) {
        ASSERT_TRUE(server->script(
            StandinServer::Script(kManagerCredentialPath).credentialTtlSeconds(ttl)));
        QCoro::waitFor(manager.initClient());
        // Clears the fetch made by initClient, so only one caused by the upload is counted.
        ASSERT_TRUE(server->reset());
        EXPECT_TRUE(QCoro::waitFor(manager.uploadFile(path, "r", "zeltest/test_org/"))) << ttl;
        EXPECT_EQ(server->requests(kManagerCredentialPath).size(), fetches) << ttl;
    }
}

TEST_F(OssManagerTest, FailedFetchKeepsTheHeldCredentials) {
    ASSERT_TRUE(server->script(StandinServer::Script(kManagerCredentialPath).status(500)));
    QCoro::waitFor(manager.initClient());
    // Succeeds on the credentials that SetUp obtained, since the second fetch gave none to replace
    // them.
    EXPECT_TRUE(QCoro::waitFor(manager.uploadFile(writeFile("k.mp3", "x"), "k", "")));
}

TEST_F(OssManagerTest, RefusalGivesNothingAndAFailedTransferThrows) {
    OSSManager refused{settings, &bogusCredential, OssClient::instance()};
    QCoro::waitFor(refused.initClient());
    const QString path = writeFile("s.mp3", "x");
    const std::optional<std::optional<QString>> refusal =
        QCoro::waitFor(uploadOrThrown(refused, path, "s"));
    // The outer value is present because nothing was thrown; the inner one is empty because the
    // upload was refused.
    ASSERT_TRUE(refusal) << "a refusal is no transfer failure";
    EXPECT_EQ(*refusal, std::nullopt);

    // Only the storage address is unreachable. Credentials still come through the usual HTTP
    // manager, so the failure arises in the transfer.
    OSSManager unreachable{{QUrl("http://127.0.0.1:1"), "zeltest", "cn-hangzhou"},
                           OSSManager::fetchWith(HttpManager::instance()),
                           OssClient::instance()};
    QCoro::waitFor(unreachable.initClient());
    EXPECT_EQ(QCoro::waitFor(uploadOrThrown(unreachable, path, "s")), std::nullopt);
}

}  // namespace
