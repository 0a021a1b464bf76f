#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a program to its end; true when it exited normally with 0.
inline bool runToolToTheEnd(const QString& program, const QStringList& arguments) {
    QProcess process;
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
    if (!runToolToTheEnd(QStringLiteral("espeak-ng"), speak) ||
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
