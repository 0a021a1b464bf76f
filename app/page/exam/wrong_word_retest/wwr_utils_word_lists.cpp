/*
 * Picks the words for a retest and folds erhua syllables into the word before them. Selection
 * drops pins without word or pinyin, filters by the digits in dye, removes duplicates and, only
 * when too many remain, cuts the list by mark and score. The erhua part rewrites a pin's word and
 * pinyin together so that they stay parallel. Both return new pins and leave the caller's list
 * unchanged, and neither keeps state between calls.
 */
#include <algorithm>
#include <cstddef>

#include <QSet>

#include "page/exam/wrong_word_retest/wwr_log_text.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "utils/clog.h"
#include "utils/essay_utils.h"

namespace {

bool wwrHasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// Whether the characters before an erhua's "儿" are, or hold, a word read with an erhua.
bool wwrEndsAnErhuaWord(const QString& prefix) {
    const QStringList& words = essay_utils::erhuaWordList();
    return std::any_of(words.begin(), words.end(),
                       [&prefix](const QString& word) { return prefix.contains(word); });
}

}  // namespace

// The dye text is searched for digits, not compared as a whole: "14" meets types 1, 3 and 7 but
// not 2. A missing or empty dye meets no type, and neither does a type without a case below.
bool WwrUtils::_isMeetsType(const std::optional<QString>& dye, int64_t type) {
    if (!wwrHasText(dye)) {
        return false;
    }
    const bool weak = dye->contains(u'1');
    const bool wrong = dye->contains(u'2');
    switch (type) {
        case 1:
            return weak;
        case 2:
            return wrong;
        case 3:
            return weak || wrong;
        case 7:
            return weak || wrong || dye->contains(u'4');
        default:
            return false;
    }
}

std::vector<DyeWordPin> WwrUtils::setWrongWordList(const std::vector<DyeWordPin>& pins,
                                                   int64_t type, int64_t maxWords) {
    // Points into the caller's list, which stays alive for the whole call. Pins lacking word or
    // pinyin must go here, because the duplicate key below dereferences both without a check.
    std::vector<const DyeWordPin*> named;
    for (const DyeWordPin& pin : pins) {
        if (wwrHasText(pin.word) && wwrHasText(pin.pinyin)) {
            named.push_back(&pin);
        }
    }
    clog(QStringLiteral("setWrongWordList: start ----- maxWords ") + QString::number(maxWords) +
         QStringLiteral(" size ") + QString::number(named.size()) + QStringLiteral(" type ") +
         QString::number(type));

    clog(QStringLiteral("setWrongWordList: 根据type 进行过滤"));
    std::vector<DyeWordPin> candidates;
    for (const DyeWordPin* pin : named) {
        DyeWordPin copy = pin->deepCopy();
        if (_isMeetsType(copy.dye, type)) {
            candidates.push_back(std::move(copy));
        }
    }

    clog(QStringLiteral("setWrongWordList: 通过 word 和 pinyin 去重"));
    std::vector<DyeWordPin> unique;
    QSet<QString> seen;
    for (DyeWordPin& pin : candidates) {
        // The separator keeps word and pinyin apart, so two different pairs cannot run together
        // into one key. The same word with another pinyin counts as a different entry. Duplicates
        // are removed after the type filter; otherwise an earlier pin with an unsuitable dye could
        // displace a later one that qualifies. The first of equal pins stays.
        const QString key = *pin.word + u'|' + *pin.pinyin;
        if (!seen.contains(key)) {
            seen.insert(key);
            unique.push_back(std::move(pin));
        }
    }

    const auto count = static_cast<int64_t>(unique.size());
    // A list that already fits is returned in input order, with no ranking by mark or score.
    if (count <= maxWords) {
        clog(QStringLiteral("setWrongWordList: 通过 type过滤 ,word 和 pinyin 去重 后满足要求 ") +
             QString::number(count));
        return unique;
    }
    clog(QStringLiteral("setWrongWordList: 去重后还是字数过多 ") + QString::number(count));
    // Type 1 ranks all its candidates by score alone. A pin with dye "12" gets no preference for
    // its '2' here, which it would get in _filterWrongWordList.
    if (type == 1) {
        clog(QStringLiteral(
            "setWrongWordList: 当前后台已设置只选择 dye == 1的，所以直接进行获取分数最低的"));
        return _getBottomMaxWordsKeepOrder(unique, maxWords);
    }
    return _filterWrongWordList(unique, maxWords);
}

// Pins holding '2' take the places first, and the others only fill what is left. With maxWords 10,
// 7 wrong pins and 5 weak ones, all 7 are kept and the 3 lowest-scored weak ones are added.
std::vector<DyeWordPin> WwrUtils::_filterWrongWordList(const std::vector<DyeWordPin>& pins,
                                                       int64_t maxWords) {
    clog(QStringLiteral("filterWrongWordList: 开始过滤薄弱词 maxWords ") +
         QString::number(maxWords) + QStringLiteral(" size ") + QString::number(pins.size()));
    // Each pin goes to exactly one list: "12" counts as wrong, and weak receives every other
    // non-empty dye, including a plain "4" let through by type 7.
    std::vector<DyeWordPin> wrong;
    std::vector<DyeWordPin> weak;
    for (const DyeWordPin& pin : pins) {
        if (!wwrHasText(pin.dye)) {
            continue;
        }
        (pin.dye->contains(u'2') ? wrong : weak).push_back(pin.deepCopy());
    }

    const auto wrongCount = static_cast<int64_t>(wrong.size());
    if (wrongCount > maxWords) {
        clog(QStringLiteral("filterWrongWordList: 过滤薄弱词后，还是过多 ") +
             QString::number(wrongCount));
        return _getBottomMaxWordsKeepOrder(wrong, maxWords);
    }
    clog(QStringLiteral("filterWrongWordList: 过滤薄弱词后，已满足需求 ") +
         QString::number(wrongCount) +
         QStringLiteral(" ,若数量不够，还得从薄弱词中选获取几个分数最低的"));
    // The weak pins are appended after the wrong ones, so each part keeps its input order but the
    // whole result does not. When the wrong pins fill the limit exactly, nothing is added.
    if (wrongCount < maxWords) {
        const std::vector<DyeWordPin> lowest =
            _getBottomMaxWordsKeepOrder(weak, maxWords - wrongCount);
        wrong.insert(wrong.end(), lowest.begin(), lowest.end());
        clog(QStringLiteral("filterWrongWordList: filterLowestList.size ") +
             QString::number(lowest.size()) + QStringLiteral(" result1.size ") +
             QString::number(wrong.size()));
    }
    return wrong;
}

