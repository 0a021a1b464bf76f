/*
 * Builds the results for groups of initials, finals and tones: a score for each group and, when
 * needAllSub is off, the marks with a weak syllable in it. The last function drives the flow:
 * classifyAll produces one set of sums, three builders read it by position, and the remaining
 * totals are added afterwards. The table rows are tied to positions in those sums, so both must
 * stay in step. The passage helpers stand apart from this flow; slashes have to be combined before
 * the cut at "//" can find a pair.
 */
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "entity/dye_word_pin.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/pinyin_utils.h"
#include "utils/score_result/phoneme_statistics.h"
#include "utils/score_result/phoneme_utils.h"

namespace {

// A member scoring below this puts its mark into the group.
constexpr double kWeakScore = 80;

struct PhonemeGroup {
    // Becomes the name in the result, which the advice tables use as their lookup key.
    const char* name;
    // Comma-separated members, split for the search and also handed on unsplit in the result.
    const char* nameRep;
    // Position in phonemeScores and phonemeCounts. It is stored because the finals start at 6,
    // after the initials' 0 to 5, so the row number alone would not do.
    int index;
};

constexpr PhonemeGroup kInitialGroups[] = {
    {"唇音", "b,p,m,f", 0},        {"舌尖前音", "z,c,s", 1}, {"舌尖中音", "d,t,n,l", 2},
    {"舌尖后音", "zh,ch,sh,r", 3}, {"舌面音", "j,q,x", 4},   {"舌根音", "g,k,h", 5},
};

constexpr PhonemeGroup kFinalGroups[] = {
    {"单韵母", "a,o,e,i,u,ü,er", 6},
    {"前响复韵母", "ai,ei,ao,ou", 7},
    {"中响复韵母", "iu,iao,ui,uai", 8},
    {"后响复韵母", "ia,ie,uo,ua,üe", 9},
    {"前鼻音韵母", "an,en,ian,uan,üan,in,un,ün", 10},
    {"后鼻音韵母", "ang,eng,iang,uang,ing,ueng,ong,iong", 11},
};

struct ToneGroup {
    const char* name;
    const char* digit;
};

// The order matters twice: the row number is the slot in toneCounts and toneScores, and the fifth
// row is read back by number for tone0Score. The digit is a separate key for the pinyin search, so
// 轻声 has digit 0 but slot 4.
constexpr ToneGroup kToneGroups[] = {
    {"第一声", "1"}, {"第二声", "2"}, {"第三声", "3"}, {"第四声", "4"}, {"轻声", "0"},
};

// Throws on text that is not a number. Reading it as 0 instead would put the mark among the weak
// ones.
double groupsNumber(const QString& text) {
    const auto value = dart::tryParseDouble(text);
    if (!value) {
        throw std::invalid_argument("a score that is not a number: \"" + text.toStdString() + '"');
    }
    return *value;
}

bool groupsContainsAny(const QString& syllable, std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&syllable](const char* part) { return syllable.contains(part); });
}

// After j, y, q and x, pinyin writes üan as "uan" and ün as "un". This test and the next let the
// final matcher assign such syllables to the ü finals.
bool groupsHasJuan(const QString& syllable) {
    return groupsContainsAny(syllable, {"juan", "yuan", "quan", "xuan"});
}

bool groupsHasJun(const QString& syllable) {
    return groupsContainsAny(syllable, {"jun", "yun", "qun", "xun"});
}

// Whether the syllable holds the initial `letter`; "z", "c" and "s" leave "zh", "ch", "sh".
bool groupsInitialMatches(const QString& letter, const QString& syllable) {
    // For the letter "z", "zhang" is refused and "zan" accepted; the prefix test alone would
    // accept both.
    if (letter.size() == 1 && QStringLiteral("zcs").contains(letter) &&
        syllable.startsWith(letter + u'h')) {
        return false;
    }
    return syllable.startsWith(letter);
}

