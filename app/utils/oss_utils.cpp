#include "utils/oss_utils.h"

#include <stdexcept>

#include <QCoroNetworkReply>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <nlohmann/json.hpp>

#include "entity/oss_sts_credential_model.h"
#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "lib_base/utils/owner_only_file.h"
#include "service/oss/oss_service.h"
#include "utils/clog.h"
#include "utils/console_print.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_object_keys.h"
#include "utils/path_guard.h"
#include "utils/plain_http_client.h"

// Named (not anonymous) so that coroutine frames may hold it.
namespace oss_utils_detail {

struct OssUtilsState {
    OssStsCredentialData credentials;  // "" until the first successful initialisation
    std::optional<OssSettings> settings;
};

OssUtilsState& ossUtilsState() {
    return AppContext::current("The storage credentials").state<OssUtilsState>();
}

}  // namespace oss_utils_detail

using oss_utils_detail::ossUtilsState;
using oss_utils_detail::OssUtilsState;

namespace {

constexpr qint64 kOssRefreshMarginSeconds = 300;

// The four values of a credential reply, or an error naming the first that is wrong.
OssStsCredentialData readOssCredentials(const nlohmann::ordered_json& data) {
    if (!data.is_object()) {
        throw std::runtime_error("the credential reply is no object");
    }
    OssStsCredentialData read;
    const std::pair<const char*, QString*> fields[] = {{"accessKeyId", &read.accessKeyId},
                                                       {"accessKeySecret", &read.accessKeySecret},
                                                       {"securityToken", &read.securityToken},
                                                       {"expiration", &read.expiration}};
    for (const auto& [name, target] : fields) {
        const auto found = data.find(name);
        if (found == data.end() || !found->is_string() || found->get<std::string>().empty()) {
            throw std::runtime_error(std::string("the credential reply lacks the text ") + name);
        }
        *target = QString::fromStdString(found->get<std::string>());
    }
    if (!QDateTime::fromString(read.expiration, Qt::ISODate).isValid()) {
        throw std::runtime_error("the credential reply's expiration is no date-time");
    }
    return read;
}

OssClient::Progress ossProgressPrinter(const QString& operation, const QString& direction) {
    return [operation, direction](qint64 done, qint64 total) {
        printToConsole(QStringLiteral("OssUtils %1 %2: count = %3, and total = %4")
                           .arg(operation, direction)
                           .arg(done)
                           .arg(total));
    };
}

QCoro::Task<OssClient::PutResult> ossPutWithProgress(QByteArray bytes, QString remoteFilePath,
                                                     QString operation) {
    co_return co_await OssClient::instance().putObject(
        std::move(remoteFilePath), std::move(bytes),
        ossProgressPrinter(operation, QStringLiteral("send")),
        ossProgressPrinter(operation, QStringLiteral("receive")));
}

}  // namespace

void OssUtils::setSettings(const OssSettings& settings) {
    ossUtilsState().settings = settings;
}

QCoro::Task<void> OssUtils::initClient() {
    OssUtilsState& state = ossUtilsState();
    const std::optional<JsonValue> reply = co_await OssService::getOssAuth();
    if (!reply) {
        throw std::runtime_error("the credential request failed");
    }
    state.credentials = readOssCredentials(reply->json());
    if (!state.settings) {
        state.settings = OssSettings::fromEnvironment();
    }
    OssClient::instance().init(*state.settings, [] { return ossUtilsState().credentials; });
    clog(QStringLiteral("_expiration ") + state.credentials.expiration);
    clog(QStringLiteral("Client.init 成功"));
}

QCoro::Task<void> OssUtils::_resignToken() {
    const QDateTime expiration =
        QDateTime::fromString(ossUtilsState().credentials.expiration, Qt::ISODate);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!expiration.isValid() || now.addSecs(kOssRefreshMarginSeconds) > expiration) {
        co_await initClient();
    }
}

QCoro::Task<bool> OssUtils::uploadJsonString(QString json, QString remoteFilePath) {
    if (remoteFilePath.isEmpty()) {
        clog(QStringLiteral("OssUtils uploadJsonString remoteFilePath is empty"));
        co_return false;
    }
    clog(QStringLiteral("OssUtils uploadJsonString remoteFilePath: ") + remoteFilePath);
    auto pending = upload(json.toUtf8(), remoteFilePath, QStringLiteral("uploadJsonString"));
    const std::optional<QString> error = co_await std::move(pending);
    clog(QStringLiteral("OssUtils uploadJsonString result %1 : %2")
             .arg(error ? "failed" : "successfully", remoteFilePath));
    if (error) {
        clog(QStringLiteral("OssUtils uploadJsonString error: ") + *error);
    }
    co_return !error;
}

