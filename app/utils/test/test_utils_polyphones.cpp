// Correction of polyphonic readings after an evaluation.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include <QHash>

#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "entity/test_char.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/score_result/engine_param_numbers.h"
#include "utils/test/test_utils.h"

namespace {

// This and the two polyphoneNumber overloads serve the log only: a missing value is printed as
// "null", which keeps it apart from an empty text or a zero.
QString polyphoneText(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("null"));
}

QString polyphoneNumber(const std::optional<double>& value) {
    return value ? dart::doubleToString(*value) : QStringLiteral("null");
}

QString polyphoneNumber(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// The rows of a table by their text, in table order: looked up once per character of a text.
using PolyphoneIndex = QHash<QString, std::vector<const CharacterPinyin*>>;

// The index points into the table instead of copying rows, so the table must outlive it and must
// not grow or move. Rows with the same text keep their table order, which findCharacterPinyin
// needs for its fallback to the first row.
PolyphoneIndex polyphoneIndexOf(const std::vector<CharacterPinyin>& table) {
    PolyphoneIndex index;
    for (const CharacterPinyin& row : table) {
        index[row.character].push_back(&row);
    }
    return index;
}

// `table` is one of the two polyphone tables.
std::vector<const CharacterPinyin*> polyphoneRowsOf(const std::vector<CharacterPinyin>& table,
                                                    const QString& text) {
    // Both indexes are built once, on the first lookup; rows added to a table later would not be
    // found.
    static const PolyphoneIndex characters = polyphoneIndexOf(TestUtils::charactersAndPinyins());
    static const PolyphoneIndex words = polyphoneIndexOf(TestUtils::polyphonicWords());
    // The table is recognised by its address, not its content: a copy of the character table would
    // be looked up among the words. An unknown text gives an empty list.
    return (&table == &TestUtils::charactersAndPinyins() ? characters : words).value(text);
}

// Sets a word pin's reading to the word-table row that the engine's syllables spell.
void polyphoneReplaceMultiTermPinyin(DyeWordPin& pin, const std::vector<TestChar>& chars,
                                     std::size_t from, std::size_t count) {
    const QString word = polyphoneText(pin.word);
    double sum = 0;
    QStringList syllables;
    // The end is clamped, so a word that reaches past the engine's characters is judged by those
    // that are there.
    for (std::size_t i = from; i < std::min(from + count, chars.size()); ++i) {
        sum += chars[i].score.value_or(0);
        // A character without a reading adds an empty entry, so the syllables after it keep their
        // places in the joined text.
        syllables.append(chars[i].py.value_or(QString()));
    }
    const QString recognised = syllables.join(u',');
    clog(QStringLiteral("多音词判断: [") + word + QStringLiteral("] 引擎识别总分: ") +
         dart::doubleToString(sum) + QStringLiteral(", 引擎拼音: '") + recognised + u'\'');
    const auto rows = polyphoneRowsOf(TestUtils::polyphonicWords(), pin.word.value_or(QString()));
    if (rows.empty()) {
        clog(QStringLiteral("多音词判断: [") + word + QStringLiteral("] 不在多音词库中，跳过"));
        return;
    }
    const auto row = std::find_if(rows.begin(), rows.end(), [&recognised](const auto* candidate) {
        return candidate->pinyin == recognised;
    });
    // Two conditions protect the preset reading: the engine must have scored something in the
    // word, and the joined syllables must equal a whole row. With a total of 0 even a matching row
    // is ignored.
    if (sum > 0 && row != rows.end()) {
        clog(QStringLiteral("多音词判断: 【替换成功】将题库预设拼音 '") +
             polyphoneText(pin.pinyin) + QStringLiteral("' -> 替换为引擎发音对应的拼音 '") +
             (*row)->pinyin + u'\'');
        pin.pinyin = (*row)->pinyin;
        // Cleared together with each change of the reading, as in polyphoneCorrectCharacter.
        pin.showPinyinS.clear();
        return;
    }
    clog(QStringLiteral("多音词判断: [") + word + QStringLiteral("] 引擎拼音 '") + recognised +
         QStringLiteral("' 在词库中无匹配，保持原拼音不变"));
}

// Within a word that was partly heard, the characters the engine lost count as read weakly.
void polyphoneReviveLostCharacters(std::vector<TestChar>& chars, std::size_t from,
                                   std::size_t count) {
    const auto begin = chars.begin() + std::ptrdiff_t(from);
    const auto end = chars.begin() + std::ptrdiff_t(std::min(from + count, chars.size()));
    // A word lost as a whole stays lost. An empty range also returns here, because all_of is true
    // for it.
    if (std::all_of(begin, end, [](const TestChar& c) { return c.isLoss == true; })) {
        return;
    }
    for (auto c = begin; c != end; ++c) {
        // If one of three characters was lost, that one gets 0.1 for its consonant, rhyme and tone
        // and is no longer marked as lost; its total score and the other two characters stay as
        // they are.
        if (c->isLoss == true) {
            c->consonantScore = 0.1;
            c->rhymeScore = 0.1;
            c->toneScore = 0.1;
            c->isLoss = false;
        }
    }
}

// Moves the reading of a one-character pin to the one the engine heard. It may change the pin's
// reading and the character's tone score, but not the character's own reading or total score.
void polyphoneCorrectCharacter(DyeWordPin& pin, TestChar& t, const KtOnlineParamModel& engine) {
    const QString word = polyphoneText(pin.word);
    clog(QStringLiteral("多音字判断: => 开始判断字 [") + word +
         QStringLiteral("], 题库预设拼音: '") + polyphoneText(pin.pinyin) +
         QStringLiteral("', 引擎识别总分: ") + polyphoneNumber(t.score));
    // A missing score counts as 0: the character was not recognised, so its reading says nothing
    // about how it was spoken.
    if (t.score.value_or(0) <= 0) {
        clog(QStringLiteral("多音字判断: [") + word + QStringLiteral("] 引擎识别分数为 ") +
             polyphoneNumber(t.score) +
             QStringLiteral(" (<=0)，说明未能正确识别或漏读，保持原拼音不变"));
        return;
    }
    const QString heard = t.py.value_or(QString());
    clog(QStringLiteral("多音字判断: 引擎给出的原始拼音: '") + polyphoneText(t.py) +
         QStringLiteral("', 声调: ") + polyphoneNumber(t.tone) +
         QStringLiteral(", 组装带调拼音: '") + heard + u'\'');
    if (!TestUtils::haveMoreCharacter(pin.word.value_or(QString()))) {
        clog(QStringLiteral("多音字判断: [") + word +
             QStringLiteral("] 不在本地多音字库中，跳等多音字处理"));
        return;
    }
    clog(QStringLiteral("多音字判断: [") + word +
         QStringLiteral("] 存在于本地多音字库中，尝试匹配引擎发音 '") + heard + u'\'');
    // The check above guarantees at least one row, so findCharacterPinyin does not throw here.
    // Without an exact match, `data` is the character's first table row; `matched` itself goes
    // only into the log.
    const auto [matched, data] = TestUtils::findCharacterPinyin(*pin.word, heard);
    const QString& listed = data.pinyin;
    clog(QStringLiteral("多音字判断: 字库匹配结果 -> match=") +
         (matched ? QStringLiteral("true") : QStringLiteral("false")) +
         QStringLiteral(", 匹配出的标准拼音: '") + listed + u'\'');
    // The readings differ only when no row matched exactly. The tone score is then scaled by the
    // remote ratio: 80 with a ratio of 0.5 becomes 40. A missing or zero tone score is left alone.
    if (listed != heard && t.toneScore.value_or(0) != 0) {
        clog(QStringLiteral("多音字判断: 引擎拼音(") + heard +
             QStringLiteral(")与标准多音字拼音(") + listed +
             QStringLiteral(")存在发音区别(如轻声等)，对引擎声调进行扣分降权..."));
        t.toneScore =
            *t.toneScore * EngineParamNumbers::number(engine.tone_score_ratio, "tone_score_ratio");
    }
    if (pin.pinyin == listed) {
        clog(QStringLiteral("多音字判断: 原预设拼音就是实际发音对应的拼音，无需替换 ('") + listed +
             QStringLiteral("')"));
        return;
    }
    clog(QStringLiteral("多音字判断: 【替换成功】将题库预设拼音 '") + polyphoneText(pin.pinyin) +
         QStringLiteral("' -> 替换为实际发音对应的拼音 '") + listed + u'\'');
    // Also reached without an exact match, in which case the pin takes the first listed reading
    // and not the one heard.
    pin.pinyin = listed;
    pin.showPinyinS.clear();
}

}  // namespace