// Whether the syllable holds the final `letter`, finals written as the groups write them.
bool groupsFinalMatches(const QString& letter, const QString& syllable) {
    // "juan" is refused for uan here and accepted for üan by the next test. Both tests must
    // precede the comparison by spelling, which could not tell the two finals apart.
    if ((letter == u"uan" && groupsHasJuan(syllable)) ||
        (letter == u"un" && groupsHasJun(syllable))) {
        return false;
    }
    if ((letter == u"üan" && groupsHasJuan(syllable)) ||
        (letter == u"ün" && groupsHasJun(syllable))) {
        return true;
    }
    const QString initial = PhonemeUtils::parseConsonant(syllable);
    const QString final = syllable.mid(initial.size());
    QString compared = final;
    // "weng" is how pinyin writes ueng without an initial, so it is mapped back to the spelling
    // used in the group table.
    if (syllable == u"weng") {
        compared = QStringLiteral("ueng");
    } else if (final == u"un" || syllable == u"wen") {
        compared = QStringLiteral("uen");
    }
    // The syllable's ü is expected as v, so the member "üe" is compared as "ve". The copy is
    // needed because replace() changes the string in place.
    return compared == QString(letter).replace(u'ü', u'v');
}

// Adds the mark when the score at index is under the limit: 79.9 adds it, 80 does not. The same
// mark can be added again for another syllable or letter, so the callers remove repeats at the
// end.
void groupsAppendWeak(DyeWordPinList& found, const std::shared_ptr<DyeWordPin>& pin,
                      const QStringList& scores, qsizetype index) {
    if (index >= scores.size()) {
        throw std::out_of_range("fewer scores than syllables");
    }
    if (groupsNumber(scores[index]) < kWeakScore) {
        found.push_back(pin);
    }
}

// The marks of `letter` in `pin`, a mark with too few scores for its syllables giving the
// complete syllables only.
void groupsSearchLetter(DyeWordPinList& found, const QString& letter,
                        const std::shared_ptr<DyeWordPin>& pin) {
    // A missing word is an error, whereas punctuation and missing scores below just end the search
    // in this mark.
    if (!pin->word) {
        throw std::invalid_argument("a mark without a word");
    }
    if (PhonemeUtils::isPunctuations(pin->word)) {
        return;
    }
    // Stored pinyin is preferred, and the word is converted only without it. Either way, the
    // syllable at a position must belong to the score at the same position.
    const QStringList syllables = (pin->pinyin ? PhonemeUtils::pinWipeTone(*pin->pinyin)
                                               : PinyinUtils::getStringPinYinS(*pin->word))
                                      .split(u',');
    if (!pin->consonantScore || pin->consonantScore->isEmpty() || !pin->rhymeScore ||
        pin->rhymeScore->isEmpty()) {
        return;
    }
    const bool initial = PhonemeUtils::shengMu().contains(letter);
    const QStringList scores = (initial ? *pin->consonantScore : *pin->rhymeScore).split(u',');
    // Stopping at the shorter list also means that the range error in groupsAppendWeak cannot
    // occur on this path.
    for (qsizetype l = 0; l < syllables.size() && l < scores.size(); ++l) {
        const bool matches = initial ? groupsInitialMatches(letter, syllables[l])
                                     : groupsFinalMatches(letter, syllables[l]);
        if (matches) {
            groupsAppendWeak(found, pin, scores, l);
        }
    }
}

// The groups of initials or finals with their weak marks and their scores from the sums.
std::vector<AiPaperPhonemeSubClass> groupsOfLetters(std::span<const PhonemeGroup> table,
                                                    const SpecialScoreRequest& request,
                                                    const PhonemeStatistics& statistics,
                                                    const ScoringInputs& inputs) {
    const DyeWordPinList marks = PhonemeUtils::getMutableList(request.dyeList, request.needAllSub);
    std::vector<AiPaperPhonemeSubClass> groups;
    for (const PhonemeGroup& group : table) {
        const QString members = QString::fromUtf8(group.nameRep);
        const double average =
            statistics.phonemeScores[group.index] / double(statistics.phonemeCounts[group.index]);
        // The score comes from the sums in statistics and not from the marks listed beside it, so
        // a group can have a score and an empty list.
        groups.push_back(
            {QString::fromUtf8(group.name), members,
             PhonemeUtils::getPhonemeByLettersByCompare(members.split(u','), marks,
                                                        request.needAllSub),
             PhonemeUtils::calcPhonemeScore(false, average, inputs.core, inputs.user)});
    }
    return groups;
}

}  // namespace

