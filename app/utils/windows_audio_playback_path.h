#pragma once

#include <stdexcept>

#include <QCoroTask>
#include <QString>

// A file-system failure that names the path it concerns.
class FileSystemError : public std::runtime_error {
public:
    FileSystemError(const QString& message, const QString& path)
        : std::runtime_error((message + ": " + path).toStdString()),
          message_(message),
          path_(path) {}
    const QString& message() const { return message_; }
    const QString& path() const { return path_; }

private:
    QString message_;
    QString path_;
};

// Local audio whose path holds a character outside ASCII is played from an ASCII-only copy.
class WindowsAudioPlaybackPath {
public:
    // http(s) addresses and ASCII-only paths come back unchanged ("file:" URIs as local paths);
    // other files are copied once per content version to root/playback/<md5><ext>. Throws
    // FileSystemError when the file does not exist or cannot be copied.
    static QCoro::Task<QString> resolve(QString path, QString root);
};
