/*
 * Checks number and text helpers against tables of inputs and the exact strings or lists wanted.
 * Most tests look at return values alone. The failed-parse test also watches a side effect:
 * ThemeDebugLines puts its own Qt message handler in place before the call, and the test then
 * reads what it collected.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "lib_base/extension/int_extension.h"
#include "lib_base/extension/string_extension.h"
#include "new/enums/change_text_size.h"
#include "new/enums/tip_button_type.h"

namespace {

TEST(ThemeTextFormatTest, SecondsShowAsMinutesAndSecondsWithinTheHour) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},    {59, "00:59"},   {600, "10:00"}, {3599, "59:59"}, {3600, "00:00"},
        {3661, "01:01"}, {3725, "02:05"}, {-1, "59:59"},  // remainders are taken non-negative
    };
    // Whole hours drop out: 3661 leaves 61 seconds and shows as 01:01, and -1 wraps to 3599, shown
    // as 59:59.
    for (const auto& c : cases) {
        EXPECT_EQ(IntExtension::toTimeFormatMMSS(c.seconds), QString::fromLatin1(c.text))
            << c.seconds;
    }
}

TEST(ThemeTextFormatTest, FileSizesUseTheLargestFittingUnit) {
    constexpr int64_t kKiB = 1024;
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {-5, "0 B"},
        {0, "0 B"},
        {1, "1 B"},
        {1023, "1023 B"},
        {kKiB, "1 KB"},
        {1536, "2 KB"},  // a half rounds up
        {kKiB * kKiB - 1, "1024 KB"},
        {kKiB * kKiB, "1 MB"},
        {kKiB * kKiB * kKiB * 5 / 2, "3 GB"},
        {kKiB * kKiB * kKiB * kKiB, "1 TB"},
        {kKiB * kKiB * kKiB * kKiB * kKiB, "1024 TB"},  // past the last unit
    };
    // The unit is chosen before rounding: 1048575 bytes is still below 1 MB, so it stays in KB,
    // and 1023.999 rounds to 1024.
    for (const auto& c : cases) {
        EXPECT_EQ(IntExtension::formatFileSize(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
    }
}

// Collects the debug-console lines written while it lives.
class ThemeDebugLines {
public:
    // The message handler is process-wide and the destructor puts the earlier one back, so
    // instances may nest but not overlap. Lines left by an earlier instance are cleared here.
    ThemeDebugLines() : previous_(qInstallMessageHandler(&collect)) { lines().clear(); }
    ~ThemeDebugLines() { qInstallMessageHandler(previous_); }
    // Qt's handler is a plain function pointer without user data, so the lines sit in one static
    // list shared by all instances.
    static QStringList& lines() {
        static QStringList collected;
        return collected;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Messages of other types are dropped while an instance lives; they are not passed on to
        // previous_.
        if (type == QtDebugMsg) {
            lines() << message;
        }
    }
    QtMessageHandler previous_;
};

TEST(ThemeTextFormatTest, SeparatedValuesParseAsIntegersOrGiveNothing) {
    const struct {
        const char* text;
        std::optional<QList<int64_t>> values;
    } cases[] = {
        {" 60 - 70 ", QList<int64_t>{60, 70}},
        {"60-70", QList<int64_t>{60, 70}},
        {"85", QList<int64_t>{85}},
        {"60-x", std::nullopt},
        {"", std::nullopt},
        {"60--70", std::nullopt},
        {"-5", std::nullopt},
        {"6.5-7", std::nullopt},
    };
    // A minus separates and is never a sign, so "-5" gives nothing. One bad piece voids the whole
    // text: "60-x" does not give {60}.
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtension::toParseSeparatedValues(QString::fromLatin1(c.text)), c.values)
            << c.text;
    }
}

TEST(ThemeTextFormatTest, AFailedParseIsReportedOnTheDebugConsole) {
    const ThemeDebugLines debug;
    EXPECT_EQ(StringExtension::toParseSeparatedValues(QStringLiteral("60-x")), std::nullopt);
    // An assertion, because front() on an empty list is undefined.
    ASSERT_EQ(ThemeDebugLines::lines().size(), 1);
    EXPECT_TRUE(ThemeDebugLines::lines().front().startsWith(
        QStringLiteral("使用分隔符解析“60-x”失败 \"-\": ")))
        << ThemeDebugLines::lines().front().toStdString();
}

TEST(ThemeTextFormatTest, EnumerationsPrintTypeAndMemberName) {
    const std::pair<QString, const char*> cases[] = {
        {toString(ChangeTextSize::small), "ChangeTextSize.small"},
        {toString(ChangeTextSize::normal), "ChangeTextSize.normal"},
        {toString(ChangeTextSize::large), "ChangeTextSize.large"},
        {toString(ChangeTextSize::extraLarge), "ChangeTextSize.extraLarge"},
        {toString(TipButtonType::white), "TipButtonType.white"},
        {toString(TipButtonType::color), "TipButtonType.color"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(text, QString::fromLatin1(expected));
    }
}

}  // namespace