// Compares addresses, not contents: a mark found under two letters stays once, at its first place,
// while two separate marks with equal text both stay.
DyeWordPinList PhonemeUtils::_distinctDyeWordPins(const DyeWordPinList& pins) {
    std::set<const DyeWordPin*> seen;
    DyeWordPinList distinct;
    for (const auto& pin : pins) {
        if (seen.insert(pin.get()).second) {
            distinct.push_back(pin);
        }
    }
    return distinct;
}

// With needAllSub the input comes back unchanged, null entries included. Otherwise nulls are
// dropped, and a mark without a sub counts as 0 and is kept.
DyeWordPinList PhonemeUtils::getMutableList(const DyeWordPinList& pins, bool needAllSub) {
    if (needAllSub) {
        return pins;
    }
    DyeWordPinList kept;
    for (const auto& pin : pins) {
        if (pin && pin->sub.value_or(0) < 2) {
            kept.push_back(pin);
        }
    }
    return kept;
}

// The mark that ends the scored part is included, since it is added before the test. Without such
// a mark the whole passage is returned.
DyeWordPinList PhonemeUtils::getScoredPassageMarks(const DyeWordPinList& passage) {
    DyeWordPinList scored;
    for (const auto& pin : passage) {
        scored.push_back(pin);
        if (pin && (pin->isEndMark.value_or(false) ||
                    pin->word.value_or(QString()).contains(QStringLiteral("//")))) {
            break;
        }
    }
    return scored;
}

// Drops a lone "/" and turns two in a row into one "//": a, /, /, b becomes a, //, b. Entries must
// not be null. The rename changes the shared mark itself, so another list holding it sees "//"
// too.
void PhonemeUtils::combinePauseSlashes(DyeWordPinList& passage) {
    DyeWordPinList combined;
    for (size_t i = 0; i < passage.size(); ++i) {
        DyeWordPin& pin = *passage[i];
        if (pin.word != QStringLiteral("/")) {
            // Looks back in passage, because the first slash of the pair was already left out of
            // combined. A third slash finds the renamed "//" before it and is dropped.
            combined.push_back(passage[i]);
        } else if (i >= 2 && passage[i - 1]->word == QStringLiteral("/")) {
            pin.word = QStringLiteral("//");
            combined.push_back(passage[i]);
        }
    }
    passage = std::move(combined);
}

DyeWordPinList PhonemeUtils::getPhonemeByLettersByCompare(const QStringList& letters,
                                                          const DyeWordPinList& pins,
                                                          bool needAllSub) {
    if (needAllSub) {
        return {};
    }
    DyeWordPinList scored;
    for (const auto& pin : pins) {
        // A missing score counts as 0 and fails this limit. Null marks are removed here too, which
        // groupsSearchLetter relies on, as it dereferences without a check.
        if (pin && pin->score.value_or(0) >= 5) {
            scored.push_back(pin);
        }
    }
    DyeWordPinList found;
    for (const QString& letter : letters) {
        for (const auto& pin : scored) {
            groupsSearchLetter(found, letter, pin);
        }
    }
    return _distinctDyeWordPins(found);
}

