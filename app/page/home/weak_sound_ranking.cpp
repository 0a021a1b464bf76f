#include "page/home/weak_sound_ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <QHash>

#include <nlohmann/json.hpp>

#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"

namespace weak_sound_ranking {
namespace {

using Json = nlohmann::ordered_json;

// The scores gathered for one key of a table.
struct Tally {
    QString key;
    int64_t count = 0;
    double score = 0.0;
};

std::vector<Tally> tallyTable(const QStringList& keys) {
    std::vector<Tally> table;
    table.reserve(static_cast<std::size_t>(keys.size()));
    for (const QString& key : keys) {
        table.push_back({key, 0, 0.0});
    }
    return table;
}

// The keys with at least one score, with their averages, weakest first; equal averages keep
// table order.
std::vector<SoundScore> weakestFirst(const std::vector<Tally>& table) {
    std::vector<SoundScore> averages;
    for (const Tally& tally : table) {
        if (tally.count > 0) {
            averages.push_back({tally.key, tally.score / static_cast<double>(tally.count)});
        }
    }
    std::stable_sort(
        averages.begin(), averages.end(),
        [](const SoundScore& a, const SoundScore& b) { return a.average < b.average; });
    return averages;
}

QString listText(const QStringList& items) {
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

// ---- the confusable pairs ----

// The pair tables: each pair key with its sounds, the key split at "-" and composed, so the
// ie-üe key's u + U+0308 reads as the precomposed ü of a final.
struct PairTally {
    Tally tally;
    QStringList sounds;
};

std::vector<PairTally> pairTable(const QStringList& keys) {
    std::vector<PairTally> table;
    for (Tally& tally : tallyTable(keys)) {
        const QStringList sounds = tally.key.normalized(QString::NormalizationForm_C).split(u'-');
        table.push_back({std::move(tally), sounds});
    }
    return table;
}

// Adds the score to every pair that names the sound as one of its own sounds.
void addToPairsOf(std::vector<PairTally>& table, const QString& sound,
                  const std::optional<double>& score) {
    if (sound.isEmpty() || !score) {
        return;
    }
    for (PairTally& pair : table) {
        if (pair.sounds.contains(sound)) {
            ++pair.tally.count;
            pair.tally.score += *score;
        }
    }
}

struct SyllableSounds {
    QString initial;
    QString final;
};

// What a syllable gives the pairs, compared as whole sounds: the initial to the initial pairs,
// the final to the final pairs. The syllable is read without blanks and tone marks. Its
// initial is the one the scoring code finds, y and w included (so y counts for r-y, w for
// no pair). Its final is the full final of the finals table, written with ü: a y- or w-
// syllable gives the final it stands for (yan ian, yang iang, wang uang, ye ie, yue üe,
// yun ün, yong iong), u after j, q, x is ü (xue üe, jun ün), iu, ui and un are iou, uei and
// uen. So zhang's "ang" counts for an-ang only, liang's "iang" for ian-iang only, gong's
// "ong" for eng-ong, xiong's "iong" and jun's "ün" for ün-iong, and feng's "eng" for both
// en-eng and eng-ong; a final of no pair (ua, üan, ...) counts nowhere.
SyllableSounds pairSyllableSounds(const QString& written) {
    const QString syllable = PhonemeUtils::pinWipeTone(written.trimmed());
    const QString initial = PhonemeUtils::parseConsonant(syllable);
    return {initial, PhonemeUtils::parseRhyme(syllable, initial).replace(u'v', u'ü')};
}

// ---- the initials and finals ----

// The score at a syllable's position, the first one when the list is shorter; 0 when it is
// not a number.
double pronunciationScoreAt(const QStringList& scores, qsizetype position) {
    return _compareCourseScore(scores[position < scores.size() ? position : 0]).value_or(0.0);
}

// An empty key (no initial) adds nothing; a key the table lacks is logged.
void _addPronunciationScore(std::vector<Tally>& table, const QString& key, double score) {
    if (key.isEmpty()) {
        return;
    }
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&key](const Tally& tally) { return tally.key == key; });
    if (found == table.end()) {
        clog(QStringLiteral("trainPagePronunciationSort unmatched key: ") + key);
        return;
    }
    ++found->count;
    found->score += score;
}

QStringList catalogueKeys() {
    return home_catalogue::pronunciationInitials() + home_catalogue::pronunciationFinals();
}

QStringList keysOf(const std::vector<SoundScore>& scores) {
    QStringList keys;
    for (const SoundScore& score : scores) {
        keys.append(score.key);
    }
    return keys;
}

}  // namespace

