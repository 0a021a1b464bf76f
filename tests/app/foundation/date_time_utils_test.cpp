/*
 * Checks how time stamps, durations and ISO texts turn into shown text or dates, and how a stamp
 * compares with now. Most expectations derive from one local time, kDateLocal, so they hold
 * whatever zone the machine is in. Tests that depend on the current time pass a FixedClock as the
 * last argument instead of reading the system clock.
 */
#include <gtest/gtest.h>

#include "support/utils_fixed_clock.h"
#include "utils/date_time_utils.h"

namespace {

using std::chrono::milliseconds;

// Without a time spec QDateTime means local time. The nine seconds are there to show that the
// default pattern drops them.
const QDateTime kDateLocal(QDate(2024, 3, 5), QTime(14, 7, 9));

TEST(DateTimeUtilsTest, TimestampsInSecondsOrMillisecondsFormatAlike) {
    const qint64 seconds = kDateLocal.toSecsSinceEpoch();
    const qint64 ms = kDateLocal.toMSecsSinceEpoch();
    // One instant in five forms. Seconds have 10 digits and still fit an int; milliseconds have 13
    // and do not, so only seconds get an int case.
    for (const QVariant& stamp :
         {QVariant(seconds), QVariant(ms), QVariant(QString::number(seconds)),
          QVariant(QString::number(ms)), QVariant(int(seconds))}) {
        EXPECT_EQ(DateTimeUtils::getDateTimeStringFromTimeStamp(stamp), "2024-03-05 14:07");
    }
    const std::pair<const char*, const char*> patterns[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"},
        {"yyyy-MM-dd", "2024-03-05"},
        {"yy年M月d日", "24年3月5日"}};
    // Single M and d give unpadded numbers, 3 and 5, and the Chinese characters pass through as
    // literals.
    for (const auto& [pattern, text] : patterns) {
        EXPECT_EQ(DateTimeUtils::getDateTimeStringFromTimeStamp(ms, pattern), text);
    }
}

TEST(DateTimeUtilsTest, OtherKindsOfTimestampsFormatTheEpochStart) {
    // Computed rather than written out, because the local hour of the epoch start depends on the
    // zone.
    const QString epoch = QDateTime::fromMSecsSinceEpoch(0).toString("yyyy-MM-dd HH:mm");
    // The number is a valid 2024 stamp in seconds, but as a double it is not read as one and falls
    // back to 0, like an empty variant. Only a text that is no number throws.
    EXPECT_EQ(DateTimeUtils::getDateTimeStringFromTimeStamp(1709618829.5), epoch);
    EXPECT_EQ(DateTimeUtils::getDateTimeStringFromTimeStamp(QVariant()), epoch);
    EXPECT_THROW(DateTimeUtils::getDateTimeStringFromTimeStamp(QString("abc")),
                 std::invalid_argument);
}

TEST(DateTimeUtilsTest, EarlierThanNowComparesWithTheShiftedNow) {
    const FixedClock clock(FixedClock::at(kDateLocal));
    const qint64 nowMs = kDateLocal.toMSecsSinceEpoch();
    const qint64 day = 24LL * 3600 * 1000;
    // The offset counts days: with -60 the limit is 60 days before now, so 61 days ago is earlier
    // and 59 days ago is not.
    EXPECT_TRUE(DateTimeUtils::isEarlierThanNow(nowMs - 61 * day, -60, clock));
    EXPECT_FALSE(DateTimeUtils::isEarlierThanNow(nowMs - 59 * day, -60, clock));
    EXPECT_TRUE(
        DateTimeUtils::isEarlierThanNow(QString::number((nowMs - 61 * day) / 1000), -60, clock));
    EXPECT_FALSE(DateTimeUtils::isEarlierThanNow(nowMs, 0, clock));  // strictly before
    EXPECT_TRUE(DateTimeUtils::isEarlierThanNow(nowMs - 1, 0, clock));
    // A list is no stamp, yet it does not throw: the answer is the one the epoch start would give.
    EXPECT_TRUE(DateTimeUtils::isEarlierThanNow(QVariantList{1, 2}, -60, clock));
    EXPECT_THROW(DateTimeUtils::isEarlierThanNow(QString("x"), 0, clock), std::invalid_argument);
}

TEST(DateTimeUtilsTest, ReadingAndPlayTimes) {
    const std::pair<qint64, const char*> times[] = {
        {5230, "5.23秒"},       {59999, "59.99秒"}, {60000, "01分00.00秒"},
        {65230, "01分05.23秒"}, {0, "0.00秒"},      {6000000, "100分00.00秒"}};
    // Hundredths are cut, not rounded: 59999 ms gives 59.99, where rounding would show 60.00.
    // Minutes appear from 60000 ms on and do not roll over into hours, so 6000000 ms is 100
    // minutes.
    for (const auto& [ms, text] : times) {
        EXPECT_EQ(DateTimeUtils::formatTime(ms), text) << ms;
    }
    using namespace std::chrono;
    EXPECT_EQ(DateTimeUtils::formatDuration(minutes(59) + seconds(59)), "59:59");
    // formatDuration shows only the minutes within the hour, so a full hour reads 00:00 and 1 h 5
    // min 3.999 s reads 05:03.
    EXPECT_EQ(DateTimeUtils::formatDuration(minutes(60)), "00:00");
    EXPECT_EQ(DateTimeUtils::formatDuration(hours(1) + minutes(5) + seconds(3) + milliseconds(999)),
              "05:03");
}

TEST(DateTimeUtilsTest, NowAndDifferencesFollowTheClock) {
    const FixedClock clock(FixedClock::at(kDateLocal, 789));
    const qint64 ms = kDateLocal.toMSecsSinceEpoch();
    EXPECT_EQ(DateTimeUtils::getNowTimeStamp(true, clock), ms);
    EXPECT_EQ(DateTimeUtils::getNowTimeStamp(false, clock), ms / 1000);
    // A stamp in the past gives a positive difference. 90.5 s is cut towards zero on both sides,
    // so the future stamp gives -90, not -91.
    EXPECT_EQ(DateTimeUtils::getDiffSecondsCompareNow(ms - 90500, clock), 90);
    EXPECT_EQ(DateTimeUtils::getDiffSecondsCompareNow(ms + 90500, clock), -90);
}

TEST(DateTimeUtilsTest, WeeksRunFromMondayMidnight) {
    const DateTimeUtils::WeekBounds week =
        DateTimeUtils::getWeekStartAndEnd(QDateTime(QDate(2024, 3, 10), QTime(23, 0)));  // a Sunday
    // Sunday closes the week that began on Monday the 4th. The end is the next Monday's midnight,
    // which is also the start of the following week.
    EXPECT_EQ(week.start, QDateTime(QDate(2024, 3, 4), QTime(0, 0)));
    EXPECT_EQ(week.end, QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
    // Monday at midnight belongs to the week it opens, not to the one before.
    EXPECT_EQ(DateTimeUtils::getWeekStartAndEnd(QDateTime(QDate(2024, 3, 4), QTime(0, 0))).start,
              QDateTime(QDate(2024, 3, 4), QTime(0, 0)));
}

TEST(DateTimeUtilsTest, IsoTextsAreReadInTheirZoneAndGivenInLocalTime) {
    const QDateTime utc(QDate(2024, 3, 5), QTime(6, 7, 9), Qt::UTC);
    // QDateTime equality compares instants, so a local result can equal a UTC value; 14:07:09 at
    // +08:00 is 06:07:09 UTC.
    EXPECT_EQ(DateTimeUtils::convertUtcStringToDateTime("2024-03-05T06:07:09Z"), utc);
    EXPECT_EQ(DateTimeUtils::convertUtcStringToDateTime("2024-03-05T14:07:09+08:00"), utc);
    // The equality above cannot reveal the zone of the result, so its time spec is checked
    // separately.
    EXPECT_EQ(DateTimeUtils::convertUtcStringToDateTime("2024-03-05T06:07:09.000Z").timeSpec(),
              Qt::LocalTime);
    EXPECT_EQ(DateTimeUtils::convertUtcStringToDateTime("2024-03-05T14:07:09"), kDateLocal);
    EXPECT_THROW(DateTimeUtils::convertUtcStringToDateTime("yesterday"), std::invalid_argument);
    EXPECT_THROW(DateTimeUtils::convertUtcStringToDateTime(""), std::invalid_argument);
}

TEST(DateTimeUtilsTest, TongueTwisterTestTimesKeepTwoDigitsAndWholeMinutes) {
    const struct {
        qint64 ms;
        const char* shown;
    } cases[] = {
        {0, "00:00.00"},      {999, "00:00.99"},        {1'000, "00:01.00"},
        {5'430, "00:05.43"},  {59'999, "00:59.99"},     {60'000, "01:00.00"},
        {65'430, "01:05.43"}, {6'000'000, "100:00.00"}, {6'059'995, "100:59.99"},
    };
    // Minutes are shown even when zero, unlike in formatTime. 6059995 ms is 100 minutes and 59.995
    // s, cut to 59.99, so the seconds never reach 60.
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeUtils::getRklTestTimeByPaper(c.ms), QString::fromUtf8(c.shown)) << c.ms;
    }
}

}  // namespace
