/*
 * Finds which sounds a run read worst and writes up to two of them as JSON into the paper. The
 * marks are first averaged per initial and final into a table, while tones are averaged on
 * request. The paper's word type and the chosen sub-type then decide which entries compete, and
 * the winners are reduced, rounded and written out. Throughout, a score of 0 stands for "nothing
 * scored", and an entry with an empty name stands for "no entry" and is dropped at the end.
 */
#include "utils/test/basic_train_sub_type_score.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "database/test_word_dao.h"
#include "entity/scoring_param_snapshot.h"
#include "entity/select_single_content.h"
#include "new/utils/user_util.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/fix_number.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/train_utils.h"

namespace {

// Values of the paper's wordType that are handled apart from the other types: 6 scores tones, 7
// scores the items the user picked.
constexpr int kSubTypeToneIndex = 6;
constexpr int kSubTypeSingleIndex = 7;

// A candidate for the result: the name as it will be written and its average score. Default-made,
// it is the empty entry that the output skips.
struct SubTypeEntry {
    QString name;
    double score = 0;
};

// Brings the spellings of the ü finals to one form, so that "ue", "ve" and u with a combining
// diaeresis plus "e" all compare equal to "üe". Other finals pass through unchanged.
QString subTypeRhymeAlias(const QString& rhyme) {
    if (rhyme == u"ue" || rhyme == u"ve" || rhyme == QStringLiteral("u\u0308e")) {
        return QStringLiteral("ü") + u'e';
    }
    if (rhyme == u"vn") {
        return QStringLiteral("ün");
    }
    if (rhyme == u"van") {
        return QStringLiteral("üan");
    }
    if (rhyme == u"v") {
        return QStringLiteral("ü");
    }
    return rhyme;
}

// Both sides are normalised before comparing. Three targets are double names that accept either
// spelling: "un/uen" matches "un" and "uen", but not "vn", which has become "ün" by then.
bool subTypeRhymeMatches(const QString& rhyme, const QString& target) {
    const QString r = subTypeRhymeAlias(rhyme);
    const QString t = subTypeRhymeAlias(target);
    if (t == u"un/uen") {
        return r == u"uen" || r == u"un";
    }
    if (t == u"iou/iu") {
        return r == u"iou" || r == u"iu";
    }
    if (t == u"uei/ui") {
        return r == u"uei" || r == u"ui";
    }
    return r == t;
}

// Text that is not a number reads as 0, which the initial and final averages then leave out as
// unscored.
double subTypeNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

bool subTypeHasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// The empty case returns 0 instead of dividing by zero, and callers take that 0 as "no score".
double subTypeMean(const std::vector<double>& values) {
    if (values.empty()) {
        return 0;
    }
    double sum = 0;
    for (double value : values) {
        sum += value;
    }
    return sum / static_cast<double>(values.size());
}

// The run's marks read per initial, final and tone; unread characters are left out.
class SubTypeMarkScores {
public:
    // Holds references to the marks and the engine parameters, so both must live as long as this
    // object.
    SubTypeMarkScores(const std::vector<DyeWordPin>& pins, const KtOnlineParamModel& engine)
        : pins_(pins), engine_(engine) {}

    double letterAverage(const QString& letter) const {
        const QString target = TestWordDao::formatSubType(letter);
        std::vector<double> values;
        for (const DyeWordPin& pin : pins_) {
            if (!isRead(pin) || !subTypeHasText(pin.consonantScore) ||
                !subTypeHasText(pin.rhymeScore) || !subTypeHasText(pin.toneScore) || !pin.word) {
                continue;
            }
            // A one-character word carries a single syllable and single scores, so its fields are
            // used whole. Longer words hold one value per syllable, joined by ",".
            if (pin.word->size() == 1) {
                addSyllable(values, target, pin.pinyin.value_or(QString()), *pin.consonantScore,
                            *pin.rhymeScore);
                continue;
            }
            if (!pin.pinyin) {
                continue;
            }
            const QStringList syllables = pin.pinyin->split(u',');
            const QStringList consonants = pin.consonantScore->split(u',');
            const QStringList rhymes = pin.rhymeScore->split(u',');
            // Stops at the shorter of word and pinyin. A syllable whose score is missing gets "0",
            // which addSyllable leaves out: for "zhōng,guó" with the initial score "80", the
            // letter zh gains 80 and the second syllable adds no initial score.
            const qsizetype count = std::min(pin.word->size(), syllables.size());
            for (qsizetype i = 0; i < count; ++i) {
                addSyllable(values, target, syllables[i], consonants.value(i, QStringLiteral("0")),
                            rhymes.value(i, QStringLiteral("0")));
            }
        }
        const double result = subTypeMean(values);
        if (result > 0) {
            clog(QStringLiteral("_avgScoreByLetter letter ") + letter +
                 QStringLiteral(" ,result ") + QString::number(result));
        }
        return result;
    }

