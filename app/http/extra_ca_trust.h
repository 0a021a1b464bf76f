#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

// Certificate authorities trusted beside the system's for as long as the object lives: those of
// the PEM file that the setting SONARA_EXTRA_CA_FILE names (the loopback stand-in's, for a local
// run). Qt's TLS takes them through its default configuration; the TLS stacks that are not Qt's
// (GStreamer's, FFmpeg's) read `bundleFile()`, the system's authorities and these in one PEM file
// of the owner's alone in the application's data folder, removed with the object.
class ExtraCaTrust {
public:
    // The largest file read: a system's whole store (some 150 authorities, 220 KB) fits, and is
    // read and parsed at start in a tenth of a second.
    static constexpr qint64 kMaxCaFileBytes = qint64(256) * 1024;

    // The trust the setting asks for; null without the setting, or (logged) when its file cannot
    // be read, is no regular file, is larger than kMaxCaFileBytes or holds no certificate, and
    // nothing changes.
    static std::unique_ptr<ExtraCaTrust> fromEnvironment();
    // The same for the PEM file `caFile`.
    static std::unique_ptr<ExtraCaTrust> fromFile(const QString& caFile);
    // The trust in force; null when there is none.
    static const ExtraCaTrust* current();

    ~ExtraCaTrust();
    ExtraCaTrust(const ExtraCaTrust&) = delete;
    ExtraCaTrust& operator=(const ExtraCaTrust&) = delete;

    const QList<QSslCertificate>& authorities() const { return authorities_; }
    // The PEM file of the system's authorities and these, written at the first call; empty
    // (logged) when it cannot be written.
    QString bundleFile() const;

private:
    explicit ExtraCaTrust(QList<QSslCertificate> authorities);
    QString bundlePath() const;
    // The error text, empty when written.
    QString writeBundle() const;

    QList<QSslCertificate> authorities_;
    QSslConfiguration before_;
    mutable std::once_flag bundleWritten_;
    mutable QString bundle_;
    const ExtraCaTrust* previous_ = nullptr;
};
