/*
 * Builds a RIFF/WAVE file in memory, header then samples, and writes it in one go; the tone
 * generator supplies matching 16-bit PCM for the default header.
 */
#include "wav_fixture.h"

#include <cmath>

#include <QFile>
#include <QtEndian>

namespace {

void appendU16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

}  // namespace

bool WavFixture::writeTo(const QString& path) const {
    QByteArray out("RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36.
    appendU32(out, static_cast<quint32>(36 + samples.size()));
    out.append("WAVEfmt ");
    appendU32(out, 16);
    appendU16(out, encoding);
    appendU16(out, channels);
    appendU32(out, sampleRate);
    // Bytes per second: 16000 * 1 * 16 / 8 = 32000 with the defaults.
    appendU32(out, sampleRate * channels * bitsPerSample / 8);
    appendU16(out, static_cast<quint16>(channels * bitsPerSample / 8));
    appendU16(out, bitsPerSample);
    out.append("data");
    appendU32(out, static_cast<quint32>(samples.size()));
    out.append(samples);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

QByteArray toneSamples(int ms, int amplitude) {
    QByteArray pcm;
    // 16 samples per millisecond at 16 kHz, so 10 ms gives 160 samples, or 320 bytes.
    const int count = ms * 16;
    for (int i = 0; i < count; ++i) {
        const auto sample = static_cast<qint16>(amplitude * std::sin(2 * M_PI * 220 * i / 16000.0));
        char bytes[2];
        qToLittleEndian(sample, bytes);
        pcm.append(bytes, 2);
    }
    return pcm;
}
