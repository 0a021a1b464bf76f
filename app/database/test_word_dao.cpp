#include "database/test_word_dao.h"

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "entity/test_word.h"
#include "utils/clog.h"

QString TestWordDao::getTableName() const {
    try {
        return QString::fromStdString(std::string(DBHelper::getTableName<TestWord>(registry_)));
    } catch (const std::exception&) {
        return QString();
    }
}

int64_t TestWordDao::batchInsertIgnore(const std::vector<TestWord>& words) {
    if (words.empty()) {
        return 0;
    }
    const QString table = getTableName();
    if (table.isEmpty()) {
        clog(QStringLiteral("batchInsertIgnore error: Missing @DBTable annotation"));
        return 0;
    }
    try {
        int64_t inserted = 0;
        auto db = database_.database();
        db->transaction([&] {
            for (const TestWord& word : words) {
                try {
                    std::string names;
                    std::string marks;
                    std::vector<nlohmann::ordered_json> values;
                    const nlohmann::ordered_json row = word.toJson();
                    for (const auto& [name, value] : row.items()) {
                        requireSqlIdentifier(name);
                        names += (names.empty() ? "" : ", ") + name;
                        marks += marks.empty() ? "?" : ", ?";
                        values.push_back(value);
                    }
                    // An ignored insert changes no row; the last row id would not tell.
                    inserted += db->execute("INSERT OR IGNORE INTO " + table.toStdString() + " (" +
                                                names + ") VALUES (" + marks + ")",
                                            values);
                } catch (const std::exception& error) {
                    clog(QStringLiteral("batchInsertIgnore item error (word=") + word.word +
                         QStringLiteral("): ") + QString::fromUtf8(error.what()));
                }
            }
        });
        clog(QStringLiteral("batchInsertIgnore: inserted %1 records (%2 total)")
                 .arg(inserted)
                 .arg(words.size()));
        return inserted;
    } catch (const std::exception& error) {
        clog(QStringLiteral("batchInsertIgnore error: ") + QString::fromUtf8(error.what()));
        throw;
    }
}
