#include "speech/engine_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QUrl>
#include <cerrno>

#include "host_log.h"
#include "private_folder.h"

namespace host {

namespace {

constexpr char kStorageFolderName[] = "zel_test_soe";

// Created exclusively, so that an existing file of that name never passes for the probe.
int probeStorageWritable(const QByteArray& folder) {
    const QByteArray probe = folder + "/.write_probe_" + QByteArray::number(getpid());
    const int fd =
        open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    close(fd);
    unlink(probe.constData());
    return 0;
}

// The log line names where the wrapper is pointed, never the credentials.
std::string serviceEndpointText(const std::string& serviceUrl) {
    const QUrl url(QString::fromStdString(serviceUrl));
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return url.scheme().toStdString() + "/" + std::to_string(url.port(defaultPort));
}

}  // namespace

EngineStorageDir PrepareEngineStorageDir(const QString& tempFolder) {
    const QString folder = QDir(tempFolder).absoluteFilePath(kStorageFolderName);
    // The wrapper keeps its log and its token cache here: the folder and the one it lives in
    // must be the user's alone, whatever someone else planted under their names.
    for (const QString& path : {QDir(tempFolder).absolutePath(), folder}) {
        const PrivateFolder checked = EnsurePrivateFolder(path);
        if (!checked.ok()) {
            WriteHostLog("Soe storage folder refused: %s", checked.problem.toUtf8().constData());
            return {{}, checked.error};
        }
    }
    if (const int error = probeStorageWritable(QFile::encodeName(folder))) {
        return {{}, error};
    }
    return {folder.toStdString(), 0};
}

bool ConfigureEngineEndpoints(const QuillonExports& exports, const std::string& serviceUrl,
                              const QString& tempFolder) {
    if (!exports.setServerAPI) {
        WriteHostLog("Soe HTTPS configuration failed: setServerAPI export is missing");
        return false;
    }
    exports.setServerAPI(serviceUrl.c_str());
    WriteHostLog("Soe server API override: %s", serviceEndpointText(serviceUrl).c_str());
    if (!exports.setStoragePath) {
        WriteHostLog("Soe storage configuration failed: setStoragePath export is missing");
        return false;
    }
    const EngineStorageDir storage = PrepareEngineStorageDir(tempFolder);
    if (!storage.ok()) {
        WriteHostLog("Soe storage configuration failed: error=%d", storage.error);
        return false;
    }
    exports.setStoragePath(storage.folder.c_str());
    WriteHostLog("Soe UTF-8 storage configured: %s", storage.folder.c_str());
    return true;
}

}  // namespace host
