#pragma once

#include <initializer_list>
#include <string>

#include "codec/encodable_value.h"

namespace runtime {

inline ByteBuffer bytesOf(std::initializer_list<int> bytes) {
    ByteBuffer buffer;
    for (int byte : bytes) {
        buffer.push_back(static_cast<uint8_t>(byte));
    }
    return buffer;
}

// Every kind of value, nested, as one message: the base of the malformed-input tests.
inline EncodableValue everyKindOfValue() {
    return EncodableMap{
        {"null", {}},
        {"true", true},
        {"false", false},
        {"int32", -123456},
        {"int64", int64_t{1} << 40},
        {"double", 3.25},
        {"text", "普通话"},
        {"bytes", ByteBuffer{1, 2, 3}},
        {"int32s", std::vector<int32_t>{-1, 2}},
        {"int64s", std::vector<int64_t>{int64_t{1} << 50}},
        {"doubles", std::vector<double>{0.5, -0.25}},
        {"floats", std::vector<float>{1.5f}},
        {"list", EncodableList{1, "two", EncodableList{3.0}}},
        {7, EncodableMap{{"inner", EncodableList{}}}},
    };
}

}  // namespace runtime
