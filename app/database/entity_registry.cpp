#include "database/entity_registry.h"

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_user_entity.h"
#include "entity/test_word.h"
#include "entity/train_ai_paper.h"
#include "entity/train_data.h"
#include "entity/wrong_word.h"
#include "framework/app_context.h"
#include "generated/json/base/record_io.h"

namespace {

template <typename R>
EntityClass entityClassOf(std::string_view table, std::string_view library) {
    std::vector<EntityField> fields;
    for (const records::Column& declared : R::declaredFields()) {
        EntityField field{declared.field, std::nullopt, std::nullopt};
        if (!declared.name.empty()) {
            if (declared.name != declared.field) {
                field.dbField = DBField{declared.name};
            }
            field.dbColumn = DBColumn{declared.sqlType, declared.primaryKey};
        }
        fields.push_back(field);
    }
    return {R::typeName,
            library,
            DBTable{table},
            std::move(fields),
            typeid(R),
            [](const void* record, std::string_view name) {
                return R::readMember(*static_cast<const R*>(record), name);
            },
            [](const void* record, std::vector<ColumnValue>& values) {
                R::columnValues(*static_cast<const R*>(record), values);
            }};
}

}  // namespace

ModelReflector& ModelReflector::instance() {
    return AppContext::current("The entity registry").entityRegistry();
}

// One line per stored record class: its table and its source library.
void ModelReflector::initialize() {
    std::call_once(once_, [this] {
        classes_ = {
            entityClassOf<AiPaper>("ai_paper", "entity/ai_paper"),
            entityClassOf<DyeWordPin>("dye_word_pin", "entity/dye_word_pin"),
            entityClassOf<TestWord>("test_word", "entity/test_word"),
            entityClassOf<TrainAiPaper>("train_ai_paper", "entity/train_ai_paper"),
            entityClassOf<TrainData>("train_data", "entity/train_data_entity"),
            entityClassOf<WrongWord>("wrong_word_retest", "new/model/wrong_word"),
            entityClassOf<TestUserEntity>("test_users", "entity/test_user_entity"),
        };
        initialized_.store(true, std::memory_order_release);
    });
}

void ModelReflector::requireInitialized() const {
    if (!isInitialized()) {
        throw EntityRegistryError(EntityRegistryError::Kind::NotInitialized,
                                  "the entity registry is not initialized");
    }
}

const std::vector<EntityClass>& ModelReflector::classes() const {
    requireInitialized();
    return classes_;
}

const EntityClass& ModelReflector::classFor(std::type_index type, std::string_view typeName) const {
    for (const EntityClass& entry : classes()) {
        if (entry.type == type) {
            return entry;
        }
    }
    throw EntityRegistryError(EntityRegistryError::Kind::NotRegistered,
                              "class " + std::string(typeName) + " is not registered");
}

const EntityClass& ModelReflector::classForTable(std::string_view table) const {
    for (const EntityClass& entry : classes()) {
        if (entry.table && entry.table->name == table) {
            return entry;
        }
    }
    throw EntityRegistryError(EntityRegistryError::Kind::NotRegistered,
                              "no registered class has the table " + std::string(table));
}

nlohmann::ordered_json ModelReflector::readMember(const EntityClass& entry, const void* record,
                                                  std::string_view name) const {
    if (auto value = entry.readMember(record, name)) {
        return std::move(*value);
    }
    throw EntityRegistryError(EntityRegistryError::Kind::NoSuchMember,
                              std::string(entry.name) + " has no member " + std::string(name));
}

void initializeEntityRegistry() {
    ModelReflector::instance().initialize();
}