QCoro::Task<bool> OssUtils::uploadFile(QString localFilePath, QString remoteFilePath) {
    if (!FileUtils::isFileExist(localFilePath)) {
        clog(QStringLiteral("OssUtils uploadFile , File does not exist at path: ") + localFilePath);
        co_return false;
    }
    QFile file(localFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        clog(QStringLiteral("OssUtils uploadFile , Failed to get file length: ") +
             file.errorString());
        co_return false;
    }
    if (file.size() == 0) {
        clog(QStringLiteral("OssUtils uploadFile , File is 0 bytes, skip upload: ") +
             localFilePath);
        co_return false;
    }
    clog(QStringLiteral("OssUtils uploadFile fileLength: %1").arg(file.size()));
    clog(QStringLiteral("OssUtils uploadFile localFilePath: ") + localFilePath);
    clog(QStringLiteral("OssUtils uploadFile remoteFilePath: ") + remoteFilePath);
    const QByteArray bytes = file.readAll();
    file.close();
    auto pending = upload(bytes, remoteFilePath, QStringLiteral("uploadFile"));
    const std::optional<QString> error = co_await std::move(pending);
    clog(QStringLiteral("OssUtils upload result %1 : %2")
             .arg(error ? "failed" : "successfully", remoteFilePath));
    if (error) {
        clog(QStringLiteral("OssUtils uploadFile error: ") + *error);
    }
    co_return !error;
}

QCoro::Task<std::optional<QString>> OssUtils::upload(QByteArray bytes, QString remoteFilePath,
                                                     QString operation) {
    // Keys come from queue files too: one that would climb out of the bucket is never sent.
    if (!OssObjectKeys::isPlainKey(remoteFilePath)) {
        co_return QStringLiteral("refused object key: ") + remoteFilePath;
    }
    try {
        co_await _resignToken();
        OssClient::PutResult result = co_await ossPutWithProgress(bytes, remoteFilePath, operation);
        // Credentials the store no longer knows are replaced once and the put made again.
        if (result.credentialRefused()) {
            clog(QStringLiteral("OssUtils ") + operation +
                 QStringLiteral(" refused, renewing the credentials: ") + result.error);
            co_await initClient();
            result = co_await ossPutWithProgress(bytes, remoteFilePath, operation);
        }
        co_return result.ok ? std::nullopt : std::optional<QString>(result.error);
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
}

QCoro::Task<bool> OssUtils::uploadFileToOss(QString fileType, bool isUrl, QString remoteFilePath,
                                            OssUploadSource source) {
    try {
        co_await _resignToken();
        if (!isUrl) {
            clog(QStringLiteral("upload local file from: ") + source.localFilePath);
            co_return co_await uploadFile(source.localFilePath, remoteFilePath);
        }
        co_return co_await uploadOnlineFile(fileType, remoteFilePath, source);
    } catch (const std::exception& error) {
        clog(QStringLiteral("OssUtils Error in downloading or uploading file: ") + error.what());
        co_return false;
    }
}

QCoro::Task<bool> OssUtils::uploadOnlineFile(QString fileType, QString remoteFilePath,
                                             OssUploadSource source) {
    clog(QStringLiteral("uploadOnlineUrlFile Downloading file from: ") + source.onlineUrl);
    if (!PathGuard::isSafeComponent(source.localFileName) ||
        !PathGuard::isSafeComponent(fileType)) {
        throw std::runtime_error("the local file name or type is not one path component");
    }
    const QString localPath =
        FileUtils::localRootPath() + '/' + source.localFileName + '.' + fileType;
    QNetworkReply* reply = plainHttpClient().get(plainHttpRequest(QUrl(source.onlineUrl)));
    co_await qCoro(reply).waitForFinished();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    clog(QStringLiteral("uploadOnlineUrlFile Downloaded file at: ") + localPath);
    clog(QStringLiteral("uploadOnlineUrlFile to remoteFilePath: ") + remoteFilePath);
    if (status != 200) {
        clog(QStringLiteral("OssUtils Failed to download file: %1").arg(status));
        co_return false;
    }
    if (const QString error = OwnerOnlyFile::replace(localPath, body); !error.isEmpty()) {
        throw std::runtime_error("cannot write " + localPath.toStdString() + ": " +
                                 error.toStdString());
    }
    clog(QStringLiteral("OssUtils File downloaded successfully to: ") + localPath);
    co_return co_await uploadFile(localPath, remoteFilePath);
}

QString OssUtils::publicUrl(const QString& key) {
    return serviceSettings().contentBase + key;
}

std::optional<QString> OssUtils::keyFromPublicUrl(const QString& url) {
    const QString& prefix = serviceSettings().contentBase;
    if (!url.startsWith(prefix)) {
        return std::nullopt;
    }
    return url.mid(prefix.size());
}
