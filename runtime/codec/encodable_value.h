#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace runtime {

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue>;
using ByteBuffer = std::vector<uint8_t>;

// The alternatives keep the order of the standard codec's type tags where one exists.
using EncodableVariant =
    std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::vector<uint8_t>,
                 std::vector<int32_t>, std::vector<int64_t>, std::vector<double>, EncodableList,
                 EncodableMap, std::vector<float>>;

// One value of the standard message codec: null, bool, int32, int64, double, UTF-8 text,
// typed lists, lists and maps of values.
class EncodableValue : public EncodableVariant {
public:
    using EncodableVariant::EncodableVariant;
    using EncodableVariant::operator=;

    EncodableValue() = default;
    // Implicit so that `value = "text"` and `{"key", 1}` map entries hold text, never a bool.
    EncodableValue(const char* text) : EncodableVariant(std::string(text)) {}
    EncodableValue& operator=(const char* text) {
        *this = std::string(text);
        return *this;
    }

    // An integer as the peer writes it: int32 when it fits, int64 otherwise.
    static EncodableValue integer(int64_t value);

    bool isNull() const { return std::holds_alternative<std::monostate>(*this); }

    // int32 or int64 widened; nullopt for any other type.
    std::optional<int64_t> asInteger() const;

    template <class T>
    const T* getIf() const {
        return std::get_if<T>(this);
    }

    // The value stored under a text key of a map value; null when absent or not a map.
    const EncodableValue* find(const std::string& key) const;

    // Declared so that C++20 comparisons of nested lists and maps resolve here instead of
    // recursing through the variant's own constrained operator<=>.
    friend std::partial_ordering operator<=>(const EncodableValue& lhs, const EncodableValue& rhs);
    friend bool operator<(const EncodableValue& lhs, const EncodableValue& rhs) {
        return static_cast<const EncodableVariant&>(lhs) <
               static_cast<const EncodableVariant&>(rhs);
    }
    friend bool operator==(const EncodableValue& lhs, const EncodableValue& rhs) {
        return static_cast<const EncodableVariant&>(lhs) ==
               static_cast<const EncodableVariant&>(rhs);
    }
};

}  // namespace runtime
