#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include "database/app_database.h"

struct TestWord;
struct DyeWordPin;

// The practised-word table: the training word selection, the availability counts, the score
// and collection updates and the listings. Every value reaches SQL as a bound parameter.
class TestWordDao {
public:
    // The words a selection never offers: by word, and by "word-pinyin" key.
    struct Exclusions {
        QStringList words;
        QStringList keys;
    };

    explicit TestWordDao(AppDatabase& database,
                         const ModelReflector& registry = ModelReflector::instance())
        : database_(database), registry_(registry) {}

    // The table of TestWord; empty when the registry has none.
    QString getTableName() const;
    // Inserts each word's JSON form in one transaction, skipping words whose word and pinyin
    // are stored already; a word that fails is logged and skipped. The number inserted.
    int64_t batchInsertIgnore(const std::vector<TestWord>& words);
    // The same with each word's row, its phoneme columns included.
    int64_t insertNewWordRows(const std::vector<TestWord>& words);

    // Selections: one row per word, of the given lengths, up to `limit`. An empty type
    // pattern (a LIKE pattern on `type`) adds no condition.
    std::vector<TestWord> queryRandomWordWithExclude(const std::vector<int>& lengths, int limit,
                                                     const QString& typePattern,
                                                     const Exclusions& excluded);
    std::vector<TestWord> queryWordLowestWithExclude(const std::vector<int>& lengths, int limit,
                                                     const QString& typePattern,
                                                     const Exclusions& excluded);
    std::vector<TestWord> queryRandomWordByPhoneme(const QString& phoneme,
                                                   const std::vector<int>& lengths, int limit,
                                                   const QString& typePattern,
                                                   const Exclusions& excluded);
    std::vector<TestWord> queryWordLowestByPhoneme(const QString& phoneme,
                                                   const std::vector<int>& lengths, int limit,
                                                   const QString& typePattern,
                                                   const Exclusions& excluded);
    std::vector<TestWord> queryRandomBySmOrYm(const QString& phoneme,
                                              const std::vector<int>& lengths, int limit,
                                              const Exclusions& excluded);
    std::vector<TestWord> queryScoreAscBySmOrYm(const QString& phoneme,
                                                const std::vector<int>& lengths, int limit,
                                                const Exclusions& excluded);
    std::vector<TestWord> queryRandomByCombinePy(const QString& syllable,
                                                 const std::vector<int>& lengths, int limit,
                                                 const Exclusions& excluded);
    std::vector<TestWord> queryScoreAscByCombinePy(const QString& syllable,
                                                   const std::vector<int>& lengths, int limit,
                                                   const Exclusions& excluded);
    // By the tone of the first syllable: `countPerTone` of each tone 1..4, shuffled, or of
    // one tone alone.
    std::vector<TestWord> queryWordByToneMix(const std::vector<int>& lengths, int countPerTone,
                                             std::optional<int> tone, const Exclusions& excluded,
                                             bool random);
    // `count` words spread evenly over the phonemes, or of one syllable when it is given with
    // exactly two phonemes.
    std::vector<TestWord> queryRandomWordByPhonemeBalance(const QStringList& phonemes,
                                                          const QString& syllable,
                                                          const std::vector<int>& lengths,
                                                          int count, const Exclusions& excluded,
                                                          bool random);
    // Wrong words the paper's marks read correctly, then any other words of its marks.
    std::vector<TestWord> queryTrainLast(const QString& paperId, const std::vector<int>& lengths,
                                         int count, const Exclusions& excluded);

    // What a training scope can offer, capped by the group of 12 characters and 8 words.
    int64_t getAvailableCountBySubTypeAndSy(const QString& subType, const QString& phoneme,
                                            const Exclusions& excluded);
    int64_t getAvailableCountBySmOrYm(const QString& phoneme, const Exclusions& excluded);
    int64_t getCountByCombinePyAndLength(const QString& syllable, const std::vector<int>& lengths,
                                         const Exclusions& excluded);
    int64_t getActualAvailableCountByCombinePyAndLength(const QString& syllable,
                                                        const std::vector<int>& lengths,
                                                        const Exclusions& excluded);
    static int64_t groupAvailableCount(int64_t singles, int64_t words);
    // The stored name of a final the setup screens show combined, as "iou/iu".
    static QString formatSubType(const QString& shown);
    bool checkTable();

    // Folds one mark into its word (created when missing); sets the mark correct when the
    // reading brought the word back to 0. The word as written, or none on failure.
    std::optional<TestWord> updateScore(DyeWordPin& mark);
    // Every mark in one transaction; a failing mark is logged and skipped.
    bool updateScores(std::vector<DyeWordPin>& marks);
    // Writes the records' numbers; an empty pinyin writes every row of the word.
    int64_t updateTestWords(const std::vector<TestWord>& words);
    int64_t updateCollectTestWord(const TestWord& word, bool collected);
    void resetTrainWordProgress();

    std::vector<TestWord> getAllTrainWords();
    std::vector<TestWord> getAllTrainUploadWords();
    std::vector<TestWord> getAllWrongWarnTrainWords();
    std::vector<TestWord> getAllTrainCollectWords();
    std::vector<TestWord> getTestWords(const QString& pinyin, const QString& word);

    // A retroflex ending stored as an element "r" of its own joined to the syllable before.
    static QString normalizeErhua(const QString& pinyin);

private:
    enum class Order { random, scoreAscending, none };
    struct Condition {
        std::string sql;
        std::vector<nlohmann::ordered_json> values;
        void add(const std::string& clause, std::vector<nlohmann::ordered_json> bound = {});
    };

    int64_t insertIgnoring(const char* operation, const std::vector<TestWord>& words,
                           nlohmann::ordered_json (TestWord::*rowOf)() const);
    Condition baseCondition(const std::vector<int>& lengths, const Exclusions& excluded) const;
    static void addPhoneme(Condition& condition, const QString& phoneme);
    static void addSyllable(Condition& condition, const QString& syllable);
    static void addTypePattern(Condition& condition, const QString& typePattern);
    std::vector<TestWord> selectWords(const Condition& condition, Order order, int limit);
    std::vector<TestWord> selectChecked(const char* operation, const Condition& condition,
                                        Order order, int limit);
    int64_t countWords(const Condition& condition);
    int64_t availableCount(const char* operation, const QString& subType, const QString& phoneme,
                           const Exclusions& excluded);
    std::vector<TestWord> phonemeBalance(const QStringList& phonemes,
                                         const std::vector<int>& lengths, int count,
                                         const Exclusions& excluded, bool random);
    std::vector<TestWord> listWhere(const char* operation, const char* errorName,
                                    const std::string& condition,
                                    const std::vector<nlohmann::ordered_json>& values);
    std::optional<TestWord> applyMark(SqliteConnection& db, const std::string& table,
                                      DyeWordPin& mark);

    AppDatabase& database_;
    const ModelReflector& registry_;
};
