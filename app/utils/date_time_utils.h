#pragma once

#include <chrono>
#include <cstdint>

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "utils/clock.h"

// Conversions between epoch timestamps, texts and local dates, and the play and reading times.
class DateTimeUtils {
public:
    // An ISO 8601 date-time (read in its zone when it names one, else as local time) in local
    // time. Throws std::invalid_argument for a text that is not one.
    static QDateTime convertUtcStringToDateTime(const QString& text);

    // {start: Monday 00:00 of the date's week, end: start + 7 x 24 h}, local time.
    struct WeekBounds {
        QDateTime start;
        QDateTime end;
    };
    static WeekBounds getWeekStartAndEnd(const QDateTime& date);

    // A timestamp (whole number, or its decimal text) formatted in local time; up to ten digits
    // count as seconds, more as milliseconds. The pattern letters are those Qt and Unicode
    // date patterns share (yyyy, yy, MM, M, dd, d, HH, mm, ss). A value of another kind is
    // logged and read as 0; a text that is not a number throws std::invalid_argument.
    static QString getDateTimeStringFromTimeStamp(const QVariant& timestamp,
                                                  const QString& formatStr = "yyyy-MM-dd HH:mm");

    static qint64 getNowTimeStamp(bool isMillisecond = false, const Clock& clock = Clock::system());

    // Reading time: "5.23秒" under a minute, else "01分05.23秒".
    static QString formatTime(qint64 ms);

    // A tongue-twister test's time: minutes (at least two digits, never wrapped), seconds and
    // hundredths, "01:05.43".
    static QString getRklTestTimeByPaper(qint64 ms);

    // "mm:ss" of the duration, hours dropped.
    static QString formatDuration(std::chrono::milliseconds duration);

    // Whole seconds from the moment to now; positive for past moments.
    static qint64 getDiffSecondsCompareNow(qint64 epochMs, const Clock& clock = Clock::system());

    // Whether the timestamp (seconds below 1e12, else milliseconds; a whole number or its text)
    // lies before now + `days` days. A value of another kind answers true; a text that is not
    // a number throws std::invalid_argument.
    static bool isEarlierThanNow(const QVariant& timestamp, int days,
                                 const Clock& clock = Clock::system());
};
