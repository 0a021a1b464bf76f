#include "entity/test_user_entity.h"

#include "generated/json/base/record_io.h"

// Columns only: the record has no JSON form of its own.
template <>
struct records::RecordFields<TestUserEntity> {
    static constexpr auto fields = std::tuple{
        field("id", &TestUserEntity::id).column("user_id").notInLongForm(),
        field("userName", &TestUserEntity::userName).column().notInLongForm(),
        field("age", &TestUserEntity::age).column().notInLongForm(),
    };
};

nlohmann::ordered_json TestUserEntity::toRow() const {
    return records::row(*this);
}

RECORD_TABLE_IO(TestUserEntity)