// Walks the pins and the engine's characters side by side. `k` is the first character not yet
// used, and each pin takes as many as its word is long: after words of length 2 and 1 the next pin
// starts at character 3. Pins and characters must therefore be in the same order, or every later
// pin is judged by the wrong characters.
void TestUtils::processPolyphoneResult(const std::vector<std::shared_ptr<DyeWordPin>>& pins,
                                       std::vector<TestChar>& chars,
                                       const KtOnlineParamModel& engine) {
    try {
        std::size_t k = 0;
        for (const auto& pin : pins) {
            // Counts UTF-16 units. A pin without a word counts as 0, takes the word branch and
            // uses up no character.
            const std::size_t n = pin->word ? std::size_t(pin->word->size()) : 0;
            // Must come before the branches, since both take `k` as a valid start. When the
            // characters run out, the remaining pins keep their preset readings.
            if (k >= chars.size()) {
                clog(QStringLiteral("多音字判断: 出错了! 解析进度 k(") + QString::number(k) +
                     QStringLiteral(") 超出了引擎返回字符数 testCharList.length(") +
                     QString::number(chars.size()) + u')');
                return;
            }
            if (n != 1) {
                polyphoneReplaceMultiTermPinyin(*pin, chars, k, n);
                clog(QStringLiteral("多音字判断: 遇到多字词语 [") + polyphoneText(pin->word) +
                     QStringLiteral("] (长度: ") + QString::number(n) +
                     QStringLiteral(")，执行词语兜底与跳过逻辑..."));
                polyphoneReviveLostCharacters(chars, k, n);
                k += n;
                continue;
            }
            polyphoneCorrectCharacter(*pin, chars[k], engine);
            ++k;
        }
    } catch (const std::exception& error) {
        // The correction is an optional step: an error ends the loop and is logged, and the pins
        // corrected before it stay corrected.
        clog(QStringLiteral("多音字判断: 检测时发生异常 - polyphone checking error : ") +
             QString::fromUtf8(error.what()));
    }
}

