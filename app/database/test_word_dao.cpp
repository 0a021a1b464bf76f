#include "database/test_word_dao.h"

#include <algorithm>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "database/dao_support.h"
#include "database/db_helper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "framework/app_context.h"
#include "utils/clog.h"

using TestWordJson = nlohmann::ordered_json;

namespace {

std::string testWordPlaceholders(std::size_t count) {
    std::string marks;
    for (std::size_t i = 0; i < count; ++i) {
        marks += i == 0 ? "?" : ", ?";
    }
    return marks;
}

QString testWordKey(const TestWord& word) {
    return word.word + QLatin1Char('-') + word.pinyin;
}

namespace {

struct TestWordShuffleEngine {
    std::mt19937 engine{std::random_device{}()};
};

}  // namespace

void testWordShuffle(std::vector<TestWord>& words) {
    std::shuffle(words.begin(), words.end(),
                 AppContext::current("The word shuffle").state<TestWordShuffleEngine>().engine);
}

void logTestWordError(const char* operation, const std::exception& error) {
    clog(QString::fromUtf8(operation) + QStringLiteral(" error: ") +
         QString::fromUtf8(error.what()));
}

int64_t insertTestWordRow(SqliteConnection& db, const std::string& table, const TestWordJson& row,
                          const char* verb) {
    std::string names;
    std::vector<TestWordJson> values;
    for (const auto& [name, value] : row.items()) {
        requireSqlIdentifier(name);
        names += (names.empty() ? "" : ", ") + name;
        values.push_back(value);
    }
    return db.execute(std::string(verb) + " INTO " + table + " (" + names + ") VALUES (" +
                          testWordPlaceholders(values.size()) + ")",
                      values);
}

}  // namespace

void TestWordDao::Condition::add(const std::string& clause, std::vector<TestWordJson> bound) {
    sql += (sql.empty() ? "" : " AND ") + clause;
    values.insert(values.end(), bound.begin(), bound.end());
}

QString TestWordDao::getTableName() const {
    return daoTableName<TestWord>(registry_);
}

int64_t TestWordDao::batchInsertIgnore(const std::vector<TestWord>& words) {
    return insertIgnoring("batchInsertIgnore", words, &TestWord::toJson);
}

int64_t TestWordDao::insertNewWordRows(const std::vector<TestWord>& words) {
    return insertIgnoring("insertNewWordRows", words, &TestWord::toRow);
}

