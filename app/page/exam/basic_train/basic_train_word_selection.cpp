/*
 * Chooses the words of one training group and prepares what the engine needs to score them.
 * `selectBasicTrainGroup` turns the group's number into a rule from 0 to 4, gathers the exclusions
 * and lets a `BasicTrainGroupChooser` query the word store; `fillBasicTrainPins` then derives the
 * marks and the reference text from the chosen words. `mergeBasicTrainGroupAudio` is a separate
 * step that takes the finished word list and yields one audio file.
 */
#include "page/exam/basic_train/basic_train_word_selection.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "database/test_word_dao.h"
#include "entity/select_single_content.h"
#include "entity/train_data.h"
#include "lib_audio_record/audio_utils.h"
#include "page/exam/basic_train/training_services.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "utils/test/train_utils.h"

namespace {

const std::vector<int> kBasicTrainSingleLengths{1};
const std::vector<int> kBasicTrainWordLengths{2, 3, 4};
// The two counts add up to 20, the same size as an "er" group.
constexpr int kBasicTrainSingleCount = 12;
constexpr int kBasicTrainWordCount = 8;
constexpr int kBasicTrainErGroupSize = 20;
// Compared with the run's type cast to int, so both must match the values of `BasicTrainType`.
constexpr int kBasicTrainToneIndex = 6;
constexpr int kBasicTrainSingleIndex = 7;

// The LIKE pattern of a category digit 1..5 in the word store's type column; none otherwise.
QString basicTrainTypePattern(int category) {
    if (category < 1 || category > 5) {
        return QString();
    }
    // Category 3 gives "%3%", which matches a type column holding that digit anywhere.
    return QStringLiteral("%") + QString::number(category) + QStringLiteral("%");
}

// The category 1..5 whose average in the learner's totals is lowest above 0; a tie goes to the
// later category.
std::optional<int> basicTrainWeakestCategory(const TrainData& totals) {
    // The order matters: position plus one is the category number returned.
    const double averages[] = {totals.avgZcsScore, totals.avgNasalScore, totals.avgNlhfScore,
                               totals.avgJqxScore, totals.avgOtherScore};
    std::optional<int> weakest;
    double lowest = 0;
    for (int i = 0; i < 5; ++i) {
        // Averages of 80, 0, 70, 70 and 90 give category 4: the 0 is skipped, and the second 70
        // replaces the first through the `<=`. With no average above 0 the result stays empty.
        if (averages[i] > 0 && (!weakest || averages[i] <= lowest)) {
            weakest = i + 1;
            lowest = averages[i];
        }
    }
    return weakest;
}

void appendBasicTrainWords(std::vector<TestWord>& words, std::vector<TestWord> more) {
    words.insert(words.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
}

// Chooses the words of one group from the word store by the group's rule, the run's category
// and its sub-type; every query leaves out the same exclusions.
class BasicTrainGroupChooser {
public:
    // Keeps references to the query and the services' practice calls, so it must not outlive
    // either.
    BasicTrainGroupChooser(const BasicTrainGroupQuery& query, TestWordDao::Exclusions excluded,
                           const TrainingServices& services)
        : query_(query),
          excluded_(std::move(excluded)),
          practice_(services.practice),
          dao_(services.database),
          category_(static_cast<int>(query.type)),
          pattern_(basicTrainTypePattern(category_)) {}

    std::vector<TestWord> choose(int rule) {
        if (query_.subTypeName == QStringLiteral("er")) {
            return erGroup(rule);
        }
        // Only a run over all categories is narrowed, and only for rule 2. If no category has an
        // average yet, it stays 0 with no pattern. Both members change together, because the
        // queries below read the pattern and the branches read the category.
        if (rule == 2 && category_ == 0) {
            if (const std::optional<int> weakest =
                    basicTrainWeakestCategory(practice_.trainData())) {
                category_ = *weakest;
                pattern_ = basicTrainTypePattern(category_);
                clog(QStringLiteral("getTestDyeWordPins ruleIndex == 2 ,phonemeIndex ") +
                     QString::number(category_));
            }
        }
        std::vector<TestWord> words;
        // Evaluated after the category may have been replaced. Category 7 goes by sub-type even
        // when `subType` is 0, as its phonemes come from the picked items instead.
        const bool bySubType = query_.subType != 0 || category_ == kBasicTrainSingleIndex;
        const std::pair<const std::vector<int>*, int> parts[] = {
            {&kBasicTrainSingleLengths, kBasicTrainSingleCount},
            {&kBasicTrainWordLengths, kBasicTrainWordCount}};
        // One-character words are asked for first, so they lead the group and the longer words
        // follow.
        for (const auto& [lengths, count] : parts) {
            appendBasicTrainWords(words, bySubType ? bySubTypeRule(rule, *lengths, count)
                                                   : byCategoryRule(rule, *lengths, count));
        }
        return words;
    }

private:
    std::vector<TestWord> byCategoryRule(int rule, const std::vector<int>& lengths, int count) {
        // Rules 1 and 3 ask for the lowest words, rule 4 for those tied to this paper's id,
        // without the category pattern; rules 0 and 2 draw at random, rule 2 possibly from the
        // weakest category set in `choose`.
        switch (rule) {
            case 1:
            case 3:
                return dao_.queryWordLowestWithExclude(lengths, count, pattern_, excluded_);
            case 4:
                return dao_.queryTrainLast(query_.paperId, lengths, count, excluded_);
            default:
                return dao_.queryRandomWordWithExclude(lengths, count, pattern_, excluded_);
        }
    }

    std::vector<TestWord> bySubTypeRule(int rule, const std::vector<int>& lengths, int count) {
        switch (rule) {
            case 1:
            case 3:
                return lowestBySubType(lengths, count);
            case 4:
                return dao_.queryTrainLast(query_.paperId, lengths, count, excluded_);
            default:
                return randomBySubType(lengths, count);
        }
    }

    // One-character words first for the first rule; then retroflex words up to the group size.
    std::vector<TestWord> erGroup(int rule) {
        std::vector<TestWord> words;
        if (rule == 0) {
            words = randomBySubType(kBasicTrainSingleLengths, kBasicTrainSingleCount);
        }
        // Works from the number actually found: 12 one-character words leave 8 to ask for, 9 leave
        // 11. Rules other than 0 ask for all 20 as longer words.
        const int rest = kBasicTrainErGroupSize - static_cast<int>(words.size());
        if (rest > 0) {
            appendBasicTrainWords(words, randomBySubType(kBasicTrainWordLengths, rest));
        }
        return words;
    }

    // Categories 6 and 7 are tested first because they have their own queries. Their last argument
    // is the only thing that differs from `lowestBySubType`: true here, false there.
    std::vector<TestWord> randomBySubType(const std::vector<int>& lengths, int count) {
        if (category_ == kBasicTrainToneIndex) {
            return dao_.queryWordByToneMix(lengths, count, query_.subType, excluded_, true);
        }
        if (category_ == kBasicTrainSingleIndex) {
            return dao_.queryRandomWordByPhonemeBalance(singlePhonemes(), query_.combinePy, lengths,
                                                        count, excluded_, true);
        }
        // Reached from `erGroup`, which skips the `bySubType` test in `choose`; without a sub-type
        // there is no phoneme to filter by, so the category pattern alone decides.
        if (query_.subType < 1) {
            return dao_.queryRandomWordWithExclude(lengths, count, pattern_, excluded_);
        }
        return dao_.queryRandomWordByPhoneme(subTypePhoneme(), lengths, count, pattern_, excluded_);
    }

    // Needs no branch for sub-type 0: `choose` lets a 0 through to here only for category 7, which
    // returns before the phoneme query.
    std::vector<TestWord> lowestBySubType(const std::vector<int>& lengths, int count) {
        if (category_ == kBasicTrainToneIndex) {
            return dao_.queryWordByToneMix(lengths, count, query_.subType, excluded_, false);
        }
        if (category_ == kBasicTrainSingleIndex) {
            return dao_.queryRandomWordByPhonemeBalance(singlePhonemes(), query_.combinePy, lengths,
                                                        count, excluded_, false);
        }
        return dao_.queryWordLowestByPhoneme(subTypePhoneme(), lengths, count, pattern_, excluded_);
    }

    QString subTypePhoneme() const {
        if (!query_.entity || !query_.entity->subTypeList || query_.subType < 1) {
            return QString();
        }
        const std::vector<QString>& list = *query_.entity->subTypeList;
        // `subType` indexes the list directly and position 0 is never read: a list of three
        // entries serves sub-types 1 and 2, and 3 gives an empty phoneme.
        if (static_cast<std::size_t>(query_.subType) >= list.size()) {
            return QString();
        }
        return TestWordDao::formatSubType(list[static_cast<std::size_t>(query_.subType)]);
    }

    QStringList singlePhonemes() const {
        QStringList phonemes;
        if (query_.entity && query_.entity->selectSingleContentList) {
            for (const SelectSingleContent& item : *query_.entity->selectSingleContentList) {
                phonemes << TestWordDao::formatSubType(item.content);
            }
        }
        phonemes.removeAll(QString());
        // Checked after the empty entries are removed, so a list whose items all format to nothing
        // also falls back to the full set of initials and finals.
        if (phonemes.isEmpty()) {
            clog(QStringLiteral(
                "_getSinglePhonemes: selectSingleContentList 为空，使用全量声韵母兜底"));
            for (const QString& letter : TrainUtils::shengMu() + TrainUtils::yunMu()) {
                phonemes << TestWordDao::formatSubType(letter);
            }
            phonemes.removeAll(QString());
        }
        return phonemes;
    }

    const BasicTrainGroupQuery& query_;
    const TestWordDao::Exclusions excluded_;
    const TrainingPracticeCalls& practice_;
    TestWordDao dao_;
    // Declared before `pattern_`, whose initializer reads it; members are initialized in
    // declaration order, so swapping the two would read an unset category.
    int category_;
    QString pattern_;
};

// Serves the log line only; "null" marks a missing list, while an empty one prints as "[]".
QString basicTrainPickedItemsText(const BasicTrainGroupQuery& query) {
    if (!query.entity || !query.entity->selectSingleContentList) {
        return QStringLiteral("null");
    }
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const SelectSingleContent& item : *query.entity->selectSingleContentList) {
        items.push_back(item.toJson());
    }
    return QString::fromStdString(items.dump());
}

// The group's marks with the retroflex endings split, and the engine's reference text.
void fillBasicTrainPins(BasicTrainGroup& group, const QString& paperId) {
    const DyeWordPinList pins = toDyeWordPins(group.words, paperId);
    // The list holds shared pointers, so the split reaches the same marks that the text and the
    // copies below are made from; it has to run before both.
    StringUtils::parsedTest2DyeErHuaList(pins);
    QStringList texts;
    // A throw ends the loop but not the selection: the text keeps the words before it, and
    // `group.pins` still gets every mark.
    try {
        for (const auto& pin : pins) {
            texts << StringUtils::getTestStringFromDyeWordPin(*pin, true);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("Get train test string error :") + QString::fromUtf8(error.what()));
    }
    group.testText = texts.join(u' ');
    for (const auto& pin : pins) {
        group.pins.push_back(*pin);
    }
}

}  // namespace