DyeWordPinList PhonemeUtils::getPhonemeByTone(const QString& toneDigit, const DyeWordPinList& pins,
                                              bool needAllSub) {
    if (needAllSub) {
        return {};
    }
    DyeWordPinList found;
    // The try encloses the whole loop, so an error in one mark ends the search, is logged, and
    // leaves the marks found so far as the result.
    try {
        for (const auto& pin : pins) {
            if (!pin || pin->score.value_or(0) > 100 ||
                isPunctuations(pin->word.value_or(QString())) || !pin->toneScore ||
                pin->toneScore->isEmpty()) {
                continue;
            }
            const QStringList syllables =
                PinyinUtils::getStringPinYin(pin->pinyin.value_or(QString()), true).split(u',');
            const QStringList tones = pin->toneScore->split(u',');
            for (qsizetype j = 0; j < syllables.size(); ++j) {
                if (!pinTone2num(syllables[j]).contains(toneDigit)) {
                    continue;
                }
                // An empty slot, as in "90,,70", is skipped, while a slot missing at the end
                // reaches groupsAppendWeak and throws.
                if (j < tones.size() && tones[j].isEmpty()) {
                    continue;
                }
                groupsAppendWeak(found, pin, tones, j);
            }
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getPhonemeByTone error: ") + QString::fromUtf8(error.what()));
    }
    return _distinctDyeWordPins(found);
}

std::vector<AiPaperPhonemeSubClass> PhonemeUtils::getAiPaperPhonemeSubBySM(
    const SpecialScoreRequest& request, const PhonemeStatistics& statistics,
    const ScoringInputs& inputs) {
    return groupsOfLetters(kInitialGroups, request, statistics, inputs);
}

std::vector<AiPaperPhonemeSubClass> PhonemeUtils::getAiPaperPhonemeSubByYM(
    const SpecialScoreRequest& request, const PhonemeStatistics& statistics,
    const ScoringInputs& inputs) {
    return groupsOfLetters(kFinalGroups, request, statistics, inputs);
}

std::vector<AiPaperPhonemeSubClass> PhonemeUtils::getAiPaperPhonemeSubByTone(
    const SpecialScoreRequest& request, const PhonemeStatistics& statistics,
    const ScoringInputs& inputs) {
    const DyeWordPinList marks = getMutableList(request.dyeList, request.needAllSub);
    std::vector<AiPaperPhonemeSubClass> groups;
    for (size_t slot = 0; slot < std::size(kToneGroups); ++slot) {
        const int64_t count = statistics.toneCounts[slot];
        // A tone that did not occur has count 0; the test avoids 0/0, which would give NaN.
        const double average = count == 0 ? 0 : statistics.toneScores[slot] / double(count);
        groups.push_back({QString::fromUtf8(kToneGroups[slot].name), QString(),
                          getPhonemeByTone(QString::fromUtf8(kToneGroups[slot].digit), marks,
                                           request.needAllSub),
                          calcPhonemeScore(true, average, inputs.core, inputs.user)});
    }
    return groups;
}

SpecialScoreResult PhonemeUtils::getSpecialScoreAndAiPaperPhonemeSub(
    const SpecialScoreRequest& request, const ScoringInputs& inputs) {
    const PhonemeStatistics statistics =
        classifyAll(request.aiPaper, request.dyeList, request.needAllSub, inputs);
    SpecialScoreResult result;
    result.syntheticAvgScores = statistics.syntheticAvgScores;
    result.aiPaperPhonemeSubBySM = getAiPaperPhonemeSubBySM(request, statistics, inputs);
    result.aiPaperPhonemeSubByYM = getAiPaperPhonemeSubByYM(request, statistics, inputs);
    result.aiPaperPhonemeSubByTone = getAiPaperPhonemeSubByTone(request, statistics, inputs);
    // Index 4 is the 轻声 row of kToneGroups, so reordering that table would change which tone is
    // reported here.
    result.tone0Score = result.aiPaperPhonemeSubByTone.size() >= 5
                            ? double(result.aiPaperPhonemeSubByTone[4].averageScore)
                            : 0;
    // This score and the completeness are computed from the full dyeList, not from the marks
    // filtered by sub for the groups.
    result.erRhymeScore = getErRhymeScore(request.dyeList, inputs);
    result.completeness = calculateCompleteness(request.dyeList, request.completeCoefficient);
    return result;
}