int64_t TestWordDao::insertIgnoring(const char* operation, const std::vector<TestWord>& words,
                                    TestWordJson (TestWord::*rowOf)() const) {
    if (words.empty()) {
        return 0;
    }
    const QString name = QString::fromUtf8(operation);
    const QString table = getTableName();
    if (table.isEmpty()) {
        clog(name + QStringLiteral(" error: Missing @DBTable annotation"));
        return 0;
    }
    try {
        int64_t inserted = 0;
        auto db = database_.database();
        db->transaction([&] {
            for (const TestWord& word : words) {
                try {
                    // An ignored insert changes no row; the last row id would not tell.
                    inserted += insertTestWordRow(*db, table.toStdString(), (word.*rowOf)(),
                                                  "INSERT OR IGNORE");
                } catch (const std::exception& error) {
                    clog(name + QStringLiteral(" item error (word=") + word.word +
                         QStringLiteral("): ") + QString::fromUtf8(error.what()));
                }
            }
        });
        clog(name +
             QStringLiteral(": inserted %1 records (%2 total)").arg(inserted).arg(words.size()));
        return inserted;
    } catch (const std::exception& error) {
        clog(name + QStringLiteral(" error: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

// ---- statement building

TestWordDao::Condition TestWordDao::baseCondition(const std::vector<int>& lengths,
                                                  const Exclusions& excluded) const {
    Condition condition;
    std::vector<TestWordJson> bound(lengths.begin(), lengths.end());
    condition.add("length(word) IN (" + testWordPlaceholders(lengths.size()) + ")", bound);
    if (!excluded.words.isEmpty()) {
        std::vector<TestWordJson> words;
        for (const QString& word : excluded.words) {
            words.emplace_back(word.toStdString());
        }
        condition.add("word NOT IN (" + testWordPlaceholders(words.size()) + ")", words);
    }
    if (!excluded.keys.isEmpty()) {
        std::vector<TestWordJson> keys;
        for (const QString& key : excluded.keys) {
            keys.emplace_back(key.toStdString());
        }
        condition.add("(word || '-' || pinyin) NOT IN (" + testWordPlaceholders(keys.size()) + ")",
                      keys);
    }
    return condition;
}

// A whole element of a comma-separated column; a NULL column has none.
void TestWordDao::addPhoneme(Condition& condition, const QString& phoneme) {
    const std::string value = phoneme.toStdString();
    condition.add(
        "(instr(',' || shengMu || ',', ',' || ? || ',') > 0 OR "
        "instr(',' || yunMu || ',', ',' || ? || ',') > 0)",
        {value, value});
}

void TestWordDao::addSyllable(Condition& condition, const QString& syllable) {
    QString stored = syllable;
    stored.replace(QStringLiteral("ü"), QStringLiteral("v"));
    condition.add("instr(',' || pinyinNoTone || ',', ',' || ? || ',') > 0", {stored.toStdString()});
}

void TestWordDao::addTypePattern(Condition& condition, const QString& typePattern) {
    if (!typePattern.isEmpty()) {
        condition.add("type LIKE ?", {typePattern.toStdString()});
    }
}

bool TestWordDao::checkTable() {
    const QString table = getTableName();
    return !table.isEmpty() && database_.isTableCreated(table.toStdString());
}

std::vector<TestWord> TestWordDao::selectWords(const Condition& condition, Order order, int limit) {
    static const char* const orders[] = {" ORDER BY RANDOM()", " ORDER BY score ASC", ""};
    std::vector<TestWordJson> values = condition.values;
    values.emplace_back(limit);
    std::vector<TestWord> words;
    for (const TestWordJson& row : database_.database()->query(
             "SELECT * FROM " + getTableName().toStdString() + " WHERE " + condition.sql +
                 " GROUP BY word" + orders[static_cast<int>(order)] + " LIMIT ?",
             values)) {
        words.push_back(TestWord::fromRow(row));
    }
    return words;
}

std::vector<TestWord> TestWordDao::selectChecked(const char* operation, const Condition& condition,
                                                 Order order, int limit) {
    try {
        if (!checkTable()) {
            return {};
        }
        return selectWords(condition, order, limit);
    } catch (const std::exception& error) {
        logTestWordError(operation, error);
        return {};
    }
}

// ---- plain selections

std::vector<TestWord> TestWordDao::queryRandomWordWithExclude(const std::vector<int>& lengths,
                                                              int limit, const QString& typePattern,
                                                              const Exclusions& excluded) {
    Condition condition = baseCondition(lengths, excluded);
    addTypePattern(condition, typePattern);
    return selectChecked("queryRandomWordWithExclude", condition, Order::random, limit);
}

std::vector<TestWord> TestWordDao::queryWordLowestWithExclude(const std::vector<int>& lengths,
                                                              int limit, const QString& typePattern,
                                                              const Exclusions& excluded) {
    Condition condition = baseCondition(lengths, excluded);
    addTypePattern(condition, typePattern);
    return selectChecked("queryWordLowestWithExclude", condition, Order::scoreAscending, limit);
}

std::vector<TestWord> TestWordDao::queryRandomWordByPhoneme(const QString& phoneme,
                                                            const std::vector<int>& lengths,
                                                            int limit, const QString& typePattern,
                                                            const Exclusions& excluded) {
    Condition condition = baseCondition(lengths, excluded);
    addTypePattern(condition, typePattern);
    addPhoneme(condition, phoneme);
    return selectChecked("queryRandomWordByPhoneme", condition, Order::random, limit);
}

std::vector<TestWord> TestWordDao::queryWordLowestByPhoneme(const QString& phoneme,
                                                            const std::vector<int>& lengths,
                                                            int limit, const QString& typePattern,
                                                            const Exclusions& excluded) {
    Condition condition = baseCondition(lengths, excluded);
    addTypePattern(condition, typePattern);
    addPhoneme(condition, phoneme);
    return selectChecked("queryWordLowestByPhoneme", condition, Order::scoreAscending, limit);
}

std::vector<TestWord> TestWordDao::queryRandomBySmOrYm(const QString& phoneme,
                                                       const std::vector<int>& lengths, int limit,
                                                       const Exclusions& excluded) {
    Condition condition = baseCondition(lengths, excluded);
    addPhoneme(condition, phoneme);
    return selectChecked("queryRandomBySmOrYm", condition, Order::random, limit);
}

std::vector<TestWord> TestWordDao::queryScoreAscBySmOrYm(const QString& phoneme,
                                                         const std::vector<int>& lengths, int limit,
                                                         const Exclusions& excluded) {
    Condition condition = baseCondition(lengths, excluded);
    addPhoneme(condition, phoneme);
    return selectChecked("queryScoreAscBySmOrYm", condition, Order::scoreAscending, limit);
}

std::vector<TestWord> TestWordDao::queryRandomByCombinePy(const QString& syllable,
                                                          const std::vector<int>& lengths,
                                                          int limit, const Exclusions& excluded) {
    Condition condition = baseCondition(lengths, excluded);
    addSyllable(condition, syllable);
    return selectChecked("queryRandomByCombinePy", condition, Order::random, limit);
}

std::vector<TestWord> TestWordDao::queryScoreAscByCombinePy(const QString& syllable,
                                                            const std::vector<int>& lengths,
                                                            int limit, const Exclusions& excluded) {
    Condition condition = baseCondition(lengths, excluded);
    addSyllable(condition, syllable);
    return selectChecked("queryScoreAscByCombinePy", condition, Order::scoreAscending, limit);
}

std::vector<TestWord> TestWordDao::queryWordByToneMix(const std::vector<int>& lengths,
                                                      int countPerTone, std::optional<int> tone,
                                                      const Exclusions& excluded, bool random) {
    QStringList shownLengths;
    for (int length : lengths) {
        shownLengths << QString::number(length);
    }
    clog(QStringLiteral("queryWordByToneMix lengths=[%1] countPerTone=%2 tone=%3 random=%4")
             .arg(shownLengths.join(QStringLiteral(", ")))
             .arg(countPerTone)
             .arg(tone ? QString::number(*tone) : QStringLiteral("null"))
             .arg(random));
    const Order order = random ? Order::random : Order::scoreAscending;
    const std::vector<int> tones = tone ? std::vector<int>{*tone} : std::vector<int>{1, 2, 3, 4};
    try {
        if (!checkTable()) {
            return {};
        }
        std::vector<TestWord> words;
        for (int digit : tones) {
            Condition condition = baseCondition(lengths, excluded);
            condition.add("substr(tone, 1, 1) = ?", {std::to_string(digit)});
            for (TestWord& word : selectWords(condition, order, countPerTone)) {
                words.push_back(std::move(word));
            }
        }
        if (!tone) {
            testWordShuffle(words);
        }
        return words;
    } catch (const std::exception& error) {
        logTestWordError("queryWordByToneMix", error);
        return {};
    }
}

std::vector<TestWord> TestWordDao::queryTrainLast(const QString& paperId,
                                                  const std::vector<int>& lengths, int count,
                                                  const Exclusions& excluded) {
    try {
        if (!checkTable()) {
            return {};
        }
        const std::string marks(DBHelper::getTableName<DyeWordPin>(registry_));
        Condition first = baseCondition(lengths, excluded);
        first.add("score > 0 AND wrongExtent > 0");
        first.add("word IN (SELECT word FROM " + marks +
                      " WHERE paperId = ? AND instr(pinDye, '1') = 0 AND instr(pinDye, '2') = 0)",
                  {paperId.toStdString()});
        std::vector<TestWord> words = selectWords(first, Order::random, count);
        if (static_cast<int>(words.size()) >= count) {
            return words;
        }
        Exclusions rest = excluded;
        for (const TestWord& word : words) {
            rest.words << word.word;
        }
        Condition second = baseCondition(lengths, rest);
        second.add("word IN (SELECT word FROM " + marks + " WHERE paperId = ?)",
                   {paperId.toStdString()});
        for (TestWord& word :
             selectWords(second, Order::none, count - static_cast<int>(words.size()))) {
            words.push_back(std::move(word));
        }
        return words;
    } catch (const std::exception& error) {
        logTestWordError("queryTrainLast", error);
        return {};
    }
}

// ---- phoneme balance

std::vector<TestWord> TestWordDao::queryRandomWordByPhonemeBalance(
    const QStringList& phonemes, const QString& syllable, const std::vector<int>& lengths,
    int count, const Exclusions& excluded, bool random) {
    if (!syllable.isEmpty() && phonemes.size() == 2) {
        if (random) {
            return queryRandomByCombinePy(syllable, lengths, count, excluded);
        }
        std::vector<TestWord> words = queryScoreAscByCombinePy(syllable, lengths, count, excluded);
        if (static_cast<int>(words.size()) < count) {
            Exclusions rest = excluded;
            for (const TestWord& word : words) {
                rest.words << word.word;
            }
            for (TestWord& word : queryRandomByCombinePy(
                     syllable, lengths, count - static_cast<int>(words.size()), rest)) {
                words.push_back(std::move(word));
            }
        }
        return words;
    }
    if (phonemes.isEmpty()) {
        clog(QStringLiteral("queryRandomWordByPhonemeBalance error: no phonemes"));
        return {};
    }
    return phonemeBalance(phonemes, lengths, count, excluded, random);
}

std::vector<TestWord> TestWordDao::phonemeBalance(const QStringList& phonemes,
                                                  const std::vector<int>& lengths, int count,
                                                  const Exclusions& excluded, bool random) {
    const int phonemeCount = static_cast<int>(phonemes.size());
    int quota = count / phonemeCount;
    std::set<QString> seen;
    std::vector<std::vector<TestWord>> groups;
    int shortfall = 0;
    int shortPhonemes = 0;
    for (const QString& phoneme : phonemes) {
        std::vector<TestWord> group;
        for (TestWord& word : random ? queryRandomBySmOrYm(phoneme, lengths, count, excluded)
                                     : queryScoreAscBySmOrYm(phoneme, lengths, count, excluded)) {
            if (seen.insert(testWordKey(word)).second) {
                group.push_back(std::move(word));
            }
        }
        if (static_cast<int>(group.size()) < quota) {
            shortfall += quota - static_cast<int>(group.size());
            ++shortPhonemes;
        }
        groups.push_back(std::move(group));
    }
    if (shortPhonemes > 0 && shortPhonemes < phonemeCount && shortfall > 0) {
        quota += shortfall / (phonemeCount - shortPhonemes);
    }
    std::vector<TestWord> result;
    std::vector<TestWord> spare;
    for (const std::vector<TestWord>& group : groups) {
        const std::size_t taken = std::min(group.size(), static_cast<std::size_t>(quota));
        result.insert(result.end(), group.begin(), group.begin() + taken);
        spare.insert(spare.end(), group.begin() + taken,
                     group.begin() + std::min(group.size(), taken + 4));
    }
    if (static_cast<int>(result.size()) < count && !spare.empty()) {
        testWordShuffle(spare);
        const std::size_t missing = static_cast<std::size_t>(count) - result.size();
        result.insert(result.end(), spare.begin(), spare.begin() + std::min(missing, spare.size()));
    }
    if (random || static_cast<int>(result.size()) >= count) {
        return result;
    }
    Exclusions rest = excluded;
    for (const TestWord& word : result) {
        rest.words << word.word;
    }
    for (const QString& phoneme : phonemes) {
        if (static_cast<int>(result.size()) >= count) {
            break;
        }
        for (TestWord& word :
             queryRandomBySmOrYm(phoneme, lengths, count - static_cast<int>(result.size()), rest)) {
            if (seen.insert(testWordKey(word)).second) {
                rest.words << word.word;
                result.push_back(std::move(word));
            }
        }
    }
    return result;
}

// ---- availability counts

int64_t TestWordDao::groupAvailableCount(int64_t singles, int64_t words) {
    if (singles >= 12 && words >= 8) {
        return singles + words;
    }
    return std::min<int64_t>(singles, 12) + std::min<int64_t>(words, 8);
}

QString TestWordDao::formatSubType(const QString& shown) {
    if (shown == QStringLiteral("iou/iu")) {
        return QStringLiteral("iou");
    }
    if (shown == QStringLiteral("uei/ui")) {
        return QStringLiteral("uei");
    }
    if (shown == QStringLiteral("un/uen")) {
        return QStringLiteral("uen");
    }
    return shown;
}

int64_t TestWordDao::countWords(const Condition& condition) {
    const auto rows =
        database_.database()->query("SELECT COUNT(DISTINCT word) AS total FROM " +
                                        getTableName().toStdString() + " WHERE " + condition.sql,
                                    condition.values);
    if (rows.empty() || !rows.front()["total"].is_number_integer()) {
        return 0;
    }
    return rows.front()["total"].get<int64_t>();
}

int64_t TestWordDao::availableCount(const char* operation, const QString& subType,
                                    const QString& phoneme, const Exclusions& excluded) {
    try {
        if (!checkTable()) {
            return 0;
        }
        int64_t counts[2] = {0, 0};
        const std::vector<int> lengths[2] = {{1}, {2, 3, 4}};
        for (int i = 0; i < 2; ++i) {
            Condition condition = baseCondition(lengths[i], excluded);
            addPhoneme(condition, phoneme);
            if (!subType.isEmpty()) {
                condition.add("instr(type, ?) > 0", {subType.toStdString()});
            }
            counts[i] = countWords(condition);
        }
        return groupAvailableCount(counts[0], counts[1]);
    } catch (const std::exception& error) {
        logTestWordError(operation, error);
        return 0;
    }
}

int64_t TestWordDao::getAvailableCountBySubTypeAndSy(const QString& subType, const QString& phoneme,
                                                     const Exclusions& excluded) {
    return availableCount("getAvailableCountBySubTypeAndSy", subType, phoneme, excluded);
}

int64_t TestWordDao::getAvailableCountBySmOrYm(const QString& phoneme, const Exclusions& excluded) {
    return availableCount("getAvailableCountBySmOrYm", QString(), phoneme, excluded);
}

int64_t TestWordDao::getCountByCombinePyAndLength(const QString& syllable,
                                                  const std::vector<int>& lengths,
                                                  const Exclusions& excluded) {
    try {
        if (!checkTable()) {
            clog(QStringLiteral("getCountByCombinePyAndLength: table ") + getTableName() +
                 QStringLiteral(" isNotCreated"));
            return 0;
        }
        Condition condition = baseCondition(lengths, excluded);
        addSyllable(condition, syllable);
        return countWords(condition);
    } catch (const std::exception& error) {
        logTestWordError("getCountByCombinePyAndLength", error);
        return 0;
    }
}

int64_t TestWordDao::getActualAvailableCountByCombinePyAndLength(const QString& syllable,
                                                                 const std::vector<int>& lengths,
                                                                 const Exclusions& excluded) {
    return getCountByCombinePyAndLength(syllable, lengths, excluded);
}

// ---- score and collection updates

QString TestWordDao::normalizeErhua(const QString& pinyin) {
    QStringList merged;
    for (const QString& element : pinyin.split(QLatin1Char(','))) {
        if (element == QStringLiteral("r") && !merged.isEmpty()) {
            merged.back() += element;
        } else {
            merged << element;
        }
    }
    return merged.join(QLatin1Char(','));
}

std::optional<TestWord> TestWordDao::applyMark(SqliteConnection& db, const std::string& table,
                                               DyeWordPin& mark) {
    const std::string word = mark.word.value_or(QString()).toStdString();
    const std::string pinyin = mark.pinyin.value_or(QString()).toStdString();
    const auto rows =
        db.query("SELECT * FROM " + table + " WHERE word = ? AND pinyin = ?", {word, pinyin});
    TestWord record;
    if (rows.empty()) {
        record.word = QString::fromStdString(word);
        record.pinyin = QString::fromStdString(pinyin);
        insertTestWordRow(db, table, record.toRow(), "INSERT OR REPLACE");
    } else {
        record = TestWord::fromRow(rows.front());
    }
    const int64_t extent = record.resetScore(mark.isPinCorrect(), mark.score.value_or(0.0));
    // Only the numbers the rule changed are written: the phoneme columns stay as stored.
    db.execute("UPDATE " + table + " SET score = ?, wrongExtent = ? WHERE word = ? AND pinyin = ?",
               {record.score, record.wrongExtent, word, pinyin});
    clog(QStringLiteral("updateScore result=%1 word=%2 wrongExtent=%3")
             .arg(extent)
             .arg(record.word)
             .arg(record.wrongExtent));
    if (extent == 0) {
        mark.correct = 1;
    }
    return record;
}

std::optional<TestWord> TestWordDao::updateScore(DyeWordPin& mark) {
    // Every statement runs on this thread without yielding, so one word's updates are
    // applied strictly in the order they are called.
    try {
        std::optional<TestWord> written;
        auto db = database_.database();
        db->transaction([&] { written = applyMark(*db, getTableName().toStdString(), mark); });
        return written;
    } catch (const std::exception& error) {
        logTestWordError("updateScore", error);
        return std::nullopt;
    }
}

bool TestWordDao::updateScores(std::vector<DyeWordPin>& marks) {
    if (marks.empty()) {
        return true;
    }
    try {
        auto db = database_.database();
        const std::string table = getTableName().toStdString();
        db->transaction([&] {
            for (DyeWordPin& mark : marks) {
                try {
                    const std::optional<TestWord> written = applyMark(*db, table, mark);
                    clog(QStringLiteral("updateScores ") +
                         QString::fromStdString(written->toRow().dump()));
                } catch (const std::exception& error) {
                    clog(QStringLiteral("updateScores batch item error (word=") +
                         mark.word.value_or(QString()) + QStringLiteral("): ") +
                         QString::fromUtf8(error.what()));
                }
            }
        });
        return true;
    } catch (const std::exception& error) {
        logTestWordError("updateScoresBatch", error);
        return false;
    }
}

int64_t TestWordDao::updateTestWords(const std::vector<TestWord>& words) {
    if (words.empty()) {
        return 0;
    }
    const std::string table = getTableName().toStdString();
    if (table.empty()) {
        clog(QStringLiteral("updateTestWords error: Missing @DBTable annotation"));
        return 0;
    }
    try {
        int64_t total = 0;
        auto db = database_.database();
        db->transaction([&] {
            for (const TestWord& word : words) {
                try {
                    std::vector<TestWordJson> values = {word.score, word.wrongExtent, word.collect,
                                                        word.consecutiveWrongCount,
                                                        word.word.toStdString()};
                    std::string where = " WHERE word = ?";
                    if (!word.pinyin.isEmpty()) {
                        where += " AND pinyin = ?";
                        values.emplace_back(word.pinyin.toStdString());
                    }
                    total += db->execute("UPDATE " + table +
                                             " SET score = ?, wrongExtent = ?, collect = ?, "
                                             "consecutiveWrongCount = ?" +
                                             where,
                                         values);
                } catch (const std::exception& error) {
                    clog(QStringLiteral("updateTestWords batch item error (word=") + word.word +
                         QStringLiteral("): ") + QString::fromUtf8(error.what()));
                }
            }
        });
        clog(QStringLiteral("totalUpdated = %1").arg(total));
        return total;
    } catch (const std::exception& error) {
        logTestWordError("updateTestWords", error);
        throw;
    }
}

int64_t TestWordDao::updateCollectTestWord(const TestWord& word, bool collected) {
    clog(QStringLiteral("updateCollectTestWord word=%1 pinyin=%2 collect=%3")
             .arg(word.word, word.pinyin)
             .arg(collected));
    const std::string table = getTableName().toStdString();
    if (table.empty()) {
        clog(QStringLiteral("addCollectTestWord error: Missing @DBTable annotation"));
        return 0;
    }
    try {
        std::vector<TestWordJson> values = {collected ? 1 : 0, word.word.toStdString()};
        std::string where = " WHERE word = ?";
        if (!word.pinyin.isEmpty()) {
            where += " AND pinyin = ?";
            values.emplace_back(normalizeErhua(word.pinyin).toStdString());
        }
        const int64_t changed =
            database_.database()->execute("UPDATE " + table + " SET collect = ?" + where, values);
        clog(QStringLiteral("updateCollectTestWord changed %1").arg(changed));
        return changed;
    } catch (const std::exception& error) {
        logTestWordError("addCollectTestWord", error);
        throw;
    }
}

void TestWordDao::resetTrainWordProgress() {
    if (!checkTable()) {
        return;
    }
    try {
        database_.database()->execute(
            "UPDATE " + getTableName().toStdString() +
                " SET score = ?, wrongExtent = ?, collect = ?, consecutiveWrongCount = ?",
            {0.0, 0, 0, 0});
        clog(QStringLiteral("resetTrainWordProgress completed"));
    } catch (const std::exception& error) {
        logTestWordError("resetTrainWordProgress", error);
        throw;
    }
}

// ---- listings

std::vector<TestWord> TestWordDao::listWhere(const char* operation, const char* errorName,
                                             const std::string& condition,
                                             const std::vector<TestWordJson>& values) {
    const QString table = getTableName();
    clog(QString::fromUtf8(operation) + QStringLiteral(" start"));
    if (table.isEmpty()) {
        clog(QString::fromUtf8(operation) + QStringLiteral(": Missing @DBTable annotation"));
        return {};
    }
    if (!database_.isTableCreated(table.toStdString())) {
        clog(table + QStringLiteral(" isNotCreated"));
        return {};
    }
    try {
        std::vector<TestWord> words;
        for (const TestWordJson& row : database_.database()->query(
                 "SELECT * FROM " + table.toStdString() + " WHERE " + condition, values)) {
            words.push_back(TestWord::fromRow(row));
        }
        clog(QString::fromUtf8(operation) + QStringLiteral(" read %1").arg(words.size()));
        return words;
    } catch (const std::exception& error) {
        logTestWordError(errorName, error);
        throw;
    }
}

std::vector<TestWord> TestWordDao::getAllTrainWords() {
    return listWhere("getAllTrainWords", "getAll", "wrongExtent > ?", {0});
}

std::vector<TestWord> TestWordDao::getAllTrainUploadWords() {
    return listWhere("getAllTrainUploadWords", "getAllTrainUploadWords",
                     "wrongExtent > ? OR collect = ?", {0, 1});
}

std::vector<TestWord> TestWordDao::getAllWrongWarnTrainWords() {
    return listWhere("getAllWrongWarnTrainWords", "getAll",
                     "wrongExtent > ? OR consecutiveWrongCount > ?", {0, 0});
}

std::vector<TestWord> TestWordDao::getAllTrainCollectWords() {
    return listWhere("getAllTrainCollectWords", "getAll", "collect = ?", {1});
}

std::vector<TestWord> TestWordDao::getTestWords(const QString& pinyin, const QString& word) {
    const QString table = getTableName();
    if (table.isEmpty()) {
        clog(QStringLiteral("getTestWords: Missing @DBTable annotation"));
        return {};
    }
    try {
        std::vector<TestWord> words;
        for (const TestWordJson& row : database_.database()->query(
                 "SELECT * FROM " + table.toStdString() + " WHERE word = ? AND pinyin = ?",
                 {word.toStdString(), normalizeErhua(pinyin).toStdString()})) {
            words.push_back(TestWord::fromRow(row));
        }
        return words;
    } catch (const std::exception& error) {
        logTestWordError("getAll", error);
        throw;
    }
}
