#pragma once

#include <QByteArray>
#include <QString>

// Writes a WAV file with the given header fields around `samples`; tests vary the fields to
// make files the recorder must refuse.
struct WavFixture {
    quint16 encoding = 1;
    quint16 channels = 1;
    quint32 sampleRate = 16000;
    quint16 bitsPerSample = 16;
    QByteArray samples;

    bool writeTo(const QString& path) const;
};

// `ms` of a 220 Hz tone at `amplitude` (0 gives silence), 16 kHz mono s16le.
QByteArray toneSamples(int ms, int amplitude);
