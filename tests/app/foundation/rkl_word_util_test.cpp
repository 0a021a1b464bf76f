#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "page/exam/normal_exam/rkl_course/utils/word_util.h"
#include "support/clog_messages.h"

namespace {

// A line as "<time or ->:" followed by each pin as " word(pinyin)".
QString describeLine(const rkl::LineContentEntity& line) {
    QString text = line.time ? QString::number(*line.time) : QStringLiteral("-");
    text += u':';
    for (const auto& pin : line.words) {
        text += u' ' + pin->word.value_or(QStringLiteral("?")) + u'(' +
                pin->pinyin.value_or(QStringLiteral("?")) + u')';
    }
    return text;
}

QStringList describe(const QString& text) {
    QStringList lines;
    for (const auto& line : WordUtil::itemRaw2words(text)) {
        lines << describeLine(line);
    }
    return lines;
}

TEST(RklWordUtil, TextsReadIntoTimedLinesOfWordsAndMarks) {
    const struct {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"empty", "", {}},
        {"a title line alone", "[00:00.00]《八百标兵》", {}},
        {"a title line hides what follows it", "[00:00.00]《八百标兵》八百(bā bǎi)", {}},
        {"a tag without text", "[00:03.12]", {"3120:"}},
        {"text before the first tag has no time",
         "八百(bā bǎi)[00:01.00]标兵(biāo bīng)",
         {"-: 八百(bā,bǎi)", "1000: 标兵(biāo,bīng)"}},
        {"only the start of a tag counts", "[00:03.12@00:05.80]坡(pō)，", {"3120: 坡(pō) ，()"}},
        {"a tag that is no time starts at 0", "[aa:bb.cc]八(bā)", {"0: 八(bā)"}},
        {"an unclosed tag is a mark of a line without time",
         "[00:01八(bā)",
         {"-: [() 0() 0() :() 0() 1() 八(bā)"}},
        {"the syllables are kept whatever their count",
         "[00:00.00]八百标(bā bǎi)",
         {"0: 八百标(bā,bǎi)"}},
        {"marks inside a group come first",
         "[00:00.00]八，百(bā,bǎi)“标兵”(biāo bīng)",
         {"0: ，() 八百(bā,bǎi) “() ”() 标兵(biāo,bīng)"}},
        {"a group without characters gives no pin", "[00:00.00](bā)八百", {"0: 八() 百()"}},
        {"a mark group after a word group adds nothing",
         "[00:00.00]标兵(biāo bīng)「1,2」，奔(bēn)",
         {"0: 标兵(biāo,bīng) ，() 奔(bēn)"}},
        {"a mark group that opens a token is marks", "[00:00.00]「1,2", {"0: 「() 1() ,() 2()"}},
        {"erhua splits in a group of two characters",
         "[00:00.00]花儿(huār)女儿(nǚ ér)花(huār)",
         {"0: 花儿(huā,r) 女儿(nǚ,ér) 花(huār)"}},
        {"only the first reading counts", "[00:00.00]一(yī@yí)个(gè)", {"0: 一(yī) 个(gè)"}},
        {"blanks around groups go, others become marks",
         "[00:01.00] 八百 ( bā bǎi )  标兵(biāo bīng) 奔 北",
         {"1000: ,() 八百(bā,bǎi) 标兵(biāo,bīng) 奔() ,() 北()"}},
        {"line feeds and hashes are dropped, carriage returns kept",
         "[00:01.00]八百(bā bǎi)\r\n[00:02.00]标#兵(biāo bīng)",
         {"1000: 八百(bā,bǎi) \r()", "2000: 标兵(biāo,bīng)"}},
        {"a leading star joins the first line",
         "*[00:00.00]《八百标兵》",
         {"0: *() 《() 八() 百() 标() 兵() 》()"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(c.text), c.lines) << c.name;
    }
}

TEST(RklWordUtil, ALineShowsItsTextAndPinyin) {
    const auto lines = WordUtil::itemRaw2words(
        QStringLiteral("[00:00.00]八百(bā bǎi)标兵(biāo bīng)，奔北坡(bēn běi pō)。"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(describeLine(lines[0]),
              QStringLiteral("0: 八百(bā,bǎi) 标兵(biāo,bīng) ，() 奔北坡(bēn,běi,pō) 。()"));
    EXPECT_EQ(lines[0].lineText(), QStringLiteral("八百标兵奔北坡"));
    EXPECT_EQ(lines[0].linePinyin(), QStringLiteral("bā,bǎi biāo,bīng  bēn,běi,pō"));
    EXPECT_FALSE(lines[0].isLight);

    const auto star = WordUtil::itemRaw2words(QStringLiteral("*[00:00.00]《八百标兵》"));
    ASSERT_EQ(star.size(), 1u);
    EXPECT_EQ(star[0].lineText(), QStringLiteral("*《八百标兵》"));
}

TEST(RklWordUtil, AnOpenWordOrMarkGroupFailsTheWholeText) {
    for (const QString& text :
         {QStringLiteral("[00:00.00]坡(pō)[00:01.00]八百(bā bǎi"),
          QStringLiteral("[00:00.00]标兵(biāo bīng)「1,2"), QStringLiteral("[00:00.00]八「1")}) {
        EXPECT_THROW(WordUtil::itemRaw2words(text), RklTextError) << text.toStdString();
    }
}

TEST(RklWordUtil, TimesCountMinutesSecondsAndHundredths) {
    const struct {
        QString time;
        int64_t ms;
    } cases[] = {
        {"00:03.12", 3120},  {"00:01.5", 1050},  {"01:02:03", 62030},
        {"00:00.123", 1230}, {"1:2.3.4", 62030}, {"10:00.00", 600000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordUtil::str2time(c.time), c.ms) << c.time.toStdString();
    }
}

TEST(RklWordUtil, ATimeThatIsNotThreeNumbersIsZeroAndLogged) {
    // The last ones overflow 64 bits of milliseconds.
    for (const QString& time :
         {QStringLiteral("aa:bb.cc"), QStringLiteral("00:01"), QStringLiteral(""),
          QStringLiteral("00:0x.10"), QStringLiteral("999999999999999:00.00"),
          QStringLiteral("00:00.999999999999999999"), QStringLiteral("153722867280912:55.81")}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(WordUtil::str2time(time), 0) << time.toStdString();
        const auto messages = clogMessages(testing::internal::GetCapturedStdout());
        ASSERT_EQ(messages.size(), 1u) << time.toStdString();
        EXPECT_NE(messages[0].find("str2time error"), std::string::npos);
    }
}

TEST(RklWordUtil, LightingALineClearsTheOthers) {
    rkl::LineContentList lines(5);
    lines[0].isLight = true;
    rkl::LineContentEntity::setLight(lines, 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].isLight, i == 2) << i;
    }
    for (const int64_t outside : {int64_t(-1), int64_t(5)}) {
        rkl::LineContentEntity::setLight(lines, outside);
        for (const auto& line : lines) {
            EXPECT_FALSE(line.isLight) << outside;
        }
    }
}

}  // namespace
