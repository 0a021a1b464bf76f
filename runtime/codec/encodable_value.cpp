/*
 * Implements integer narrowing and widening, lookup by text key, and a three-way comparison built
 * from the variant's == and <.
 */
#include "codec/encodable_value.h"

#include <utility>

namespace runtime {

EncodableValue EncodableValue::integer(int64_t value) {
    // 2147483647 is stored as int32, 2147483648 as int64.
    if (std::in_range<int32_t>(value)) {
        return EncodableValue(static_cast<int32_t>(value));
    }
    return EncodableValue(value);
}

std::optional<int64_t> EncodableValue::asInteger() const {
    if (const auto* narrow = getIf<int32_t>()) {
        return *narrow;
    }
    if (const auto* wide = getIf<int64_t>()) {
        return *wide;
    }
    return std::nullopt;
}

const EncodableValue* EncodableValue::find(const std::string& key) const {
    const auto* map = getIf<EncodableMap>();
    if (map == nullptr) {
        return nullptr;
    }
    const auto entry = map->find(EncodableValue(key));
    // The pointer refers into this value's map, so it is valid only while that entry exists.
    return entry == map->end() ? nullptr : &entry->second;
}

std::partial_ordering operator<=>(const EncodableValue& lhs, const EncodableValue& rhs) {
    if (lhs == rhs) {
        return std::partial_ordering::equivalent;
    }
    if (lhs < rhs) {
        return std::partial_ordering::less;
    }
    // A NaN double is neither equal to, less than nor greater than another number, hence the
    // unordered case.
    return rhs < lhs ? std::partial_ordering::greater : std::partial_ordering::unordered;
}

}  // namespace runtime
