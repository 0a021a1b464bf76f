#pragma once

#include <optional>

#include <QByteArray>
#include <QCoroTask>
#include <QString>

struct OssSettings;

// Where uploadFileToOss takes its bytes from.
struct OssUploadSource {
    QString localFileName = QStringLiteral("tmp_localFile");  // the downloaded copy's name
    QString localFilePath;
    QString onlineUrl;
};

// Uploads result and log files to object storage with temporary credentials, which it holds
// in memory only and refreshes shortly before they expire. Every upload gives true or false.
class OssUtils {
public:
    // The bucket the client is initialised with; read from the environment unless replaced.
    static void setSettings(const OssSettings& settings);

    // Fetches credentials (OssService::getOssAuth), replaces the four held values together and
    // initialises the process-wide storage client. Throws std::runtime_error when the request fails
    // or a value is missing or no text; the held values then stay as they were.
    static QCoro::Task<void> initClient();

    // Initialises again when no credentials are held or they expire within 300 s.
    static QCoro::Task<void> _resignToken();

    static QCoro::Task<bool> uploadJsonString(QString json, QString remoteFilePath);
    static QCoro::Task<bool> uploadFileToOss(QString fileType, bool isUrl, QString remoteFilePath,
                                             OssUploadSource source = {});
    static QCoro::Task<bool> uploadFile(QString localFilePath, QString remoteFilePath);

    // The object's public address: the content host's prefix followed by the key.
    static QString publicUrl(const QString& key);
    // The key of a public address; no value when the address is not on the content host.
    static std::optional<QString> keyFromPublicUrl(const QString& url);

private:
    // Refreshes the credentials and stores the bytes; the error, or no value on success.
    static QCoro::Task<std::optional<QString>> upload(QByteArray bytes, QString remoteFilePath,
                                                      QString operation);
    static QCoro::Task<bool> uploadOnlineFile(QString fileType, QString remoteFilePath,
                                              OssUploadSource source);
};