bool TestUtils::haveMoreCharacter(const QString& text) {
    return !polyphoneRowsOf(charactersAndPinyins(), text).empty();
}

// Looks for the exact reading among the character's rows and falls back to the first row, flagged
// false. Callers should ask haveMoreCharacter first, because a character without rows throws.
TestUtils::CharacterPinyinMatch TestUtils::findCharacterPinyin(const QString& character,
                                                               const QString& syllable) {
    const auto rows = polyphoneRowsOf(charactersAndPinyins(), character);
    if (rows.empty()) {
        throw std::invalid_argument("not a polyphonic character: " + character.toStdString());
    }
    const auto row = std::find_if(rows.begin(), rows.end(), [&syllable](const auto* candidate) {
        return candidate->pinyin == syllable;
    });
    return row != rows.end() ? CharacterPinyinMatch{true, **row}
                             : CharacterPinyinMatch{false, *rows.front()};
}

// The length picks the table: one character is looked up among the characters, anything else, even
// an empty text, among the words. An unknown text gives an empty list.
QStringList TestUtils::getAllPinyins(const QString& text) {
    QStringList readings;
    for (const CharacterPinyin* row :
         polyphoneRowsOf(text.size() == 1 ? charactersAndPinyins() : polyphonicWords(), text)) {
        readings.append(row->pinyin);
    }
    return readings;
}
