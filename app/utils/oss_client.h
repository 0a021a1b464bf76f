#pragma once

#include <chrono>
#include <functional>

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include "http/http_network_access_manager.h"
#include "utils/clock.h"

#include "entity/oss_sts_credential_model.h"

// Where the storage bucket lives. Read once from the environment, so a local run or the tests
// can point it at the loopback stand-in.
struct OssSettings {
    QUrl endpoint;   // SONARA_OSS_ENDPOINT: the Hangzhou region's endpoint
    QString bucket;  // SONARA_OSS_BUCKET
    QString region;  // SONARA_OSS_REGION: the region the signature names

    static OssSettings fromEnvironment();
};

// The process-wide storage client: PutObject with temporary credentials. Whoever initialised it
// last supplies the credentials of every upload.
class OssClient {
public:
    // Read when a request is signed.
    using CredentialSource = std::function<OssStsCredentialData()>;
    using Progress = std::function<void(qint64 done, qint64 total)>;

    struct PutResult {
        bool ok = false;
        int status = 0;  // the store's HTTP status, 0 when no reply came
        QString error;   // what went wrong; never holds a credential

        // The store refused the credential the put was signed with (unknown or expired key,
        // token or signature): fresh credentials may get it through.
        bool credentialRefused() const { return status == 403; }
    };

    // A store that takes no byte for a minute has stalled.
    static constexpr std::chrono::milliseconds kStallLimit = std::chrono::minutes(1);

    // `clock` dates the signatures. `stallLimit`: how long an upload may move no byte; its
    // overall deadline grows with its size.
    explicit OssClient(const Clock& clock, std::chrono::milliseconds stallLimit = kStallLimit);

    static OssClient& instance();

    void init(const OssSettings& settings, CredentialSource credentials);
    bool isInitialised() const { return static_cast<bool>(credentials_); }

    // Stores `bytes` under `key`: public-read, storage class IA, overwriting allowed,
    // "cache-control: no-cache", content type by the key's extension.
    QCoro::Task<PutResult> putObject(QString key, QByteArray bytes, Progress sent = {},
                                     Progress received = {});

    // Ends the uploads in flight, each as failed: the context is going.
    void abortAll();

    // The object's address on the bucket's own host.
    QUrl objectUrl(const QString& key) const;

    // "application/json" for ".json", "audio/mpeg" for ".mp3", ...; "application/octet-stream"
    // for an extension the MIME table does not know.
    static QString contentTypeForKey(const QString& key);

private:
    const Clock& clock_;
    OssSettings settings_;
    CredentialSource credentials_;
    HttpNetworkAccessManager network_;
};
