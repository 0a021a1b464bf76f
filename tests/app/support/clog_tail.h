#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "utils/windows_logger.h"

// Points clog at a log file of its own and reads back the lines written while it lives.
class ClogTail {
public:
    ClogTail() { WindowsLogger::instance().init(folder_.path()); }
    ~ClogTail() { WindowsLogger::instance().pendingWrites().waitForFinished(); }
    ClogTail(const ClogTail&) = delete;
    ClogTail& operator=(const ClogTail&) = delete;

    // The message of each line holding `marker`.
    QStringList linesWith(const QString& marker) const {
        WindowsLogger::instance().pendingWrites().waitForFinished();
        QFile file(WindowsLogger::instance().logFilePath());
        QStringList lines;
        if (!file.open(QIODevice::ReadOnly)) {
            return lines;
        }
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.contains(marker)) {
                const qsizetype tagEnd = line.indexOf(QStringLiteral("]: "));
                lines.append(line.mid(tagEnd < 0 ? 0 : tagEnd + 3).trimmed());
            }
        }
        return lines;
    }

private:
    QTemporaryDir folder_;
};
