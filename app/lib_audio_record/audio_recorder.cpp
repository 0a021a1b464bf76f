/*
 * Measures the loudness of 16-bit PCM in decibels and scales it for a level bar.
 */
#include "lib_audio_record/audio_recorder.h"

#include <algorithm>
#include <cmath>

#include <QtEndian>

AudioRecorder::~AudioRecorder() = default;

double pcmLevelDb(const QByteArray& pcm) {
    // Integer division ignores an odd trailing byte: 5 bytes count as 2 samples.
    const qsizetype samples = pcm.size() / 2;
    double sumSquares = 0.0;
    for (qsizetype i = 0; i < samples; ++i) {
        const double sample = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
        sumSquares += sample * sample;
    }
    // Keeps a division by zero and the logarithm of zero out of the formula below.
    if (samples == 0 || sumSquares == 0.0) {
        return AudioRecorder::kSilenceDb;
    }
    const double rms = std::sqrt(sumSquares / static_cast<double>(samples));
    // Samples all at 16384 give 20 * log10(0.5), about -6 dB, which levelDbToPercent turns into
    // about 90.
    return std::max(AudioRecorder::kSilenceDb, 20.0 * std::log10(rms / 32768.0));
}

double levelDbToPercent(double db) {
    return (std::clamp(db, -60.0, 0.0) + 60.0) / 60.0 * 100.0;
}
