#include "common/manager/oss_manager.h"

#include <stdexcept>

#include <QDateTime>
#include <QFile>

#include "framework/app_context.h"
#include "http/http_manager.h"
#include "utils/clog.h"
#include "utils/console_print.h"
#include "utils/oss_utils.h"
#include "utils/path_guard.h"

namespace {

constexpr qint64 kOssManagerRefreshMarginSeconds = 300;
const QString kOssManagerKeyPrefix = QStringLiteral("zeltest/test_org/");

bool ossManagerHasCompleteCredential(const OssStsCredentialData& credential) {
    return !credential.accessKeyId.isEmpty() && !credential.accessKeySecret.isEmpty() &&
           !credential.securityToken.isEmpty() &&
           QDateTime::fromString(credential.expiration, Qt::ISODate).isValid();
}

void printOssManagerProgress(qint64 done, qint64 total) {
    printToConsole(QStringLiteral("%1/%2").arg(done).arg(total));
}

}  // namespace

QCoro::Task<OssClient::PutResult> OSSManager::putWithProgress(QString key, QByteArray bytes) {
    co_return co_await client_.putObject(std::move(key), std::move(bytes), &printOssManagerProgress,
                                         &printOssManagerProgress);
}

OSSManager& OSSManager::instance() {
    return AppContext::current("The storage manager").ossManager();
}

OSSManager::OSSManager(OssSettings settings, CredentialFetch fetch, OssClient& client)
    : settings_(std::move(settings)), fetch_(std::move(fetch)), client_(client) {}

OSSManager::CredentialFetch OSSManager::fetchWith(HttpManager& http) {
    return [&http] { return fetchCredential(http); };
}

QCoro::Task<std::optional<OssStsCredentialData>> OSSManager::fetchCredential(HttpManager& http) {
    std::optional<OssStsCredentialData> fetched;
    QVSuccess<OssStsCredentialModel> success;
    success.onSuccess = [&fetched](const OssStsCredentialModel& model) {
        if (model.data.isSet()) {
            fetched = *model.data;
        }
    };
    QVRequestOptions options;
    co_await http.getRequest<OssStsCredentialModel>(
        QStringLiteral("nuvoPay/common/ossStsCredential.do"), std::move(options), success);
    co_return fetched;
}

QCoro::Task<void> OSSManager::initClient() {
    const std::optional<OssStsCredentialData> fetched = co_await fetch_();
    if (!fetched || !ossManagerHasCompleteCredential(*fetched)) {
        clog(QStringLiteral("OSS credential fetch failed"));
        co_return;
    }
    credentials_ = *fetched;
    client_.init(settings_, [this] { return _authGetter(); });
}

QCoro::Task<void> OSSManager::_resignToken() {
    printToConsole(QStringLiteral("OSS credential expiry: ") + credentials_.expiration);
    const QDateTime expiration = QDateTime::fromString(credentials_.expiration, Qt::ISODate);
    if (!expiration.isValid() ||
        QDateTime::currentDateTimeUtc().addSecs(kOssManagerRefreshMarginSeconds) > expiration) {
        co_await initClient();
    }
}

QCoro::Task<std::optional<QString>> OSSManager::uploadFile(QString localPath, QString name,
                                                           QString /*folder*/) {
    if (!QFile::exists(localPath)) {
        clog(QStringLiteral("文件不存在: ") + localPath);
        co_return std::nullopt;
    }
    if (name.isEmpty()) {
        name = QString::number(QDateTime::currentMSecsSinceEpoch());
    }
    const QString extension = localPath.mid(localPath.lastIndexOf('.') + 1);
    if (!PathGuard::isSafeComponent(name) || !PathGuard::isSafeComponent(extension)) {
        clog(QStringLiteral("refused object key for ") + name + " and " + localPath);
        co_return std::nullopt;
    }
    const QString key = kOssManagerKeyPrefix + name + '.' + extension;
    printToConsole(QStringLiteral("上传文件: ") + localPath);
    co_await _resignToken();

    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        clog(QStringLiteral("文件不存在: ") + localPath);
        co_return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    OssClient::PutResult result = co_await putWithProgress(key, bytes);
    // Credentials the store no longer knows (it forgot them, or they expired early) are
    // replaced once; the put is made again with the new ones.
    if (result.credentialRefused()) {
        clog(QStringLiteral("上传被拒，重新获取凭证: ") + key + " " + result.error);
        co_await initClient();
        result = co_await putWithProgress(key, bytes);
    }
    if (result.status == 0) {
        clog(QStringLiteral("上传失败: ") + key + " " + result.error);
        throw std::runtime_error("upload of " + key.toStdString() +
                                 " failed: " + result.error.toStdString());
    }
    if (!result.ok) {
        clog(QStringLiteral("上传失败: ") + key + " " + result.error);
        co_return std::nullopt;
    }
    const QString address = OssUtils::publicUrl(key);
    printToConsole(QStringLiteral("上传成功: ") + address);
    co_return address;
}
