#include "lib_audio_record/wav_file_writer.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr quint32 kWavSampleRate = 16000;
constexpr quint16 kWavChannels = 1;
constexpr quint16 kWavBitsPerSample = 16;

}  // namespace

QByteArray WavFileWriter::header(quint32 dataBytes) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint16 blockAlign = kWavChannels * kWavBitsPerSample / 8;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << kWavChannels << kWavSampleRate
        << quint32(kWavSampleRate * blockAlign) << blockAlign << kWavBitsPerSample;
    out.writeRawData("data", 4);
    out << dataBytes;
    return bytes;
}

bool WavFileWriter::open(const QString& path) {
    file_.close();
    dataBytes_ = 0;
    QDir().mkpath(QFileInfo(path).absolutePath());
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           file_.write(header(0)) == kHeaderBytes;
}

bool WavFileWriter::append(const QByteArray& samples) {
    if (!file_.isOpen() || file_.write(samples) != samples.size()) {
        return false;
    }
    dataBytes_ += static_cast<quint32>(samples.size());
    return true;
}

bool WavFileWriter::finish() {
    if (!file_.isOpen()) {
        return false;
    }
    const bool written =
        file_.seek(0) && file_.write(header(dataBytes_)) == kHeaderBytes && file_.flush();
    file_.close();
    return written;
}
