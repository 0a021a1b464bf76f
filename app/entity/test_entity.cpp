/*
 * Maps the record's id to JSON, leaving the conversion functions to the macro.
 */
#include "entity/test_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<TestEntity> {
    static constexpr auto fields = std::tuple{
        records::field("id", &TestEntity::id),
    };
};

RECORD_JSON_IO(TestEntity)