    // The mean tone score of the syllables whose numbered pinyin contains the digit. For "nǐ,hǎo"
    // scored "80,60", digit 3 gives (80 + 60) / 2 = 70. Unlike the averages of initials and
    // finals, a tone score of 0 is counted here and pulls the mean down.
    double toneAverage(const QString& digit) const {
        double sum = 0;
        int count = 0;
        for (const DyeWordPin& pin : pins_) {
            if (!isRead(pin) || !subTypeHasText(pin.toneScore) || !pin.pinyin) {
                continue;
            }
            const QStringList syllables = pin.pinyin->split(u',');
            const QStringList scores = pin.toneScore->split(u',');
            const qsizetype length = std::min(syllables.size(), scores.size());
            for (qsizetype j = 0; j < length; ++j) {
                if (PhonemeUtils::pinTone2num(syllables[j]).contains(digit)) {
                    sum += subTypeNumber(scores[j]);
                    ++count;
                }
            }
        }
        return count == 0 ? 0 : sum / count;
    }

private:
    // Leaves out punctuation, and marks that the engine's parameters rate as too low to be a
    // reading.
    bool isRead(const DyeWordPin& pin) const {
        return !PhonemeUtils::punctuations().contains(pin.word.value_or(QString())) &&
               !PhonemeUtils::isLowScore(pin, engine_);
    }

    // Splits one syllable into initial and final and records the score of the part that is the
    // target. The tone mark goes first, so that the parts compare as plain letters, and the final
    // is parsed with the help of the initial. Scores of 0 are not recorded, so they do not lower
    // the mean.
    static void addSyllable(std::vector<double>& values, const QString& target,
                            const QString& syllable, const QString& consonantText,
                            const QString& rhymeText) {
        const QString plain = PhonemeUtils::pinWipeTone(syllable);
        const QString consonant = PhonemeUtils::parseConsonant(plain);
        const QString rhyme = PhonemeUtils::parseRhyme(plain, consonant);
        const double consonantScore = subTypeNumber(consonantText);
        const double rhymeScore = subTypeNumber(rhymeText);
        if (consonant == target && consonantScore > 0) {
            values.push_back(consonantScore);
        }
        if (subTypeRhymeMatches(rhyme, target) && rhymeScore > 0) {
            values.push_back(rhymeScore);
        }
    }

    const std::vector<DyeWordPin>& pins_;
    const KtOnlineParamModel& engine_;
};

// The score of each of the 59 initials and finals, looked up by its stored name.
class SubTypeLetterTable {
public:
    // Does all the averaging up front, with one pass over the marks per letter; later lookups just
    // search the finished list. The names are stored in the form formatSubType gives them.
    explicit SubTypeLetterTable(const SubTypeMarkScores& marks) {
        for (const QString& letter : TrainUtils::shengMu() + TrainUtils::yunMu()) {
            scores_.push_back({TestWordDao::formatSubType(letter), marks.letterAverage(letter)});
        }
    }

    // Compares the name exactly as given. A name that is not in the table gives 0, the same as a
    // letter that was not read.
    double score(const QString& letter) const {
        const auto found = std::find_if(scores_.begin(), scores_.end(),
                                        [&](const SubTypeEntry& e) { return e.name == letter; });
        return found == scores_.end() ? 0 : found->score;
    }

    // A mean of letter means, so a letter read often weighs no more than one read once: z at 80
    // from ten readings and c at 60 from one give 70. Letters without a score are left out.
    double classAverage(const QStringList& letters) const {
        std::vector<double> values;
        for (const QString& letter : letters) {
            const double value = score(TestWordDao::formatSubType(letter));
            if (value > 0) {
                values.push_back(value);
            }
        }
        return subTypeMean(values);
    }

