#include "platform/audio_input_wav.h"

#include <algorithm>

#include <QFile>
#include <QtEndian>

namespace runtime {

namespace {

quint16 u16At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

AudioInputWav faulty(const QString& path, const QString& fault) {
    AudioInputWav wav;
    wav.path = path;
    wav.fault = fault;
    return wav;
}

}  // namespace

AudioInputWav inspectAudioInputWav(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return faulty(path, QStringLiteral("cannot open: ") + file.errorString());
    }
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        return faulty(path, QStringLiteral("not a RIFF WAVE file"));
    }
    bool formatSeen = false;
    // Walk the chunks: "fmt " must come before "data"; anything else is skipped.
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8) {
            break;
        }
        const QByteArray id = chunk.left(4);
        const quint32 size = u32At(chunk, 4);
        if (id == "fmt ") {
            const QByteArray format = file.read(size);
            if (size < 16 || format.size() < 16) {
                return faulty(path, QStringLiteral("truncated format chunk"));
            }
            const quint16 encoding = u16At(format, 0);
            const quint16 channels = u16At(format, 2);
            const quint32 rate = u32At(format, 4);
            const quint16 bits = u16At(format, 14);
            if (encoding != 1 || channels != 1 || rate != 16000 || bits != 16) {
                return faulty(path, QStringLiteral("format %1, %2 channel(s), %3 Hz, %4 bits; "
                                                   "PCM (1), 1 channel, 16000 Hz, 16 bits needed")
                                        .arg(encoding)
                                        .arg(channels)
                                        .arg(rate)
                                        .arg(bits));
            }
            formatSeen = true;
        } else if (id == "data") {
            if (!formatSeen) {
                return faulty(path, QStringLiteral("data before the format chunk"));
            }
            AudioInputWav wav;
            wav.path = path;
            wav.dataOffset = file.pos();
            // A streamed writer may leave the size open; the file's end bounds it.
            wav.dataSize = std::min<qint64>(size, file.size() - file.pos());
            return wav;
        } else if (!file.seek(file.pos() + size + (size & 1))) {
            break;
        }
        if (id == "fmt " && (size & 1) && !file.seek(file.pos() + 1)) {
            break;
        }
    }
    return faulty(path,
                  formatSeen ? QStringLiteral("no data chunk") : QStringLiteral("no format chunk"));
}

AudioInputWav audioInputWavFromSetting() {
    const QString path = qEnvironmentVariable(kAudioInputWavSetting);
    if (path.isEmpty()) {
        return faulty(path, QStringLiteral("not set"));
    }
    return inspectAudioInputWav(path);
}

}  // namespace runtime
