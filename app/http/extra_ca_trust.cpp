#include "http/extra_ca_trust.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "framework/service_settings.h"
#include "lib_base/utils/owner_only_file.h"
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

// Reads the whole file into `pem`; why it cannot be used, or empty. Only a regular file of at
// most kMaxCaFileBytes is read: a device (/dev/zero) or a huge file would hold the start.
QString readCaFile(const QString& caFile, QByteArray& pem) {
    // Not blocking: a pipe named as the file would wait for a writer.
    const int fd = ::open(QFile::encodeName(caFile).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return QStringLiteral("it is a directory");
    }
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("it is not a regular file");
    }
    // One byte more than the cap tells a file at the cap from a larger one, whatever its size
    // said a moment ago.
    pem = file.read(ExtraCaTrust::kMaxCaFileBytes + 1);
    if (pem.size() > ExtraCaTrust::kMaxCaFileBytes) {
        return QStringLiteral("it is larger than %1 bytes").arg(ExtraCaTrust::kMaxCaFileBytes);
    }
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

}  // namespace

std::unique_ptr<ExtraCaTrust> ExtraCaTrust::fromEnvironment() {
    const QString caFile = environmentSetting("SONARA_EXTRA_CA_FILE", QString());
    return caFile.isEmpty() ? nullptr : fromFile(caFile);
}

std::unique_ptr<ExtraCaTrust> ExtraCaTrust::fromFile(const QString& caFile) {
    QByteArray pem;
    if (const QString problem = readCaFile(caFile, pem); !problem.isEmpty()) {
        logRefusedCaFile(caFile, problem);
        return nullptr;
    }
    QList<QSslCertificate> authorities = QSslCertificate::fromData(pem, QSsl::Pem);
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
    if (!bundle_.isEmpty()) {
        QFile::remove(bundle_);
    }
    if (installedTrust() == this) {
        QSslConfiguration::setDefaultConfiguration(before_);
        installedTrust() = previous_;
    }
}

QString ExtraCaTrust::bundleFile() const {
    // Written at the first use, not at start: reading the system's store takes a tenth of a
    // second or more.
    std::call_once(bundleWritten_, [this] {
        const QString error = writeBundle();
        if (error.isEmpty()) {
            bundle_ = bundlePath();
        } else {
            clog(QStringLiteral("SONARA_EXTRA_CA_FILE: the combined authorities cannot be "
                                "written: ") +
                 error + QStringLiteral("; players and FFmpeg trust the system's only"));
        }
    });
    return bundle_;
}

QString ExtraCaTrust::bundlePath() const {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("extra_authorities.pem"));
}

QString ExtraCaTrust::writeBundle() const {
    QByteArray pem;
    for (const QSslCertificate& authority :
         QSslConfiguration::systemCaCertificates() + authorities_) {
        pem += authority.toPem();
    }
    // One file of a fixed name in the learner's own data folder, replaced at each first use: a
    // run that ends without tearing down (killed, the display gone) leaves no folder behind.
    const QString path = bundlePath();
    QString error = OwnerOnlyFile::makeFolder(QFileInfo(path).path());
    return error.isEmpty() ? OwnerOnlyFile::replace(path, pem) : error;
}
