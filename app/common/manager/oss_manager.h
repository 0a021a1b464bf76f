#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/oss_sts_credential_model.h"
#include "utils/oss_client.h"

class HttpManager;

// Uploads the sentence-practice files to object storage and gives their public addresses. Holds
// its own temporary credentials (in memory only) and shares the context's storage client.
class OSSManager {
public:
    // The credential record, or no value when the request failed (the HTTP manager has shown
    // its toast).
    using CredentialFetch = std::function<QCoro::Task<std::optional<OssStsCredentialData>>()>;

    // On the environment's bucket, fetching through the base HTTP manager.
    static OSSManager& instance();

    // Initialises and uploads through `client`, which others share.
    OSSManager(OssSettings settings, CredentialFetch fetch, OssClient& client);

    // Fetches credentials; on success replaces the four held values together and initialises
    // the storage client with _authGetter. A failure keeps the held values; never throws.
    QCoro::Task<void> initClient();
    // The held credentials, read when the client signs.
    OssStsCredentialData _authGetter() const { return credentials_; }
    // Fetches again when none are held or they expire within 300 s.
    QCoro::Task<void> _resignToken();

    // Stores the file under "zeltest/test_org/" + name + "." + the text after the path's last
    // point (the current epoch milliseconds for an empty name) and gives its public address; no
    // value when the file is missing, the key would not be one file name, or the store refused.
    // Throws std::runtime_error when the transfer itself failed. The key always takes the fixed
    // prefix, whatever the folder.
    QCoro::Task<std::optional<QString>> uploadFile(QString localPath, QString name, QString folder);

    // The credential request through the base HTTP manager (its error toast on failure).
    static CredentialFetch fetchWith(HttpManager& http);

private:
    static QCoro::Task<std::optional<OssStsCredentialData>> fetchCredential(HttpManager& http);
    QCoro::Task<OssClient::PutResult> putWithProgress(QString key, QByteArray bytes);

    OssSettings settings_;
    CredentialFetch fetch_;
    OssClient& client_;
    OssStsCredentialData credentials_;
};