    // A picked item scored by itself, else by the final it is read as.
    double singleItem(const QString& letter) const {
        QStringList candidates{letter};
        if (letter == u"o") {
            candidates << QStringLiteral("uo");
        } else if (letter == u"ueng") {
            candidates << QStringLiteral("ong");
        }
        // The first candidate with a score wins and nothing is mixed: "o" falls back to "uo" only
        // when "o" itself has none.
        for (const QString& candidate : candidates) {
            if (const double value = score(candidate); value > 0) {
                return value;
            }
        }
        return 0;
    }

private:
    std::vector<SubTypeEntry> scores_;
};

// The two lowest candidates above 0, equal scores in the candidates' order.
std::pair<SubTypeEntry, SubTypeEntry> subTypeWeakestTwo(std::vector<SubTypeEntry> candidates) {
    // Unscored candidates must go before sorting, or their 0 would rank as weakest. From 70, 0, 55
    // and 55 the two at 55 are returned, in their given order. With fewer than two left, the pair
    // is filled up with empty entries.
    std::erase_if(candidates, [](const SubTypeEntry& e) { return !(e.score > 0); });
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const SubTypeEntry& a, const SubTypeEntry& b) { return a.score < b.score; });
    return {candidates.size() > 0 ? candidates[0] : SubTypeEntry{},
            candidates.size() > 1 ? candidates[1] : SubTypeEntry{}};
}

// The sub-type is used directly as a position in the list. A missing entity, a missing list or a
// position outside it gives an empty name, and so no entry in the output.
QString subTypeListEntry(const std::optional<TrainTypeModelEntity>& entity, int subType) {
    if (!entity || !entity->subTypeList || subType < 0 ||
        static_cast<std::size_t>(subType) >= entity->subTypeList->size()) {
        return QString();
    }
    return (*entity->subTypeList)[static_cast<std::size_t>(subType)];
}

// The entries carry the picked content as their name, so the user's own choice is what gets
// written. `picked` and `normalized` serve just the log lines. Without a selection the list is
// empty and the result has no entries.
std::vector<SubTypeEntry> singleTrainCandidates(const SubTypeLetterTable& table,
                                                const std::optional<TrainTypeModelEntity>& entity) {
    std::vector<SubTypeEntry> candidates;
    nlohmann::ordered_json picked = nlohmann::ordered_json::array();
    QStringList normalized;
    if (entity && entity->selectSingleContentList) {
        for (const SelectSingleContent& item : *entity->selectSingleContentList) {
            picked.push_back(item.toJson());
            const QString letter = TestWordDao::formatSubType(item.content);
            normalized << letter;
            candidates.push_back({item.content, table.singleItem(letter)});
        }
    }
    clog(QStringLiteral("processSubTypeScore selectList ") + QString::fromStdString(picked.dump()) +
         QStringLiteral(" ,combinePy ") +
         (entity ? entity->combinePy.value_or(QString()) : QString()));
    clog(QStringLiteral("processSubTypeScore single normalized [") +
         normalized.join(QStringLiteral(", ")) + u']');
    return candidates;
}

// Ordered by tone, so that tone n sits at index n - 1.
const QStringList& subTypeToneNames() {
    static const QStringList names{"阴平", "阳平", "上声", "去声"};
    return names;
}

