/*
 * Works out the timings of a reading test from the text and two sets of setting strings. Each
 * number is read through partOf, so a broken setting falls back alone without spoiling its
 * neighbours. The result of testDuration feeds submitDelay and barDuration, though for passages
 * neither of them uses it.
 */
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_timing.h"

#include <algorithm>
#include <cmath>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "utils/score_result/phoneme_utils.h"

namespace article_reading_test_timing {

namespace {

const QStringList kDefaultTestTimeParams = QStringLiteral("2_1_5_0.2_30").split(QLatin1Char('_'));
const QStringList kDefaultFastExamSubmitDuration =
    QStringLiteral("10_10_10").split(QLatin1Char('_'));

double partOf(const QStringList& parts, qsizetype index, const QStringList& defaults) {
    bool ok = false;
    const double value = parts.value(index).trimmed().toDouble(&ok);
    return ok ? value : defaults.value(index).toDouble();
}

bool isCharacter(const DyeWordPin& pin) {
    const QString word = pin.word.value_or(QStringLiteral("，"));
    return !PhonemeUtils::punctuations().contains(word);
}

}  // namespace

int testDuration(const ArticleParagraphs& paragraphs, int64_t textType,
                 const QStringList& testTimeParams) {
    int64_t characters = 0;
    for (const ArticleParagraph& paragraph : paragraphs) {
        for (const LineContentEntity& line : paragraph) {
            for (const auto& pin : line.wordList) {
                if (pin && isCharacter(*pin)) {
                    ++characters;
                }
            }
        }
    }
    const bool wordsOrCharacters = textType == 0 || textType == 1;
    const double perCharacter =
        partOf(testTimeParams, wordsOrCharacters ? 0 : 1, kDefaultTestTimeParams);
    const double minimum = partOf(testTimeParams, 4, kDefaultTestTimeParams);
    // With the defaults, 31 characters of type 0 give 62 seconds, while 10 give 20 and are lifted
    // to 30.
    const double computed = std::ceil(static_cast<double>(characters) * perCharacter);
    return static_cast<int>(std::max(computed, std::ceil(minimum)));
}

int submitDelay(int testDuration, int64_t textType, const QStringList& testTimeParams,
                const QString& fastExamSubmitDuration) {
    if (textType == kPassageTextType) {
        return static_cast<int>(partOf(fastExamSubmitDuration.split(QLatin1Char('_')), 2,
                                       kDefaultFastExamSubmitDuration));
    }
    // The cast drops the fraction: 62 seconds at 0.2 is 12.4, which becomes 12.
    return static_cast<int>(testDuration * partOf(testTimeParams, 3, kDefaultTestTimeParams));
}

int barDuration(int testDuration, int64_t textType) {
    return textType == kPassageTextType ? kPassageBarSeconds : testDuration;
}

}  // namespace article_reading_test_timing
