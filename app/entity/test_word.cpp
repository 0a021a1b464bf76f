/*
 * Ties a word-bank entry to its JSON, short-key and table forms through one field table, and keeps
 * its error standing up to date. The pinyin parts are columns only, so neither JSON form carries
 * them.
 */
#include "entity/test_word.h"

#include <QHash>

#include "generated/json/base/record_io.h"
#include "utils/fix_number.h"
#include "utils/string_utils.h"

using records::field;

template <>
struct records::RecordFields<TestWord> {
    using T = TestWord;
    static constexpr auto fields = std::tuple{
        field("word", &T::word).oss("w").primaryKey(),
        field("pinyin", &T::pinyin).oss("p").primaryKey(),
        field("type", &T::type).column(),
        field("score", &T::score).oss("s").column(),
        field("wrongExtent", &T::wrongExtent).oss("we").column(),
        field("collect", &T::collect).oss("c").column(),
        field("consecutiveWrongCount", &T::consecutiveWrongCount).column(),
        field("pinyinNoTone", &T::pinyinNoTone).column().notInLongForm(),
        field("shengMu", &T::shengMu).column().notInLongForm(),
        field("yunMu", &T::yunMu).column().notInLongForm(),
        field("tone", &T::tone).column().notInLongForm(),
    };
};

RECORD_JSON_IO(TestWord)
RECORD_TABLE_IO(TestWord)

nlohmann::ordered_json TestWord::toJsonOss() const {
    // Rounding happens on a copy, so the entry in memory keeps its full score.
    TestWord rounded = *this;
    rounded.score = FixNumber::fixNumber(score, 2);
    return records::writeOss(rounded);
}

nlohmann::ordered_json TestWord::TestWordToJsonOss(const TestWord& entry) {
    return entry.toJsonOss();
}

nlohmann::ordered_json TestWord::toRow() const {
    return records::row(*this);
}

QString TestWord::showPinyin() {
    // `word` and `pinyin` must be set before the first call, because a filled cache is returned as
    // it stands.
    if (showPinyinS.isEmpty()) {
        showPinyinS = StringUtils::toneChangePinyin(pinyin, word, false);
    }
    return showPinyinS;
}

// A correct reading drops any extent above 1 straight to 1, and a wrong one gives at least 2. From
// 5, correct gives 1 and wrong gives 6; from 0, correct returns -1 but stores 0, and wrong gives
// 2.
int64_t TestWord::resetScore(bool isCorrect, double readingScore) {
    int64_t extent = wrongExtent;
    if (isCorrect) {
        extent = extent <= 1 ? extent - 1 : 1;
    } else {
        extent = extent <= 1 ? 2 : extent + 1;
    }
    wrongExtent = extent < 0 ? 0 : extent;
    score = readingScore;
    return extent;
}

// Uses the same two fields as operator==, so equal entries hash alike whatever their scores.
std::size_t std::hash<TestWord>::operator()(const TestWord& entry) const noexcept {
    return qHash(entry.word) ^ qHash(entry.pinyin);
}
