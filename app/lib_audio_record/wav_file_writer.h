#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes 16 kHz mono 16-bit PCM as a WAV file: the header goes first with empty lengths, which
// `finish` fills in once the samples are all there.
class WavFileWriter {
public:
    static constexpr int kHeaderBytes = 44;

    // False, with `errorString`, when the file cannot be made.
    bool open(const QString& path);
    bool append(const QByteArray& samples);
    // Fills in the lengths and closes the file; false when that failed.
    bool finish();
    bool isOpen() const { return file_.isOpen(); }
    QString errorString() const { return file_.errorString(); }

    static QByteArray header(quint32 dataBytes);

private:
    QFile file_;
    quint32 dataBytes_ = 0;
};
