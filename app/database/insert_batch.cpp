#include "database/insert_batch.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "utils/clog.h"

namespace {

std::string insertBatchShownValue(const ColumnValue& value) {
    if (const auto* integer = std::get_if<int64_t>(&value)) {
        return std::to_string(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return nlohmann::ordered_json(*real).dump();
    }
    if (const auto* text = std::get_if<QString>(&value)) {
        std::string quoted = "'";
        for (const char c : text->toStdString()) {
            quoted += c == '\'' ? std::string("''") : std::string(1, c);
        }
        return quoted + "'";
    }
    return "NULL";
}

}  // namespace

InsertBatch::InsertBatch(const EntityClass& entry, std::string table)
    : entry_(&entry), table_(std::move(table)) {
    for (const EntityField& field : entry.fields) {
        if (!field.dbColumn) {
            continue;
        }
        try {
            requireSqlIdentifier(field.columnName());
            columns_.emplace_back(field.columnName());
        } catch (const std::exception& error) {
            clog(QStringLiteral("Error processing field ") +
                 QString::fromUtf8(field.name.data(), qsizetype(field.name.size())) +
                 QStringLiteral(": ") + QString::fromUtf8(error.what()));
            columns_.emplace_back();
        }
    }
}

void InsertBatch::reserve(size_t records) {
    rows_.reserve(records);
    values_.reserve(records * columns_.size());
}

void InsertBatch::add(const void* record) {
    if (!record) {
        throw std::runtime_error("the record is null");
    }
    read_.clear();
    entry_->readColumns(record, read_);
    if (read_.size() != columns_.size()) {
        throw std::runtime_error("the record's columns do not match its class " +
                                 std::string(entry_->name));
    }
    present_.assign(columns_.size(), false);
    const size_t firstValue = values_.size();
    for (size_t i = 0; i < read_.size(); ++i) {
        if (!columns_[i].empty() && !std::holds_alternative<std::monostate>(read_[i])) {
            present_[i] = true;
            values_.push_back(std::move(read_[i]));
        }
    }
    rows_.push_back({patternOf(present_), firstValue});
}

size_t InsertBatch::patternOf(const std::vector<bool>& present) {
    // Rows of one call nearly always share their columns: the last row's come first.
    if (!rows_.empty() && patterns_[rows_.back().pattern] == present) {
        return rows_.back().pattern;
    }
    for (size_t i = 0; i < patterns_.size(); ++i) {
        if (patterns_[i] == present) {
            return i;
        }
    }
    patterns_.push_back(present);
    patternSizes_.push_back(size_t(std::count(present.begin(), present.end(), true)));
    return patterns_.size() - 1;
}

std::string InsertBatch::head(size_t pattern) const {
    std::string text = "INSERT OR REPLACE INTO " + table_ + " (";
    const char* separator = "";
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (patterns_[pattern][i]) {
            text += separator + columns_[i];
            separator = ", ";
        }
    }
    return text + ") VALUES (";
}

std::string InsertBatch::operator[](size_t index) const {
    return "Record " + std::to_string(index + 1) + ": " + statement(index);
}

std::string InsertBatch::statement(size_t index) const {
    const Row& row = rows_.at(index);
    std::string text = head(row.pattern);
    for (size_t i = 0; i < patternSizes_[row.pattern]; ++i) {
        text += (i == 0 ? "" : ", ") + insertBatchShownValue(values_[row.firstValue + i]);
    }
    return text + ")";
}

void InsertBatch::apply(SqliteConnection& db) const {
    std::vector<std::optional<SqliteStatement>> prepared(patterns_.size());
    for (const Row& row : rows_) {
        std::optional<SqliteStatement>& statement = prepared[row.pattern];
        if (!statement) {
            std::string sql = head(row.pattern);
            for (size_t i = 0; i < patternSizes_[row.pattern]; ++i) {
                sql += i == 0 ? "?" : ", ?";
            }
            statement.emplace(db.prepare(sql + ")"));
        }
        statement->bind(std::span(values_).subspan(row.firstValue, patternSizes_[row.pattern]));
        while (statement->step()) {
        }
        statement->reset();
    }
}