// Sorts positions instead of pins, cuts them to the count, then sorts them back into input order.
// For scores 80, 60, 90, 60 and a count of 3, the score order is positions 1, 3, 0, 2; the cut
// leaves 1, 3, 0, and the result is the pins at 0, 1 and 3.
std::vector<DyeWordPin> WwrUtils::_getBottomMaxWordsKeepOrder(const std::vector<DyeWordPin>& pins,
                                                              int64_t count) {
    clog(QStringLiteral("getBottomMaxWordsKeepOrder: 获取分数最低的几个 maxWords ") +
         QString::number(count));
    std::vector<std::size_t> positions(pins.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = i;
    }
    // Stable, so that among equal scores the earlier pins stay.
    std::stable_sort(positions.begin(), positions.end(), [&pins](std::size_t a, std::size_t b) {
        // A pin without a score counts as 0, so it ranks among the lowest and is chosen early.
        return pins[a].score.value_or(0.0) < pins[b].score.value_or(0.0);
    });
    // Clamped so that a negative count gives an empty list and a count above the size keeps
    // everything; the cast to an unsigned size would otherwise turn a negative number into a huge
    // one.
    const auto kept = static_cast<std::size_t>(
        std::clamp<int64_t>(count, 0, static_cast<int64_t>(positions.size())));
    positions.resize(kept);
    std::sort(positions.begin(), positions.end());
    std::vector<DyeWordPin> lowest;
    lowest.reserve(kept);
    for (const std::size_t position : positions) {
        lowest.push_back(pins[position]);
    }
    return lowest;
}

// Gives one pin for each input pin in the same order, whether or not it was rewritten. The
// callback supplies this caller's log line and has no effect on the parsing.
std::vector<DyeWordPin> WwrUtils::getParsedErDwpList(const std::vector<DyeWordPin>& pins) {
    std::vector<DyeWordPin> parsed;
    parsed.reserve(pins.size());
    for (const DyeWordPin& pin : pins) {
        parsed.push_back(
            parsedErDwp(pin, [&pin](const QStringList& characters, const QStringList& syllables) {
                clog(QStringLiteral("getParsedErDwpList start ") + pin.word.value_or(QString()) +
                     u'-' + pin.pinyin.value_or(QString()) + u'-' +
                     pin.pinDye.value_or(QStringLiteral("null")) + QStringLiteral(" ,") +
                     wwr_log_text::listText(characters) + u' ' + wwr_log_text::listText(syllables));
            }));
    }
    return parsed;
}

// Returns a plain copy unless every condition for folding holds. If 花 is in the erhua word list,
// word 花儿 with pinyin "huā,r" becomes word 花 with pinyin "huār".
DyeWordPin WwrUtils::parsedErDwp(const DyeWordPin& pin, const ErhuaStartLog& logStart) {
    DyeWordPin copy = pin.deepCopy();
    if (!copy.word || copy.word->size() < 2 || !wwrHasText(copy.pinyin)) {
        return copy;
    }
    QStringList characters;
    for (const QChar c : *copy.word) {
        characters.append(QString(c));
    }
    QStringList syllables = copy.pinyin->split(u',');
    // The index of a character is used below as the index of its syllable, which is only valid
    // when both lists have the same length.
    if (characters.size() != syllables.size()) {
        return copy;
    }
    // Only the first "儿" is considered; a later one stays as it is.
    const qsizetype er = characters.indexOf(QStringLiteral("儿"));
    if (er < 0) {
        return copy;
    }
    if (logStart) {
        logStart(characters, syllables);
    }
    // A leading "儿" has no syllable before it to take the r, and syllables[er - 1] would be out of
    // range. The word list is tested against the characters before "儿" only, not those after it.
    if (er == 0 || !wwrEndsAnErhuaWord(characters.mid(0, er).join(QString()))) {
        return copy;
    }
    clog(QStringLiteral("start ") + *copy.word + u'-' + *copy.pinyin);
    // The character and its syllable are removed at the same index, which keeps the two lists
    // parallel.
    const QString removed = syllables.takeAt(er);
    characters.removeAt(er);
    // The r is carried over only when the removed syllable was exactly "r", and not doubled when
    // the previous one already ends in r. Any other reading is dropped together with its
    // character.
    if (removed == u"r" && !syllables[er - 1].endsWith(u'r')) {
        syllables[er - 1].append(u'r');
    }
    copy.word = characters.join(QString());
    copy.pinyin = syllables.join(u',');
    clog(QStringLiteral("end ") + *copy.word + u'-' + *copy.pinyin);
    return copy;
}