std::pair<SubTypeEntry, SubTypeEntry> chooseSubTypeEntries(
    const TrainAiPaper& paper, const SubTypeMarkScores& marks, const SubTypeLetterTable& table,
    int subType, const std::optional<TrainTypeModelEntity>& entity) {
    const int64_t type = paper.wordType;
    // Tested before subType, so picked items are handled the same whatever sub-type was passed.
    if (type == kSubTypeSingleIndex) {
        return subTypeWeakestTwo(singleTrainCandidates(table, entity));
    }
    // A chosen sub-type is reported alone, without looking for weaker ones. For tones the number
    // has two uses: subType 3 takes the name at position 3 of the list and the average of tone 3.
    if (subType > 0) {
        const QString name = subTypeListEntry(entity, subType);
        const double score = type == kSubTypeToneIndex
                                 ? marks.toneAverage(QString::number(subType))
                                 : table.score(TestWordDao::formatSubType(name));
        return {{name, score}, {}};
    }
    const auto lettersOf = [&](std::initializer_list<const char*> letters) {
        std::vector<SubTypeEntry> candidates;
        for (const char* letter : letters) {
            candidates.push_back(
                {QString::fromUtf8(letter), table.score(QString::fromUtf8(letter))});
        }
        return candidates;
    };
    const auto classOf = [&](const char* name, const QStringList& letters) {
        return SubTypeEntry{QString::fromUtf8(name), table.classAverage(letters)};
    };
    switch (type) {
        // The one type that reads the paper's category scores instead of the marks.
        case 0:
            return subTypeWeakestTwo({{QStringLiteral("平翘舌"), paper.zcsScore},
                                      {QStringLiteral("前后鼻音"), paper.nasalScore},
                                      {QStringLiteral("nl/hf"), paper.nlhfScore},
                                      {QStringLiteral("jqx"), paper.jqxScore},
                                      {QStringLiteral("其他"), paper.otherScore}});
        // Types 1 and 2 give both of their classes in a fixed order, neither sorted nor filtered.
        // A class that was not read therefore still appears: with just z read at 80, the first has
        // 80 and the second enters with 0.
        case 1:
            return {classOf("平舌音", {"z", "c", "s"}), classOf("翘舌音", {"zh", "ch", "sh", "r"})};
        case 2:
            return {classOf("前鼻音韵母", {"an", "en", "in", "ün", "ian", "uan", "üan", "un/uen"}),
                    classOf("后鼻音韵母",
                            {"ang", "eng", "ing", "ong", "iang", "uang", "ueng", "iong"})};
        case 3:
            return subTypeWeakestTwo(lettersOf({"n", "l", "h", "f"}));
        case 4:
            return subTypeWeakestTwo(lettersOf({"j", "q", "x"}));
        // Eight classes compete by their averages, and the two lowest with a score are kept.
        case 5:
            return subTypeWeakestTwo(
                {classOf("舌根音", {"g", "k", "h"}), classOf("双唇音", {"b", "p", "m", "f"}),
                 classOf("舌尖中音", {"d", "t", "n", "l"}), classOf("零声母", {"y", "w"}),
                 classOf("单韵母", {"a", "o", "e", "i", "u", "ü", "er"}),
                 classOf("前响复韵母", {"ai", "ei", "ao", "ou"}),
                 classOf("中响复韵母", {"iao", "iou/iu", "uai", "uei/ui"}),
                 classOf("后响复韵母", {"ia", "ie", "ua", "uo", "üe"})});
        case kSubTypeToneIndex: {
            std::vector<SubTypeEntry> tones;
            for (int digit = 1; digit <= 4; ++digit) {
                tones.push_back(
                    {subTypeToneNames()[digit - 1], marks.toneAverage(QString::number(digit))});
            }
            return subTypeWeakestTwo(std::move(tones));
        }
        // An unknown type yields two empty entries and so an empty result.
        default:
            return {};
    }
}

}  // namespace

QString processSubTypeScore(TrainAiPaper& paper, const std::vector<DyeWordPin>& pins, int subType,
                            const QString& combinePy,
                            const std::optional<TrainTypeModelEntity>& entity) {
    try {
        // The snapshot is held in a local declared before `marks`, which keeps a reference to its
        // engine parameters, so it is destroyed after it.
        const ScoringParamSnapshot::Sets sets = scoringParamSnapshot().current();
        const SubTypeMarkScores marks(pins, *sets.engine);
        const SubTypeLetterTable table(marks);
        const auto [first, second] = chooseSubTypeEntries(paper, marks, table, subType, entity);
        // The category scores of a whole-range paper were reduced with the paper already.
        const bool reduce = paper.wordType != 0;
        const UserInfo user = UserUtil::user();
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const SubTypeEntry& entry : {first, second}) {
            if (entry.name.isEmpty()) {
                continue;
            }
            const double score =
                reduce ? CoreAlgorithmUtil::getOrgUserReduce(entry.score, user) : entry.score;
            nlohmann::ordered_json item;
            item["n"] = entry.name.toStdString();
            item["sc"] = FixNumber::fixNumber(score, 2);
            out.push_back(std::move(item));
        }
        // With no entries the result is an empty string rather than "[]", so callers can test it
        // with isEmpty.
        const QString text = out.empty() ? QString() : QString::fromStdString(out.dump());
        // Only a run of picked items takes its scoreSubType from combinePy, and an empty text
        // leaves the old value in place.
        if (paper.wordType == kSubTypeSingleIndex && !combinePy.isEmpty()) {
            paper.scoreSubType = combinePy;
        }
        clog(QStringLiteral("processSubTypeScore ev ") + text);
        paper.ev = text;
        return text;
    } catch (const std::exception& error) {
        clog(QStringLiteral("processSubTypeScore error: ") + QString::fromUtf8(error.what()));
        paper.ev = QString();
        return QString();
    }
}
