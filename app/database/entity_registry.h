#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "annotations/db_annotations.h"

// A lookup the registry cannot answer: before registration, for a class it does not hold, or
// for a member its class lacks.
class EntityRegistryError : public std::runtime_error {
public:
    enum class Kind { NotInitialized, NotRegistered, NoSuchMember };

    EntityRegistryError(Kind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// One declared field of a stored record with its annotations: a column when it has a DBColumn,
// under the DBField name when it has one.
struct EntityField {
    std::string_view name;
    std::optional<DBField> dbField;
    std::optional<DBColumn> dbColumn;

    std::string_view columnName() const { return dbField ? dbField->name : name; }
};

// A registered record class: its name, source library, table and declared fields.
struct EntityClass {
    std::string_view name;
    std::string_view library;
    std::optional<DBTable> table;
    std::vector<EntityField> fields;
    std::type_index type;
    // The value of a member of a record of this class, or nothing when there is no such member.
    std::optional<nlohmann::ordered_json> (*readMember)(const void* record, std::string_view name);
    // Appends the values of a record's column fields, in the order of `fields`.
    void (*readColumns)(const void* record, std::vector<ColumnValue>& values);
};

// The read-only table of the record classes stored in the database. Registered once by
// initializeEntityRegistry(); every lookup before that fails with Kind::NotInitialized.
class ModelReflector {
public:
    // The process-wide registry.
    static ModelReflector& instance();

    // Registers the stored record classes; again changes nothing. Safe from any thread.
    void initialize();
    bool isInitialized() const { return initialized_.load(std::memory_order_acquire); }

    template <typename R>
    const EntityClass& classFor() const {
        return classFor(typeid(R), R::typeName);
    }
    const EntityClass& classFor(std::type_index type, std::string_view typeName) const;
    // The class whose DBTable names `table`.
    const EntityClass& classForTable(std::string_view table) const;
    const std::vector<EntityClass>& classes() const;

    template <typename R>
    nlohmann::ordered_json readMember(const R& record, std::string_view name) const {
        return readMember(classFor<R>(), &record, name);
    }

private:
    nlohmann::ordered_json readMember(const EntityClass& entry, const void* record,
                                      std::string_view name) const;
    void requireInitialized() const;

    std::once_flag once_;
    std::atomic<bool> initialized_{false};
    std::vector<EntityClass> classes_;
};

// Registers the process-wide registry (ModelReflector::instance()).
void initializeEntityRegistry();