std::optional<double> _compareCourseScore(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const std::optional<double> value = dart::tryParseDouble(*text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> _compareCourseScoreAt(const std::optional<QString>& text, qsizetype index) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const QStringList parts = text->split(u',');
    if (index < 0 || index >= parts.size()) {
        return std::nullopt;
    }
    return _compareCourseScore(parts[index]);
}

QString _pronunciationKey(const QString& form) {
    static const QHash<QString, QString> keys{
        {QStringLiteral("y"), QString()},
        {QStringLiteral("w"), QString()},
        {QStringLiteral("v"), QStringLiteral("\u00fc")},
        {QStringLiteral("o"), QStringLiteral("o(uo)")},
        {QStringLiteral("ue"), QStringLiteral("\u00fce")},
        {QStringLiteral("ve"), QStringLiteral("\u00fce")},
        {QStringLiteral("van"), QStringLiteral("\u00fcan")},
        {QStringLiteral("vn"), QStringLiteral("\u00fcn")},
        {QStringLiteral("ui"), QStringLiteral("uei")},
        {QStringLiteral("iu"), QStringLiteral("iou")},
        {QStringLiteral("un"), QStringLiteral("uen")},
        {QStringLiteral("uo"), QStringLiteral("o(uo)")},
        {QStringLiteral("ong"), QStringLiteral("ueng(ong)")},
        {QStringLiteral("ueng"), QStringLiteral("ueng(ong)")},
    };
    return keys.value(form, form);
}

std::vector<SoundScore> sortCompareCoursePairs(const std::vector<DyeWordPin>& marks) {
    const QStringList& keys = home_catalogue::compareCourseKeys();
    std::vector<PairTally> initialPairs = pairTable(keys.mid(0, home_catalogue::initialPairCount));
    std::vector<PairTally> finalPairs = pairTable(keys.mid(home_catalogue::initialPairCount));
    for (const DyeWordPin& mark : marks) {
        const QString pinyin = mark.pinyin.value_or(QString());
        // A mark of one syllable has one score each; several syllables have one per position.
        const bool oneSyllable = !pinyin.contains(u',');
        const QStringList syllables = pinyin.split(u',');
        for (qsizetype position = 0; position < syllables.size(); ++position) {
            const SyllableSounds sounds = pairSyllableSounds(syllables[position]);
            addToPairsOf(initialPairs, sounds.initial,
                         oneSyllable ? _compareCourseScore(mark.consonantScore)
                                     : _compareCourseScoreAt(mark.consonantScore, position));
            addToPairsOf(finalPairs, sounds.final,
                         oneSyllable ? _compareCourseScore(mark.rhymeScore)
                                     : _compareCourseScoreAt(mark.rhymeScore, position));
        }
    }
    std::vector<Tally> table;
    for (const auto* pairs : {&initialPairs, &finalPairs}) {
        for (const PairTally& pair : *pairs) {
            table.push_back(pair.tally);
        }
    }
    // Unlike the initials and finals, a pair ranks only with an average above 0.
    std::vector<SoundScore> ranked = weakestFirst(table);
    std::erase_if(ranked, [](const SoundScore& pair) { return pair.average <= 0; });
    return ranked;
}

std::vector<SoundScore> _sortPronunciationScores(const std::vector<DyeWordPin>& marks) {
    _checkPronunciationCatalogKeys();
    std::vector<Tally> table = tallyTable(catalogueKeys());
    for (const DyeWordPin& mark : marks) {
        const QStringList syllables = mark.pinyin.value_or(QString()).split(u',');
        const QStringList initialScores = mark.consonantScore.value_or(QString()).split(u',');
        const QStringList finalScores = mark.rhymeScore.value_or(QString()).split(u',');
        for (qsizetype position = 0; position < syllables.size(); ++position) {
            const QString syllable = PhonemeUtils::pinWipeTone(syllables[position].trimmed());
            if (syllable.isEmpty()) {
                continue;
            }
            const QStringList sounds = PhonemeUtils::getConsonantRhymePair(syllable);
            _addPronunciationScore(table, _pronunciationKey(sounds[0]),
                                   pronunciationScoreAt(initialScores, position));
            _addPronunciationScore(table, _pronunciationKey(sounds[1]),
                                   pronunciationScoreAt(finalScores, position));
        }
    }
    const std::vector<SoundScore> ranked = weakestFirst(table);
    _checkPronunciationSortKeys(keysOf(ranked));
    QStringList logged;
    for (const SoundScore& score : ranked) {
        logged.append(score.key + u':' + dart::doubleToString(score.average));
    }
    clog(QStringLiteral("trainPagePronunciationSort allScores: ") + listText(logged));
    return ranked;
}

void _checkPronunciationCatalogKeys() {
    QStringList phonemeKeys;
    for (const QString& form : PhonemeUtils::shengMu() + PhonemeUtils::yunMu()) {
        const QString key = _pronunciationKey(form);
        if (!key.isEmpty() && !phonemeKeys.contains(key)) {
            phonemeKeys.append(key);
        }
    }
    const QStringList catalogue = catalogueKeys();
    const auto missingFrom = [](const QStringList& keys, const QStringList& holder) {
        QStringList missing;
        for (const QString& key : keys) {
            if (!holder.contains(key)) {
                missing.append(key);
            }
        }
        return missing;
    };
    if (const QStringList missing = missingFrom(phonemeKeys, catalogue); !missing.isEmpty()) {
        clog(
            QStringLiteral("trainPagePronunciationSort phoneme keys not in pronunciation table: ") +
            listText(missing));
    }
    if (const QStringList missing = missingFrom(catalogue, phonemeKeys); !missing.isEmpty()) {
        clog(QStringLiteral(
                 "trainPagePronunciationSort pronunciation table keys not in phoneme utils: ") +
             listText(missing));
    }
}

void _checkPronunciationSortKeys(const QStringList& keys) {
    const QStringList catalogue = catalogueKeys();
    QStringList unmatched;
    for (const QString& key : keys) {
        if (!catalogue.contains(key)) {
            unmatched.append(key);
        }
    }
    if (!unmatched.isEmpty()) {
        clog(QStringLiteral("trainPagePronunciationSort unmatched sorted keys: ") +
             listText(unmatched));
    }
}

Result rank(const std::vector<DyeWordPin>& marks) {
    Result result;
    result.allSortedScores = sortCompareCoursePairs(marks);
    result.trainPageCompareCourseSort = keysOf(result.allSortedScores);
    result.currentCompareCourseSort = result.trainPageCompareCourseSort.mid(0, 6);
    result.trainPagePronunciationSort = keysOf(_sortPronunciationScores(marks));
    return result;
}

std::vector<DyeWordPin> getWordPins(const Json& wordResult) {
    std::vector<DyeWordPin> marks;
    for (const char* list : {"wordResult", "termResult"}) {
        const auto found = wordResult.find(list);
        if (found == wordResult.end() || !found->is_array()) {
            throw std::runtime_error(std::string(list) + " is no list");
        }
        for (const Json& element : *found) {
            if (!element.is_object()) {
                throw std::runtime_error(std::string("an element of ") + list + " is no object");
            }
            marks.push_back(DyeWordPin::fromJsonOss(element));
        }
    }
    return marks;
}

WordResultMarks readWordResultMarks(const QString& text) {
    Json file;
    try {
        file = BoundedJson::parse<Json>(text.toStdString());
    } catch (const Json::parse_error& error) {
        return {{}, QString::fromUtf8(error.what())};
    }
    if (!file.is_object()) {
        return {};
    }
    try {
        return {getWordPins(file), std::nullopt};
    } catch (const std::exception& error) {
        return {{}, QString::fromUtf8(error.what())};
    }
}

}  // namespace weak_sound_ranking
