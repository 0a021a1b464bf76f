#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

// Signs a storage request the way the store checks it (algorithm "OSS4-HMAC-SHA256" in the
// Authorization header, temporary credentials with their security token).
class OssRequestSigner {
public:
    struct Request {
        QByteArray method;
        QString bucket;
        QString key;                                   // the object key, decoded
        QList<QPair<QByteArray, QByteArray>> headers;  // every header sent, any case
    };

    OssRequestSigner(QString accessKeyId, QString accessKeySecret, QString region);

    // The Authorization value for `request` sent at `time`; the request must already carry the
    // "x-oss-date" of that time and "x-oss-content-sha256".
    QByteArray authorization(const Request& request, const QDateTime& time) const;

    // "x-oss-date": the time in UTC as yyyyMMdd'T'HHmmss'Z'.
    static QByteArray timestamp(const QDateTime& time);
    // The text that is hashed and signed; public for the tests.
    static QByteArray canonicalRequest(const Request& request);
    QByteArray signature(const Request& request, const QDateTime& time) const;

private:
    QString accessKeyId_;
    QByteArray accessKeySecret_;
    QByteArray region_;
};
