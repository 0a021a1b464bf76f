#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs a program to its end; true when it exited normally with 0.
inline bool runToolToTheEnd(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// How a recording differs from espeak-ng's plain reading: a voice variant ("+m3"), espeak-ng's
// options ("-p", "20") and sox effects on the result ("reverb", "50").
struct SpeechConditions {
    QString variant{};
    QStringList options{};
    QStringList effects{};
};

// `text` spoken by espeak-ng's `voice` into a 16 kHz mono 16-bit WAV in `folder`; empty when
// either tool failed. Without dither ("-D"), so a case hears the same samples in every run.
inline QString spokenWav(const QString& folder, const QString& voice, const QString& text,
                         const SpeechConditions& conditions = {}) {
    const QString spoken = QDir(folder).filePath(QStringLiteral("spoken.wav"));
    const QString input = QDir(folder).filePath(QStringLiteral("input.wav"));
    const QStringList speak = QStringList{QStringLiteral("-v"), voice + conditions.variant} +
                              conditions.options + QStringList{QStringLiteral("-w"), spoken, text};
    const QStringList convert = QStringList{QStringLiteral("-D"),
                                            spoken,
                                            QStringLiteral("-r"),
                                            QStringLiteral("16000"),
                                            QStringLiteral("-c"),
                                            QStringLiteral("1"),
                                            QStringLiteral("-b"),
                                            QStringLiteral("16"),
                                            QStringLiteral("-e"),
                                            QStringLiteral("signed-integer"),
                                            input} +
                                conditions.effects;
    // espeak-ng reaches for the sound server even when it only writes a file, and while one
    // starts up for a fresh home (each test binary has its own) the samples it writes differ
    // from run to run. Given no server to reach, it writes the same samples every time.
    QProcessEnvironment noSoundServer = QProcessEnvironment::systemEnvironment();
    noSoundServer.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    if (!runToolToTheEnd(QStringLiteral("espeak-ng"), speak, noSoundServer) ||
        !runToolToTheEnd(QStringLiteral("sox"), convert)) {
        return QString();
    }
    return input;
}

// Pinyin with tone digits spoken by espeak-ng's Mandarin voice, as `spokenWav` does.
inline QString spokenPinyinWav(const QString& folder, const QString& pinyin,
                               const SpeechConditions& conditions = {}) {
    return spokenWav(folder, QStringLiteral("cmn-latn-pinyin"), pinyin, conditions);
}
