#include "http/extra_ca_trust.h"

#include <QFile>
#include <QSaveFile>

#include "config/service_settings.h"
#include "utils/clog.h"

namespace {

const ExtraCaTrust*& installedTrust() {
    static const ExtraCaTrust* trust = nullptr;
    return trust;
}

void logRefusedCaFile(const QString& caFile, const QString& reason) {
    clog(QStringLiteral("SONARA_EXTRA_CA_FILE ") + caFile + QStringLiteral(" is not trusted: ") +
         reason);
}

}  // namespace

std::unique_ptr<ExtraCaTrust> ExtraCaTrust::fromEnvironment() {
    const QString caFile = environmentSetting("SONARA_EXTRA_CA_FILE", QString());
    return caFile.isEmpty() ? nullptr : fromFile(caFile);
}

std::unique_ptr<ExtraCaTrust> ExtraCaTrust::fromFile(const QString& caFile) {
    QFile file(caFile);
    if (!file.open(QIODevice::ReadOnly)) {
        logRefusedCaFile(caFile, file.errorString());
        return nullptr;
    }
    QList<QSslCertificate> authorities = QSslCertificate::fromDevice(&file, QSsl::Pem);
    if (authorities.isEmpty()) {
        logRefusedCaFile(caFile, QStringLiteral("it holds no PEM certificate"));
        return nullptr;
    }
    std::unique_ptr<ExtraCaTrust> trust(new ExtraCaTrust(std::move(authorities)));
    QSslConfiguration configuration = trust->before_;
    configuration.addCaCertificates(trust->authorities_);
    QSslConfiguration::setDefaultConfiguration(configuration);
    installedTrust() = trust.get();
    clog(QStringLiteral("SONARA_EXTRA_CA_FILE: trusting the certificates of ") + caFile +
         QStringLiteral(" (") + QString::number(trust->authorities_.size()) +
         QStringLiteral(") beside the system's"));
    return trust;
}

const ExtraCaTrust* ExtraCaTrust::current() {
    return installedTrust();
}

ExtraCaTrust::ExtraCaTrust(QList<QSslCertificate> authorities)
    : authorities_(std::move(authorities)),
      before_(QSslConfiguration::defaultConfiguration()),
      previous_(installedTrust()) {}

ExtraCaTrust::~ExtraCaTrust() {
    if (installedTrust() == this) {
        QSslConfiguration::setDefaultConfiguration(before_);
        installedTrust() = previous_;
    }
}

QString ExtraCaTrust::bundleFile() const {
    // Written at the first use, not at start: reading the system's store takes a tenth of a
    // second or more.
    std::call_once(bundleWritten_, [this] {
        if (writeBundle()) {
            bundle_ = bundlePath();
        } else {
            clog(QStringLiteral("SONARA_EXTRA_CA_FILE: the combined authorities cannot be "
                                "written to ") +
                 folder_.path() + QStringLiteral("; players and FFmpeg trust the system's only"));
        }
    });
    return bundle_;
}

QString ExtraCaTrust::bundlePath() const {
    return folder_.filePath(QStringLiteral("authorities.pem"));
}

bool ExtraCaTrust::writeBundle() const {
    if (!folder_.isValid()) {
        return false;
    }
    QSaveFile bundle(bundlePath());
    if (!bundle.open(QIODevice::WriteOnly)) {
        return false;
    }
    for (const QSslCertificate& authority :
         QSslConfiguration::systemCaCertificates() + authorities_) {
        bundle.write(authority.toPem());
    }
    // The folder is the owner's alone, so the file is never readable by others on the way.
    return bundle.commit() &&
           QFile::setPermissions(bundlePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