int basicTrainRuleIndex(int groupIndex, int ruleTimes, bool plus) {
    // With `ruleTimes` 2, groups 0 and 1 get rule 0, groups 2 and 3 rule 1, and group 10 computes
    // 5 and wraps to 0. With `plus` everything shifts one rule later: groups 0 and 1 compute -1,
    // which becomes 0, and group 4 gets rule 1. The `max` prevents a division by zero.
    const int rule = groupIndex / std::max(ruleTimes, 1) - (plus ? 1 : 0);
    return rule < 0 || rule > 4 ? 0 : rule;
}

// The query is taken by value so that it lives in the coroutine across the wait; the chooser
// refers to it afterwards. The services are held by reference and must outlive the call.
QCoro::Task<BasicTrainGroup> selectBasicTrainGroup(const TrainingServices& services,
                                                   BasicTrainGroupQuery query) {
    const int rule = basicTrainRuleIndex(query.groupIndex, query.ruleTimes, query.plus);
    TestWordDao::Exclusions excluded;
    excluded.words = TrainUtils::getTrainWordsExclude();
    excluded.keys = co_await TrainUtils::getTrainMultiPinyinExclude();
    // The last two values go in through one `arg` call, so a percent sign and digit inside
    // `combinePy` is not taken for a placeholder.
    clog(QStringLiteral("getTestDyeWordPins: subIndex=%1 ruleIndex=%2 phonemeIndex=%3 subType=%4 "
                        "combinePy=%5 ,%6")
             .arg(query.groupIndex)
             .arg(rule)
             .arg(static_cast<int>(query.type))
             .arg(query.subType)
             .arg(query.combinePy, basicTrainPickedItemsText(query)));
    BasicTrainGroup group;
    group.words = BasicTrainGroupChooser(query, std::move(excluded), services).choose(rule);
    clog(QStringLiteral("getTestDyeWordPins testWords ") + QString::number(group.words.size()));
    fillBasicTrainPins(group, query.paperId);
    co_return group;
}

QCoro::Task<QString> mergeBasicTrainGroupAudio(std::vector<TestWord> words, int groupIndex) {
    const QStringList urls = AudioUtils::getUrlsByTestWords(words);
    // Readings and words must pair up one to one; a shorter list would give a merged file that
    // lacks a word.
    if (urls.size() != static_cast<qsizetype>(words.size())) {
        throw std::runtime_error("a word of the group has no model reading");
    }
    // Local names are made from the group's number only, never from word data.
    QString path = co_await AudioUtils::getMergedAudioPath(
        urls, QStringLiteral("tmpAudio%1").arg(groupIndex), true,
        QStringLiteral("mergedAudio%1").arg(groupIndex));
    // Turns the empty path into an exception, so a caller that gets a path can rely on it being
    // non-empty.
    if (path.isEmpty()) {
        throw std::runtime_error("the model readings of the group could not be merged");
    }
    co_return path;
}
